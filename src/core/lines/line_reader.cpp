#include "core/lines/line_reader.h"

#include <algorithm>
#include <cstring>

#include "core/lines/kept_runs.h"
#include "core/lines/line_end.h"
#include "core/lines/utf8_mark.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

bool StartsWith(const char* data, std::size_t size, std::string_view prefix) {
  return size >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
}

// The wide encodings: by their byte-order marks, UTF-32 before the UTF-16 mark it begins with,
// or without a mark by a NUL among the first two bytes, which no 8-bit project holds there.
const char* WideEncoding(const char* data, std::size_t size) {
  using namespace std::string_view_literals;
  if (StartsWith(data, size, "\x00\x00\xFE\xFF"sv) ||
      StartsWith(data, size, "\xFF\xFE\x00\x00"sv)) {
    return "UTF-32";
  }
  if (StartsWith(data, size, "\xFE\xFF"sv) || StartsWith(data, size, "\xFF\xFE"sv)) {
    return "UTF-16";
  }
  if (size < 2 || (data[0] != '\0' && data[1] != '\0')) return nullptr;
  const bool little_endian_32 =
      size >= 4 && data[0] != '\0' && data[1] == '\0' && data[2] == '\0' && data[3] == '\0';
  const bool big_endian_32 =
      size >= 4 && data[0] == '\0' && data[1] == '\0' && data[2] == '\0' && data[3] != '\0';
  return little_endian_32 || big_endian_32 ? "UTF-32" : "UTF-16";
}

}  // namespace

LineReader::LineReader(TextFiles& text, const std::string& path)
    : text_(text), path_(path), buffer_(text), input_(text.files().OpenInput(path)) {
  ReadEncodingMark(path);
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
  if (utf8_mark_) SkipTo(kUtf8Mark.size());
}

// Reads more after the buffered input, first moving the unread part to the buffer's start when
// the buffer is full: until then it holds the file from its first byte, which a conversion may
// want again. The unread input must not fill the buffer. False at the end of the file.
bool LineReader::Refill() {
  if (source_done_) return false;
  if (end_ == buffer_.size()) {
    const std::size_t shift = begin_;
    std::memmove(buffer_.data(), buffer_.data() + shift, end_ - shift);
    end_ -= shift;
    begin_ = 0;
  }
  const std::size_t got = input_->Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) source_done_ = true;
  if (copy_ != nullptr) copy_->Write(buffer_.data() + end_, got);
  read_ += got;
  end_ += got;
  SkipTo(begin_);  // the lines moved, or grew, or the last of them is now known to be the last
  return got > 0;
}

void LineReader::SkipTo(std::size_t position) {
  begin_ = position;
  lines_ = LineScanner(buffer_.data(), begin_, end_, !source_done_);
}

bool LineReader::HasInput() {
  return begin_ < end_ || Refill();
}

bool LineReader::AtEnd() {
  return !HasInput();
}

bool LineReader::NextLine(std::string_view& line) {
  if (!HasInput()) return false;
  long_line_.clear();
  ScannedLine found;
  while (!lines_.Next(found)) {
    if (source_done_) {
      // The last line had no line end.
      const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
      line = long_line_.empty() ? rest : std::string_view(long_line_.append(rest));
      SkipTo(end_);
      return true;
    }
    if (end_ - begin_ == buffer_.size()) {  // the line goes on beyond a full buffer
      const std::size_t held = lines_.decided();
      long_line_.append(buffer_.data() + begin_, held - begin_);
      SkipTo(held);
    }
    Refill();
  }
  const std::string_view text(buffer_.data() + found.begin, found.end - found.begin);
  line = long_line_.empty() ? text : std::string_view(long_line_.append(text));
  begin_ = found.next;
  return true;
}

// The next bytes of the line being read, at most `limit` (at least 1) of them; `ended` tells
// whether the line ended after them. Valid until the reader's next read.
std::string_view LineReader::LinePiece(std::size_t limit, bool& ended) {
  for (;;) {
    LineScanner ahead = lines_;
    ScannedLine line;
    if (ahead.Next(line)) {
      ended = line.end - begin_ <= limit;
      if (!ended) return TakePiece(limit);
      const std::string_view piece(buffer_.data() + begin_, line.end - begin_);
      begin_ = line.next;
      lines_ = ahead;
      return piece;
    }
    ended = false;
    const std::size_t known = lines_.decided() - begin_;
    if (known > 0) return TakePiece(std::min(limit, known));
    if (source_done_) {
      ended = true;  // the end of the file ends the last line
      return {};
    }
    Refill();
  }
}

// The next `size` bytes, which lie inside the line being read.
std::string_view LineReader::TakePiece(std::size_t size) {
  const std::string_view piece(buffer_.data() + begin_, size);
  SkipTo(begin_ + size);
  return piece;
}

// Copies the lines that lie whole in the buffer: the scanner finds them, the keywords decide, and
// the kept ones go out in runs.
template <class Out>
std::size_t LineReader::CopyWholeLines(Out& out, const LinePrefixes& dropped) {
  const char* data = buffer_.data();
  LineScanner lines = lines_;
  KeptRuns<Out> kept(out, data, begin_);
  std::size_t count = 0;
  // Inlined at both of the scanner's calls, so that the fast one knows its line ends in CR LF.
  lines.ForEachLine([&](const ScannedLine& line) __attribute__((always_inline)) {
    if (dropped.StartsAnyOf(std::string_view(data + line.begin, line.end - line.begin))) {
      kept.Drop(line);
      ++count;
    } else {
      kept.Keep(line);
    }
    return true;
  });
  begin_ = lines.position();
  kept.Finish(begin_);
  lines_ = lines;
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
  WriteLineEnd(out);
  return false;
}

std::size_t LineReader::CopyLines(LineWriter& out, const LinePrefixes& dropped) {
  return CopyLinesTo(out, dropped);
}

bool LineReader::SkipUnchangedLines(const LinePrefixes& dropped) {
  while (HasInput()) {
    const char* data = buffer_.data();
    LineScanner lines = lines_;
    std::size_t changing = 0;
    const bool found =
        lines.ForEachLine([&](const ScannedLine& line) __attribute__((always_inline)) {
          if (line.EndsInCrLf() &&
              !dropped.StartsAnyOf(std::string_view(data + line.begin, line.end - line.begin))) {
            return true;
          }
          changing = line.begin;
          return false;
        });
    if (found) {
      SkipTo(changing);
      return true;
    }
    begin_ = lines.position();
    lines_ = lines;
    if (begin_ == end_) continue;
    if (end_ - begin_ < buffer_.size() && Refill()) continue;
    // The last line, which has no line end, or one that fills the buffer.
    return true;
  }
  return false;
}

void LineReader::Replay(LineWriter* skipped, LineWriter* copy) {
  const std::uint64_t buffered_from = read_ - end_;  // where the buffer's bytes begin in the file
  if (buffered_from == 0) {
    if (skipped != nullptr) skipped->Write(buffer_.data(), begin_);
    if (copy != nullptr) copy->Write(buffer_.data(), end_);
  } else {
    ReadAgain(buffered_from + begin_, skipped, copy);
    if (copy != nullptr) copy->Write(buffer_.data() + begin_, end_ - begin_);
  }
  copy_ = copy;
}

// Writes the file's first `size` bytes, read again into a buffer of their own; then reads on
// where the reading stood.
void LineReader::ReadAgain(std::uint64_t size, LineWriter* skipped, LineWriter* copy) {
  TextFiles::Buffer again(text_);
  input_->Seek(0);
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(again.size(), size - done));
    const std::size_t got = input_->Read(again.data(), wanted);
    if (got == 0) throw ChangedMeanwhile(path_);  // the file shrank while it was read
    if (skipped != nullptr) skipped->Write(again.data(), got);
    if (copy != nullptr) copy->Write(again.data(), got);
    done += got;
  }
  input_->Seek(read_);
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
