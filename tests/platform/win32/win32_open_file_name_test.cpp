/*
 * Checks the translation between a file dialog request and the Win32 open-file record in both
 * directions. OpenFileNameFor fills the record from a request built through the dialog class.
 * AnswerFrom reads back what the Windows dialog left in that record. The second test writes into
 * the buffers as the dialog would and expects only text up to each NUL to count.
 */
#include "platform/win32/win32_open_file_name.h"

#include <gtest/gtest.h>

#include "support/scripted_desktop.h"
#include "ui/cls_open_save.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

TEST(OpenFileName, RecordCarriesThePropertiesInItsBuffers) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  dialog.SetFileName("C:\\Work\\App.vbp");
  dialog.SetFileTitle("App.vbp");
  dialog.SetDialogTitle("Pick");
  dialog.SetDefaultExt("*.vbp");
  dialog.SetFlags(0x1000);
  dialog.SetFilterIndex(2);
  dialog.SethWnd(77);

  const win32::OpenFileName record = win32::OpenFileNameFor(dialog.Request());

  EXPECT_EQ(record.lStructSize, 76);
  EXPECT_EQ(record.hwndOwner, 77);
  EXPECT_EQ(record.hInstance, 0);
  EXPECT_EQ(record.lpstrFilter, "All Files (*.*)\0*.*\0\0"s);
  EXPECT_EQ(record.lpstrCustomFilter, "");
  EXPECT_EQ(record.nMaxCustFilter, 0);
  EXPECT_EQ(record.nFilterIndex, 2);
  // The file buffer holds the 15-character path, then NULs up to 260 characters, plus one
  // terminator: 261 characters in all, one more than nMaxFile.
  EXPECT_EQ(record.lpstrFile, "C:\\Work\\App.vbp" + std::string(260 - 15 + 1, '\0'));
  EXPECT_EQ(record.lpstrFile.size(), 261u);
  EXPECT_EQ(record.nMaxFile, 260);
  // After its 7 characters the title buffer is padded with spaces, not NULs. Only its first 263
  // characters are pinned, and its length is checked as a lower bound.
  EXPECT_EQ(record.lpstrFileTitle.substr(0, 7 + 256), "App.vbp" + std::string(256, ' '));
  EXPECT_GE(record.lpstrFileTitle.size(), 261u);  // room for the declared size and its NUL
  EXPECT_EQ(record.nMaxFileTitle, 260);
  EXPECT_EQ(record.lpstrInitialDir, "C:\\");
  EXPECT_EQ(record.lpstrTitle, "Pick");
  EXPECT_EQ(record.Flags, 0x1000);
  EXPECT_EQ(record.nFileOffset, 0);
  EXPECT_EQ(record.nFileExtension, 0);
  EXPECT_EQ(record.lpstrDefExt, "*.vbp");
  EXPECT_EQ(record.lCustData, 0);
  EXPECT_FALSE(record.lpfnHook);
  EXPECT_EQ(record.lpTemplateName, "0");
}

// What the Windows dialog leaves in the record when the user confirms a file.
TEST(OpenFileName, AnswerIsReadFromTheBuffersUpToTheirNuls) {
  FileDialogRequest request;
  request.filter_index = 3;
  request.file_name = "C:\\A much longer previous name.vbp";
  request.max_file_size = 260;
  win32::OpenFileName record = win32::OpenFileNameFor(request);
  const std::string path = "C:\\W\\B.vbp";
  // Writing the shorter path and a NUL over the buffer's start leaves the tail of the longer
  // previous name behind. The answer equals path only if reading stops at the first NUL.
  record.lpstrFile.replace(0, path.size() + 1, path + '\0');
  record.lpstrFileTitle.replace(0, 6, "B.vbp"s + '\0');
  record.nFileOffset = 5;
  record.nFileExtension = 7;
  record.nFilterIndex = 1;
  record.Flags = 0x80000;

  const FileDialogAnswer answer = win32::AnswerFrom(record);

  EXPECT_EQ(answer.path, path);
  EXPECT_EQ(answer.file_title, "B.vbp");
  EXPECT_EQ(answer.extension_offset, 7);
  EXPECT_EQ(answer.filter_index, 1);
  EXPECT_EQ(answer.flags, 0x80000);
}

}  // namespace
}  // namespace pruneway::testing
