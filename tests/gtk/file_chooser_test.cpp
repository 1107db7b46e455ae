// The file chooser that stands in for the Windows open dialog: the request it is given, names
// matched without regard to case, and the answer filled the way the Windows dialog fills it.
#include <gtest/gtest.h>

#include "gui.h"
#include "platform/gtk/gtk_desktop.h"
#include "support/temp_folder.h"
#include "ui/cls_open_save.h"

namespace pruneway::testing {
namespace {

// Asks the filter about a bare display name, so the file need not exist in any folder the chooser
// lists.
bool Accepts(GtkFileFilter* filter, const char* name) {
  GtkFileFilterInfo info{};
  info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
  info.display_name = name;
  return gtk_file_filter_filter(filter, &info);
}

// The folder the chooser shows, once it has looked it up.
std::string CurrentFolder(GtkWidget* chooser) {
  std::string text;
  WaitUntil([&] {
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
    text = folder != nullptr ? folder : "";
    g_free(folder);
    return !text.empty();
  });
  return text;
}

// A chooser with nothing chosen gives null, returned here as an empty string; the GLib string must
// be freed with g_free.
std::string ChosenName(GtkWidget* chooser) {
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
  std::string text = name != nullptr ? name : "";
  g_free(name);
  return text;
}

// Setting the file name takes effect asynchronously, so the helper waits until the chooser reports
// it back.
void Choose(GtkWidget* chooser, const std::string& path) {
  gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(chooser), path.c_str());
  ASSERT_TRUE(WaitUntil([&] { return ChosenName(chooser) == path; }));
}

class FileChooserTest : public ::testing::Test {
 protected:
  FileChooserTest() {
    // An upper-case extension lets the filter be tested for matching without regard to case; the
    // text file is what the project filter must reject.
    WriteBytes(folder / "App.VBP", "Name=\"App\"\r\n");
    WriteBytes(folder / "notes.txt", "");
  }

  TempFolder folder;
  gtk::GtkDesktop desktop;
  clsOpenSave dialog{desktop};
};

TEST_F(FileChooserTest, OffersTheFiltersMatchingWithoutCaseAndFillsTheRecord) {
  dialog.SetDialogTitle("Visual Basic 6 Project Filename");
  // The pattern "*.vbp*" and the trailing bar still give exactly two filters, with no empty third
  // one.
  dialog.SetFilter("VB Project (*.vbp)|*.vbp*|All Files (*.*)|*.*|");
  dialog.SetInitDir(folder.path().string());

  std::string title;
  std::vector<std::string> filter_names;
  bool matches_any_case = false;
  std::string start_folder;
  AnswerDialogWith([&](GtkWidget* chooser) {
    title = gtk_window_get_title(GTK_WINDOW(chooser));
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(chooser));
    for (GSList* f = filters; f != nullptr; f = f->next) {
      filter_names.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
    }
    g_slist_free(filters);
    GtkFileFilter* current = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser));
    // "lower.vbp" exists nowhere on disk; only the filter's verdict on its name counts.
    matches_any_case = current != nullptr && Accepts(current, "App.VBP") &&
                       Accepts(current, "lower.vbp") && !Accepts(current, "notes.txt");
    start_folder = CurrentFolder(chooser);
    Choose(chooser, folder / "App.VBP");
    // Accepting ends the dialog that ShowOpen is running.
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  });
  dialog.ShowOpen();

  EXPECT_EQ(title, "Visual Basic 6 Project Filename");
  EXPECT_EQ(filter_names, (std::vector<std::string>{"VB Project (*.vbp)", "All Files (*.*)"}));
  EXPECT_TRUE(matches_any_case);
  EXPECT_EQ(start_folder, folder.path().string());
  EXPECT_EQ(dialog.FileName(), folder / "App.VBP");
  EXPECT_EQ(dialog.FileTitle(), "App.VBP");
  // The index is 1-based, so 1 is the first filter.
  EXPECT_EQ(dialog.FilterIndex(), 1);
  // FileExt is the offset of the extension: the length of the path through its last dot.
  EXPECT_EQ(dialog.FileExt(), static_cast<int>((folder / "App.").size()));
}

TEST_F(FileChooserTest, FilterIndexSelectsTheFilterAndReportsTheOneChosen) {
  dialog.SetFilter("VB Project (*.vbp)|*.vbp*|All Files (*.*)|*.*|");
  // Index 2 preselects "All Files (*.*)"; the callback then switches to the first filter, which is
  // what must be reported back as 1.
  dialog.SetFilterIndex(2);
  dialog.SetInitDir(folder.path().string());

  std::string first_filter;
  AnswerDialogWith([&](GtkWidget* chooser) {
    first_filter = gtk_file_filter_get_name(gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser)));
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(chooser));
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser), GTK_FILE_FILTER(filters->data));
    g_slist_free(filters);
    Choose(chooser, folder / "App.VBP");
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  });
  dialog.ShowOpen();

  EXPECT_EQ(first_filter, "All Files (*.*)");
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(FileChooserTest, CancelAnswersNothing) {
  FileDialogRequest request;
  // The length is given explicitly because the embedded NULs would end a C-string literal: 18
  // characters of name, a NUL, 6 of pattern and two NULs make 27.
  request.filter = std::string("VB Project (*.vbp)\0*.vbp*\0\0", 27);
  request.filter_index = 1;
  request.file_name = "Previous.vbp";
  request.max_file_size = 260;
  request.initial_folder = "C:\\";
  request.title = "Visual Basic Path";

  // Escape cancels the dialog, so RunFileDialog must report no answer.
  AnswerDialogWith([](GtkWidget* chooser) { PressKey(chooser, GDK_KEY_Escape); });
  EXPECT_FALSE(desktop.RunFileDialog(FileDialogKind::kOpen, request));
}

TEST_F(FileChooserTest, StartsAtHomeForTheWindowsRootOrAtTheGivenFile) {
  std::string start_folder;
  AnswerDialogWith([&](GtkWidget* chooser) {
    start_folder = CurrentFolder(chooser);
    PressKey(chooser, GDK_KEY_Escape);
  });
  dialog.ShowOpen();  // InitDir is C:\ and FileName empty
  // A Windows root has no meaning on this desktop, so the chooser starts at the test's home
  // folder.
  EXPECT_EQ(start_folder, TestHome().string());

  // With a FileName set, the chooser must open with that file already selected.
  dialog.SetFileName(folder / "App.VBP");
  bool preselected = false;
  AnswerDialogWith([&](GtkWidget* chooser) {
    preselected = WaitUntil([&] { return ChosenName(chooser) == folder / "App.VBP"; });
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  });
  dialog.ShowOpen();
  EXPECT_TRUE(preselected);
  EXPECT_EQ(dialog.FileName(), folder / "App.VBP");
}

}  // namespace
}  // namespace pruneway::testing
