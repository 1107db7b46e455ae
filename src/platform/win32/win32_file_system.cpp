#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/temporary_name.h"
#include "platform/file_system.h"
#include "platform/win32/win32_failure.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_system_path.h"
#include "platform/win32/win32_wide_text.h"

namespace pruneway {
namespace {

using win32::Handle;
using win32::LastFailure;

// The path as the wide file functions take it; a name the system's code page cannot carry
// fails, naming the path.
std::wstring SystemPathOf(const std::string& path) {
  try {
    return win32::SystemPath(path);
  } catch (const Failure& failure) {
    throw failure.About(path);
  }
}

Failure NotARegularFile() {
  return Failure(ErrorNumber::kPathFileAccess, "not a regular file");
}

// Reserved names (CON, NUL, COM1, also with a folder or an extension) and the device namespace
// (\\.\pipe\...) resolve to "\\.\" paths, so devices and pipes are told apart by name without
// opening them: opening a pipe already connects to its server.
bool NamesADevice(const std::string& path) {
  const std::optional<std::wstring> full = win32::FullPath(path);
  if (!full) throw LastFailure().About(path);
  return full->starts_with(L"\\\\.\\");
}

bool NamesAFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemPathOf(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void RefuseAllButFiles(const std::string& path) {
  if (NamesADevice(path) || NamesAFolder(path)) throw NotARegularFile().About(path);
}

// What the name check cannot see (a path through \\?\ or a reparse point) the handle shows.
void RefuseAllButDiskFiles(const Handle& file, const std::string& path) {
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw NotARegularFile().About(path);
}

FileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info) {
  const auto join = [](DWORD high, DWORD low) {
    return static_cast<std::uint64_t>(high) << 32 | low;
  };
  return {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
          join(info.nFileSizeHigh, info.nFileSizeLow),
          static_cast<std::int64_t>(
              join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
          info.nNumberOfLinks};
}

// What is at `path` itself, a link or junction included; nothing when nothing is there.
std::optional<FileStamp> StampAt(const std::string& path) {
  std::wstring system_path;
  try {
    system_path = SystemPathOf(path);
  } catch (const Failure&) {
    return std::nullopt;
  }
  const Handle file(
      ::CreateFileW(system_path.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  return StampOf(info);
}

class Win32InputFile final : public InputFile {
 public:
  Win32InputFile(Handle file, std::string path, const FileStamp& stamp)
      : file_(std::move(file)), path_(std::move(path)), stamp_(stamp) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
    DWORD got = 0;
    if (!::ReadFile(file_.get(), buffer, wanted, &got, nullptr)) throw LastFailure().About(path_);
    return got;
  }

  void Seek(std::uint64_t offset) override {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN)) {
      throw LastFailure().About(path_);
    }
  }

  const FileStamp& stamp() const override { return stamp_; }

 private:
  Handle file_;
  std::string path_;
  FileStamp stamp_;
};

// The file that `path` ends in, through every link; the path itself when that is where the file
// is, or when nothing is there yet. Asked of the opened file, never of its attributes: a share,
// or Wine, may show a link to a file as a plain file, and only the final path tells that
// replacing it would replace the link.
std::string FinalPath(const std::string& path) {
  const std::wstring named = SystemPathOf(path);
  const Handle file(::CreateFileW(named.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return path;
    throw win32::FailureFromError(error).About(path);
  }
  std::wstring final;
  try {
    final = win32::FinalPathOf(file.get(), named);
  } catch (const Failure& failure) {
    throw failure.About(path);
  }
  return win32::SamePathText(final, named) ? path : win32::PathAsWritten(final);
}

// The marks the user gave a file that its replacement keeps.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class Win32ReplacementFile final : public ReplacementFile {
 public:
  Win32ReplacementFile(std::string target, std::string named, std::optional<FileStamp> read)
      : target_(std::move(target)),
        system_target_(SystemPathOf(target_)),
        named_(std::move(named)),
        read_(std::move(read)) {
    RefuseAllButFiles(target_);
    const DWORD attributes = ::GetFileAttributesW(system_target_.c_str());
    // A link that is not followed is replaced like a missing file: nothing of it is kept.
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (attributes != INVALID_FILE_ATTRIBUTES && !link) {
      if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw Failure(ErrorNumber::kPathFileAccess, "the file is read-only").About(target_);
      }
      kept_ = attributes & kKeptAttributes;
    } else if (attributes == INVALID_FILE_ATTRIBUTES && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
      throw LastFailure().About(target_);
    }
    for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
      const std::string name = TemporaryName(target_, attempt);
      std::wstring system_name = SystemPathOf(name);
      file_ = Handle(::CreateFileW(system_name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file_.valid()) {
        name_ = name;
        system_name_ = std::move(system_name);
        // Deleted by the system when the handle closes, even if the program is killed, until
        // the commit takes that back.
        deleted_on_close_ = DeleteOnClose(true);
        return;
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        throw win32::FailureFromError(error).About(name);
      }
    }
    throw win32::FailureFromError(ERROR_FILE_EXISTS).About(TemporaryName(target_, 1));
  }

  ~Win32ReplacementFile() override {
    if (name_.empty()) return;
    file_ = Handle();
    if (!deleted_on_close_) ::DeleteFileW(system_name_.c_str());
  }

  void Write(const char* data, std::size_t size) override {
    while (size > 0) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
      DWORD put = 0;
      if (!::WriteFile(file_.get(), data, chunk, &put, nullptr)) throw LastFailure().About(name_);
      data += put;
      size -= put;
    }
  }

  void Flush() override {
    if (!::FlushFileBuffers(file_.get())) throw LastFailure().About(name_);
  }

  void Commit() override {
    if (deleted_on_close_ && !DeleteOnClose(false)) throw LastFailure().About(name_);
    deleted_on_close_ = false;
    // The handle is gone whatever CloseHandle says; only the report differs.
    if (!::CloseHandle(file_.Release())) throw LastFailure().About(name_);
    if (kept_ != 0 && !::SetFileAttributesW(system_name_.c_str(), kept_)) {
      throw LastFailure().About(name_);
    }
    // Another program's save since the target was read is kept, not overwritten.
    if (read_) {
      const std::optional<FileStamp> now = StampAt(target_);
      if (!now || !read_->Unchanged(*now)) throw ChangedMeanwhile(named_);
    }
    // One rename, durable before it returns; a link in the target's place is itself replaced.
    if (!::MoveFileExW(system_name_.c_str(), system_target_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      throw LastFailure().About(target_);
    }
    name_.clear();
  }

 private:
  bool DeleteOnClose(bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
  }

  std::string target_;
  std::wstring system_target_;  // the target as the wide file functions take it
  std::string named_;           // the target as it was named, through any link
  std::optional<FileStamp> read_;
  std::string name_;  // the temporary file, ours until it is renamed
  std::wstring system_name_;
  Handle file_;
  bool deleted_on_close_ = false;
  DWORD kept_ = 0;
};

class Win32FileSystem final : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    RefuseAllButFiles(path);
    Handle file(::CreateFileW(SystemPathOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                              nullptr));
    if (!file.valid()) throw LastFailure().About(path);
    RefuseAllButDiskFiles(file, path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) throw LastFailure().About(path);
    return std::make_unique<Win32InputFile>(std::move(file), path, StampOf(info));
  }

  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                     const ReplaceRules& rules) override {
    // Before anything is opened: opening a pipe already connects to its server.
    RefuseAllButFiles(target);
    return std::make_unique<Win32ReplacementFile>(rules.through_link ? FinalPath(target) : target,
                                                  target, rules.read);
  }

  // The file's identity where there is one; else the full path in capitals, as Windows folders
  // compare names without regard to case.
  std::string NameKey(const std::string& path) override {
    if (const std::optional<FileStamp> stamp = StampAt(path)) {
      return "file " + std::to_string(stamp->volume) + ":" + std::to_string(stamp->index);
    }
    try {
      std::optional<std::wstring> full = win32::FullPath(path);
      if (full && full->size() <= MAXDWORD) {
        ::CharUpperBuffW(full->data(), static_cast<DWORD>(full->size()));
        return "name " + win32::NarrowText(*full);
      }
    } catch (const Failure&) {
      // A name the code page cannot carry: its own text tells it apart.
    }
    return "path " + path;
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return Identify(a, first) && Identify(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
  }

 private:
  static bool Identify(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    std::wstring system_path;
    try {
      system_path = SystemPathOf(path);
    } catch (const Failure&) {
      return false;
    }
    const Handle file(::CreateFileW(system_path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() && ::GetFileInformationByHandle(file.get(), &info);
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<Win32FileSystem>();
}

}  // namespace pruneway
