#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/desktop/desktop.h"

namespace pruneway::gtk {

// Makes a window take the files a file manager drops anywhere on it (a text/uri-list), its text
// boxes included (which still take a drag of text as text), and hands each drop to `deliver`
// once the drag has ended. The window's controls must be in it already.
void AcceptDroppedFiles(GtkWidget* window, std::function<void(const DroppedFiles&)> deliver);

}  // namespace pruneway::gtk
