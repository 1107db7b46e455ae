#include "core/lines/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/lines/line_end_bits.h"
#include "core/lines/utf8_mark.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

bool StartsWith(const char* data, std::size_t size, std::string_view prefix) {
  return size >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
}

// The wide encodings' byte-order marks, UTF-32 before the UTF-16 mark it begins with.
const char* WideEncoding(const char* data, std::size_t size) {
  using namespace std::string_view_literals;
  if (StartsWith(data, size, "\x00\x00\xFE\xFF"sv) ||
      StartsWith(data, size, "\xFF\xFE\x00\x00"sv)) {
    return "UTF-32";
  }
  if (StartsWith(data, size, "\xFE\xFF"sv) || StartsWith(data, size, "\xFF\xFE"sv)) {
    return "UTF-16";
  }
  return nullptr;
}

}  // namespace

LineReader::LineReader(TextFiles& text, const std::string& path)
    : buffer_(text), input_(text.files().OpenInput(path)) {
  ReadEncodingMark(path);
}

void LineReader::Rewind() {
  input_->Rewind();
  Restart();
  ReadEncodingMark(std::string());
}

void LineReader::Restart() {
  begin_ = 0;
  end_ = 0;
  block_ = kNoBlock;
  block_bits_ = 0;
  source_done_ = false;
  skip_lf_ = false;
  utf8_mark_ = false;
  long_line_.clear();
  read_ = 0;
}

// Reads the first bytes, which tell the encoding: 8-bit text passes, with a UTF-8 mark skipped.
void LineReader::ReadEncodingMark(const std::string& path) {
  while (end_ < 4 && Refill()) {
  }
  const char* data = buffer_.data();
  if (const char* encoding = WideEncoding(data, end_)) {
    throw Failure(ErrorNumber::kInvalidFileFormat, std::string(encoding) + " text").About(path);
  }
  utf8_mark_ = StartsWith(data, end_, kUtf8Mark);
  if (utf8_mark_) begin_ = kUtf8Mark.size();
}

// Moves the unread input to the buffer's start and reads more after it. The buffer must not be
// full. False at the end of the file.
bool LineReader::Refill() {
  if (source_done_) return false;
  if (begin_ > 0) {
    const std::size_t shift = begin_;
    std::memmove(buffer_.data(), buffer_.data() + shift, end_ - shift);
    end_ -= shift;
    begin_ = 0;
  }
  block_ = kNoBlock;  // its bytes moved, or it grew
  const std::size_t got = input_->Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) source_done_ = true;
  read_ += got;
  end_ += got;
  return got > 0;
}

// The first CR or LF at or after `from`, or the end of the buffered input. The input is looked at
// a block at a time and the block looked at last is remembered: the short lines of a project
// then cost one look at each byte, however many of them a block holds.
std::size_t LineReader::FindLineEnd(std::size_t from) {
  std::size_t block = from - from % kLineEndBlock;
  const std::size_t skipped = from - block;
  std::uint64_t bits = BlockBits(block) >> skipped << skipped;
  while (bits == 0) {
    block += kLineEndBlock;
    while (block + kLineEndBlock <= end_ && !BlockHasLineEnd(buffer_.data() + block)) {
      block += kLineEndBlock;
    }
    if (block >= end_) return end_;
    bits = BlockBits(block);
  }
  return block + static_cast<std::size_t>(std::countr_zero(bits));
}

std::uint64_t LineReader::BlockBits(std::size_t block) {
  if (block != block_) {
    block_ = block;
    const LineEndBits bits =
        LineEndBitsOf(buffer_.data() + block, std::min(kLineEndBlock, end_ - block));
    block_bits_ = bits.cr | bits.lf;
  }
  return block_bits_;
}

// Whether a line is left to read: the LF that may follow the last line's CR is no line.
bool LineReader::HasInput() {
  for (;;) {
    if (begin_ == end_ && !Refill()) return false;
    if (!skip_lf_) return true;
    skip_lf_ = false;
    if (buffer_.data()[begin_] == '\n') ++begin_;
  }
}

// Consumes the line end at `line_end`. An LF right after a CR belongs to it; at the buffer's
// end, the next read decides.
void LineReader::EndLineAt(std::size_t line_end) {
  begin_ = line_end + 1;
  if (buffer_.data()[line_end] == '\r') {
    if (begin_ == end_) {
      skip_lf_ = true;
    } else if (buffer_.data()[begin_] == '\n') {
      ++begin_;
    }
  }
}

bool LineReader::AtEnd() {
  return !HasInput();
}

bool LineReader::NextLine(std::string_view& line) {
  if (!HasInput()) return false;
  long_line_.clear();
  std::size_t scanned = begin_;  // bytes before this are known to end no line
  for (;;) {
    const std::size_t line_end = FindLineEnd(scanned);
    if (line_end < end_) {
      const char* start = buffer_.data() + begin_;
      const std::size_t length = line_end - begin_;
      EndLineAt(line_end);
      if (long_line_.empty()) {
        line = std::string_view(start, length);
      } else {
        long_line_.append(start, length);
        line = long_line_;
      }
      return true;
    }
    if (end_ - begin_ == buffer_.size()) {  // the line goes on beyond a full buffer
      long_line_.append(buffer_.data() + begin_, buffer_.size());
      begin_ = end_;
    }
    scanned = end_ - begin_;  // where the unread bytes end once Refill moved them
    if (!Refill()) break;
  }
  // The last line had no line end.
  const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  if (long_line_.empty()) {
    line = rest;
  } else {
    long_line_.append(rest);
    line = long_line_;
  }
  return true;
}

// The next bytes of the line being read, at most `limit` (at least 1) of them; `ended` tells
// whether the line ended after them. Valid until the reader's next read.
std::string_view LineReader::LinePiece(std::size_t limit, bool& ended) {
  if (begin_ == end_ && !Refill()) {
    ended = true;  // the end of the file ends the last line
    return {};
  }
  const std::size_t line_end = FindLineEnd(begin_);
  const std::string_view piece(buffer_.data() + begin_, std::min(limit, line_end - begin_));
  ended = line_end < end_ && piece.size() == line_end - begin_;
  if (ended) {
    EndLineAt(line_end);
  } else {
    begin_ += piece.size();
  }
  return piece;
}

// Copies the lines that lie whole in the buffer. Kept lines that already end in CR LF go out as
// one run straight from the input buffer; only a dropped line or another line end breaks it.
template <class Out>
std::size_t LineReader::CopyWholeLines(Out& out, const LinePrefixes& dropped) {
  const char* data = buffer_.data();
  const std::size_t end = end_;
  const bool more_to_read = !source_done_;
  std::size_t count = 0;
  std::size_t run = begin_;  // kept bytes from here on are not yet written
  std::size_t line = begin_;
  // The line ends from `line` on in the block that starts at `block`, a bit for each byte.
  std::size_t block = line - line % kLineEndBlock;
  std::uint64_t ends = BlockBits(block) >> (line - block) << (line - block);
  // Whether every line end of the block is a CR LF that lies whole in it: the common case, where
  // a line's end needs no further look.
  bool crlf_only = false;
  for (;;) {
    if (ends == 0) {
      block += kLineEndBlock;
      if (block >= end) break;
      const LineEndBits bits = LineEndBitsOf(data + block, std::min(kLineEndBlock, end - block));
      // The LF of a CR LF that ended the block before.
      const std::uint64_t lf_before = line > block ? 1 : 0;
      crlf_only = bits.lf == (bits.cr << 1 | lf_before) && bits.cr >> (kLineEndBlock - 1) == 0;
      ends = crlf_only ? bits.cr : (bits.cr | bits.lf) & ~lf_before;
      continue;
    }
    const std::size_t line_end = block + static_cast<std::size_t>(std::countr_zero(ends));
    ends &= ends - 1;
    if (crlf_only) {
      if (dropped.StartsAnyOf(std::string_view(data + line, line_end - line))) {
        out.Write(data + run, line - run);
        run = line_end + 2;
        ++count;
      }
      line = line_end + 2;
      continue;
    }
    const bool cr = data[line_end] == '\r';
    // A CR at the buffer's end may be the first half of a CR LF: the next read decides.
    if (line_end + 1 == end && cr && more_to_read) break;
    const bool crlf = cr && line_end + 1 < end && data[line_end + 1] == '\n';
    if (crlf) ends &= ends - 1;  // its LF, unless that begins the next block
    const std::size_t next = line_end + (crlf ? 2 : 1);
    if (dropped.StartsAnyOf(std::string_view(data + line, line_end - line))) {
      out.Write(data + run, line - run);
      run = next;
      ++count;
    } else if (!crlf) {
      out.Write(data + run, line_end - run);
      out.Write("\r\n", 2);
      run = next;
    }
    line = next;
  }
  out.Write(data + run, line - run);
  begin_ = line;
  return count;
}

// Copies or drops one line that does not fit in the buffer, or the last line of the file, piece
// by piece: only as many of its first bytes as decide are held. True when it was dropped.
template <class Out>
bool LineReader::CopyLongLine(Out& out, const LinePrefixes& dropped) {
  const std::size_t head = dropped.longest();
  std::string& start = long_line_;
  start.clear();
  bool ended = false;
  while (!ended && start.size() < head) start.append(LinePiece(head - start.size(), ended));
  if (dropped.StartsAnyOf(start)) {
    while (!ended) LinePiece(buffer_.size(), ended);
    return true;
  }
  out.Write(start.data(), start.size());
  while (!ended) {
    const std::string_view piece = LinePiece(buffer_.size(), ended);
    out.Write(piece.data(), piece.size());
  }
  out.Write("\r\n", 2);
  return false;
}

std::size_t LineReader::CopyLines(LineWriter& out, const LinePrefixes& dropped) {
  return CopyLinesTo(out, dropped);
}

namespace {

// An output that only counts what it is given.
struct ByteCount {
  void Write(const char*, std::size_t size) { bytes += size; }
  std::uint64_t bytes = 0;
};

}  // namespace

LineReader::LineCopy LineReader::PreviewLines(const LinePrefixes& dropped) {
  ByteCount count;
  LineCopy copy;
  copy.dropped = CopyLinesTo(count, dropped);
  const std::uint64_t mark = utf8_mark_ ? kUtf8Mark.size() : 0;
  // Nothing but a line end that is not CR LF is ever added, and nothing at all is taken out
  // unless a line is: the same count is the same bytes.
  copy.same_bytes = copy.dropped == 0 && count.bytes + mark == read_;
  return copy;
}

void LineReader::CopyBytes(LineWriter& out) {
  Rewind();
  begin_ = 0;  // the mark too
  do {
    out.Write(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
  } while (Refill());
  Rewind();
}

template <class Out>
std::size_t LineReader::CopyLinesTo(Out& out, const LinePrefixes& dropped) {
  std::size_t count = 0;
  while (HasInput()) {
    count += CopyWholeLines(out, dropped);
    if (begin_ == end_) continue;
    // A line goes on past the buffered bytes: read more behind it, unless it fills the buffer.
    if (end_ - begin_ < buffer_.size() && Refill()) continue;
    if (CopyLongLine(out, dropped)) ++count;
  }
  return count;
}

void LineReader::ReadLine(std::string& line) {
  std::string_view next;
  if (!NextLine(next)) throw Failure(ErrorNumber::kInputPastEnd);
  line.assign(next);
}

}  // namespace pruneway
