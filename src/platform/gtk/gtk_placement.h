#pragma once

#include <gtk/gtk.h>

namespace pruneway::gtk {

// Moves a window so that its frame is centred over its owner's (the window it is transient for),
// or over the work area while the owner is hidden. Until the window manager has framed the
// window, its frame is taken to be its client area in the owner's decorations: called again once
// the window is mapped, it corrects that guess.
void CentreOverOwner(GtkWindow* window);

}  // namespace pruneway::gtk
