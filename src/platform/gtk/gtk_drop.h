#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/desktop.h"

namespace pruneway::gtk {

// Makes a window take the files a file manager drops anywhere on it (a text/uri-list), its text
// box included (a text box claims a drag of text but leaves the drop to its window), and hands
// each drop to `deliver` once the drag has ended.
void AcceptDroppedFiles(GtkWidget* window, std::function<void(const DroppedFiles&)> deliver);

}  // namespace pruneway::gtk
