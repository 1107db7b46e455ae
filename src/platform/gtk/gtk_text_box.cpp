#include "platform/gtk/gtk_text_box.h"

#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {
namespace {

constexpr const char* kLimitKey = "pruneway-typing-limit";

// Lets in what fits under the limit and drops the rest, as a limited edit box on Windows does.
void LimitInsertion(GtkEditable* editable, const gchar* text, gint length, gint* position,
                    gpointer) {
  const glong limit = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(editable), kLimitKey));
  const glong present = gtk_entry_get_text_length(GTK_ENTRY(editable));
  const glong inserted = length < 0 ? g_utf8_strlen(text, -1) : g_utf8_strlen(text, length);
  if (present + inserted <= limit) return;

  g_signal_stop_emission_by_name(editable, "insert-text");
  gtk_widget_error_bell(GTK_WIDGET(editable));
  const glong room = limit - present;
  if (room <= 0) return;
  const gchar* end = g_utf8_offset_to_pointer(text, room);
  g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(&LimitInsertion), nullptr);
  gtk_editable_insert_text(editable, text, static_cast<gint>(end - text), position);
  g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(&LimitInsertion), nullptr);
}

}  // namespace

GtkWidget* MakeTextBox(int max_length) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_width_chars(GTK_ENTRY(entry), 0);  // its box gives the width, not a text length
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  if (max_length > 0) {
    g_object_set_data(G_OBJECT(entry), kLimitKey, GINT_TO_POINTER(max_length));
    g_signal_connect(entry, "insert-text", G_CALLBACK(LimitInsertion), nullptr);
  }
  return entry;
}

void SetTextBoxText(GtkWidget* text_box, const std::string& text) {
  g_signal_handlers_block_by_func(text_box, reinterpret_cast<gpointer>(&LimitInsertion), nullptr);
  gtk_entry_set_text(GTK_ENTRY(text_box), ValidUtf8(text).c_str());
  g_signal_handlers_unblock_by_func(text_box, reinterpret_cast<gpointer>(&LimitInsertion), nullptr);
  // A path set by the program shows its end, the file's name, where it is longer than the box.
  gtk_editable_set_position(GTK_EDITABLE(text_box), -1);
}

}  // namespace pruneway::gtk
