/*
 * Builds one GTK toplevel window for a form and routes what the user does to the program.
 * Construction builds the menu bar, a fixed-size layout with each control at its twips position,
 * drop handling and the default button, and then registers the window with the desktop;
 * destruction unregisters it. Every click, row activation, link press, drop and close request goes
 * through the desktop's event gate along with this window's enabled_ flag. Controls are found by
 * name through controls_, and texts_ keeps the exact text last set on each one.
 */
#include "platform/gtk/gtk_form_window.h"

#include <gdk/gdkx.h>

#include "platform/gtk/gtk_controls.h"
#include "platform/gtk/gtk_desktop.h"
#include "platform/gtk/gtk_drop.h"
#include "platform/gtk/gtk_form_style.h"
#include "platform/gtk/gtk_list.h"
#include "platform/gtk/gtk_menu.h"
#include "platform/gtk/gtk_placement.h"
#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {
namespace {

// Raises the window and gives it the keyboard focus. A window manager takes the focus request
// only with a real timestamp, which a newly mapped window has none of: ask the X server.
void PresentNow(GtkWindow* window) {
  // The GdkWindow exists only once the window is realized; without it, or on another backend, the
  // window is presented with no timestamp.
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdk_window != nullptr && GDK_IS_X11_WINDOW(gdk_window)) {
    gtk_window_present_with_time(window, gdk_x11_get_server_time(gdk_window));
  } else {
    gtk_window_present(window);
  }
}

// A fixed border with a close box only: no minimize, no maximize, no resizing.
void LimitWindowFunctions(GtkWidget* window, gpointer) {
  // This runs after realize because the GdkWindow only exists from then on. The functions and
  // decorations are hints to the window manager.
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  gdk_window_set_functions(gdk_window, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
  gdk_window_set_decorations(gdk_window, static_cast<GdkWMDecoration>(
                                             GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
}

gboolean PresentWhenMapped(GtkWidget* window, GdkEvent*, gpointer) {
  PresentNow(GTK_WINDOW(window));
  // FALSE lets the map-event handlers connected after this one, such as Mapped, still run.
  return FALSE;
}

}  // namespace

GtkFormWindow::GtkFormWindow(GtkDesktop& desktop, const FormDesc& form, WindowEvents& events,
                             GtkWindow* owner)
    : desktop_(desktop),
      form_(form),
      events_(events),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
  // The window is registered with the desktop only once it is fully built.
  Build(owner);
  desktop_.Register(this);
}

GtkFormWindow::~GtkFormWindow() {
  // Without this, the desktop's list would keep a pointer to a destroyed window, which
  // DialogParent would then use.
  desktop_.Unregister(this);
}

void GtkFormWindow::Build(GtkWindow* owner) {
  GtkWindow* window = toplevel();
  gtk_widget_set_name(window_.get(), form_.name.c_str());
  gtk_style_context_add_class(gtk_widget_get_style_context(window_.get()), kFormClass);
  gtk_window_set_title(window, DisplayText(form_.caption).c_str());
  gtk_window_set_resizable(window, FALSE);
  if (form_.style == WindowStyle::kTool) {
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    // Only tool windows are tied to their owner; other styles ignore it.
    if (owner != nullptr) gtk_window_set_transient_for(window, owner);
  }
  g_signal_connect_after(window, "realize", G_CALLBACK(LimitWindowFunctions), nullptr);
  g_signal_connect_after(window, "map-event", G_CALLBACK(PresentWhenMapped), nullptr);
  g_signal_connect_after(window, "map-event", G_CALLBACK(Mapped), this);
  // CloseRequested always returns TRUE, so GTK never closes or destroys the window on its own.
  g_signal_connect(window, "delete-event", G_CALLBACK(CloseRequested), this);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  if (!form_.menu.empty()) {
    // Each menu item's activation is delivered as a click under the item's name.
    GtkWidget* menu_bar =
        BuildMenuBar(form_.menu, [this](GtkWidget* item, const std::string& name) {
          ConnectClick(item, "activate", G_CALLBACK(Clicked), name);
        });
    gtk_box_pack_start(GTK_BOX(column), menu_bar, FALSE, FALSE, 0);
  }
  // Neither expand nor fill is set, so the client area keeps the size the form asks for.
  gtk_box_pack_start(GTK_BOX(column), BuildClientArea(), FALSE, FALSE, 0);
  gtk_widget_show(column);
  gtk_container_add(GTK_CONTAINER(window), column);
  // Only now are the text boxes in the window, where the drop handling finds them.
  if (form_.accepts_dropped_files) {
    AcceptDroppedFiles(window_.get(), [this](const DroppedFiles& files) {
      desktop_.gate().DeliverDrop(events_, enabled_, files);
    });
  }
  for (const ControlDesc& control : form_.controls) {
    // Each call replaces the window's default, so if several controls are marked default, the last
    // one wins. It relies on can-default, which BuildClientArea has already set.
    if (control.default_button) gtk_window_set_default(window, Control(control.name));
  }
}

GtkWidget* GtkFormWindow::BuildClientArea() {
  const TwipsScale& scale = desktop_.scale();
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  gtk_style_context_add_class(gtk_widget_get_style_context(layout), kClientAreaClass);
  // The client area's size comes from the form's twips, not from where its controls are placed.
  gtk_widget_set_size_request(layout, scale.Pixels(form_.client_width),
                              scale.Pixels(form_.client_height));
  // The accelerator group carries Escape for cancel buttons.
  GtkAccelGroup* keys = gtk_accel_group_new();
  gtk_window_add_accel_group(toplevel(), keys);

  for (const ControlDesc& control : form_.controls) {
    GtkWidget* built = BuildControl(control, scale);
    gtk_layout_put(GTK_LAYOUT(layout), built, scale.Pixels(control.left),
                   scale.Pixels(control.top));
    gtk_widget_show(built);
    controls_[control.name] = built;
    texts_[control.name] = control.caption;

    if (control.kind == ControlKind::kLink) {
      // A link's event box gives no clicked signal, so a primary press on it counts as its click.
      ConnectClick(built, "button-press-event", G_CALLBACK(LinkPressed), control.name);
      ConnectClick(built, "activate", G_CALLBACK(Clicked), control.name);  // a screen reader's
    } else if (control.kind == ControlKind::kButton || control.kind == ControlKind::kCheckBox) {
      ConnectClick(built, "clicked", G_CALLBACK(Clicked), control.name);
    } else if (control.kind == ControlKind::kList) {
      // The row-activated signal comes from the tree view inside the list's scrolling box. The row
      // is not passed on; the program reads it with SelectedRow.
      ConnectClick(GTK_WIDGET(ListView(built)), "row-activated", G_CALLBACK(RowActivated),
                   control.name);
    }
    if (control.default_button) gtk_widget_set_can_default(built, TRUE);
    if (control.cancel_button) {
      // Escape emits the cancel button's clicked signal, which delivers its click. Each cancel
      // button gets its own Escape binding.
      gtk_widget_add_accelerator(built, "clicked", keys, GDK_KEY_Escape,
                                 static_cast<GdkModifierType>(0), static_cast<GtkAccelFlags>(0));
    }
  }
  g_object_unref(keys);  // the window holds it
  // A text box is labelled by the label before it, and named after it for screen readers.
  for (const ControlDesc& control : form_.controls) {
    // This is a second pass, because the labelled control may be built after its label.
    if (const ControlDesc* label = form_.LabelOf(control.name)) {
      GtkWidget* labelled = Control(control.name);
      gtk_label_set_mnemonic_widget(GTK_LABEL(Control(label->name)), labelled);
      atk_object_set_name(gtk_widget_get_accessible(labelled), DisplayText(label->caption).c_str());
    }
  }
  gtk_widget_show(layout);
  return layout;
}

void GtkFormWindow::ConnectClick(GtkWidget* widget, const char* signal, GCallback handler,
                                 const std::string& control) {
  // Each connection owns a heap ClickTarget with this window and the control's name; GLib deletes
  // it when the handler is disconnected or the widget is destroyed.
  g_signal_connect_data(
      widget, signal, handler, new ClickTarget{this, control},
      +[](gpointer target, GClosure*) { delete static_cast<ClickTarget*>(target); },
      static_cast<GConnectFlags>(0));
}

void GtkFormWindow::Clicked(GtkWidget*, gpointer target) {
  auto* click = static_cast<ClickTarget*>(target);
  click->window->DeliverClick(click->control);
}

void GtkFormWindow::RowActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer target) {
  Clicked(nullptr, target);
}

gboolean GtkFormWindow::LinkPressed(GtkWidget*, GdkEventButton* event, gpointer target) {
  // Only a single press of the primary button counts, so the extra double-click event is not
  // delivered a second time. TRUE ends the event's handling.
  if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS) return FALSE;
  Clicked(nullptr, target);
  return TRUE;
}

gboolean GtkFormWindow::Mapped(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkFormWindow*>(self);
  // The centring is done only on the first map after Show asked for it; later maps leave the
  // window where it is.
  if (window->centre_when_mapped_) {
    window->centre_when_mapped_ = false;
    CentreOverOwner(window->toplevel());  // now that the frame's real size is known
  }
  return FALSE;
}

gboolean GtkFormWindow::CloseRequested(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkFormWindow*>(self)->DeliverClose();
  return TRUE;  // the program decides what a close does
}

void GtkFormWindow::DeliverClick(const std::string& control) {
  desktop_.gate().DeliverClick(events_, enabled_, control);
}

void GtkFormWindow::DeliverClose() {
  desktop_.gate().DeliverClose(events_, enabled_);
}

GtkWidget* GtkFormWindow::Control(const std::string& control) const {
  // Checking the form first means an unknown name fails with the form's error rather than with the
  // map's.
  form_.Control(control);  // throws for a name the form does not have
  return controls_.at(control);
}

void GtkFormWindow::SetText(const std::string& control, const std::string& text) {
  GtkWidget* widget = Control(control);
  SetControlText(widget, form_.Control(control), text);
  texts_[control] = text;
}

std::string GtkFormWindow::Text(const std::string& control) const {
  GtkWidget* widget = Control(control);
  const std::string& set = texts_.at(control);
  // Controls other than entries give back exactly the text set on them.
  if (!GTK_IS_ENTRY(widget)) return set;
  // What the program set, byte for byte, unless the user changed it since.
  const std::string shown = gtk_entry_get_text(GTK_ENTRY(widget));
  // For example, if the program set bytes that are not valid UTF-8, the entry shows the ValidUtf8
  // form of them. While the entry still matches that form, the original bytes are returned; after
  // any edit, the entry's text is returned.
  return shown == ValidUtf8(set) ? set : shown;
}

bool GtkFormWindow::IsChecked(const std::string& control) const {
  GtkWidget* widget = Control(control);
  // Controls that are not toggle buttons always report false.
  return GTK_IS_TOGGLE_BUTTON(widget) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget));
}

void GtkFormWindow::SetControlVisible(const std::string& control, bool visible) {
  gtk_widget_set_visible(Control(control), visible);
}

void GtkFormWindow::SetRows(const std::string& control,
                            const std::vector<std::vector<std::string>>& rows) {
  SetListRows(Control(control), rows);
}

std::optional<std::size_t> GtkFormWindow::SelectedRow(const std::string& control) const {
  return SelectedListRow(Control(control));
}

void GtkFormWindow::SetProgress(const std::string& control, std::size_t done, std::size_t total) {
  // When the total is zero, the fraction is 0. For example, 3 done of 4 gives 0.75.
  const double fraction = total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(Control(control)), fraction);
}

void GtkFormWindow::FocusFirstControl() {
  // The first control in form order that takes focus and is visible gets it; if there is none, the
  // focus stays as it was.
  for (const ControlDesc& control : form_.controls) {
    GtkWidget* candidate = Control(control.name);
    if (TakesFocus(control.kind) && gtk_widget_get_visible(candidate)) {
      // A list takes the focus in its tree view, not in the box that scrolls it.
      if (control.kind == ControlKind::kList) candidate = GTK_WIDGET(ListView(candidate));
      gtk_window_set_focus(toplevel(), candidate);
      return;
    }
  }
}

void GtkFormWindow::Show() {
  // The focus is set before showing, so the window opens with it.
  FocusFirstControl();
  if (gtk_widget_get_visible(window_.get())) {
    PresentNow(toplevel());
  } else {
    if (form_.start_position == StartPosition::kCentreOwner) {
      // The window is centred now, with the size known before it is mapped, and again in Mapped
      // once the frame's real size is known.
      CentreOverOwner(toplevel());
      centre_when_mapped_ = true;
    }
    gtk_widget_show(window_.get());
  }
}

void GtkFormWindow::Hide() {
  gtk_widget_hide(window_.get());
}

void GtkFormWindow::SetEnabled(bool enabled) {
  // Setting the same state twice does nothing, so the remembered focus is not overwritten.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The focus is remembered before the window becomes insensitive and is put back when the window
  // is enabled again.
  if (!enabled) focus_before_disabled_ = gtk_window_get_focus(toplevel());
  gtk_widget_set_sensitive(window_.get(), enabled);
  if (enabled && focus_before_disabled_ != nullptr) {
    gtk_window_set_focus(toplevel(), focus_before_disabled_);
    focus_before_disabled_ = nullptr;
  }
}

void GtkFormWindow::Focus() {
  // A hidden window stays hidden; Focus only raises a visible one.
  if (gtk_widget_get_visible(window_.get())) PresentNow(toplevel());
}

}  // namespace pruneway::gtk
