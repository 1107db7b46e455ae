#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/folders.h"
#include "platform/win32/win32_failure.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_system_path.h"
#include "platform/win32/win32_wide_text.h"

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
win32::Handle OpenForInformation(const std::wstring& system_path) {
  return win32::Handle(::CreateFileW(system_path.c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::optional<std::wstring> FinalPathAt(const std::wstring& system_path) {
  const win32::Handle file = OpenForInformation(system_path);
  if (!file.valid()) return std::nullopt;
  try {
    return win32::FinalPathOf(file.get(), system_path);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// A folder that the system shows as a plain one is still a link when the opened folder ends
// somewhere else than under `within`, the final path of the folder listed: a share, or Wine,
// may show a link without its reparse point. One that cannot be opened is taken as what it
// shows, and its own listing says what is wrong with it.
FolderEntryKind FolderKindByFinalPath(const std::wstring& within, const std::wstring& name) {
  const std::wstring where = within + (within.ends_with(L'\\') ? L"" : L"\\") + name;
  const std::optional<std::wstring> final = FinalPathAt(where);
  return !final || win32::SamePathText(*final, where) ? FolderEntryKind::kFolder
                                                      : FolderEntryKind::kLinkToFolder;
}

// The system's form of a path; nothing for one that names no file the system could find, as
// a name with characters the code page does not have.
std::optional<std::wstring> SystemPathOf(const std::string& path) {
  try {
    return win32::SystemPath(path);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

class Win32Folders final : public Folders {
 public:
  // The attributes tell no file index: the key is asked for apart, where it is needed.
  PathLook Look(const std::string& path) override {
    const std::optional<std::wstring> system_path = SystemPathOf(path);
    if (!system_path) return {};
    const DWORD attributes = ::GetFileAttributesW(system_path->c_str());
    return {attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
            std::nullopt};
  }

  std::vector<FolderEntry> List(const std::string& path) override {
    const std::wstring folder = win32::SystemPath(path);
    const std::wstring pattern = folder + (folder.ends_with(L'\\') ? L"*" : L"\\*");
    // Wide names: the narrow record holds MAX_PATH bytes, which a long name in UTF-8 outgrows,
    // and it would come back cut short.
    WIN32_FIND_DATAW found{};
    const HANDLE first = ::FindFirstFileW(pattern.c_str(), &found);
    if (first == INVALID_HANDLE_VALUE) throw win32::LastFailure();
    const Search search(first);
    // Where the folder itself ends; without it, folders are taken as the system shows them.
    const std::optional<std::wstring> final_folder = FinalPathAt(folder);
    std::vector<FolderEntry> entries;
    do {
      const std::wstring_view name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      FolderEntryKind kind = KindOf(found);
      if (kind == FolderEntryKind::kFolder && final_folder) {
        kind = FolderKindByFinalPath(*final_folder, found.cFileName);
      }
      entries.push_back({win32::NarrowText(name), kind});
    } while (::FindNextFileW(search.get(), &found));
    if (::GetLastError() != ERROR_NO_MORE_FILES) throw win32::LastFailure();
    return entries;
  }

  std::optional<std::string> FileKey(const std::string& path) override {
    const std::optional<std::wstring> system_path = SystemPathOf(path);
    if (!system_path) return std::nullopt;
    const win32::Handle file = OpenForInformation(*system_path);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &information)) {
      return std::nullopt;
    }
    return std::to_string(information.dwVolumeSerialNumber) + ":" +
           std::to_string(information.nFileIndexHigh) + ":" +
           std::to_string(information.nFileIndexLow);
  }

  std::optional<std::string> FinalPath(const std::string& path) override {
    const std::optional<std::wstring> system_path = SystemPathOf(path);
    const std::optional<std::wstring> final =
        system_path ? FinalPathAt(*system_path) : std::nullopt;
    if (!final) return std::nullopt;
    try {
      return win32::PathAsWritten(*final);
    } catch (const Failure&) {
      return std::nullopt;  // a final path the program's texts cannot hold
    }
  }
};

}  // namespace

std::unique_ptr<Folders> MakeNativeFolders() {
  return std::make_unique<Win32Folders>();
}

}  // namespace pruneway
