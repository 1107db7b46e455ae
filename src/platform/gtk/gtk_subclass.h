#pragma once

#include <glib-object.h>

namespace pruneway::gtk {

// Registers a subclass of `parent` that adds no fields of its own, only what `init_class` changes
// in the class.
GType RegisterSubclass(GType parent, const char* name, GClassInitFunc init_class);

}  // namespace pruneway::gtk
