/*
 * Gives the program regular files over plain POSIX calls: opening them for reading or writing,
 * removing them, and replacing one file with another. Every failing call throws a Failure built
 * from errno. OpenRegular is the shared way in for both kinds of file, so a folder, pipe or device
 * is refused before any text moves. A Descriptor owns each open file and closes it when the object
 * ends. Replace gives the source file the target's owner and mode before renaming it over the
 * target. It then flushes the folder so that the rename survives a crash.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/file_system.h"

namespace pruneway {
namespace {

// ELOOP and any other value not listed become a device I/O failure with the system's text.
Failure FromErrno(int error) {
  switch (error) {
    case ENOENT:
      return Failure(ErrorNumber::kFileNotFound);
    case ENOTDIR:
      return Failure(ErrorNumber::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return Failure(ErrorNumber::kPathFileAccess);
    case EBUSY:
    case ETXTBSY:
      return Failure(ErrorNumber::kPermissionDenied);
    case ENOSPC:
    case EDQUOT:
      return Failure(ErrorNumber::kDiskFull);
    case ENAMETOOLONG:
    case EINVAL:
      return Failure(ErrorNumber::kBadFileName);
    default:
      return Failure(ErrorNumber::kDeviceIo, std::strerror(error));
  }
}

Failure NotARegularFile() {
  return Failure(ErrorNumber::kPathFileAccess, "not a regular file");
}

// Owns one descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The moved-from object is left holding -1, so only one of the two ever closes the descriptor.
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Opens without blocking on a pipe or device, then refuses anything but a regular file.
Descriptor OpenRegular(const std::string& path, int flags) {
  // O_NONBLOCK keeps open from waiting on a FIFO that has no writer. The 0666 mode only matters
  // with O_CREAT, and the umask trims it.
  Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666));
  if (fd.get() < 0) throw FromErrno(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw FromErrno(errno);
  if (!S_ISREG(st.st_mode)) throw NotARegularFile();
  const int status = ::fcntl(fd.get(), F_GETFL);
  // Blocking mode comes back so later reads and writes wait as usual. If F_GETFL fails, its own
  // errno is the one reported.
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) throw FromErrno(errno);
  return fd;
}

class PosixInputFile final : public InputFile {
 public:
  explicit PosixInputFile(Descriptor fd) : fd_(fd.release()) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_.get(), buffer, size);
      // A result of 0 means end of file. A signal that cuts a read short is simply retried.
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw FromErrno(errno);
    }
  }

 private:
  Descriptor fd_;
};

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(Descriptor fd) : fd_(fd.release()) {}

  void Write(const char* data, std::size_t size) override {
    // A write may take only part of the data, so the loop goes on until everything is written or a
    // real error occurs.
    while (size > 0) {
      const ssize_t put = ::write(fd_.get(), data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        throw FromErrno(errno);
      }
      data += put;
      size -= static_cast<std::size_t>(put);
    }
  }

  void Flush() override {
    if (::fsync(fd_.get()) != 0) throw FromErrno(errno);
  }

  // After Close, fd_ holds -1, so the destructor does not close the descriptor a second time.
  void Close() override {
    // The descriptor is gone whatever close says; only the report differs.
    if (::close(fd_.release()) != 0) throw FromErrno(errno);
  }

 private:
  Descriptor fd_;
};

// Examples: "a/b/c" gives "a/b", "/x" gives "/", and "name" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    return std::make_unique<PosixInputFile>(OpenRegular(path, O_RDONLY));
  }

  std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override {
    // Refuse a folder, device or pipe before anything is opened for writing.
    struct stat st {};
    // A path that does not exist passes this check, and O_CREAT then makes the file.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw NotARegularFile();
    return std::make_unique<PosixOutputFile>(OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC));
  }

  void Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) throw FromErrno(errno);
  }

  void Replace(const std::string& source, const std::string& target) override {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) throw FromErrno(errno);
    if (!S_ISREG(st.st_mode)) throw NotARegularFile();
    // A read-only target is refused, even though a rename would replace it anyway.
    if (!Writable(target, st)) throw Failure(ErrorNumber::kPathFileAccess, "the file is read-only");
    // Owner first: a change of owner may clear the set-id bits that chmod then restores. Only
    // the superuser may give a file away, so for others the owner is theirs already.
    if (::chown(source.c_str(), st.st_uid, st.st_gid) != 0 && errno != EPERM)
      throw FromErrno(errno);
    // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file-type
    // bits.
    if (::chmod(source.c_str(), st.st_mode & 07777) != 0) throw FromErrno(errno);
    // rename needs the source and target on one file system. It then swaps them in one step.
    if (::rename(source.c_str(), target.c_str()) != 0) throw FromErrno(errno);
    // Make the rename itself durable.
    Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure to open or flush the folder is ignored, because the rename has already happened.
    if (folder.get() >= 0) ::fsync(folder.get());
  }

 private:
  // The superuser passes access() whatever the bits say, so for the superuser any write bit
  // decides instead. For example, a file with mode 0444 is read-only even to root.
  static bool Writable(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::access(path.c_str(), W_OK) == 0;
  }
};

}  // namespace

// Each call makes a new, independent file system object.
std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace pruneway
