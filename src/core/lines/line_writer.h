#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/lines/text_files.h"
#include "platform/file_system.h"

namespace pruneway {

// A new file being written to replace its target (which need not exist), a line at a time, each
// followed by CR LF. The target changes only when the file is committed; a writer destroyed
// before that discards what it wrote. All operations throw Failure.
class LineWriter {
 public:
  LineWriter(TextFiles& text, const std::string& target, const ReplaceRules& rules = {});
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void WriteLine(std::string_view line);
  void WriteUtf8Mark();
  // Large blocks go out straight from where they are; small ones gather in the buffer.
  void Write(const char* data, std::size_t size) {
    written_ += size;
    if (size >= buffer_.size() / 2) return WriteThrough(data, size);
    if (size == 0) return;  // an empty view may hold no pointer at all
    if (pending_ + size > buffer_.size()) WritePending();
    std::memcpy(buffer_.data() + pending_, data, size);
    pending_ += size;
  }

  // How many bytes were written.
  std::uint64_t written() const { return written_; }

  // Forces what was written onto the disk and puts it in the target's place.
  void Commit();
  // Hands over the file, written in full but not yet committed, so that many files can be
  // committed together (FileSystem::CommitAll). Nothing more can be written.
  std::unique_ptr<ReplacementFile> TakeReplacement();

 private:
  ReplacementFile& Output();
  void WritePending();
  void WriteThrough(const char* data, std::size_t size);

  TextFiles::Buffer buffer_;
  std::size_t pending_ = 0;  // bytes at the buffer's start not yet written
  std::uint64_t written_ = 0;
  std::unique_ptr<ReplacementFile> output_;
};

}  // namespace pruneway
