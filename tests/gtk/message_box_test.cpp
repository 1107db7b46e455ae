// Message boxes: no icon, the whole title, the buttons asked for, Yes the default.
#include <gtest/gtest.h>

#include "gui.h"
#include "platform/gtk/gtk_desktop.h"
#include "support/case_name.h"

namespace pruneway::testing {
namespace {

const std::string kTitle = "Pruneway";
const std::string kLongTitle = "A title much longer than the message itself, all of it to be read";

int TitleWidth(GtkWidget* dialog, const std::string& title) {
  PangoLayout* layout = gtk_widget_create_pango_layout(dialog, title.c_str());
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  g_object_unref(layout);
  return width;
}

TEST(MessageBox, OkBoxHasNoIconItsTitleInFullAndTakesEnter) {
  gtk::GtkDesktop desktop;
  GtkMessageType type = GTK_MESSAGE_ERROR;
  std::string title;
  bool wide_enough = false;
  AnswerDialogWith([&](GtkWidget* dialog) {
    g_object_get(dialog, "message-type", &type, nullptr);
    title = gtk_window_get_title(GTK_WINDOW(dialog));
    wide_enough = gtk_widget_get_allocated_width(dialog) > TitleWidth(dialog, kLongTitle);
    PressKey(dialog, GDK_KEY_Return);
  });
  EXPECT_EQ(desktop.ShowMessage("Line one\r\nLine two", kLongTitle, MessageButtons::kOk),
            MessageAnswer::kOk);
  EXPECT_EQ(type, GTK_MESSAGE_OTHER);
  EXPECT_EQ(title, kLongTitle);
  EXPECT_TRUE(wide_enough);
}

struct AnswerCase {
  std::string name;
  std::function<void(GtkWidget* dialog)> act;
  MessageAnswer answer;
};
void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class YesNoTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(YesNoTest, Answers) {
  gtk::GtkDesktop desktop;
  bool yes_is_default = false;
  AnswerDialogWith([&](GtkWidget* dialog) {
    GtkWidget* yes = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
    yes_is_default = gtk_widget_has_default(yes) && gtk_window_get_focus(GTK_WINDOW(dialog)) == yes;
    GetParam().act(dialog);
  });
  EXPECT_EQ(desktop.ShowMessage("Rebuild it?", kTitle, MessageButtons::kYesNo), GetParam().answer);
  EXPECT_TRUE(yes_is_default);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, YesNoTest,
    ::testing::Values(
        AnswerCase{"EnterMeansYes", [](GtkWidget* d) { PressKey(d, GDK_KEY_Return); },
                   MessageAnswer::kYes},
        AnswerCase{"AltNMeansNo", [](GtkWidget* d) { PressKey(d, GDK_KEY_n, GDK_MOD1_MASK); },
                   MessageAnswer::kNo},
        AnswerCase{"EscapeMeansNo", [](GtkWidget* d) { PressKey(d, GDK_KEY_Escape); },
                   MessageAnswer::kNo},
        AnswerCase{"CloseBoxMeansNo", [](GtkWidget* d) { RequestClose(d); }, MessageAnswer::kNo}),
    CaseName());

TEST(MessageBox, BelongsToTheProgramsShownWindow) {
  gtk::GtkDesktop desktop;
  RecordingEvents events;
  FormDesc form;
  form.name = "frmOwner";
  form.caption = "Owner";
  form.client_width = 1500;
  form.client_height = 1500;
  std::unique_ptr<Window> owner = desktop.OpenWindow(form, events, nullptr);
  owner->Show();
  GtkWidget* toplevel = FindToplevel("frmOwner");
  ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(toplevel); }));

  GtkWindow* parent = nullptr;
  AnswerDialogWith([&](GtkWidget* dialog) {
    parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    PressKey(dialog, GDK_KEY_Return);
  });
  desktop.ShowMessage("Text", kTitle, MessageButtons::kOk);
  EXPECT_EQ(parent, GTK_WINDOW(toplevel));
}

}  // namespace
}  // namespace pruneway::testing
