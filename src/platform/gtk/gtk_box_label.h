#pragma once

#include <gtk/gtk.h>

namespace pruneway::gtk {

// A label that takes exactly the size requested for it: its text wraps at that width and is cut
// off below it, as a label's text is on Windows. A plain GtkLabel widens itself to its longest
// word, and the program's texts hold a run of 74 blanks that GTK counts as one.
GtkWidget* MakeBoxLabel();

}  // namespace pruneway::gtk
