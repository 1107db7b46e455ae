#include "platform/gtk/gtk_box_label.h"

namespace pruneway::gtk {
namespace {

// Nothing of the label's own: GTK raises these to the size request.
void NoPreferredSize(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = *natural = 0;
}

void NoPreferredSizeFor(GtkWidget*, gint, gint* minimum, gint* natural) {
  *minimum = *natural = 0;
}

void InitClass(gpointer klass, gpointer) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->get_preferred_width = NoPreferredSize;
  widget_class->get_preferred_height = NoPreferredSize;
  widget_class->get_preferred_width_for_height = NoPreferredSizeFor;
  widget_class->get_preferred_height_for_width = NoPreferredSizeFor;
}

GType BoxLabelType() {
  static const GType type = [] {
    GTypeQuery label{};
    g_type_query(GTK_TYPE_LABEL, &label);
    return g_type_register_static_simple(GTK_TYPE_LABEL, "PrunewayBoxLabel", label.class_size,
                                         InitClass, label.instance_size, nullptr,
                                         static_cast<GTypeFlags>(0));
  }();
  return type;
}

}  // namespace

GtkWidget* MakeBoxLabel() {
  return GTK_WIDGET(g_object_new(BoxLabelType(), nullptr));
}

}  // namespace pruneway::gtk
