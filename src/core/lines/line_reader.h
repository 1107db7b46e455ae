#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/line_scanner.h"
#include "core/keywords/line_prefixes.h"
#include "core/lines/line_writer.h"
#include "core/lines/text_files.h"
#include "platform/file_system.h"

namespace pruneway {

// An 8-bit text file open for reading a line at a time.
//
// A line read ends at CR LF, at a lone CR or at a lone LF, none of which is part of it. Text that
// begins with a UTF-8 byte-order mark is read without it (the reader remembers it); text in
// UTF-16 or UTF-32, with a byte-order mark or without one, is refused when the file is opened. All
// operations throw Failure.
class LineReader {
 public:
  LineReader(TextFiles& text, const std::string& path);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The file as it was when opened.
  const FileStamp& stamp() const { return input_->stamp(); }
  // Whether the text began with a UTF-8 byte-order mark.
  bool HasUtf8Mark() const { return utf8_mark_; }
  // How many bytes of the file were read, the mark included.
  std::uint64_t bytes_read() const { return read_; }

  bool AtEnd();
  // Reads the next line into `line`, reusing its storage.
  void ReadLine(std::string& line);
  // Reads the next line without copying it: `line` stays valid until the reader's next
  // operation. False, and `line` untouched, at the end of the file.
  bool NextLine(std::string_view& line);

  // Copies the lines to `out`, leaving out those that begin with one of `dropped`. Lines of any
  // length stream through without being held whole: only their first bytes are. Returns how
  // many were left out.
  std::size_t CopyLines(LineWriter& out, const LinePrefixes& dropped);
  // Reads on to the first line that CopyLines may change: one that begins with one of `dropped`,
  // one that ends other than in CR LF, or one too long for the buffer. False, at the end of the
  // file, when there is none: the rest of the file would be copied as it is.
  bool SkipUnchangedLines(const LinePrefixes& dropped);
  // Writes the bytes read so far once more: to `skipped` those before the line where the reading
  // stands (the mark too), to `copy` all of them, and from then on every byte read as it is read.
  // Either may be null. The bytes come from the buffer, or when they have left it, from one more
  // read of the file's start.
  void Replay(LineWriter* skipped, LineWriter* copy);
  // Hands over the file being read, still open; nothing more can be read.
  std::unique_ptr<InputFile> TakeInput() { return std::move(input_); }

 private:
  bool Refill();
  void ReadAgain(std::uint64_t size, LineWriter* skipped, LineWriter* copy);
  void SkipTo(std::size_t position);
  void ReadEncodingMark(const std::string& path);
  bool HasInput();
  std::string_view LinePiece(std::size_t limit, bool& ended);
  std::string_view TakePiece(std::size_t size);
  template <class Out>
  std::size_t CopyLinesTo(Out& out, const LinePrefixes& dropped);
  template <class Out>
  std::size_t CopyWholeLines(Out& out, const LinePrefixes& dropped);
  template <class Out>
  bool CopyLongLine(Out& out, const LinePrefixes& dropped);

  TextFiles& text_;
  std::string path_;
  TextFiles::Buffer buffer_;
  std::unique_ptr<InputFile> input_;
  std::size_t begin_ = 0;  // unread bytes of the buffer
  std::size_t end_ = 0;
  LineScanner lines_;  // the lines of the unread bytes
  bool source_done_ = false;
  bool utf8_mark_ = false;      // the text began with a UTF-8 byte-order mark
  std::string long_line_;       // the start of a line that does not fit in the buffer
  std::uint64_t read_ = 0;      // bytes read from the file
  LineWriter* copy_ = nullptr;  // where every byte read goes too
};

}  // namespace pruneway
