/*
 * Makes a GTK label whose own size requests are all zero, so that it asks for no room of its own.
 */
#include "platform/gtk/gtk_box_label.h"

#include "platform/gtk/gtk_subclass.h"

namespace pruneway::gtk {
namespace {

// Nothing of the label's own: GTK raises these to the size request.
void NoPreferredSize(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = *natural = 0;
}

void NoPreferredSizeFor(GtkWidget*, gint, gint* minimum, gint* natural) {
  *minimum = *natural = 0;
}

// All four preferred-size paths are overridden, the height-for-width and width-for-height ones
// too, so none falls back on GtkLabel's measure of its text.
void InitClass(gpointer klass, gpointer) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->get_preferred_width = NoPreferredSize;
  widget_class->get_preferred_height = NoPreferredSize;
  widget_class->get_preferred_width_for_height = NoPreferredSizeFor;
  widget_class->get_preferred_height_for_width = NoPreferredSizeFor;
}

GType BoxLabelType() {
  // The type is registered once, at the first call; the static keeps it for every later label.
  static const GType type = RegisterSubclass(GTK_TYPE_LABEL, "PrunewayBoxLabel", InitClass);
  return type;
}

}  // namespace

GtkWidget* MakeBoxLabel() {
  return GTK_WIDGET(g_object_new(BoxLabelType(), nullptr));
}

}  // namespace pruneway::gtk
