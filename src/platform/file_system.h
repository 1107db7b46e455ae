#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pruneway {

// An open file being read. Every operation throws Failure.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes; returns 0 only at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// An open file being written. Every operation throws Failure. Destroying an output file that was
// not closed releases its handle and discards any failure.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
  // Forces everything written so far onto the disk.
  virtual void Flush() = 0;
  virtual void Close() = 0;
};

// The file operations the program uses, so that a test can make any one of them fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file; anything else (a folder, a device, a pipe) is refused.
  virtual std::unique_ptr<InputFile> OpenInput(const std::string& path) = 0;
  // Creates a regular file, or empties an existing one.
  virtual std::unique_ptr<OutputFile> OpenOutput(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;
  // Puts `source` in the place of `target` in one atomic step, durably. `target` must be an
  // existing, writable regular file; `source` takes over its permissions.
  virtual void Replace(const std::string& source, const std::string& target) = 0;
};

// The real file system of the machine the program runs on.
std::unique_ptr<FileSystem> MakeNativeFileSystem();

}  // namespace pruneway
