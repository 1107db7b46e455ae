#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/gtk/gtk_handles.h"

namespace pruneway::gtk {

// The program's icon, built into the module; null where the desktop cannot draw SVG.
GObjectPtr<GdkPixbuf> LoadProgramIcon();

}  // namespace pruneway::gtk
