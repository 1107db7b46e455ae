#include "platform/gtk/gtk_placement.h"

#include <optional>

#include "platform/desktop/form.h"

namespace pruneway::gtk {
namespace {

// A window's client area and frame on the screen; they are the same without a window manager.
struct Extents {
  ScreenRect client;
  ScreenRect frame;
};

std::optional<Extents> ShownExtents(GtkWindow* window) {
  if (window == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(window))) return std::nullopt;
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  Extents extents;
  gdk_window_get_origin(gdk_window, &extents.client.left, &extents.client.top);
  extents.client.width = gdk_window_get_width(gdk_window);
  extents.client.height = gdk_window_get_height(gdk_window);
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk_window, &frame);
  extents.frame = ScreenRect{frame.x, frame.y, frame.width, frame.height};
  return extents;
}

ScreenRect WorkAreaNear(GtkWindow* window) {
  GdkDisplay* display = gdk_display_get_default();
  GdkWindow* gdk_window = window != nullptr ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
  GdkMonitor* monitor = gdk_window != nullptr
                            ? gdk_display_get_monitor_at_window(display, gdk_window)
                            : gdk_display_get_primary_monitor(display);
  if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return ScreenRect{area.x, area.y, area.width, area.height};
}

// The size of the window's frame once it is shown; before that, a guess: its size request in
// the owner's decorations.
ScreenRect FrameSize(GtkWindow* window, const std::optional<Extents>& owner) {
  if (const std::optional<Extents> own = ShownExtents(window)) return own->frame;
  GtkRequisition client{};
  gtk_widget_get_preferred_size(GTK_WIDGET(window), nullptr, &client);
  ScreenRect frame{0, 0, client.width, client.height};
  if (owner) {
    frame.width += owner->frame.width - owner->client.width;
    frame.height += owner->frame.height - owner->client.height;
  }
  return frame;
}

}  // namespace

void CentreOverOwner(GtkWindow* window) {
  GtkWindow* owner = gtk_window_get_transient_for(window);
  const std::optional<Extents> owner_extents = ShownExtents(owner);
  const ScreenRect frame = FrameSize(window, owner_extents);
  const ScreenRect placed = CentredPlacement(
      frame.width, frame.height,
      owner_extents ? std::optional<ScreenRect>(owner_extents->frame) : std::nullopt,
      WorkAreaNear(owner));
  // With the default gravity a move places the frame's top-left corner.
  gtk_window_move(window, placed.left, placed.top);
}

}  // namespace pruneway::gtk
