#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/win32/handle.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

using win32::Handle;

int FailureNumber(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

DWORD Attributes(const std::string& path) {
  return ::GetFileAttributesA(path.c_str());
}

// A named pipe with no client yet; it tells whether anyone connected to it.
class PipeServer {
 public:
  explicit PipeServer(std::string name)
      : name_(std::move(name)),
        pipe_(::CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                 512, 512, 0, nullptr)) {}
  const std::string& name() const { return name_; }
  bool valid() const { return pipe_.valid(); }
  bool ClientConnected() const {
    return !::ConnectNamedPipe(pipe_.get(), nullptr) && ::GetLastError() == ERROR_PIPE_CONNECTED;
  }

 private:
  std::string name_;
  Handle pipe_;
};

struct NonFileCase {
  const char* name;
  std::string path;  // "<folder>" stands for the test's folder
};

class NonFiles : public ::testing::TestWithParam<NonFileCase> {};

// Folders and devices are refused for reading and for writing, and nothing is created.
TEST_P(NonFiles, AreRefusedForInputAndOutput) {
  TempFolder folder;
  std::string path = GetParam().path;
  if (path.rfind("<folder>", 0) == 0) path = folder.path().string() + path.substr(8);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(path); }), 75);
  EXPECT_EQ(FailureNumber([&] { files->OpenOutput(path); }), 75);
  EXPECT_TRUE(Listing(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NonFiles,
                         ::testing::Values(NonFileCase{"Folder", "<folder>"},
                                           NonFileCase{"Nul", "NUL"}, NonFileCase{"Console", "CON"},
                                           NonFileCase{"SerialPort", "COM1"},
                                           NonFileCase{"DeviceNameInAFolder", "<folder>\\nul.vbp"},
                                           NonFileCase{"DeviceNamespace", "\\\\.\\C:"}),
                         CaseName());

TEST(NonFiles, APipeIsRefusedWithoutConnectingToIt) {
  PipeServer server("\\\\.\\pipe\\pruneway-test-" + std::to_string(::GetCurrentProcessId()));
  ASSERT_TRUE(server.valid());
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(server.name()); }), 75);
  EXPECT_EQ(FailureNumber([&] { files->OpenOutput(server.name()); }), 75);
  EXPECT_FALSE(server.ClientConnected());
}

TEST(Win32Files, FailuresCarryTheirNumbers) {
  TempFolder folder;
  WriteBytes(folder / "open.vbp", "x\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  std::unique_ptr<OutputFile> held = files->OpenOutput(folder / "held.vbp");

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "missing.vbp"); }), 53);
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "no folder\\a.vbp"); }), 76);
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "a<b>.vbp"); }), 52);
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "held.vbp"); }), 70);
  EXPECT_EQ(FailureNumber([&] { files->OpenOutput(folder / "held.vbp"); }), 70);
  EXPECT_EQ(FailureNumber([&] { files->Remove(folder / "missing.vbp"); }), 53);
  EXPECT_EQ(FailureNumber([&] { files->Replace(folder / "open.vbp", folder / "missing.vbp"); }),
            53);
  EXPECT_EQ(ReadBytes(folder / "open.vbp"), "x\r\n");
}

TEST(Win32Files, OutputEmptiesAHiddenFileAndKeepsItHidden) {
  TempFolder folder;
  const std::string path = folder / "Hidden.vbp";
  WriteBytes(path, "old text\r\n");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  std::unique_ptr<OutputFile> out = files->OpenOutput(path);
  out->Write("new", 3);
  out->Close();

  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_NE(Attributes(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(Win32Files, ReplaceKeepsTheTargetsMarks) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  const std::string source = folder / "App temp.vbp";
  WriteBytes(target, "old");
  WriteBytes(source, "new");
  ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(::SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL));
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  files->Replace(source, target);

  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_FALSE(Exists(source));
  const DWORD kept = Attributes(target);
  EXPECT_NE(kept & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(kept & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

TEST(Win32Files, ReplaceRefusesAReadOnlyTargetAndTouchesNeither) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  const std::string source = folder / "App temp.vbp";
  WriteBytes(target, "old");
  WriteBytes(source, "new");
  ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->Replace(source, target); }), 75);

  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(ReadBytes(source), "new");
  EXPECT_NE(Attributes(target) & FILE_ATTRIBUTE_READONLY, 0u);
}

}  // namespace
}  // namespace pruneway::testing
