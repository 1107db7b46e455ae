#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/form.h"

namespace pruneway::gtk {

// Builds a menu bar from a form's menu tree: mnemonics, separators and submenus. `bind` is
// called for every command item (one without a submenu) to connect it to its handler.
GtkWidget* BuildMenuBar(const std::vector<MenuItem>& menu,
                        const std::function<void(GtkWidget* item, const std::string& name)>& bind);

}  // namespace pruneway::gtk
