#include "platform/gtk/gtk_list.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {
namespace {

// The width a column has in the form, below which it never goes.
constexpr const char* kLeastWidth = "pruneway-least-width";

// The last column is as wide as its longest text, and never narrower than the form has it: the
// list scrolls sideways to a long failure instead of cutting it.
void FitLastColumn(GtkTreeView* view, const std::vector<std::vector<std::string>>& rows) {
  const int columns = static_cast<int>(gtk_tree_view_get_n_columns(view));
  if (columns == 0) return;
  GtkTreeViewColumn* last = gtk_tree_view_get_column(view, columns - 1);
  int widest = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(last), kLeastWidth));
  PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(view), nullptr);
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(last));
  int pad = 0;
  if (cells != nullptr)
    gtk_cell_renderer_get_padding(GTK_CELL_RENDERER(cells->data), &pad, nullptr);
  g_list_free(cells);
  // Outcomes repeat: each different text is measured once.
  std::set<std::string_view> texts;
  for (const std::vector<std::string>& row : rows) {
    if (row.size() >= static_cast<std::size_t>(columns)) texts.insert(row.back());
  }
  for (const std::string_view text : texts) {
    pango_layout_set_text(layout, ValidUtf8(std::string(text)).c_str(), -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    // The cell's padding on both sides, and the column's own margin.
    widest = std::max(widest, width + 2 * pad + 8);
  }
  g_object_unref(layout);
  gtk_tree_view_column_set_fixed_width(last, widest);
}

}  // namespace

GtkWidget* MakeList(const ControlDesc& control, const TwipsScale& scale) {
  const int columns = static_cast<int>(control.columns.size());
  std::vector<GType> types(control.columns.size(), G_TYPE_STRING);
  GtkListStore* store = gtk_list_store_newv(columns, types.data());
  GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  g_object_unref(store);  // the view holds it
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view), FALSE);
  gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)),
                              GTK_SELECTION_SINGLE);
  for (int i = 0; i < columns; ++i) {
    const ListColumn& column = control.columns[static_cast<std::size_t>(i)];
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    if (column.keeps_end) g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_START, nullptr);
    GtkTreeViewColumn* shown = gtk_tree_view_column_new_with_attributes(
        DisplayText(column.caption).c_str(), text, "text", i, nullptr);
    gtk_tree_view_column_set_sizing(shown, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_fixed_width(shown, scale.Pixels(column.width));
    g_object_set_data(G_OBJECT(shown), kLeastWidth, GINT_TO_POINTER(scale.Pixels(column.width)));
    gtk_tree_view_column_set_resizable(shown, TRUE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), shown);
  }
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(view), TRUE);  // quick with many rows
  atk_object_set_name(gtk_widget_get_accessible(view), DisplayText(control.caption).c_str());

  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_widget_show(view);
  return scrolled;
}

GtkTreeView* ListView(GtkWidget* list) {
  return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(list)));
}

void SetListRows(GtkWidget* list, const std::vector<std::vector<std::string>>& rows) {
  GtkTreeView* view = ListView(list);
  GtkListStore* store = GTK_LIST_STORE(gtk_tree_view_get_model(view));
  const int columns = gtk_tree_model_get_n_columns(GTK_TREE_MODEL(store));
  // Filled apart from the view: one change for the view instead of one per row.
  g_object_ref(store);
  gtk_tree_view_set_model(view, nullptr);
  gtk_list_store_clear(store);
  // Each row in one call: the store then tells of it once, not once per cell.
  std::vector<int> numbers(static_cast<std::size_t>(columns));
  std::vector<std::string> texts(numbers.size());
  std::vector<GValue> values(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = static_cast<int>(i);
    g_value_init(&values[i], G_TYPE_STRING);
  }
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      texts[i] = i < row.size() ? ValidUtf8(row[i]) : std::string();
      g_value_set_static_string(&values[i], texts[i].c_str());  // the store copies it
    }
    gtk_list_store_insert_with_valuesv(store, nullptr, -1, numbers.data(), values.data(), columns);
  }
  for (GValue& value : values) g_value_unset(&value);
  gtk_tree_view_set_model(view, GTK_TREE_MODEL(store));
  g_object_unref(store);
  FitLastColumn(view, rows);
}

std::optional<std::size_t> SelectedListRow(GtkWidget* list) {
  GtkTreeModel* model = nullptr;
  GtkTreeIter at;
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(ListView(list)), &model, &at)) {
    return std::nullopt;
  }
  GtkTreePath* path = gtk_tree_model_get_path(model, &at);
  const int row = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  return static_cast<std::size_t>(row);
}

}  // namespace pruneway::gtk
