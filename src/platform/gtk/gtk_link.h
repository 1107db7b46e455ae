#pragma once

#include <gtk/gtk.h>

namespace pruneway::gtk {

// An event box (to hold a link's label and catch its clicks) that screen readers know as a link:
// role "link", named by its label's text, with an "activate" action that emits the box's
// "activate" signal. The action returns at once and the signal follows from the main loop, so
// that a screen reader is not kept waiting by what the link does.
GtkWidget* MakeLinkBox();

}  // namespace pruneway::gtk
