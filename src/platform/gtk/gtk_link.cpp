/*
 * Registers two GObject subclasses, each once, on first use. The first is an event box whose class
 * adds an action signal "activate" and makes it the widget's activate signal. The second is a
 * container accessible, set as that box's accessible type, which gives it the link role, a name
 * from its child label and one ATK action. That action checks the widget and then queues
 * gtk_widget_activate on an idle callback that holds a reference to it.
 */
#include "platform/gtk/gtk_link.h"

#include <gtk/gtk-a11y.h>

#include "platform/gtk/gtk_subclass.h"

namespace pruneway::gtk {
namespace {

// Set by InitAccessibleClass before any accessible exists; the overrides chain to it.
AtkObjectClass* g_accessible_parent = nullptr;

void InitializeAccessible(AtkObject* accessible, gpointer data) {
  g_accessible_parent->initialize(accessible, data);
  atk_object_set_role(accessible, ATK_ROLE_LINK);
}

const gchar* AccessibleName(AtkObject* accessible) {
  // A name set explicitly wins; otherwise the text of the box's child label is used, or null when
  // the widget is gone or has no child.
  if (const gchar* name = g_accessible_parent->get_name(accessible)) return name;
  GtkWidget* link = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  GtkWidget* label = link != nullptr ? gtk_bin_get_child(GTK_BIN(link)) : nullptr;
  return label != nullptr ? gtk_label_get_text(GTK_LABEL(label)) : nullptr;
}

gint ActionCount(AtkAction*) {
  return 1;
}

const gchar* ActionName(AtkAction*, gint index) {
  return index == 0 ? "activate" : nullptr;
}

gboolean Activate(gpointer link) {
  gtk_widget_activate(GTK_WIDGET(link));
  return G_SOURCE_REMOVE;
}

gboolean DoAction(AtkAction* action, gint index) {
  GtkWidget* link = gtk_accessible_get_widget(GTK_ACCESSIBLE(action));
  // Only action 0 exists, and it is refused when the widget is gone, insensitive or hidden.
  if (index != 0 || link == nullptr || !gtk_widget_is_sensitive(link) ||
      !gtk_widget_get_visible(link)) {
    return FALSE;
  }
  // The reference keeps the box alive until the idle callback runs; g_object_unref drops it when
  // the source is removed.
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, Activate, g_object_ref(link), g_object_unref);
  return TRUE;
}

void InitActionInterface(gpointer interface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(interface);
  action->get_n_actions = ActionCount;
  action->get_name = ActionName;
  action->do_action = DoAction;
}

void InitAccessibleClass(gpointer klass, gpointer) {
  g_accessible_parent = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
  object_class->initialize = InitializeAccessible;
  object_class->get_name = AccessibleName;
}

GType LinkAccessibleType() {
  static const GType type = [] {
    const GType registered = RegisterSubclass(GTK_TYPE_CONTAINER_ACCESSIBLE,
                                              "PrunewayLinkAccessible", InitAccessibleClass);
    const GInterfaceInfo action{InitActionInterface, nullptr, nullptr};
    g_type_add_interface_static(registered, ATK_TYPE_ACTION, &action);
    return registered;
  }();
  return type;
}

void InitLinkClass(gpointer klass, gpointer) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->activate_signal =
      g_signal_new("activate", G_TYPE_FROM_CLASS(klass),
                   static_cast<GSignalFlags>(G_SIGNAL_RUN_FIRST | G_SIGNAL_ACTION), 0, nullptr,
                   nullptr, nullptr, G_TYPE_NONE, 0);
  gtk_widget_class_set_accessible_type(widget_class, LinkAccessibleType());
}

GType LinkType() {
  static const GType type = RegisterSubclass(GTK_TYPE_EVENT_BOX, "PrunewayLink", InitLinkClass);
  return type;
}

}  // namespace

GtkWidget* MakeLinkBox() {
  return GTK_WIDGET(g_object_new(LinkType(), nullptr));
}

}  // namespace pruneway::gtk
