#pragma once

#include <gtk/gtk.h>

#include "platform/open_file_name.h"

namespace pruneway::gtk {

// Runs GTK's own file chooser (not the desktop portal's) on the record: its title, one filter
// per pair of its filter, matching names without regard to case, the pair nFilterIndex names
// selected, the initial folder and name. A confirmed choice is written back into the record;
// a cancel returns 0 and leaves the record alone.
long RunFileChooser(GtkWindow* parent, FileDialogKind kind, OpenFileName& record);

}  // namespace pruneway::gtk
