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

gboolean Dropped(GtkWidget* window, GdkDragContext* context, gint, gint, guint time, gpointer) {
  const GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
  gtk_drag_get_data(window, context, uri_list, time);
  return TRUE;
}

void Received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
              guint time, gpointer deliver) {
  std::vector<std::string> uris;
  if (gchar** list = gtk_selection_data_get_uris(data)) {
    for (gchar** uri = list; *uri != nullptr; ++uri) uris.emplace_back(*uri);
    g_strfreev(list);
  }
  // The drag ends first: a handler may open a modal message box, or close the window.
  gtk_drag_finish(context, !uris.empty(), FALSE, time);
  if (!uris.empty()) (*static_cast<Deliver*>(deliver))(DroppedUris(std::move(uris)));
}

}  // namespace

void AcceptDroppedFiles(GtkWidget* window, std::function<void(const DroppedFiles&)> deliver) {
  static const GtkTargetEntry kTargets[] = {{const_cast<gchar*>("text/uri-list"), 0, kUriList}};
  gtk_drag_dest_set(window, static_cast<GtkDestDefaults>(GTK_DEST_DEFAULT_MOTION), kTargets,
                    G_N_ELEMENTS(kTargets), GDK_ACTION_COPY);
  g_signal_connect(window, "drag-drop", G_CALLBACK(Dropped), nullptr);
  g_signal_connect_data(
      window, "drag-data-received", G_CALLBACK(Received), new Deliver(std::move(deliver)),
      +[](gpointer data, GClosure*) { delete static_cast<Deliver*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace pruneway::gtk
