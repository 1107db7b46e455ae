#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace pruneway {

// Which file a file is, and what it was like when looked at: a later look with the same stamp
// finds the file no one wrote since.
struct FileStamp {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;  // the file's number on its volume
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the system's finest unit
  std::uint64_t links = 1;    // how many names the file has
  // Who may read and write it, as POSIX permission bits; all may, where the system has none.
  std::uint32_t permissions = 0777;

  bool SameFileAs(const FileStamp& other) const {
    return volume == other.volume && index == other.index;
  }
  bool Unchanged(const FileStamp& later) const {
    return SameFileAs(later) && size == later.size && modified == later.modified;
  }
};

// An open file being read. Every operation throws Failure.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes; returns 0 only at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Reads on from byte `offset`.
  virtual void Seek(std::uint64_t offset) = 0;
  // The file as it was when it was opened.
  virtual const FileStamp& stamp() const = 0;
};

// A new file of the program's own that is written in full and then takes the place of its
// target in one atomic step. Until then the target is untouched; a replacement destroyed before
// it was committed is removed, so nothing of it is left. Every operation throws Failure.
class ReplacementFile {
 public:
  virtual ~ReplacementFile() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
  // Forces everything written so far onto the disk.
  virtual void Flush() = 0;
  // Puts the flushed file in the target's place, keeping the target's owner, permissions and
  // other attributes; the rename itself is durable when Commit returns.
  virtual void Commit() = 0;
  // Takes the file that a replacement made with the stamp of the target as read was read from,
  // still open, for the last look at the replaced file after the commit.
  virtual void TakeReplacedInput(std::unique_ptr<InputFile> input) { input.reset(); }
  // After the commit of a replacement made with the stamp of the target as read, and handed the
  // file read: where another program wrote the replaced file between the last look at it and
  // the rename, keeps that save beside the target under a name that no file had, and throws
  // Failure saying where.
  virtual void KeepLateSave() {}
};

// What a replacement may replace.
struct ReplaceRules {
  // Whether a symbolic link at the target is followed, to survive the replace, or is itself
  // replaced, so that nothing it points at is ever written.
  bool through_link = true;
  // The target as it was read: the commit fails, and leaves the target as it is, unless the
  // target is still that file, unchanged.
  std::optional<FileStamp> read;
  // A new file that copies another (a backup) is made no more open to others than that one.
  std::optional<FileStamp> copy_of;
};

// The file operations the program uses, so that a test can make any one of them fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file; anything else (a folder, a device, a pipe) is refused.
  virtual std::unique_ptr<InputFile> OpenInput(const std::string& path) = 0;
  // Creates, exclusively and never through a link, a new file beside `target`'s final file
  // (a symbolic link at `target` is followed, unless the rules say otherwise). `target` need
  // not exist; if it does, it must be a writable regular file, or a link not followed.
  virtual std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                             const ReplaceRules& rules) = 0;
  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target) {
    return CreateReplacement(target, ReplaceRules{});
  }
  // What tells the name `path` from every other as this file system compares names: two paths
  // with one key name one entry of one folder (whatever their spelling or letter case), or one
  // file. A symbolic link at `path` is not followed.
  virtual std::string NameKey(const std::string& path) = 0;
  // Whether both paths name one existing file (through links, or letter case on Windows).
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // Makes the folder `path` and each missing folder on its way, for the user alone; a folder
  // that is there already is no failure. A file system that keeps no folders of the user's
  // makes none, and fails.
  virtual void MakeFolders(const std::string& path);
  // How many replacements may be open at once, written and waiting to be committed together.
  virtual std::size_t ReplacementsAtOnce() { return 256; }
  // Commits written replacements together, in order. Each takes its target's place only once it
  // is on the disk, and every rename is durable when this returns; a system that can flush
  // many files at once does so, instead of twice a file. Then each keeps a late save of the file
  // it replaced (ReplacementFile::KeepLateSave). One failure does not stop the others: each
  // file's failure, if any, is returned in its place.
  virtual std::vector<std::optional<Failure>> CommitAll(
      std::span<const std::unique_ptr<ReplacementFile>> files);
};

// The failure of a replacement whose target someone else wrote after it was read.
Failure ChangedMeanwhile(const std::string& target);

// The real file system of the machine the program runs on.
std::unique_ptr<FileSystem> MakeNativeFileSystem();

}  // namespace pruneway
