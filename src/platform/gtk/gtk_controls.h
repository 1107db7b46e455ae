#pragma once

#include <gtk/gtk.h>

#include <string>

#include "platform/desktop/form.h"
#include "platform/gtk/gtk_units.h"

namespace pruneway::gtk {

// The widget that stands for a control on a form, named after the control and sized from its
// twips (a self-sizing link keeps its text's size). A link is an event box around its label.
GtkWidget* BuildControl(const ControlDesc& control, const TwipsScale& scale);

// Shows `text` in a control built by BuildControl.
void SetControlText(GtkWidget* widget, const ControlDesc& control, const std::string& text);

}  // namespace pruneway::gtk
