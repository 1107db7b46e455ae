/*
 * Tests how the program asks for, records and keeps the Visual Basic path. On a first start with
 * no stored setting, it shows the prompt message and then a file dialog. The chosen path is stored
 * under kVBSetting, and a cancel stores "novb". A run that shows no windows neither asks nor
 * stores. Later prompts from the menu change only the stored value, not the path the running
 * program already holds.
 */
#include <gtest/gtest.h>

#include "support/program.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

// Text of the message shown before the first-start dialog; the tests compare it exactly.
const std::string kPrompt =
    "Please find the path to your copy of Visual Basic. If you do not have a copy of Visual Basic "
    "or do not want to specify it, click cancel on the next screen.";

// Returning no answer acts as the user cancelling the file dialog.
std::optional<FileDialogAnswer> CancelDialog(FileDialogKind, const FileDialogRequest&) {
  return std::nullopt;
}

TEST(VBPath, FirstStartAsksAndRecordsTheChosenPath) {
  Program program;
  // With no stored values, this start counts as the first one and must ask.
  program.settings.values.clear();
  program.desktop.OnNextDialog([](FileDialogKind, const FileDialogRequest& request) {
    EXPECT_EQ(request.title, "Visual Basic Path");
    EXPECT_EQ(request.default_ext, "*.exe");
    // The filter holds embedded NULs, so the std::string literal (s suffix) keeps its full length;
    // a plain char* comparison would stop at the first NUL.
    EXPECT_EQ(request.filter, "Visual Basic Path (*.exe)\0*.exe*\0\0"s);
    EXPECT_EQ(request.file_name, "");
    return Choose(request, "C:\\VB98\\VB6.EXE");
  });

  frmMain& main = program.Start();

  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_EQ(program.desktop.messages[0].text, kPrompt);
  EXPECT_EQ(main.VBPath(), "C:\\VB98\\VB6.EXE");
  EXPECT_EQ(program.settings.values[kVBSetting], "C:\\VB98\\VB6.EXE");
  EXPECT_TRUE(program.Visible("frmMain"));
}

TEST(VBPath, FirstStartCancelledRecordsNovbAndIsNotAskedAgain) {
  Program program;
  program.settings.values.clear();
  program.desktop.OnNextDialog(CancelDialog);
  frmMain& first = program.Start();
  // The running program reports "none" after a cancel, while the stored setting reads "novb".
  EXPECT_EQ(first.VBPath(), "none");
  EXPECT_EQ(program.settings.values[kVBSetting], "novb");

  // A fresh program with "novb" already stored shows no prompt at all.
  Program again;
  again.settings.values[kVBSetting] = "novb";
  frmMain& second = again.Start();
  EXPECT_EQ(second.VBPath(), "novb");
  EXPECT_TRUE(again.desktop.messages.empty());
}

// A run with no window to show asks nothing and records nothing: the first start with windows
// still asks.
TEST(VBPath, RunWithoutWindowsNeitherAsksNorRecords) {
  Program program;
  program.settings.values.clear();
  program.desktop.shows_windows = false;
  WriteBytes(program.folder / "App.vbp", "Retained=0\r\n");
  // The project path is quoted so it reaches the program as a single command-line argument.
  frmMain& main = program.Start(std::string("\"").append(program.folder / "App.vbp").append("\""));
  EXPECT_TRUE(main.Ended());
  EXPECT_EQ(main.ExitStatus(), 0);
  EXPECT_TRUE(program.desktop.messages.empty());
  EXPECT_TRUE(program.desktop.dialog_requests.empty());
  EXPECT_TRUE(program.settings.values.empty());
  EXPECT_EQ(ReadBytes(program.folder / "App.vbp"), "");
}

// The browse leaves CancelError set on the shared dialog object; a cancelled path prompt then
// shows as "CANCEL", which must still count as declining.
TEST(VBPath, CancelAfterABrowseRecordsNovb) {
  Program program;
  program.settings.values[kVBSetting] = "C:\\VB98\\VB6.EXE";
  frmMain& main = program.Start();
  // This first handler answers the Browse dialog; the next one answers the VB path prompt.
  program.desktop.OnNextDialog(CancelDialog);
  program.desktop.Click("frmMain", "cmdBrowseInput");
  program.desktop.OnNextDialog([](FileDialogKind, const FileDialogRequest& request) {
    EXPECT_EQ(request.file_name, "");  // FileName cleared, not "CANCEL"
    return std::nullopt;
  });

  program.desktop.Click("frmMain", "mnuFindVB");

  EXPECT_EQ(program.settings.values[kVBSetting], "novb");
  // The stored value changes, but the running program keeps the path it read at start.
  EXPECT_EQ(main.VBPath(), "C:\\VB98\\VB6.EXE");  // kept until the program ends
}

TEST(VBPath, SettingThatCannotBeWrittenIsReported) {
  Program program;
  program.Start();
  // Writes fail only after Start, so the startup itself runs normally.
  program.settings.fail_writes = true;
  program.desktop.OnNextDialog([](FileDialogKind, const FileDialogRequest& request) {
    return Choose(request, "C:\\VB98\\VB6.EXE");
  });
  program.desktop.Click("frmMain", "mnuFindVB");
  ASSERT_EQ(program.desktop.messages.size(), 2u);
  EXPECT_EQ(program.desktop.messages[1].text, "There was an error trying to set the VB Path");
}

}  // namespace
}  // namespace pruneway::testing
