#include <windows.h>

#include <memory>

#include "platform/folders.h"
#include "platform/win32/handle.h"
#include "platform/win32/win32_failure.h"

namespace pruneway {
namespace {

struct CloseSearch {
  void operator()(HANDLE search) const { ::FindClose(search); }
};
using Search = std::unique_ptr<void, CloseSearch>;

FolderEntryKind KindOf(DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FolderEntryKind::kOther;
  // Junctions and symbolic links to folders are reparse points.
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FolderEntryKind::kLinkToFolder
                                                          : FolderEntryKind::kFolder;
}

class Win32Folders final : public Folders {
 public:
  bool IsFolder(const std::string& path) override {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  std::vector<FolderEntry> List(const std::string& path) override {
    const bool has_separator = !path.empty() && (path.back() == '\\' || path.back() == '/');
    const std::string pattern = path + (has_separator ? "*" : "\\*");
    WIN32_FIND_DATAA found{};
    const HANDLE first = ::FindFirstFileA(pattern.c_str(), &found);
    if (first == INVALID_HANDLE_VALUE) throw win32::LastFailure();
    const Search search(first);
    std::vector<FolderEntry> entries;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") entries.push_back({name, KindOf(found.dwFileAttributes)});
    } while (::FindNextFileA(search.get(), &found));
    if (::GetLastError() != ERROR_NO_MORE_FILES) throw win32::LastFailure();
    return entries;
  }

  std::optional<std::string> FileKey(const std::string& path) override {
    // Opened for no access at all, so that nothing else is kept from the file meanwhile.
    const win32::Handle file(
        ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &information)) {
      return std::nullopt;
    }
    return std::to_string(information.dwVolumeSerialNumber) + ":" +
           std::to_string(information.nFileIndexHigh) + ":" +
           std::to_string(information.nFileIndexLow);
  }
};

}  // namespace

std::unique_ptr<Folders> MakeNativeFolders() {
  return std::make_unique<Win32Folders>();
}

}  // namespace pruneway
