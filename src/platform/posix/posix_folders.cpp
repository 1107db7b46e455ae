/*
 * Answers folder questions on POSIX: whether a path is a folder, what a folder holds, a file's
 * device-and-inode key, and a path's resolved form. A listing opens the folder through
 * FolderDescriptor, reads raw entries with getdents64 into a stack buffer, and sorts each with
 * KindOf, which asks fstatat only when the entry gives no type or is a link. PosixFolders keeps no
 * state between calls.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/failure.h"
#include "platform/folders.h"
#include "platform/posix/posix_errno_failure.h"

namespace pruneway {
namespace {

// A missing folder is a path not found, not a file.
Failure FolderFailure(int error) {
  return error == ENOENT ? Failure(ErrorNumber::kPathNotFound) : posix::FailureFromErrno(error);
}

struct FreeText {
  void operator()(char* text) const { std::free(text); }
};

// An open folder, read entry by entry.
class FolderDescriptor {
 public:
  explicit FolderDescriptor(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // The constructor throws instead of leaving an object with a bad descriptor, so the destructor
    // always closes a real one.
    if (fd_ < 0) throw FolderFailure(errno);
  }
  ~FolderDescriptor() { ::close(fd_); }
  FolderDescriptor(const FolderDescriptor&) = delete;
  FolderDescriptor& operator=(const FolderDescriptor&) = delete;

  int get() const { return fd_; }

 private:
  int fd_;
};

// The entry is first judged without following a link; a link is then followed once, so a broken
// link, or one whose target cannot be read, is a plain kLink.
FolderEntryKind KindOf(int folder_fd, const char* name, unsigned char type) {
  struct stat st {};
  if (type == DT_UNKNOWN) {
    if (::fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntryKind::kOther;
    // Anything but a folder, link or regular file, such as a socket or device, maps back to
    // DT_UNKNOWN and so ends as kOther.
    type = S_ISDIR(st.st_mode)   ? DT_DIR
           : S_ISLNK(st.st_mode) ? DT_LNK
           : S_ISREG(st.st_mode) ? DT_REG
                                 : DT_UNKNOWN;
  }
  if (type == DT_DIR) return FolderEntryKind::kFolder;
  if (type == DT_REG) return FolderEntryKind::kFile;
  if (type != DT_LNK) return FolderEntryKind::kOther;
  const bool to_folder = ::fstatat(folder_fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  return to_folder ? FolderEntryKind::kLinkToFolder : FolderEntryKind::kLink;
}

std::string KeyOf(const struct stat& st) {
  // Device 2049 and inode 131 give "2049:131", equal for two paths only when they name the same
  // file.
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

class PosixFolders final : public Folders {
 public:
  // The one stat tells the file's key too, which a list of several projects then needs.
  PathLook Look(const std::string& path) override {
    struct stat st {};
    // A path that cannot be stat'ed gives a default PathLook rather than a failure.
    if (::stat(path.c_str(), &st) != 0) return {};
    return {S_ISDIR(st.st_mode), KeyOf(st)};
  }

  // Read straight from the folder's descriptor: opendir would also ask for the folder's status,
  // which a listing never needs.
  std::vector<FolderEntry> List(const std::string& path) override {
    const FolderDescriptor folder(path);
    std::vector<FolderEntry> entries;
    // Aligned for dirent64 so each record can be read in place through the cast below.
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
      const ssize_t got = ::getdents64(folder.get(), buffer, sizeof buffer);
      // An interrupted read is simply retried; the descriptor's position is unchanged.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw FolderFailure(errno);
      if (got == 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
        // The step to the next record comes before any continue, so skipping "." and ".." still
        // moves on.
        at += entry->d_reclen;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const FolderEntryKind kind = KindOf(folder.get(), entry->d_name, entry->d_type);
        // Only files carry their inode number; every other kind gets 0.
        entries.push_back({name, kind, kind == FolderEntryKind::kFile ? entry->d_ino : 0});
      }
    }
    return entries;
  }

  std::optional<std::string> FileKey(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return KeyOf(st);
  }

  std::optional<std::string> FinalPath(const std::string& path) override {
    // realpath with a null buffer returns memory from malloc, which FreeText hands back to free.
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
