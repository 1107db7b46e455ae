#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/file_system.h"
#include "platform/win32/handle.h"
#include "platform/win32/win32_failure.h"

namespace pruneway {
namespace {

using win32::Handle;
using win32::LastFailure;

Failure NotARegularFile() {
  return Failure(ErrorNumber::kPathFileAccess, "not a regular file");
}

// Reserved names (CON, NUL, COM1, also with a folder or an extension) and the device namespace
// (\\.\pipe\...) resolve to "\\.\" paths, so devices and pipes are told apart by name without
// opening them: opening a pipe already connects to its server.
bool NamesADevice(const std::string& path) {
  std::string full(MAX_PATH, '\0');
  DWORD length =
      ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length =
        ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) throw LastFailure();
  full.resize(length);
  return full.rfind("\\\\.\\", 0) == 0;
}

bool NamesAFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void RefuseAllButFiles(const std::string& path) {
  if (NamesADevice(path) || NamesAFolder(path)) throw NotARegularFile();
}

// What the name check cannot see (a path through \\?\ or a reparse point) the handle shows.
void RefuseAllButDiskFiles(const Handle& file) {
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw NotARegularFile();
}

class Win32InputFile final : public InputFile {
 public:
  explicit Win32InputFile(Handle file) : file_(std::move(file)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
    DWORD got = 0;
    if (!::ReadFile(file_.get(), buffer, wanted, &got, nullptr)) throw LastFailure();
    return got;
  }

 private:
  Handle file_;
};

class Win32OutputFile final : public OutputFile {
 public:
  explicit Win32OutputFile(Handle file) : file_(std::move(file)) {}

  void Write(const char* data, std::size_t size) override {
    while (size > 0) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
      DWORD put = 0;
      if (!::WriteFile(file_.get(), data, chunk, &put, nullptr)) throw LastFailure();
      data += put;
      size -= put;
    }
  }

  void Flush() override {
    if (!::FlushFileBuffers(file_.get())) throw LastFailure();
  }

  void Close() override {
    // The handle is gone whatever CloseHandle says; only the report differs.
    if (!::CloseHandle(file_.Release())) throw LastFailure();
  }

 private:
  Handle file_;
};

class Win32FileSystem final : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    RefuseAllButFiles(path);
    Handle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) throw LastFailure();
    RefuseAllButDiskFiles(file);
    return std::make_unique<Win32InputFile>(std::move(file));
  }

  std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override {
    RefuseAllButFiles(path);
    // Opened without truncating, so that nothing is lost if the handle turns out not to be a
    // disk file; and unlike CREATE_ALWAYS this also empties a hidden file.
    Handle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw LastFailure();
    RefuseAllButDiskFiles(file);
    if (!::SetEndOfFile(file.get())) throw LastFailure();
    return std::make_unique<Win32OutputFile>(std::move(file));
  }

  void Remove(const std::string& path) override {
    if (!::DeleteFileA(path.c_str())) throw LastFailure();
  }

  void Replace(const std::string& source, const std::string& target) override {
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw LastFailure();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || NamesADevice(target))
      throw NotARegularFile();
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) throw Failure(ErrorNumber::kPathFileAccess);
    // The new file keeps the marks the user gave the old one.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!::SetFileAttributesA(source.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL)) {
      throw LastFailure();
    }
    // One rename, durable before it returns.
    if (!::MoveFileExA(source.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      throw LastFailure();
    }
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<Win32FileSystem>();
}

}  // namespace pruneway
