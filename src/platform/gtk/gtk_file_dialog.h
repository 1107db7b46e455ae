#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/desktop/file_dialog.h"

namespace pruneway::gtk {

// Runs GTK's own file chooser (not the desktop portal's) on the request: its title, one filter
// per pair of its filter, matching names without regard to case, the pair its filter index
// names selected, the initial folder and name. A cancel answers nothing.
std::optional<FileDialogAnswer> RunFileChooser(GtkWindow* parent, FileDialogKind kind,
                                               const FileDialogRequest& request);

}  // namespace pruneway::gtk
