/*
 * Shows a modal GTK message dialog with OK or Yes/No buttons, its text and title converted for
 * display, and a default response taken from DefaultAnswer. The dialog's minimum width is the
 * title's width in bold plus an allowance.
 */
#include "platform/gtk/gtk_message_box.h"

#include "platform/gtk/gtk_handles.h"
#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {
namespace {

// Room beside the title for the window manager's buttons and margins.
constexpr int kTitleBarAllowance = 120;

// A message box is narrow; a window manager cuts a title that is wider than its window.
void FitTitle(GtkWidget* dialog, const std::string& title) {
  // The title is measured in bold with the dialog's font, so a 200-pixel title asks for a dialog
  // at least 320 pixels wide.
  const GObjectPtr<PangoLayout> layout(gtk_widget_create_pango_layout(dialog, title.c_str()));
  PangoFontDescription* bold = pango_font_description_new();
  pango_font_description_set_weight(bold, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout.get(), bold);
  pango_font_description_free(bold);
  int width = 0;
  pango_layout_get_pixel_size(layout.get(), &width, nullptr);
  gtk_widget_set_size_request(dialog, width + kTitleBarAllowance, -1);
}

gint ResponseOf(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::kOk:
      return GTK_RESPONSE_OK;
    case MessageAnswer::kYes:
      return GTK_RESPONSE_YES;
    case MessageAnswer::kNo:
      return GTK_RESPONSE_NO;
  }
  // Any value outside the three listed answers gives GTK_RESPONSE_NONE as the default response.
  return GTK_RESPONSE_NONE;
}

}  // namespace

MessageAnswer RunMessageBox(GtkWindow* parent, const std::string& text, const std::string& title,
                            MessageButtons buttons) {
  // Any buttons value other than kOk is treated as a Yes/No question.
  const bool yes_no = buttons != MessageButtons::kOk;
  const OwnedWidget dialog(gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                                  yes_no ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK,
                                                  "%s", DisplayText(text).c_str()));
  const std::string shown_title = DisplayText(title);
  gtk_window_set_title(GTK_WINDOW(dialog.get()), shown_title.c_str());
  FitTitle(dialog.get(), shown_title);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), ResponseOf(DefaultAnswer(buttons)));
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog.get()));
  // In an OK box every response, including Esc or closing, counts as kOk; on Yes/No anything but
  // Yes, including Esc or closing, counts as kNo.
  if (!yes_no) return MessageAnswer::kOk;
  return response == GTK_RESPONSE_YES ? MessageAnswer::kYes : MessageAnswer::kNo;
}

}  // namespace pruneway::gtk
