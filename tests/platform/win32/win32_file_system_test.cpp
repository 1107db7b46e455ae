/*
 * Windows-only tests of the native FileSystem and Folders and of conversions run through them.
 * Failures are caught as Failure and compared by number, description and file. Helpers build
 * awkward things for the code under test to meet: a named pipe with no client, a file held open
 * without sharing, and a folder tree past MAX_PATH. The checks themselves use the system's own
 * calls. Replacement files are written, flushed and committed, and the tests check what is on disk
 * before and after each commit.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/convert/convert.h"
#include "core/projects/project_list.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_system_path.h"
#include "platform/win32/win32_wide_text.h"
#include "support/case_name.h"
#include "support/plain_code_pages.h"
#include "support/temp_folder.h"
#include "ui/frm_finish.h"

namespace pruneway::testing {
namespace {

using win32::Handle;

// Returns the number of the Failure that operation throws, or 0 if it returns normally; exceptions
// of any other type pass through.
int FailureNumber(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

// Reads the raw attribute bits with the ANSI call, apart from the file system under test.
DWORD Attributes(const std::string& path) {
  return ::GetFileAttributesA(path.c_str());
}

// A named pipe with no client yet; it tells whether anyone connected to it.
class PipeServer {
 public:
  // One instance in byte mode with 512-byte buffers; PIPE_NOWAIT makes later calls on it return at
  // once instead of blocking.
  explicit PipeServer(std::string name)
      : name_(std::move(name)),
        pipe_(::CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                 512, 512, 0, nullptr)) {}
  const std::string& name() const { return name_; }
  bool valid() const { return pipe_.valid(); }
  // In nonblocking mode ConnectNamedPipe fails with ERROR_PIPE_CONNECTED only when a client has
  // opened the pipe since it was created, so true means someone connected.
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
  // Share mode 0 makes every other open of the path fail while the handle lives; CREATE_ALWAYS
  // creates the file or empties it.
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
  // "<folder>" is 8 characters long, so a leading "<folder>" is swapped for the temp folder, and
  // "<folder>\nul.vbp" becomes the temp folder followed by "\nul.vbp".
  if (path.rfind("<folder>", 0) == 0) path = folder.path().string() + path.substr(8);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  // Reading and replacing both fail with 75. The empty listing shows that no temporary file was
  // left beside the refused path.
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(path); }), 75);
  EXPECT_EQ(FailureNumber([&] { files->CreateReplacement(path); }), 75);
  EXPECT_TRUE(Listing(folder.path()).empty());
}

// The cases are the temp folder itself, reserved device names, a device name with an extension
// inside a real folder, and a volume in the device namespace.
INSTANTIATE_TEST_SUITE_P(Cases, NonFiles,
                         ::testing::Values(NonFileCase{"Folder", "<folder>"},
                                           NonFileCase{"Nul", "NUL"}, NonFileCase{"Console", "CON"},
                                           NonFileCase{"SerialPort", "COM1"},
                                           NonFileCase{"DeviceNameInAFolder", "<folder>\\nul.vbp"},
                                           NonFileCase{"DeviceNamespace", "\\\\.\\C:"}),
                         CaseName());

TEST(NonFiles, APipeIsRefusedWithoutConnectingToIt) {
  // The process id in the name keeps concurrent runs from sharing one pipe.
  PipeServer server("\\\\.\\pipe\\pruneway-test-" + std::to_string(::GetCurrentProcessId()));
  ASSERT_TRUE(server.valid());
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(server.name()); }), 75);
  EXPECT_EQ(FailureNumber([&] { files->CreateReplacement(server.name()); }), 75);
  // The refusal has to come without opening the pipe, because an open would count here as a client
  // connecting.
  EXPECT_FALSE(server.ClientConnected());
}

// Each kind of failure has its number: 53 for a missing file, 76 for a missing folder on reading
// or replacing, 52 for a name with '<' and '>', and 70 for a file held without sharing.
TEST(Win32Files, FailuresCarryTheirNumbersAndFiles) {
  TempFolder folder;
  HeldOpen held(folder / "held.vbp");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "missing.vbp"); }), 53);
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "no folder\\a.vbp"); }), 76);
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "a<b>.vbp"); }), 52);
  EXPECT_EQ(FailureNumber([&] { files->OpenInput(folder / "held.vbp"); }), 70);
  EXPECT_EQ(FailureNumber([&] { files->CreateReplacement(folder / "no folder\\a.vbp"); }), 76);
  try {
    files->OpenInput(folder / "missing.vbp");
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.file(), folder / "missing.vbp");
  }
  // The system's reason goes with the number, as the message names it for the user.
  try {
    files->OpenInput(folder / "held.vbp");
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.description(), "Permission denied (the file is in use)");
    EXPECT_EQ(failure.file(), folder / "held.vbp");
  }
}

// The new file takes a name that nobody holds, and replaces its target only when committed.
TEST(Win32Files, ReplacementLeavesOtherFilesAloneUntilCommitted) {
  // A file that already has the name "App temp.vbp" is planted so that its bytes can be checked
  // after the commit.
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  WriteBytes(folder / "App temp.vbp", "someone else's");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  {
    // A replacement dropped without Commit leaves nothing behind; the listing still shows only the
    // two files written above.
    std::unique_ptr<ReplacementFile> dropped = files->CreateReplacement(target);
    dropped->Write("lost", 4);
  }
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"App temp.vbp", "App.vbp"}));

  std::unique_ptr<ReplacementFile> kept = files->CreateReplacement(target);
  kept->Write("new", 3);
  // Writing alone does not touch the target; only Commit puts the new bytes in place.
  EXPECT_EQ(ReadBytes(target), "old");
  kept->Flush();
  kept->Commit();
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ReadBytes(folder / "App temp.vbp"), "someone else's");
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"App temp.vbp", "App.vbp"}));
  // SameFile matches names regardless of letter case and tells different files apart.
  EXPECT_TRUE(files->SameFile(target, folder / "APP.VBP"));
  EXPECT_FALSE(files->SameFile(target, folder / "App temp.vbp"));
}

// The hidden and archive marks of the target survive the commit, here with no Flush before Commit.
TEST(Win32Files, ReplacementKeepsTheTargetsMarks) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  std::unique_ptr<ReplacementFile> out = files->CreateReplacement(target);
  out->Write("new", 3);
  out->Commit();

  EXPECT_EQ(ReadBytes(target), "new");
  const DWORD kept = Attributes(target);
  EXPECT_NE(kept & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(kept & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

// A read-only target is refused when the replacement is created, with a description that adds the
// reason. The bytes, the read-only mark and the folder's listing stay as they were.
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
    EXPECT_EQ(failure.description(), "Path/File access error (the file is read-only)");
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_NE(Attributes(target) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"App.vbp"});
}

// Names that differ only in case name one backup: the later project fails before anything of
// it is written, whether the backup is there yet or not. The first one's backup is its bytes.
TEST(Win32Conversion, BackupsThatDifferOnlyInCaseCollide) {
  // Runs once with no backup file present and once with an "app.bak" already written, so the
  // collision is found either way.
  for (const bool backup_there : {false, true}) {
    SCOPED_TRACE(backup_there ? "backup there" : "no backup yet");
    TempFolder folder;
    WriteBytes(folder / "default.prw", "Retained\r\n");
    const std::vector<std::string> projects = {folder / "App.vbp", folder / "APP.VBX"};
    // The first project mixes LF and CR line ends; the converted file comes out with CRLF only and
    // without Retained, while its backup holds the original bytes exactly.
    WriteBytes(projects[0], "Type=Exe\nRetained=1\rName=A");
    WriteBytes(projects[1], "Type=Exe\r\nRetained=2\r\n");
    if (backup_there) WriteBytes(folder / "app.bak", "older");
    std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    TextFiles text(*files);
    RunKeywords keywords(folder / "default.prw");

    const std::vector<ConversionOutcome> outcomes = ConvertTogether(text, keywords, projects, true);

    EXPECT_TRUE(outcomes[0].succeeded()) << OutcomeText(outcomes[0], projects[0]);
    EXPECT_EQ(ReadBytes(projects[0]), "Type=Exe\r\nName=A\r\n");
    // Read as "App.bak" even in the pass where "app.bak" was planted; names ignore case here, and
    // the expected bytes show that the older content was replaced.
    EXPECT_EQ(ReadBytes(folder / "App.bak"), "Type=Exe\nRetained=1\rName=A");
    EXPECT_FALSE(outcomes[1].succeeded());
    const std::string shown = OutcomeText(outcomes[1], projects[1]);
    // The failure text must name the first project as the owner of the backup, and the second
    // project keeps every byte.
    EXPECT_NE(shown.find("also the backup of " + projects[0]), std::string::npos) << shown;
    EXPECT_EQ(ReadBytes(projects[1]), "Type=Exe\r\nRetained=2\r\n");
  }
}

// Each row holds a full path, its "\\?\" form and the text written back. Drive paths gain "\\?\",
// UNC paths become "\\?\UNC\", paths already in that form stay, and "\\.\" paths pass through;
// PathAsWritten strips the prefix again.
TEST(Win32Paths, LongPathFormAndBack) {
  const struct {
    const wchar_t* full;
    const wchar_t* system;
    const char* written;
  } cases[] = {
      {L"C:\\Work\\App.vbp", L"\\\\?\\C:\\Work\\App.vbp", "C:\\Work\\App.vbp"},
      {L"C:\\", L"\\\\?\\C:\\", "C:\\"},
      {L"\\\\server\\share\\App.vbp", L"\\\\?\\UNC\\server\\share\\App.vbp",
       "\\\\server\\share\\App.vbp"},
      {L"\\\\?\\C:\\Work\\App.vbp", L"\\\\?\\C:\\Work\\App.vbp", "C:\\Work\\App.vbp"},
      {L"\\\\?\\UNC\\server\\share", L"\\\\?\\UNC\\server\\share", "\\\\server\\share"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x", "\\\\.\\pipe\\x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win32::LongPathForm(c.full), c.system) << win32::NarrowText(c.full);
    EXPECT_EQ(win32::PathAsWritten(c.system), c.written) << c.written;
  }
  // Devices keep the name the system gives them, so that they are still told apart.
  EXPECT_EQ(win32::SystemPath("CON"), L"\\\\.\\CON");
}

// A tree past the old limit of MAX_PATH characters: created and read through the wide functions
// in the "\\?\" form, as a check that does not lean on the program under test.
class LongTree {
 public:
  // Nests the same long folder name until path_ reaches 300 characters, creating each level
  // through the "\\?\" form and throwing runtime_error with the path if one fails. The first pass
  // makes the folder named by root_.
  explicit LongTree(const TempFolder& folder) {
    path_ = folder.path().string();
    root_ = path_ + "\\a folder with a long name to make the path longer";
    while (path_.size() < 300) {
      path_ += "\\a folder with a long name to make the path longer";
      if (!::CreateDirectoryW(System(path_).c_str(), nullptr)) throw std::runtime_error(path_);
    }
  }
  ~LongTree() { Remove(System(root_)); }
  LongTree(const LongTree&) = delete;
  LongTree& operator=(const LongTree&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

  // Prefixes "\\?\" with no normalising, so the path must already be absolute and use backslashes.
  static std::wstring System(const std::string& path) { return L"\\\\?\\" + win32::WideText(path); }
  static void Write(const std::string& path, const std::string& bytes) {
    const Handle file(::CreateFileW(System(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD put = 0;
    if (!file.valid() ||
        !::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr)) {
      throw std::runtime_error(path);
    }
  }
  // Reads at most 4096 bytes. It returns "<missing>" when the file cannot be opened and
  // "<unreadable>" when the read fails, so expectations can compare plain strings.
  static std::string Read(const std::string& path) {
    const Handle file(::CreateFileW(System(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return "<missing>";
    std::string bytes(4096, '\0');
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
      return "<unreadable>";
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  // Beyond the reach of the test folder's own clean-up, which stops at MAX_PATH characters.
  static void Remove(const std::wstring& folder) {
    // Works depth first: files are deleted, subfolders removed recursively, then the folder
    // itself. "." and ".." are skipped so that the walk never climbs out of the tree.
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          Remove(folder + L"\\" + name);
        } else {
          ::DeleteFileW((folder + L"\\" + name).c_str());
        }
      } while (::FindNextFileW(search, &found));
      ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
  }

  // The destructor removes the tree from here, which takes in every deeper level and leaves the
  // test folder for its own clean-up.
  std::string root_;  // the first folder of the tree
  std::string path_;
};

// Every file operation of a run takes a path of any length, as it was typed, and in the
// "\\?\" form a user may type too: the project, its backup, its temporary file, the keyword
// file, a group and a walk.
TEST(Win32Paths, AProjectPastTheOldLimitConvertsTypedWalkedAndInAGroup) {
  TempFolder folder;
  const LongTree tree(folder);
  const std::string project = tree / "App.vbp";
  // The test only means something if the project's path is past the old limit.
  ASSERT_GE(project.size(), 300u);
  LongTree::Write(tree / "default.prw", "Retained\r\n");
  LongTree::Write(tree / "All.vbg", "VBGROUP 5.0\r\nStartupProject=App.vbp\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  std::unique_ptr<Folders> folders = MakeNativeFolders();
  TextFiles text(*files);
  PlainCodePages code_pages;

  EXPECT_TRUE(folders->IsFolder(tree.path()));
  // Before the project exists FinalPath gives nullopt; once it has been written it gives the plain
  // path back.
  EXPECT_EQ(folders->FinalPath(project), std::nullopt);
  // Each pass rewrites the project and makes a new RunKeywords, so the typed plain form and the
  // typed "\\?\" form each convert from the same starting bytes.
  for (const std::string& typed : {project, "\\\\?\\" + project}) {
    SCOPED_TRACE(typed);
    LongTree::Write(project, "Type=Exe\r\nRetained=1\r\n");
    RunKeywords keywords(tree / "default.prw");
    const std::vector<ConversionOutcome> outcomes =
        ConvertTogether(text, keywords, std::vector<std::string>{typed}, true);
    ASSERT_TRUE(outcomes[0].succeeded()) << OutcomeText(outcomes[0], typed);
    // The outcome keeps the project as it was typed, prefix included.
    EXPECT_EQ(outcomes[0].project, typed);
    EXPECT_EQ(LongTree::Read(project), "Type=Exe\r\n");
    EXPECT_EQ(LongTree::Read(tree / "App.bak"), "Type=Exe\r\nRetained=1\r\n");
    // After a success the temporary "App temp.vbp" is gone.
    EXPECT_EQ(LongTree::Read(tree / "App temp.vbp"), "<missing>");
  }
  EXPECT_EQ(folders->FinalPath(project), project);
  // FileKey and SameFile treat the plain and the "\\?\" spelling as the same file.
  EXPECT_EQ(folders->FileKey(project), folders->FileKey("\\\\?\\" + project));
  EXPECT_TRUE(files->SameFile(project, "\\\\?\\" + project));

  const GroupEncoding encoding(code_pages, std::nullopt);
  // Walking the test folder reaches down through every level and yields exactly one entry, the
  // project, with its full long path.
  const std::vector<ProjectEntry> walked =
      ListProjects({folder.path().string()}, *folders, text, '\\', encoding);
  ASSERT_EQ(walked.size(), 1u);
  EXPECT_EQ(walked[0].path, project);
  EXPECT_TRUE(walked[0].is_project());
  // The group's StartupProject=App.vbp, a bare name, comes back as the full long path of the
  // project beside the group file.
  const std::vector<ProjectEntry> grouped =
      ListProjects({tree / "All.vbg"}, *folders, text, '\\', encoding);
  ASSERT_EQ(grouped.size(), 1u);
  EXPECT_EQ(grouped[0].path, project);
  EXPECT_TRUE(grouped[0].is_project());
}

}  // namespace
}  // namespace pruneway::testing
