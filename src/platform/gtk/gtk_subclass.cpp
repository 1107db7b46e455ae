/*
 * Registers a static GType under a parent, using the parent's class and instance sizes as queried
 * at run time, so the subclass adds no fields.
 */
#include "platform/gtk/gtk_subclass.h"

namespace pruneway::gtk {

GType RegisterSubclass(GType parent, const char* name, GClassInitFunc init_class) {
  GTypeQuery sizes{};
  g_type_query(parent, &sizes);
  return g_type_register_static_simple(parent, name, sizes.class_size, init_class,
                                       sizes.instance_size, nullptr, static_cast<GTypeFlags>(0));
}

}  // namespace pruneway::gtk
