#include "platform/gtk/gtk_drop.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"

namespace pruneway::gtk {
namespace {

constexpr guint kUriList = 0;

// Local files as their paths (file:// URIs decoded, in the file system's own bytes).
class DroppedUris final : public DroppedFiles {
 public:
  explicit DroppedUris(std::vector<std::string> uris) : uris_(std::move(uris)) {}

  std::vector<std::string> Paths() const override {
    std::vector<std::string> paths;
    for (const std::string& uri : uris_) {
      gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
      if (path == nullptr) {
        throw Failure(ErrorNumber::kBadFileName, "not a file on this computer: " + uri);
      }
      paths.emplace_back(path);
      g_free(path);
    }
    return paths;
  }

 private:
  std::vector<std::string> uris_;
};

using Deliver = std::function<void(const DroppedFiles&)>;

GdkAtom UriList() {
  return gdk_atom_intern_static_string("text/uri-list");
}

bool OffersFiles(GdkDragContext* context) {
  return g_list_find(gdk_drag_context_list_targets(context), UriList()) != nullptr;
}

gboolean Dropped(GtkWidget* window, GdkDragContext* context, gint, gint, guint time, gpointer) {
  gtk_drag_get_data(window, context, UriList(), time);
  return TRUE;
}

// A text box takes a drag of files as its window does, wherever it is dropped (its own handling
// refuses a drop on its selected text, and would insert the files' URIs as text); a drag of text
// it handles as ever.
gboolean FilesOverTextBox(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
  if (!OffersFiles(context)) return FALSE;
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  return TRUE;
}

gboolean FilesDroppedOnTextBox(GtkWidget* text_box, GdkDragContext* context, gint x, gint y,
                               guint time, gpointer) {
  return OffersFiles(context) && Dropped(text_box, context, x, y, time, nullptr);
}

void Received(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
              guint time, gpointer deliver) {
  if (gtk_selection_data_get_target(data) != UriList()) return;
  // Not the text box's own handler: that would insert the list as text.
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  std::vector<std::string> uris;
  if (gchar** list = gtk_selection_data_get_uris(data)) {
    for (gchar** uri = list; *uri != nullptr; ++uri) uris.emplace_back(*uri);
    g_strfreev(list);
  }
  // The drag ends first: a handler may open a modal message box, or close the window.
  gtk_drag_finish(context, !uris.empty(), FALSE, time);
  if (!uris.empty()) (*static_cast<Deliver*>(deliver))(DroppedUris(std::move(uris)));
}

void FindTextBoxes(GtkWidget* widget, std::vector<GtkWidget*>& found) {
  if (GTK_IS_ENTRY(widget)) found.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  gtk_container_forall(
      GTK_CONTAINER(widget),
      +[](GtkWidget* child, gpointer list) {
        FindTextBoxes(child, *static_cast<std::vector<GtkWidget*>*>(list));
      },
      &found);
}

}  // namespace

void AcceptDroppedFiles(GtkWidget* window, std::function<void(const DroppedFiles&)> deliver) {
  static const GtkTargetEntry kTargets[] = {{const_cast<gchar*>("text/uri-list"), 0, kUriList}};
  gtk_drag_dest_set(window, static_cast<GtkDestDefaults>(GTK_DEST_DEFAULT_MOTION), kTargets,
                    G_N_ELEMENTS(kTargets), GDK_ACTION_COPY);
  g_signal_connect(window, "drag-drop", G_CALLBACK(Dropped), nullptr);
  auto* shared = new Deliver(std::move(deliver));
  g_signal_connect_data(
      window, "drag-data-received", G_CALLBACK(Received), shared,
      +[](gpointer data, GClosure*) { delete static_cast<Deliver*>(data); },
      static_cast<GConnectFlags>(0));
  // The window's text boxes, built by now, live no longer than the window and its handler.
  std::vector<GtkWidget*> text_boxes;
  FindTextBoxes(window, text_boxes);
  for (GtkWidget* text_box : text_boxes) {
    gtk_drag_dest_add_uri_targets(text_box);
    g_signal_connect(text_box, "drag-motion", G_CALLBACK(FilesOverTextBox), nullptr);
    g_signal_connect(text_box, "drag-drop", G_CALLBACK(FilesDroppedOnTextBox), nullptr);
    g_signal_connect(text_box, "drag-data-received", G_CALLBACK(Received), shared);
  }
}

}  // namespace pruneway::gtk
