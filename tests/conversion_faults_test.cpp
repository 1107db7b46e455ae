#include <gtest/gtest.h>

#include "conversion/convert.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

const std::string kKeywords = "Retained\r\nDebugStartup\r\n";
const std::string kProject = "Type=Exe\r\nRetained=0\r\nName=\"App\"\r\nDebugStartupOption=0\r\n";
const std::string kConverted = "Type=Exe\r\nName=\"App\"\r\n";

ConversionOutcome ConvertWith(FaultyFileSystem& files, const TempFolder& folder) {
  WriteBytes(folder / "default.prw", kKeywords);
  WriteBytes(folder / "App.vbp", kProject);
  TextChannels channels(files);
  return Convert(channels, folder / "default.prw", folder / "App.vbp", true);
}

// Whichever single file operation fails, the project is its old text, the failure is reported,
// and no temporary file is left behind.
TEST(ConversionFaults, EveryFailingOperationLeavesTheProjectWhole) {
  FaultyFileSystem counting;
  {
    TempFolder folder;
    ASSERT_TRUE(ConvertWith(counting, folder).succeeded);
    ASSERT_EQ(ReadBytes(folder / "App.vbp"), kConverted);
  }
  const FileOperation operations[] = {FileOperation::kOpenInput, FileOperation::kOpenOutput,
                                      FileOperation::kRead,      FileOperation::kWrite,
                                      FileOperation::kFlush,     FileOperation::kClose,
                                      FileOperation::kRemove,    FileOperation::kReplace};
  for (FileOperation operation : operations) {
    for (int occurrence = 1; occurrence <= counting.calls(operation); ++occurrence) {
      SCOPED_TRACE(::testing::Message()
                   << "operation " << static_cast<int>(operation) << ", call " << occurrence);
      TempFolder folder;
      FaultyFileSystem files;
      files.FailAt(operation, occurrence);

      const ConversionOutcome outcome = ConvertWith(files, folder);

      EXPECT_FALSE(outcome.succeeded);
      EXPECT_EQ(outcome.text,
                "There was an error converting the project.\r\nError Code: 57\r\n"
                "Description: Device I/O error (injected)");
      EXPECT_EQ(ReadBytes(folder / "App.vbp"), kProject);
      EXPECT_FALSE(Exists(folder / "App temp.vbp"));
      // A backup is whole or absent.
      if (Exists(folder / "App.bak")) {
        EXPECT_EQ(ReadBytes(folder / "App.bak"), kProject);
      }
    }
  }
  // A whole conversion uses every kind of operation but the delete.
  for (FileOperation operation : operations) {
    if (operation != FileOperation::kRemove) {
      EXPECT_GT(counting.calls(operation), 0);
    }
  }
}

// A failed replace removes the temporary file; when that removal fails too, the project is
// still whole.
TEST(ConversionFaults, FailingCleanUpStillKeepsTheProject) {
  TempFolder folder;
  FaultyFileSystem files;
  files.FailAt(FileOperation::kReplace, 1);
  ASSERT_FALSE(ConvertWith(files, folder).succeeded);
  EXPECT_EQ(files.calls(FileOperation::kRemove), 1);

  TempFolder second;
  FaultyFileSystem failing_remove;
  failing_remove.FailAt(FileOperation::kRemove, 1);
  WriteBytes(second / "default.prw", kKeywords);
  WriteBytes(second / "App.vbp", kProject);
  SetReadOnly(second / "App.vbp", true);
  TextChannels channels(failing_remove);
  EXPECT_FALSE(Convert(channels, second / "default.prw", second / "App.vbp", false).succeeded);
  EXPECT_EQ(ReadBytes(second / "App.vbp"), kProject);
}

}  // namespace
}  // namespace pruneway::testing
