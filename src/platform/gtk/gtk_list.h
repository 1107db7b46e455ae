#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/form.h"
#include "platform/gtk/gtk_units.h"

namespace pruneway::gtk {

// A list of text rows in columns: a tree view of a list store, scrolled in its box, one row
// selected at most. The tree view carries the control's name and its accessible name.
GtkWidget* MakeList(const ControlDesc& control, const TwipsScale& scale);

// The tree view inside a list built by MakeList.
GtkTreeView* ListView(GtkWidget* list);

void SetListRows(GtkWidget* list, const std::vector<std::vector<std::string>>& rows);
std::optional<std::size_t> SelectedListRow(GtkWidget* list);

}  // namespace pruneway::gtk
