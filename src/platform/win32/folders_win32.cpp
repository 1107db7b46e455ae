#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "platform/win32/handle.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_failure.h"

namespace pruneway {
namespace {

struct CloseSearch {
  void operator()(HANDLE search) const { ::FindClose(search); }
};
using Search = std::unique_ptr<void, CloseSearch>;

FolderEntryKind KindOf(const WIN32_FIND_DATAW& found) {
  // Junctions and symbolic links are reparse points.
  const bool reparse = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return reparse ? FolderEntryKind::kLinkToFolder : FolderEntryKind::kFolder;
  }
  // Other reparse points on files (cloud placeholders, deduplicated files) are the file itself.
  return reparse && IsReparseTagNameSurrogate(found.dwReserved0) ? FolderEntryKind::kLink
                                                                 : FolderEntryKind::kOther;
}

// The file `path` leads to, opened for no access at all, so that nothing else is kept from it
// meanwhile.
win32::Handle OpenForInformation(const std::string& path) {
  return win32::Handle(::CreateFileA(path.c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// A final path as the user writes it: without the "\\?\" that GetFinalPathNameByHandle puts
// before "C:\..." and, as "\\?\UNC\", before "server\share\...".
std::string AsWritten(std::string_view path) {
  constexpr std::string_view kUnc = "\\\\?\\UNC\\";
  constexpr std::string_view kLong = "\\\\?\\";
  if (path.starts_with(kUnc)) return "\\\\" + std::string(path.substr(kUnc.size()));
  if (path.starts_with(kLong)) return std::string(path.substr(kLong.size()));
  return std::string(path);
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
    // Wide names: the narrow record holds MAX_PATH bytes, which a long name in UTF-8 outgrows,
    // and it would come back cut short.
    WIN32_FIND_DATAW found{};
    const HANDLE first = ::FindFirstFileW(win32::WideText(pattern).c_str(), &found);
    if (first == INVALID_HANDLE_VALUE) throw win32::LastFailure();
    const Search search(first);
    std::vector<FolderEntry> entries;
    do {
      const std::string name = win32::NarrowText(found.cFileName);
      if (name != "." && name != "..") entries.push_back({name, KindOf(found)});
    } while (::FindNextFileW(search.get(), &found));
    if (::GetLastError() != ERROR_NO_MORE_FILES) throw win32::LastFailure();
    return entries;
  }

  std::optional<std::string> FileKey(const std::string& path) override {
    const win32::Handle file = OpenForInformation(path);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &information)) {
      return std::nullopt;
    }
    return std::to_string(information.dwVolumeSerialNumber) + ":" +
           std::to_string(information.nFileIndexHigh) + ":" +
           std::to_string(information.nFileIndexLow);
  }

  std::optional<std::string> FinalPath(const std::string& path) override {
    const win32::Handle file = OpenForInformation(path);
    if (!file.valid()) return std::nullopt;
    std::vector<char> resolved(MAX_PATH);
    for (;;) {
      const DWORD length = ::GetFinalPathNameByHandleA(file.get(), resolved.data(),
                                                       static_cast<DWORD>(resolved.size()), 0);
      if (length == 0) return std::nullopt;
      if (length < resolved.size()) return AsWritten(std::string_view(resolved.data(), length));
      resolved.resize(length);  // the size needed, its terminating NUL included
    }
  }
};

}  // namespace

std::unique_ptr<Folders> MakeNativeFolders() {
  return std::make_unique<Win32Folders>();
}

}  // namespace pruneway
