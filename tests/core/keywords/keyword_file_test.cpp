#include "core/keywords/keyword_file.h"
#include "ui/rebuild_key_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/convert/convert.h"
#include "core/convert/report_line.h"
#include "support/faulty_file_system.h"
#include "support/files_on_disk.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

const std::string kRebuilt =
    "Retained\r\nMaxNumberOfThreads\r\nThreadsPerObject\r\nDebugStartup\r\nThreadingModel\r\n";

ProgramInfo InFolder(const std::string& folder, char separator) {
  ProgramInfo info;
  info.folder = folder;
  info.separator = separator;
  return info;
}

TEST(KeywordFile, PathAddsASeparatorOnlyWhenMissing) {
  EXPECT_EQ(KeywordFilePath(InFolder("C:\\Tools", '\\')), "C:\\Tools\\default.prw");
  EXPECT_EQ(KeywordFilePath(InFolder("C:\\", '\\')), "C:\\default.prw");
  EXPECT_EQ(KeywordFilePath(InFolder("/opt/pruneway", '/')), "/opt/pruneway/default.prw");
  EXPECT_EQ(KeywordFilePath(InFolder("/", '/')), "/default.prw");
}

// A keyword file in the user's own folder comes before the program's, which stays the default.
TEST(KeywordFile, TheUsersOwnFileComesFirstWhereItIsThere) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no keyword file of the user's";
#endif
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "user");
  ProgramInfo program = InFolder(folder.path().string(), '/');
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  EXPECT_EQ(KeywordFileInUse(*files, program), folder / "default.prw");
  program.user_folder = folder / "user";
  EXPECT_EQ(KeywordFileInUse(*files, program), folder / "default.prw");
  std::filesystem::create_directory(folder.path() / "user" / "default.prw");  // there, unreadable
  EXPECT_EQ(KeywordFileInUse(*files, program), folder / "user/default.prw");
}

using MakePRW = FilesOnDisk<>;

// Where the program's keyword file may not be written (a system folder), the rebuild writes the
// user's own, making its folder, and leaves the program's alone.
TEST_F(MakePRW, WritesTheUsersOwnFileWhereTheProgramsIsNotWritable) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no keyword file of the user's";
#endif
  WriteBytes(folder / "default.prw", "System\r\n");
  std::filesystem::permissions(folder.path() / "default.prw", std::filesystem::perms::owner_read);
  ProgramInfo program = InFolder(folder.path().string(), '/');
  program.user_folder = folder / "config/PRW";
  ScriptedDesktop desktop;
  desktop.AnswerNext(MessageAnswer::kYes);

  EXPECT_EQ(RebuildKeyFile(desktop, text, program, true), "ok");
  EXPECT_EQ(ReadBytes(folder / "config/PRW/default.prw"), kRebuilt);
  EXPECT_EQ(ReadBytes(folder / "default.prw"), "System\r\n");
  EXPECT_EQ(KeywordFileInUse(*files, program), folder / "config/PRW/default.prw");

  // From then on the user's own is the one rebuilt.
  WriteBytes(folder / "config/PRW/default.prw", "Mine\r\n");
  desktop.AnswerNext(MessageAnswer::kYes);
  EXPECT_EQ(RebuildKeyFile(desktop, text, program, true), "ok");
  EXPECT_EQ(ReadBytes(folder / "config/PRW/default.prw"), kRebuilt);

  // Without a folder of the user's, the failure says where and why.
  program.user_folder.clear();
  desktop.AnswerNext(MessageAnswer::kYes);
  EXPECT_EQ(RebuildKeyFile(desktop, text, program, true), "error");
  EXPECT_EQ(desktop.messages.back().text,
            "There was an error making default.prw\r\n\r\n" + folder / "default.prw" +
                ": Path/File access error (the file is read-only) (error 75)");
}

TEST_F(MakePRW, YesWritesTheFiveDefaultKeywords) {
  WriteBytes(folder / "default.prw", "Stale\r\n");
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

TEST_F(MakePRW, NoTouchesNothing) {
  WriteBytes(folder / "default.prw", "Mine\r\n");
  ScriptedDesktop desktop;
  desktop.AnswerNext(MessageAnswer::kNo);

  EXPECT_EQ(RebuildKeyFile(desktop, text, InFolder(folder.path().string(), '/'), true), "cancel");
  EXPECT_EQ(ReadBytes(folder / "default.prw"), "Mine\r\n");
  EXPECT_EQ(desktop.messages.size(), 1u);
}

// A failed rebuild closes its channel, so the next conversion is not hurt by it.
TEST_F(MakePRW, FailureIsReportedAndLeavesNoFile) {
  FaultyFileSystem faulty;
  faulty.FailAt(FileOperation::kWrite, 1);
  TextFiles faulty_text(faulty);
  ScriptedDesktop desktop;
  desktop.AnswerNext(MessageAnswer::kYes);

  const ProgramInfo program = InFolder(folder.path().string(), '/');
  EXPECT_EQ(RebuildKeyFile(desktop, faulty_text, program, false), "error");
  ASSERT_EQ(desktop.messages.size(), 2u);
  // The message as it always was, then where and why.
  EXPECT_EQ(desktop.messages[1].text, "There was an error making default.prw\r\n\r\n" +
                                          ShownPath(KeywordFilePath(program), '/') +
                                          ": Device I/O error (injected) (error 57)");
  EXPECT_EQ(desktop.messages[1].title, "Pruneway");
  EXPECT_TRUE(Listing(folder.path()).empty());

  WriteBytes(folder / "default.prw", "Retained\r\n");
  WriteBytes(folder / "App.vbp", "Retained=0\r\nName=A\r\n");
  EXPECT_TRUE(ConvertProject(text, folder / "default.prw", folder / "App.vbp", false).succeeded());
  EXPECT_EQ(ReadBytes(folder / "App.vbp"), "Name=A\r\n");
}

}  // namespace
}  // namespace pruneway::testing
