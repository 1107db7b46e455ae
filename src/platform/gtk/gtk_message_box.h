#pragma once

#include <gtk/gtk.h>

#include <string>

#include "platform/desktop/desktop.h"

namespace pruneway::gtk {

// A modal message box without an icon, wide enough for its whole title, with the message's
// default button; on a Yes/No question Esc or the close box answer No.
MessageAnswer RunMessageBox(GtkWindow* parent, const std::string& text, const std::string& title,
                            MessageButtons buttons);

}  // namespace pruneway::gtk
