#include <gtest/gtest.h>

#include <functional>

#include "conversion/convert.h"
#include "conversion/keyword_file.h"
#include "support/faulty_file_system.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

const std::string kKeywords = "Retained\r\nDebugStartup\r\n";
const std::string kProject = "Type=Exe\r\nRetained=0\r\nName=\"App\"\r\nDebugStartupOption=0\r\n";
const std::string kConverted = "Type=Exe\r\nName=\"App\"\r\n";
const std::string kOldBackup = "Type=Exe\r\nName=\"Older\"\r\n";

// Runs `step` once on a file system that fails nothing, to count its operations, then once for
// every single operation it makes, with that one failing, each time in a fresh folder.
void ForEveryFailingOperation(const std::function<void(FaultyFileSystem&, const TempFolder&)>& step,
                              const std::function<void(const TempFolder&)>& check_after_failure) {
  FaultyFileSystem counting;
  {
    TempFolder folder;
    step(counting, folder);
  }
  for (FileOperation operation : kEveryFileOperation) {
    for (int occurrence = 1; occurrence <= counting.calls(operation); ++occurrence) {
      SCOPED_TRACE(::testing::Message()
                   << "operation " << static_cast<int>(operation) << ", call " << occurrence);
      TempFolder folder;
      FaultyFileSystem files;
      files.FailAt(operation, occurrence);
      step(files, folder);
      check_after_failure(folder);
    }
  }
}

ConversionOutcome ConvertWithBackup(FaultyFileSystem& files, const TempFolder& folder) {
  WriteBytes(folder / "default.prw", kKeywords);
  WriteBytes(folder / "App.vbp", kProject);
  WriteBytes(folder / "App.bak", kOldBackup);
  TextChannels channels(files);
  return ConvertProject(channels, folder / "default.prw", folder / "App.vbp", true);
}

// Whichever single file operation fails, the project is its old text, the failure is reported,
// the previous backup is whole or replaced by a whole new one, and no other file is left.
TEST(FileFaults, EveryFailingOperationOfAConversionLeavesEveryFileWhole) {
  ForEveryFailingOperation(
      [](FaultyFileSystem& files, const TempFolder& folder) {
        const ConversionOutcome outcome = ConvertWithBackup(files, folder);
        if (outcome.succeeded()) {
          EXPECT_EQ(ReadBytes(folder / "App.vbp"), kConverted);
          return;
        }
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(outcome.text,
                  "There was an error converting the project.\r\nError Code: 57\r\n"
                  "Description: Device I/O error (injected)");
      },
      [](const TempFolder& folder) {
        EXPECT_EQ(ReadBytes(folder / "App.vbp"), kProject);
        const std::string backup = ReadBytes(folder / "App.bak");
        EXPECT_TRUE(backup == kOldBackup || backup == kProject) << backup;
        EXPECT_EQ(Listing(folder.path()),
                  (std::vector<std::string>{"App.bak", "App.vbp", "default.prw"}));
      });
}

// A rebuild that fails anywhere leaves the keyword file as it was, or absent if it was.
TEST(FileFaults, EveryFailingOperationOfARebuildLeavesTheKeywordFileAsItWas) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "keyword file present" : "keyword file absent");
    ForEveryFailingOperation(
        [present](FaultyFileSystem& files, const TempFolder& folder) {
          if (present) WriteBytes(folder / "default.prw", "Mine\r\n");
          TextChannels channels(files);
          ScriptedDesktop desktop;
          desktop.AnswerNext(MessageAnswer::kYes);
          ProgramInfo program;
          program.folder = folder.path().string();
          program.separator = '/';
          const std::string status = RebuildKeyFile(desktop, channels, program, present);
          if (status == "ok") return;
          EXPECT_EQ(status, "error");
          EXPECT_EQ(desktop.messages.back().text, "There was an error making default.prw");
        },
        [present](const TempFolder& folder) {
          if (present) {
            EXPECT_EQ(ReadBytes(folder / "default.prw"), "Mine\r\n");
            EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"default.prw"});
          } else {
            EXPECT_TRUE(Listing(folder.path()).empty());
          }
        });
  }
}

}  // namespace
}  // namespace pruneway::testing
