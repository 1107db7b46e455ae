#pragma once

#include <gtk/gtk.h>

#include <string>

namespace pruneway::gtk {

// A single-line text box. With `max_length` above 0 the user can type or paste at most that many
// characters, while the program may still set a longer text (GtkEntry's own limit would cut it).
GtkWidget* MakeTextBox(int max_length);

void SetTextBoxText(GtkWidget* text_box, const std::string& text);

}  // namespace pruneway::gtk
