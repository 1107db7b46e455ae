/*
 * Builds a GTK menu bar by recursively adding one item per entry, each named after its entry.
 * Entries with children get submenus built the same way, and each leaf that is not a separator is
 * passed to the caller's bind callback.
 */
#include "platform/gtk/gtk_menu.h"

#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {
namespace {

void AddItems(GtkWidget* shell, const std::vector<MenuItem>& items,
              const std::function<void(GtkWidget*, const std::string&)>& bind) {
  for (const MenuItem& entry : items) {
    GtkWidget* item = entry.IsSeparator()
                          ? gtk_separator_menu_item_new()
                          : gtk_menu_item_new_with_mnemonic(MnemonicCaption(entry.caption).c_str());
    gtk_widget_set_name(item, entry.name.c_str());
    // An item with a submenu is never bound, even though it has a caption: only leaves carry
    // commands.
    if (!entry.items.empty()) {
      GtkWidget* submenu = gtk_menu_new();
      AddItems(submenu, entry.items, bind);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
    } else if (!entry.IsSeparator()) {
      bind(item, entry.name);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
    gtk_widget_show(item);
  }
}

}  // namespace

GtkWidget* BuildMenuBar(const std::vector<MenuItem>& menu,
                        const std::function<void(GtkWidget* item, const std::string& name)>& bind) {
  GtkWidget* bar = gtk_menu_bar_new();
  AddItems(bar, menu, bind);
  gtk_widget_show(bar);
  return bar;
}

}  // namespace pruneway::gtk
