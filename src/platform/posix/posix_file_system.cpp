#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/path_text.h"
#include "base/temporary_name.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/posix/posix_errno_failure.h"
#include "platform/posix/posix_file_system_flush.h"
#include "platform/posix/posix_interrupt_cleanup.h"

namespace pruneway {
namespace {

Failure FromErrno(int error, const std::string& path) {
  // A batch holds many files open: this one tells it to hold fewer.
  if (error == EMFILE || error == ENFILE) return Failure(ErrorNumber::kTooManyFiles).About(path);
  return posix::FailureFromErrno(error).About(path);
}

FileStamp StampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(st.st_nlink),
          static_cast<std::uint32_t>(st.st_mode & 0777)};
}

Failure NotARegularFile(const std::string& path) {
  return Failure(ErrorNumber::kPathFileAccess, "not a regular file").About(path);
}

// Owns one descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    Descriptor gone(std::exchange(fd_, other.release()));
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Opens without blocking on a pipe or device, then refuses anything but a regular file (which
// reads the same with or without O_NONBLOCK).
Descriptor OpenRegular(const std::string& path, int flags, struct stat& st) {
  Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throw FromErrno(errno, path);
  if (::fstat(fd.get(), &st) != 0) throw FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw NotARegularFile(path);
  return fd;
}

// Where a chain of symbolic links ends, and what is there.
struct FinalFile {
  std::string path;
  struct stat st {};
  int error = 0;  // why nothing is there; 0 when something is
};

// What is at `path` itself, a symbolic link included.
FinalFile Unresolved(std::string path) {
  struct stat st {};
  const int error = ::lstat(path.c_str(), &st) == 0 ? 0 : errno;
  return {std::move(path), st, error};
}

// The file a chain of symbolic links at `path` ends in; the path itself when it is no link.
// The file need not exist: a dangling link names where it will be.
FinalFile Resolve(std::string path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {std::move(path), st, errno};
    if (!S_ISLNK(st.st_mode)) return {std::move(path), st, 0};
    if (hops == 40) throw FromErrno(ELOOP, path);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw FromErrno(errno, path);
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : ContainingFolder(path, '/') + "/" + target;
  }
}

// Why the file may not be written (EACCES for a file without write permission, EROFS on a
// read-only file system), or 0.
int WriteRefusal(const std::string& path, const struct stat& st) {
  static const bool superuser = ::geteuid() == 0;
  if (::access(path.c_str(), W_OK) != 0) {
    if (errno == EROFS || !superuser) return errno;
  }
  return superuser && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

// Extended attributes that travel with a file's text: the user's own and its access list.
bool KeptAttribute(std::string_view name) {
  return name.starts_with("user.") || name == "system.posix_acl_access";
}

// Gives `to` the extended attributes of the file at `from` that the user set; a file system
// without them has nothing to give. They are read by name, never through a link.
void CopyAttributes(const std::string& from, int to, const std::string& path) {
  std::vector<char> names(4096);
  ssize_t length = ::llistxattr(from.c_str(), names.data(), names.size());
  if (length < 0 && errno == ERANGE) {
    names.resize(static_cast<std::size_t>(::llistxattr(from.c_str(), nullptr, 0)) + 1);
    length = ::llistxattr(from.c_str(), names.data(), names.size());
  }
  if (length < 0) {
    // Nothing to give: no attributes here, or a file gone or unreadable meanwhile.
    if (errno == ENOTSUP || errno == ENOENT || errno == EACCES) return;
    throw FromErrno(errno, path);
  }
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + length;
       name += std::strlen(name) + 1) {
    if (!KeptAttribute(name)) continue;
    const ssize_t size = ::lgetxattr(from.c_str(), name, nullptr, 0);
    if (size < 0) throw FromErrno(errno, path);
    value.resize(static_cast<std::size_t>(size));
    if (::lgetxattr(from.c_str(), name, value.data(), value.size()) != size ||
        ::fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
      if (errno == ENOTSUP) continue;  // the attribute cannot exist here
      throw FromErrno(errno, path);
    }
  }
}

// Whether the kernel can create a file without a name and link it later: an unnamed file leaves
// nothing behind when the program is killed.
bool CanLinkUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(Descriptor fd, std::string path, const struct stat& st)
      : fd_(std::move(fd)), path_(std::move(path)), stamp_(StampOf(st)) {}

  // A file read up to the size it had when opened is at its end, without asking: a file that
  // grew since then has changed, which the stamp tells whoever needs to know.
  std::size_t Read(char* buffer, std::size_t size) override {
    if (position_ == stamp_.size && position_ > 0) return 0;
    for (;;) {
      const ssize_t got = ::read(fd_.get(), buffer, size);
      if (got >= 0) {
        position_ += static_cast<std::uint64_t>(got);
        return static_cast<std::size_t>(got);
      }
      if (errno != EINTR) throw FromErrno(errno, path_);
    }
  }

  void Seek(std::uint64_t offset) override {
    const auto to = static_cast<off_t>(offset);
    if (::lseek(fd_.get(), to, SEEK_SET) != to) throw FromErrno(errno, path_);
    position_ = offset;
  }

  const FileStamp& stamp() const override { return stamp_; }

  Descriptor TakeDescriptor() { return std::move(fd_); }

 private:
  Descriptor fd_;
  std::string path_;
  FileStamp stamp_;
  std::uint64_t position_ = 0;
};

// The name of a temporary file of ours: removed with this object unless it was renamed away.
class TemporaryFileName {
 public:
  TemporaryFileName() = default;
  ~TemporaryFileName() {
    if (name_.empty()) return;
    ::unlink(name_.c_str());
    posix::KeepOnInterrupt(name_.c_str());
  }
  TemporaryFileName(const TemporaryFileName&) = delete;
  TemporaryFileName& operator=(const TemporaryFileName&) = delete;

  void Take(std::string name) {
    name_ = std::move(name);
    posix::RemoveOnInterrupt(name_.c_str());
  }
  // The file was renamed to its target: the name is no longer ours.
  void Renamed() {
    posix::KeepOnInterrupt(name_.c_str());
    name_.clear();
  }
  bool empty() const { return name_.empty(); }
  const std::string& str() const { return name_; }

 private:
  std::string name_;
};

// Makes the renames into `folder` durable.
void FlushFolder(const std::string& folder) {
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

class PosixReplacementFile final : public ReplacementFile {
 public:
  PosixReplacementFile(FinalFile target, std::string named, const ReplaceRules& rules)
      : target_(std::move(target.path)), named_(std::move(named)), read_(rules.read) {
    struct stat& st = target.st;
    // A link that is not followed is replaced like a missing file: nothing of it is kept.
    const bool target_exists = target.error == 0 && !S_ISLNK(st.st_mode);
    if (target.error != 0 && target.error != ENOENT) throw FromErrno(target.error, target_);
    if (target_exists && !S_ISREG(st.st_mode)) throw NotARegularFile(target_);
    if (const int refusal = target_exists ? WriteRefusal(target_, st) : 0) {
      if (refusal != EACCES) throw FromErrno(refusal, named_);
      throw Failure(ErrorNumber::kPathFileAccess, "the file is read-only").About(target_);
    }
    // A file made anew gets the usual mode, what the umask (or the folder's default access
    // list) leaves of read and write for all, and no more than the file it copies has. One that
    // replaces a file starts with that file's permissions while it has no name, which no one
    // else can open, and private while it has one, until it has that file's owner and mode.
    if (target_exists) {
      Create(st.st_mode & 0777, 0600);
    } else {
      const mode_t mode = 0666 & (rules.copy_of ? rules.copy_of->permissions : 0666);
      Create(mode, mode);
    }
    if (target_exists) {
      TakeAttributesOf(st);
    } else if (::fstat(fd_.get(), &st) != 0) {
      throw FromErrno(errno, Shown());
    }
    device_ = st.st_dev;
  }

  // The file system the file is on: a new file is made beside its target.
  dev_t device() const { return device_; }
  const std::string& target() const { return target_; }

  // What the file's file system is known to do.
  posix::FileSystemKind FileSystemKind() const { return posix::FileSystemKindOf(fd_.get()); }
  // Writes out everything the file's file system holds; false when a write there failed since
  // this file was made.
  bool FlushFileSystem() { return ::syncfs(fd_.get()) == 0; }

  // Starts writing what is not on its way to the disk yet, so that the flush finds it under way.
  // Only a hint: a write that fails shows in the flush.
  void StartWriteBackOfRest() {
    if (written_ == written_back_) return;
    ::sync_file_range(fd_.get(), written_back_, 0, SYNC_FILE_RANGE_WRITE);
    written_back_ = written_;
  }

  void Write(const char* data, std::size_t size) override {
    flushed_ = false;
    while (size > 0) {
      const ssize_t put = ::write(fd_.get(), data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        throw FromErrno(errno, Shown());
      }
      data += put;
      size -= static_cast<std::size_t>(put);
      written_ += static_cast<off_t>(put);
    }
    StartWriteBack();
  }

  void Flush() override {
    if (::fsync(fd_.get()) != 0) throw FromErrno(errno, Shown());
    flushed_ = true;
  }

  void Commit() override {
    if (!flushed_) Flush();
    PutInPlace(FileSystemKind());
    FlushFolder(ContainingFolder(target_, '/'));
  }

  // Renames the flushed file to its target; the rename is durable once the folder is flushed.
  void PutInPlace(const posix::FileSystemKind& kind) {
    // The file has a name only inside this block, and no signal ends the program there.
    const posix::InterruptsHeld held;
    if (name_.empty()) LinkUnnamedFile();
    if (::close(fd_.release()) != 0) throw FromErrno(errno, Shown());
    RefuseIfChanged(kind);
    if (::rename(name_.str().c_str(), target_.c_str()) != 0) throw FromErrno(errno, target_);
    name_.Renamed();
  }

 private:
  // The name a failure reports: the file to be replaced, as it was named. The temporary file
  // is the program's own business.
  const std::string& Shown() const { return named_; }
  // A new file cannot be made in the target's folder.
  Failure InFolder(int error) const { return FromErrno(error, ContainingFolder(target_, '/')); }

  void Create(mode_t unnamed_mode, mode_t named_mode) {
    if (CanLinkUnnamedFiles()) {
      fd_ = Descriptor(::open(ContainingFolder(target_, '/').c_str(),
                              O_TMPFILE | O_WRONLY | O_CLOEXEC, unnamed_mode));
      if (fd_.get() >= 0) return;
      // Not every file system makes unnamed files.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw InFolder(errno);
    }
    for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
      const std::string name = TemporaryName(target_, attempt);
      const posix::InterruptsHeld held;
      fd_ = Descriptor(
          ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, named_mode));
      if (fd_.get() >= 0) {
        name_.Take(name);
        return;
      }
      if (errno != EEXIST) throw InFolder(errno);
    }
    throw InFolder(EEXIST);
  }

  // The target must still be the file that was read, as it was read: another program's save
  // in the meantime is kept, not overwritten. The file as read, when it was handed over, stays
  // open for a last look after the rename, where holding it open cannot leave the target
  // without its name for an instant.
  void RefuseIfChanged(const posix::FileSystemKind& kind) {
    if (!read_) return;
    struct stat st {};
    if (::lstat(target_.c_str(), &st) != 0 || !read_->Unchanged(StampOf(st))) {
      replaced_ = Descriptor();
      throw ChangedMeanwhile(named_);
    }
    if (!kind.renames_over_an_open_file_in_one_step) replaced_ = Descriptor();
  }

 public:
  void TakeReplacedInput(std::unique_ptr<InputFile> input) override {
    if (auto* ours = dynamic_cast<PosixInputFile*>(input.get());
        ours && read_ && read_->SameFileAs(ours->stamp())) {
      replaced_ = ours->TakeDescriptor();
    }
  }

  void KeepLateSave() override {
    if (replaced_.get() < 0) return;
    const Descriptor replaced = std::move(replaced_);
    struct stat st {};
    if (::fstat(replaced.get(), &st) == 0 && read_->Unchanged(StampOf(st))) return;
    std::string kept;
    if (const std::optional<Failure> failure =
            FailureOf([&] { kept = KeepCopyOf(replaced.get(), st); })) {
      throw Failure(failure->number(),
                    "another program saved it while it was replaced, and "
                    "that save could not be kept: " +
                        failure->description())
          .About(named_);
    }
    throw Failure(ErrorNumber::kPathFileAccess,
                  "another program saved it while it was replaced; that save is kept in " + kept)
        .About(named_);
  }

 private:
  // Copies the file open at `fd` to a new file beside the target as named, under the first of
  // its saved names that no file has; returns that name.
  std::string KeepCopyOf(int fd, const struct stat& st) const {
    Descriptor copy;
    std::string name;
    for (int attempt = 1; copy.get() < 0; ++attempt) {
      if (attempt > kTemporaryNameAttempts) throw InFolder(EEXIST);
      name = SavedName(named_, attempt);
      copy = Descriptor(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               st.st_mode & 0666));
      if (copy.get() < 0 && errno != EEXIST) throw FromErrno(errno, name);
    }
    std::vector<char> buffer(1 << 16);
    for (off_t offset = 0;;) {
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw FromErrno(errno, named_);
      if (got == 0) break;
      for (ssize_t put = 0; put < got;) {
        const ssize_t wrote =
            ::write(copy.get(), buffer.data() + put, static_cast<std::size_t>(got - put));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) throw FromErrno(errno, name);
        put += wrote;
      }
      offset += got;
    }
    if (::fsync(copy.get()) != 0) throw FromErrno(errno, name);
    return name;
  }

  // A large file goes to the disk while the rest of it is still being written, so that the flush
  // at the end waits only for its last part. Only a hint: a write that fails shows in the flush.
  void StartWriteBack() {
    if (written_ - written_back_ < kWriteBehind) return;
    ::sync_file_range(fd_.get(), written_back_, written_ - written_back_, SYNC_FILE_RANGE_WRITE);
    written_back_ = written_;
  }

  // Gives the unnamed file the first free temporary name beside its target.
  void LinkUnnamedFile() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
      const std::string name = TemporaryName(target_, attempt);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        name_.Take(name);
        return;
      }
      if (errno != EEXIST) throw InFolder(errno);
    }
    throw InFolder(EEXIST);
  }

  // Owner first: a change of owner may clear the set-id bits that the mode then restores. Only
  // the superuser may give a file away, so for others the owner is theirs already. What the new
  // file has already is not set again. Everything acts on the new file's descriptor, never on a
  // name someone else could swap.
  void TakeAttributesOf(const struct stat& st) {
    struct stat made {};
    if (::fstat(fd_.get(), &made) != 0) throw FromErrno(errno, Shown());
    const bool other_owner = made.st_uid != st.st_uid || made.st_gid != st.st_gid;
    if (other_owner && ::fchown(fd_.get(), st.st_uid, st.st_gid) != 0 && errno != EPERM) {
      throw FromErrno(errno, Shown());
    }
    if ((other_owner || (made.st_mode & 07777) != (st.st_mode & 07777)) &&
        ::fchmod(fd_.get(), st.st_mode & 07777) != 0) {
      throw FromErrno(errno, Shown());
    }
    CopyAttributes(target_, fd_.get(), Shown());
  }

  std::string target_;
  std::string named_;  // the target as it was named, through any link
  std::optional<FileStamp> read_;
  Descriptor replaced_;     // the target as read, open until the last look
  TemporaryFileName name_;  // empty while the file has no name
  Descriptor fd_;
  dev_t device_ = 0;
  bool flushed_ = true;
  off_t written_ = 0;
  off_t written_back_ = 0;  // what went to the disk ahead of the flush
  static constexpr off_t kWriteBehind = 8 << 20;
};

// Writes out everything the file system of `folder` holds.
void FlushFileSystemOf(const std::string& folder) {
  const Descriptor any(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (any.get() >= 0) ::syncfs(any.get());
}

// Below this many files, flushing each one costs less than flushing all the file system holds.
constexpr std::size_t kFilesWorthFlushingAll = 8;

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    struct stat st {};
    Descriptor fd = OpenRegular(path, O_RDONLY, st);
    return std::make_unique<PosixInputFile>(std::move(fd), path, st);
  }

  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                     const ReplaceRules& rules) override {
    return std::make_unique<PosixReplacementFile>(
        rules.through_link ? Resolve(target) : Unresolved(target), target, rules);
  }

  // The file's identity where there is one; else the folder's identity and the name, which a
  // Linux folder compares byte for byte.
  std::string NameKey(const std::string& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      return "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    }
    const std::string folder = ContainingFolder(path, '/');
    if (::stat(folder.c_str(), &st) != 0) return "path " + path;
    return "name " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/" +
           std::string(NameOf(path, '/'));
  }

  void MakeFolders(const std::string& path) override {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
      const std::string folder = path.substr(0, slash);
      if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw FromErrno(errno, folder);
      if (slash == std::string::npos) return;
    }
  }

  // Half of what the open-file limit allows leaves plenty for everything else.
  std::size_t ReplacementsAtOnce() override {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
      return FileSystem::ReplacementsAtOnce();
    }
    return std::clamp<std::size_t>(limit.rlim_cur / 2, 1, FileSystem::ReplacementsAtOnce());
  }

  // Each file takes its target's place only once its text is on the disk, and every rename is
  // made durable at the end. Where one syncfs flushes a whole file system, one before the renames
  // and one after stand for an fsync of each file and of each folder there. Elsewhere each file
  // and each folder is flushed on its own; every file's write-back starts first, so that the
  // flushes overlap rather than wait file by file.
  std::vector<std::optional<Failure>> CommitAll(
      std::span<const std::unique_ptr<ReplacementFile>> files) override {
    // Each file has a name only while it is put in place; no signal ends the program there.
    const posix::InterruptsHeld held;
    const auto ours = [&](std::size_t i) -> PosixReplacementFile& {
      return static_cast<PosixReplacementFile&>(*files[i]);
    };
    std::map<dev_t, std::vector<std::size_t>> on_device;  // in the order the files were made
    for (std::size_t i = 0; i < files.size(); ++i) on_device[ours(i).device()].push_back(i);
    std::map<dev_t, posix::FileSystemKind> kinds;
    std::map<dev_t, std::size_t> flushed_all;  // by the first file made there
    for (const auto& [device, made] : on_device) {
      PosixReplacementFile& first = ours(made.front());
      const posix::FileSystemKind kind = kinds[device] = first.FileSystemKind();
      // A syncfs through the first file made reports every write that failed there since, so
      // for all of the files that came after it. Where one failed, each file's own flush tells
      // whose text did not reach the disk.
      if (made.size() >= kFilesWorthFlushingAll && kind.flushing_all_reaches_the_disk &&
          first.FlushFileSystem()) {
        flushed_all.emplace(device, made.front());
      } else if (made.size() > 1) {
        for (std::size_t i : made) ours(i).StartWriteBackOfRest();
      }
    }
    std::vector<std::optional<Failure>> failures;
    failures.reserve(files.size());
    std::set<std::string> renamed_into;
    for (std::size_t i = 0; i < files.size(); ++i) {
      PosixReplacementFile& file = ours(i);
      failures.push_back(FailureOf([&] {
        if (!flushed_all.contains(file.device())) file.Flush();
        file.PutInPlace(kinds[file.device()]);
      }));
      if (!failures.back() && !flushed_all.contains(file.device())) {
        renamed_into.insert(ContainingFolder(file.target(), '/'));
      }
    }
    for (const auto& [device, first] : flushed_all) {
      FlushFileSystemOf(ContainingFolder(ours(first).target(), '/'));
    }
    for (const std::string& folder : renamed_into) FlushFolder(folder);
    // As late as may be: a save that landed on a replaced file since its check is kept.
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (!failures[i]) failures[i] = FailureOf([&] { ours(i).KeepLateSave(); });
    }
    return failures;
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace pruneway
