/*
 * Drives GTK windows the way a user would and waits for the results. Each event is built by hand
 * and passed to GTK's own dispatch. Settle or WaitUntil then run the main loop until the pending
 * work is done, so callers read state only after the loop has caught up. Widgets are found by
 * their widget names through a depth-first walk that also enters each menu item's submenu.
 * AnswerDialogWith and Snapshot use the same loop: the first polls for a dialog on a timer, and
 * the second reads pixels once everything has been drawn.
 */
#include "gui.h"

#include <chrono>

namespace pruneway::testing {
namespace {

// How long WaitUntil keeps polling before it reports failure.
constexpr auto kPatience = std::chrono::seconds(5);

// Searches depth first, the root itself before its children, and the first match in that order
// wins; a submenu is attached to its item rather than contained in it, so it is searched
// explicitly.
GtkWidget* FindIn(GtkWidget* root, const std::string& name) {
  if (name == gtk_widget_get_name(root)) return root;
  if (GTK_IS_MENU_ITEM(root)) {
    if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(root))) {
      if (GtkWidget* found = FindIn(submenu, name)) return found;
    }
  }
  if (!GTK_IS_CONTAINER(root)) return nullptr;
  struct Search {
    const std::string& name;
    GtkWidget* found;
  } search{name, nullptr};
  // forall also visits internal children, which get_children would skip; after a match, later
  // siblings are passed over.
  gtk_container_forall(
      GTK_CONTAINER(root),
      +[](GtkWidget* child, gpointer data) {
        auto* s = static_cast<Search*>(data);
        if (s->found == nullptr) s->found = FindIn(child, s->name);
      },
      &search);
  return search.found;
}

GdkEvent* NewEvent(GdkEventType type, GtkWidget* widget) {
  GdkEvent* event = gdk_event_new(type);
  GdkWindow* window = gtk_widget_get_window(widget);
  // The event holds its own reference to the window, which gdk_event_free drops.
  event->any.window = GDK_WINDOW(g_object_ref(window));
  event->any.send_event = TRUE;
  return event;
}

}  // namespace

void Settle() {
  // Syncs first so the X server's replies are in the queue, then runs the loop until nothing is
  // pending, without ever blocking.
  gdk_display_sync(gdk_display_get_default());
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // done is checked before the deadline, so a condition that is already true returns at once; the
  // 2 ms sleep happens only when idle, so queued events are handled straight away.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!gtk_events_pending()) g_usleep(2000);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }
  return true;
}

GtkWidget* FindToplevel(const std::string& name) {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* item = toplevels; item != nullptr && found == nullptr; item = item->next) {
    // Compares widget names; returns nullptr when no toplevel has the name.
    if (name == gtk_widget_get_name(GTK_WIDGET(item->data))) found = GTK_WIDGET(item->data);
  }
  g_list_free(toplevels);
  return found;
}

GtkWidget* FindWidget(GtkWidget* root, const std::string& name) {
  return FindIn(root, name);
}

GdkRectangle AllocationIn(GtkWidget* widget, GtkWidget* ancestor) {
  GdkRectangle area{};
  gtk_widget_get_allocation(widget, &area);
  // The size comes from the allocation, and the origin is translated into the ancestor's
  // coordinates.
  gtk_widget_translate_coordinates(widget, ancestor, 0, 0, &area.x, &area.y);
  return area;
}

void PressKey(GtkWidget* toplevel, guint keyval, GdkModifierType state) {
  GdkDisplay* display = gtk_widget_get_display(toplevel);
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // Fills in the hardware keycode and group of the first key that produces the keyval, because
  // GTK's bindings and mnemonics match on them; a keyval on no key gets code 0.
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count);
  GdkEvent* event = NewEvent(GDK_KEY_PRESS, toplevel);
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = keyval;
  event->key.state = state;
  event->key.hardware_keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
  event->key.group = count > 0 ? static_cast<guint8>(keys[0].group) : 0;
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(event);
  // The same event is reused as the release, so both carry the same key and state.
  event->type = GDK_KEY_RELEASE;
  gtk_main_do_event(event);
  gdk_event_free(event);
  Settle();
}

void TypeText(GtkWidget* toplevel, const std::string& text) {
  // Each byte becomes one key, so text is typed byte by byte, not by UTF-8 character.
  for (const char c : text) PressKey(toplevel, gdk_unicode_to_keyval(static_cast<guchar>(c)));
}

void RequestClose(GtkWidget* toplevel) {
  // A delete event is what the close box sends.
  GdkEvent* event = NewEvent(GDK_DELETE, toplevel);
  gtk_main_do_event(event);
  gdk_event_free(event);
  Settle();
}

void PressPrimaryButton(GtkWidget* widget) {
  GdkEvent* event = NewEvent(GDK_BUTTON_PRESS, widget);
  event->button.button = GDK_BUTTON_PRIMARY;
  event->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(
      event, gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(widget))));
  // Sent straight to the widget, and no release follows.
  gtk_widget_event(widget, event);
  gdk_event_free(event);
  Settle();
}

void AnswerDialogWith(std::function<void(GtkWidget* dialog)> answer) {
  // The callback is moved to the heap so it outlives this call; the destroy notify deletes it once
  // the timeout source is removed.
  auto* pending = new std::function<void(GtkWidget*)>(std::move(answer));
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, 20,
      +[](gpointer data) -> gboolean {
        GList* toplevels = gtk_window_list_toplevels();
        GtkWidget* dialog = nullptr;
        for (GList* item = toplevels; item != nullptr; item = item->next) {
          GtkWidget* window = GTK_WIDGET(item->data);
          // If several dialogs are mapped, the last one in the list is answered.
          if (GTK_IS_DIALOG(window) && gtk_widget_get_mapped(window)) dialog = window;
        }
        g_list_free(toplevels);
        // Keeps polling every 20 ms until a dialog is mapped, then answers it once and removes the
        // source.
        if (dialog == nullptr) return G_SOURCE_CONTINUE;
        (*static_cast<std::function<void(GtkWidget*)>*>(data))(dialog);
        return G_SOURCE_REMOVE;
      },
      pending, +[](gpointer data) { delete static_cast<std::function<void(GtkWidget*)>*>(data); });
}

GdkPixbuf* Snapshot(GtkWidget* widget) {
  Settle();
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  const GdkRectangle area = AllocationIn(widget, toplevel);
  // Reads the widget's area from its toplevel's window, so anything drawn over the widget is
  // captured too; the caller owns the pixbuf.
  return gdk_pixbuf_get_from_window(gtk_widget_get_window(toplevel), area.x, area.y, area.width,
                                    area.height);
}

}  // namespace pruneway::testing
