#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/file_system.h"

namespace pruneway {

// Where the line readers and writers of a run open their files, and the buffers they share: each
// buffer is kept from one file to the next, since a run of many small files would otherwise ask
// the system for fresh memory twice a file.
class TextFiles {
 public:
  // Large enough that a read or write costs one system call per few thousand project lines. Left
  // uninitialised: a small file touches only the first pages of it.
  static constexpr std::size_t kBufferSize = 256 * 1024;
  // Room for the longest byte-order mark.
  static constexpr std::size_t kSmallestBuffer = 8;

  // A smaller buffer lets a test put line ends across reads with little text.
  explicit TextFiles(FileSystem& files, std::size_t buffer_size = kBufferSize);
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  FileSystem& files() { return files_; }
  std::size_t buffer_size() const { return buffer_size_; }

  // A buffer lent to one open file, given back when the file closes.
  class Buffer {
   public:
    explicit Buffer(TextFiles& owner);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

   private:
    TextFiles& owner_;
    std::size_t size_;
    std::unique_ptr<char[]> data_;
  };

 private:
  FileSystem& files_;
  std::size_t buffer_size_;
  std::vector<std::unique_ptr<char[]>> spare_;
};

}  // namespace pruneway
