/*
 * Checks the native file system on Windows against real files, folders, devices and a named pipe,
 * and checks one two-project conversion. Each test makes its own temporary folder and a fresh file
 * system from MakeNativeFileSystem. The tests cover refusing paths that are not plain files, the
 * Failure number and file reported for each kind of error, and replacement files that touch their
 * target only on Commit and keep its attributes. The last test checks that two projects whose
 * backup names differ only in case are caught before the second one is written.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/convert/convert.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/win32/handle.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

using win32::Handle;

// Runs the operation and returns the number of the Failure it throws, or 0 if it returns normally,
// so an expected number also proves a throw happened; other exception types pass through.
int FailureNumber(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

// Yields INVALID_FILE_ATTRIBUTES when the path cannot be queried, which has every bit set, so the
// bit checks that use it expect the file to exist.
DWORD Attributes(const std::string& path) {
  return ::GetFileAttributesA(path.c_str());
}

// A named pipe with no client yet; it tells whether anyone connected to it.
class PipeServer {
 public:
  // PIPE_NOWAIT makes the later ConnectNamedPipe return at once instead of waiting for a client;
  // one instance with 512-byte buffers is enough for a probe.
  explicit PipeServer(std::string name)
      : name_(std::move(name)),
        pipe_(::CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                 512, 512, 0, nullptr)) {}
  const std::string& name() const { return name_; }
  bool valid() const { return pipe_.valid(); }
  // A non-blocking ConnectNamedPipe fails with ERROR_PIPE_CONNECTED only when a client opened the
  // pipe after it was created; any other result means nobody has connected.
  bool ClientConnected() const {
    return !::ConnectNamedPipe(pipe_.get(), nullptr) && ::GetLastError() == ERROR_PIPE_CONNECTED;
  }

 private:
  std::string name_;
  Handle pipe_;
};

// A file created and held open without sharing, as another program may hold a project.
class HeldOpen {
 public:
  // Share mode 0 makes any other open of the file fail while this object lives; CREATE_ALWAYS
  // creates the file, or empties it if it exists.
  explicit HeldOpen(const std::string& path)
      : file_(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}

 private:
  Handle file_;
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
  // This is a prefix test; substr(8) drops the eight characters of "<folder>", so
  // "<folder>\\nul.vbp" becomes the folder's path plus "\\nul.vbp", and plain "<folder>" becomes
  // the folder itself.
  if (path.rfind("<folder>", 0) == 0) path = folder.path().string() + path.substr(8);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(path); }), 75);
  EXPECT_EQ(FailureNumber([&] { files->CreateReplacement(path); }), 75);
  // An empty listing shows that neither refused call left a file behind, including any temporary
  // for the replacement.
  EXPECT_TRUE(Listing(folder.path()).empty());
}

// Covers a folder, reserved device names, a device name with an extension inside a real folder,
// and a volume reached through the device namespace.
INSTANTIATE_TEST_SUITE_P(Cases, NonFiles,
                         ::testing::Values(NonFileCase{"Folder", "<folder>"},
                                           NonFileCase{"Nul", "NUL"}, NonFileCase{"Console", "CON"},
                                           NonFileCase{"SerialPort", "COM1"},
                                           NonFileCase{"DeviceNameInAFolder", "<folder>\\nul.vbp"},
                                           NonFileCase{"DeviceNamespace", "\\\\.\\C:"}),
                         CaseName());

TEST(NonFiles, APipeIsRefusedWithoutConnectingToIt) {
  // The process id keeps concurrent runs of this test from asking for the same single-instance
  // pipe.
  PipeServer server("\\\\.\\pipe\\pruneway-test-" + std::to_string(::GetCurrentProcessId()));
  ASSERT_TRUE(server.valid());
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(server.name()); }), 75);
  EXPECT_EQ(FailureNumber([&] { files->CreateReplacement(server.name()); }), 75);
  // Proves that probing the path did not open the pipe as a client.
  EXPECT_FALSE(server.ClientConnected());
}

TEST(Win32Files, FailuresCarryTheirNumbersAndFiles) {
  TempFolder folder;
  HeldOpen held(folder / "held.vbp");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "missing.vbp"); }), 53);
  // The missing parent folder must give a different number from a missing file in an existing
  // folder.
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "no folder\\a.vbp"); }), 76);
  // Windows does not allow '<' or '>' in file names.
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "a<b>.vbp"); }), 52);
  // The file exists but is held without sharing, so this open fails for a sharing violation rather
  // than a missing file.
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "held.vbp"); }), 70);
  EXPECT_EQ(FailureNumber([&] { files->CreateReplacement(folder / "no folder\\a.vbp"); }), 76);
  // If this call does not throw, nothing further is checked here; the number was already checked
  // above.
  try {
    files->OpenInput(folder / "missing.vbp");
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.file(), folder / "missing.vbp");
  }
}

// The new file takes a name that nobody holds, and replaces its target only when committed.
TEST(Win32Files, ReplacementLeavesOtherFilesAloneUntilCommitted) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  WriteBytes(folder / "App temp.vbp", "someone else's");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  {
    // Dropped without Commit: the listing below shows its temporary is gone, and that it did not
    // take or overwrite the existing "App temp.vbp".
    std::unique_ptr<ReplacementFile> dropped = files->CreateReplacement(target);
    dropped->Write("lost", 4);
  }
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"App temp.vbp", "App.vbp"}));

  std::unique_ptr<ReplacementFile> kept = files->CreateReplacement(target);
  kept->Write("new", 3);
  // Written but not committed, so the target still holds its old bytes.
  EXPECT_EQ(ReadBytes(target), "old");
  kept->Flush();
  kept->Commit();
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ReadBytes(folder / "App temp.vbp"), "someone else's");
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"App temp.vbp", "App.vbp"}));
  // The comparison ignores letter case, as Windows file names do.
  EXPECT_TRUE(files->SameFile(target, folder / "APP.VBP"));
  EXPECT_FALSE(files->SameFile(target, folder / "App temp.vbp"));
}

TEST(Win32Files, ReplacementKeepsTheTargetsMarks) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  std::unique_ptr<ReplacementFile> out = files->CreateReplacement(target);
  out->Write("new", 3);
  // Commit is called without Flush, unlike the previous test.
  out->Commit();

  EXPECT_EQ(ReadBytes(target), "new");
  const DWORD kept = Attributes(target);
  EXPECT_NE(kept & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(kept & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

TEST(Win32Files, ReplacementRefusesAReadOnlyTargetSayingSo) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  try {
    files->CreateReplacement(target);
    FAIL() << "a read-only file was replaced";
  } catch (const Failure& failure) {
    // The message names the read-only cause, not only the general access error.
    EXPECT_EQ(failure.description(), "Path/File access error (the file is read-only)");
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_NE(Attributes(target) & FILE_ATTRIBUTE_READONLY, 0u);
  // The refused replacement left no temporary file behind.
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"App.vbp"});
}

// Names that differ only in case name one backup: the later project fails before anything of
// it is written, whether the backup is there yet or not. The first one's backup is its bytes.
TEST(Win32Conversion, BackupsThatDifferOnlyInCaseCollide) {
  // Runs once without a backup file and once with an older one already there.
  for (const bool backup_there : {false, true}) {
    SCOPED_TRACE(backup_there ? "backup there" : "no backup yet");
    TempFolder folder;
    WriteBytes(folder / "default.prw", "Retained\r\n");
    const std::vector<std::string> projects = {folder / "App.vbp", folder / "APP.VBX"};
    // Mixed line ends; the expected result below has CRLF endings and no Retained line, while the
    // backup keeps the original bytes.
    WriteBytes(projects[0], "Type=Exe\nRetained=1\rName=A");
    WriteBytes(projects[1], "Type=Exe\r\nRetained=2\r\n");
    if (backup_there) WriteBytes(folder / "app.bak", "older");
    std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    TextFiles text(*files);
    RunKeywords keywords(folder / "default.prw");

    const std::vector<ConversionOutcome> outcomes = ConvertTogether(text, keywords, projects, true);

    EXPECT_TRUE(outcomes[0].succeeded()) << outcomes[0].text;
    EXPECT_EQ(ReadBytes(projects[0]), "Type=Exe\r\nName=A\r\n");
    // Read under a different case than the "app.bak" written above, so in the second pass this
    // shows the first project's bytes replaced "older".
    EXPECT_EQ(ReadBytes(folder / "App.bak"), "Type=Exe\nRetained=1\rName=A");
    EXPECT_FALSE(outcomes[1].succeeded());
    EXPECT_NE(outcomes[1].text.find("also the backup of " + projects[0]), std::string::npos)
        << outcomes[1].text;
    // The second project fails before anything is written, so its bytes stay the same.
    EXPECT_EQ(ReadBytes(projects[1]), "Type=Exe\r\nRetained=2\r\n");
  }
}

}  // namespace
}  // namespace pruneway::testing
