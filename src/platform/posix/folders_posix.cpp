/*
 * Reads folders and identifies files through POSIX calls. List returns a folder's entries except
 * "." and "..", and sorts each into a folder, a link to a folder, another link or anything else.
 * FileKey names a file by its device and inode, and FinalPath resolves a path through realpath. A
 * folder that cannot be opened or read throws a Failure, while FileKey and FinalPath answer
 * nullopt instead.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/failure.h"
#include "platform/folders.h"
#include "platform/posix/errno_failure.h"

namespace pruneway {
namespace {

// A missing folder is a path not found, not a file.
Failure FolderFailure(int error) {
  return error == ENOENT ? Failure(ErrorNumber::kPathNotFound) : posix::FailureFromErrno(error);
}

// realpath with a null buffer returns memory from malloc, so it must be freed with free.
struct FreeText {
  void operator()(char* text) const { std::free(text); }
};

struct CloseFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

FolderEntryKind KindOf(int folder_fd, const char* name, unsigned char type) {
  struct stat st {};
  // Some file systems leave d_type unset, so the entry is checked with a stat that does not follow
  // links. An entry that cannot be checked counts as other.
  if (type == DT_UNKNOWN) {
    if (::fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntryKind::kOther;
    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return FolderEntryKind::kFolder;
  if (type != DT_LNK) return FolderEntryKind::kOther;
  // The link is followed this time. A dangling link, or one that ends at a non-folder, is a plain
  // link.
  const bool to_folder = ::fstatat(folder_fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  return to_folder ? FolderEntryKind::kLinkToFolder : FolderEntryKind::kLink;
}

class PosixFolders final : public Folders {
 public:
  bool IsFolder(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  std::vector<FolderEntry> List(const std::string& path) override {
    const std::unique_ptr<DIR, CloseFolder> folder(::opendir(path.c_str()));
    if (!folder) throw FolderFailure(errno);
    std::vector<FolderEntry> entries;
    for (;;) {
      // readdir returns null both at the end of the folder and on an error. Clearing errno first
      // lets the check after the loop tell the two apart.
      errno = 0;
      const dirent* entry = ::readdir(folder.get());
      if (entry == nullptr) break;
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      // Names are looked up relative to the open folder's descriptor, so the folder's path is not
      // walked again.
      entries.push_back({name, KindOf(::dirfd(folder.get()), entry->d_name, entry->d_type)});
    }
    if (errno != 0) throw FolderFailure(errno);
    return entries;
  }

  std::optional<std::string> FileKey(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Two paths to one file, hard links included, give the same key, such as "2049:131".
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  }

  std::optional<std::string> FinalPath(const std::string& path) override {
    const std::unique_ptr<char, FreeText> resolved(::realpath(path.c_str(), nullptr));
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
  }
};

}  // namespace

std::unique_ptr<Folders> MakeNativeFolders() {
  return std::make_unique<PosixFolders>();
}

}  // namespace pruneway
