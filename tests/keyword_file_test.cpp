/*
 * Tests for the keyword file's path and for rebuilding it. KeywordFilePath joins a program folder
 * and "default.prw" with the given separator. RebuildKeyFile asks a Yes/No question on a
 * ScriptedDesktop, which supplies the queued answer and records every message shown, so the tests
 * check titles, texts and button sets in order. After the question it writes the default keywords,
 * leaves the file alone, or reports an error. The failure test then runs a conversion through the
 * same TextFiles to show that the failed rebuild does not get in its way.
 */
#include "core/keywords/keyword_file.h"
#include "ui/rebuild_key_file.h"

#include <gtest/gtest.h>

#include "core/convert/convert.h"
#include "support/faulty_file_system.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

// Five CRLF-terminated keywords whose lengths are 8, 18, 16, 12 and 14, so 68 characters plus 5 ×
// 2 line ends make the 78 bytes checked below.
const std::string kRebuilt =
    "Retained\r\nMaxNumberOfThreads\r\nThreadsPerObject\r\nDebugStartup\r\nThreadingModel\r\n";

// Only folder and separator are set; every other ProgramInfo field keeps its default.
ProgramInfo InFolder(const std::string& folder, char separator) {
  ProgramInfo info;
  info.folder = folder;
  info.separator = separator;
  return info;
}

// A separator is added only when the folder does not already end in one, so the roots "C:\" and
// "/" get none and no doubled separator appears.
TEST(KeywordFile, PathAddsASeparatorOnlyWhenMissing) {
  EXPECT_EQ(KeywordFilePath(InFolder("C:\\Tools", '\\')), "C:\\Tools\\default.prw");
  EXPECT_EQ(KeywordFilePath(InFolder("C:\\", '\\')), "C:\\default.prw");
  EXPECT_EQ(KeywordFilePath(InFolder("/opt/pruneway", '/')), "/opt/pruneway/default.prw");
  EXPECT_EQ(KeywordFilePath(InFolder("/", '/')), "/default.prw");
}

// The stale content must be replaced whole, not appended to. Exactly two messages follow: the
// question, then the report of success.
TEST(MakePRW, YesWritesTheFiveDefaultKeywords) {
  TempFolder folder;
  WriteBytes(folder / "default.prw", "Stale\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text(*files);
  ScriptedDesktop desktop;
  desktop.AnswerNext(MessageAnswer::kYes);

  EXPECT_EQ(RebuildKeyFile(desktop, text, InFolder(folder.path().string(), '/'), true), "ok");

  EXPECT_EQ(ReadBytes(folder / "default.prw"), kRebuilt);
  EXPECT_EQ(kRebuilt.size(), 78u);
  ASSERT_EQ(desktop.messages.size(), 2u);
  EXPECT_EQ(desktop.messages[0].title, "Rebuild Pruneway File");
  EXPECT_EQ(desktop.messages[0].text,
            "This will rebuild the key file 'default.prw'.\r\nIf default.prw already exists it "
            "will be replaced.\r\nDo you want to continue?");
  // Yes would replace a file that is there: a desktop where no one answers says No.
  EXPECT_EQ(desktop.messages[0].buttons, MessageButtons::kYesNoDestructive);
  EXPECT_EQ(desktop.messages[1].title, "Sucessful");
  EXPECT_EQ(desktop.messages[1].text, "default.prw was sucessfully repaired.");
}

// No returns "cancel", leaves the file's bytes as they were and shows only the question.
TEST(MakePRW, NoTouchesNothing) {
  TempFolder folder;
  WriteBytes(folder / "default.prw", "Mine\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text(*files);
  ScriptedDesktop desktop;
  desktop.AnswerNext(MessageAnswer::kNo);

  EXPECT_EQ(RebuildKeyFile(desktop, text, InFolder(folder.path().string(), '/'), true), "cancel");
  EXPECT_EQ(ReadBytes(folder / "default.prw"), "Mine\r\n");
  EXPECT_EQ(desktop.messages.size(), 1u);
}

// A failed rebuild closes its channel, so the next conversion is not hurt by it.
TEST(MakePRW, FailureIsReportedAndLeavesNoFile) {
  TempFolder folder;
  FaultyFileSystem files;
  // The FaultyFileSystem makes a write fail, so the rebuild must end in "error" and show its own
  // message under the title "Pruneway".
  files.FailAt(FileOperation::kWrite, 1);
  TextFiles text(files);
  ScriptedDesktop desktop;
  desktop.AnswerNext(MessageAnswer::kYes);

  EXPECT_EQ(RebuildKeyFile(desktop, text, InFolder(folder.path().string(), '/'), false), "error");
  ASSERT_EQ(desktop.messages.size(), 2u);
  EXPECT_EQ(desktop.messages[1].text, "There was an error making default.prw");
  EXPECT_EQ(desktop.messages[1].title, "Pruneway");
  // Nothing is left in the folder: neither default.prw nor any partly written file.
  EXPECT_TRUE(Listing(folder.path()).empty());

  // The same TextFiles then converts a project against a one-keyword file. The Retained line is
  // dropped and Name=A is kept, so reading and writing still work after the failed rebuild.
  WriteBytes(folder / "default.prw", "Retained\r\n");
  WriteBytes(folder / "App.vbp", "Retained=0\r\nName=A\r\n");
  EXPECT_TRUE(ConvertProject(text, folder / "default.prw", folder / "App.vbp", false).succeeded());
  EXPECT_EQ(ReadBytes(folder / "App.vbp"), "Name=A\r\n");
}

}  // namespace
}  // namespace pruneway::testing
