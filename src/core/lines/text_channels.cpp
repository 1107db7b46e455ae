#include "core/lines/text_channels.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/lines/line_end_bits.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

TextChannels::TextChannels(FileSystem& files, std::size_t buffer_size)
    : files_(files), buffer_size_(std::max<std::size_t>(buffer_size, kSmallestBuffer)) {}

TextChannels::~TextChannels() {
  CloseAll();
}

TextChannels::Channel& TextChannels::At(int channel) {
  if (channel < 1 || channel > kCount) throw Failure(ErrorNumber::kBadFileName);
  return channels_[static_cast<std::size_t>(channel - 1)];
}

const TextChannels::Channel& TextChannels::At(int channel) const {
  if (channel < 1 || channel > kCount) throw Failure(ErrorNumber::kBadFileName);
  return channels_[static_cast<std::size_t>(channel - 1)];
}

TextChannels::Channel& TextChannels::Input(int channel) {
  Channel& c = At(channel);
  if (!c.input) throw Failure(ErrorNumber::kBadFileName);
  return c;
}

TextChannels::Channel& TextChannels::Output(int channel) {
  Channel& c = At(channel);
  if (!c.output) throw Failure(ErrorNumber::kBadFileName);
  return c;
}

// Each channel keeps its buffer from one file to the next: a run of many small files would
// otherwise ask the system for fresh memory twice a file.
char* TextChannels::BufferOf(int channel) {
  std::unique_ptr<char[]>& buffer = buffers_[static_cast<std::size_t>(channel - 1)];
  if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(buffer_size_);
  return buffer.get();
}

bool TextChannels::IsOpen(int channel) const {
  const Channel& c = At(channel);
  return c.input || c.output;
}

void TextChannels::OpenInput(int channel, const std::string& path) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel opened;
  opened.input = files_.OpenInput(path);
  opened.buffer = BufferOf(channel);
  ReadEncodingMark(opened, path);
  At(channel) = std::move(opened);
}

void TextChannels::OpenReplacement(int channel, const std::string& target,
                                   const ReplaceRules& rules) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel opened;
  opened.output = files_.CreateReplacement(target, rules);
  opened.buffer = BufferOf(channel);
  At(channel) = std::move(opened);
}

const FileStamp& TextChannels::InputStamp(int channel) {
  return Input(channel).input->stamp();
}

void TextChannels::Rewind(int channel) {
  Channel& c = Input(channel);
  c.input->Rewind();
  Channel restarted;
  restarted.input = std::move(c.input);
  restarted.buffer = c.buffer;
  c = std::move(restarted);
  ReadEncodingMark(c, std::string());
}

// Reads the first bytes, which tell the encoding: 8-bit text passes, with a UTF-8 mark skipped.
void TextChannels::ReadEncodingMark(Channel& c, const std::string& path) {
  while (c.end < 4 && Refill(c)) {
  }
  const char* data = c.buffer;
  if (const char* encoding = WideEncoding(data, c.end)) {
    throw Failure(ErrorNumber::kInvalidFileFormat, std::string(encoding) + " text").About(path);
  }
  c.utf8_mark = StartsWith(data, c.end, kUtf8Mark);
  if (c.utf8_mark) c.begin = kUtf8Mark.size();
}

bool TextChannels::HasUtf8Mark(int channel) {
  return Input(channel).utf8_mark;
}

// Moves the unread input to the buffer's start and reads more after it. The buffer must not be
// full. False at the end of the file.
bool TextChannels::Refill(Channel& c) {
  if (c.source_done) return false;
  if (c.begin > 0) {
    const std::size_t shift = c.begin;
    std::memmove(c.buffer, c.buffer + shift, c.end - shift);
    c.end -= shift;
    c.begin = 0;
  }
  c.block = kNoBlock;  // its bytes moved, or it grew
  const std::size_t got = c.input->Read(c.buffer + c.end, buffer_size_ - c.end);
  if (got == 0) c.source_done = true;
  c.read += got;
  c.end += got;
  return got > 0;
}

// The first CR or LF at or after `from`, or the end of the buffered input. The input is looked at
// a block at a time and the block looked at last is remembered: the short lines of a project
// then cost one look at each byte, however many of them a block holds.
std::size_t TextChannels::FindLineEnd(Channel& c, std::size_t from) {
  std::size_t block = from - from % kLineEndBlock;
  const std::size_t skipped = from - block;
  std::uint64_t bits = BlockBits(c, block) >> skipped << skipped;
  while (bits == 0) {
    block += kLineEndBlock;
    while (block + kLineEndBlock <= c.end && !BlockHasLineEnd(c.buffer + block)) {
      block += kLineEndBlock;
    }
    if (block >= c.end) return c.end;
    bits = BlockBits(c, block);
  }
  return block + static_cast<std::size_t>(std::countr_zero(bits));
}

std::uint64_t TextChannels::BlockBits(Channel& c, std::size_t block) {
  if (block != c.block) {
    c.block = block;
    const LineEndBits bits =
        LineEndBitsOf(c.buffer + block, std::min(kLineEndBlock, c.end - block));
    c.block_bits = bits.cr | bits.lf;
  }
  return c.block_bits;
}

// Whether a line is left to read: the LF that may follow the last line's CR is no line.
bool TextChannels::HasInput(Channel& c) {
  for (;;) {
    if (c.begin == c.end && !Refill(c)) return false;
    if (!c.skip_lf) return true;
    c.skip_lf = false;
    if (c.buffer[c.begin] == '\n') ++c.begin;
  }
}

// Consumes the line end at `line_end`. An LF right after a CR belongs to it; at the buffer's
// end, the next read decides.
void TextChannels::EndLineAt(Channel& c, std::size_t line_end) {
  c.begin = line_end + 1;
  if (c.buffer[line_end] == '\r') {
    if (c.begin == c.end) {
      c.skip_lf = true;
    } else if (c.buffer[c.begin] == '\n') {
      ++c.begin;
    }
  }
}

bool TextChannels::AtEnd(int channel) {
  return !HasInput(Input(channel));
}

bool TextChannels::NextLine(int channel, std::string_view& line) {
  Channel& c = Input(channel);
  if (!HasInput(c)) return false;
  c.long_line.clear();
  std::size_t scanned = c.begin;  // bytes before this are known to end no line
  for (;;) {
    const std::size_t line_end = FindLineEnd(c, scanned);
    if (line_end < c.end) {
      const char* start = c.buffer + c.begin;
      const std::size_t length = line_end - c.begin;
      EndLineAt(c, line_end);
      if (c.long_line.empty()) {
        line = std::string_view(start, length);
      } else {
        c.long_line.append(start, length);
        line = c.long_line;
      }
      return true;
    }
    if (c.end - c.begin == buffer_size_) {  // the line goes on beyond a full buffer
      c.long_line.append(c.buffer + c.begin, buffer_size_);
      c.begin = c.end;
    }
    scanned = c.end - c.begin;  // where the unread bytes end once Refill moved them
    if (!Refill(c)) break;
  }
  // The last line had no line end.
  const std::string_view rest(c.buffer + c.begin, c.end - c.begin);
  c.begin = c.end;
  if (c.long_line.empty()) {
    line = rest;
  } else {
    c.long_line.append(rest);
    line = c.long_line;
  }
  return true;
}

// The next bytes of the line being read, at most `limit` (at least 1) of them; `ended` tells
// whether the line ended after them. Valid until the channel's next read.
std::string_view TextChannels::LinePiece(Channel& c, std::size_t limit, bool& ended) {
  if (c.begin == c.end && !Refill(c)) {
    ended = true;  // the end of the file ends the last line
    return {};
  }
  const std::size_t line_end = FindLineEnd(c, c.begin);
  const std::string_view piece(c.buffer + c.begin, std::min(limit, line_end - c.begin));
  ended = line_end < c.end && piece.size() == line_end - c.begin;
  if (ended) {
    EndLineAt(c, line_end);
  } else {
    c.begin += piece.size();
  }
  return piece;
}

// Copies the lines that lie whole in the buffer. Kept lines that already end in CR LF go out as
// one run straight from the input buffer; only a dropped line or another line end breaks it.
std::size_t TextChannels::CopyWholeLines(Channel& in, Channel& out, const LinePrefixes& dropped) {
  const char* data = in.buffer;
  const std::size_t end = in.end;
  const bool more_to_read = !in.source_done;
  std::size_t count = 0;
  std::size_t run = in.begin;  // kept bytes from here on are not yet written
  std::size_t line = in.begin;
  // The line ends from `line` on in the block that starts at `block`, a bit for each byte.
  std::size_t block = line - line % kLineEndBlock;
  std::uint64_t ends = BlockBits(in, block) >> (line - block) << (line - block);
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
        WriteBytes(out, data + run, line - run);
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
      WriteBytes(out, data + run, line - run);
      run = next;
      ++count;
    } else if (!crlf) {
      WriteBytes(out, data + run, line_end - run);
      WriteBytes(out, "\r\n", 2);
      run = next;
    }
    line = next;
  }
  WriteBytes(out, data + run, line - run);
  in.begin = line;
  return count;
}

// Copies or drops one line that does not fit in the buffer, or the last line of the file, piece
// by piece: only as many of its first bytes as decide are held. True when it was dropped.
bool TextChannels::CopyLongLine(Channel& in, Channel& out, const LinePrefixes& dropped) {
  const std::size_t head = dropped.longest();
  std::string& start = in.long_line;
  start.clear();
  bool ended = false;
  while (!ended && start.size() < head) start.append(LinePiece(in, head - start.size(), ended));
  if (dropped.StartsAnyOf(start)) {
    while (!ended) LinePiece(in, buffer_size_, ended);
    return true;
  }
  WriteBytes(out, start.data(), start.size());
  while (!ended) {
    const std::string_view piece = LinePiece(in, buffer_size_, ended);
    WriteBytes(out, piece.data(), piece.size());
  }
  WriteBytes(out, "\r\n", 2);
  return false;
}

std::size_t TextChannels::CopyLines(int from, int to, const LinePrefixes& dropped) {
  return CopyLinesTo(Input(from), Output(to), dropped);
}

TextChannels::LineCopy TextChannels::PreviewLines(int from, const LinePrefixes& dropped) {
  Channel& in = Input(from);
  Channel count;
  count.counting = true;
  LineCopy copy;
  copy.dropped = CopyLinesTo(in, count, dropped);
  const std::uint64_t mark = in.utf8_mark ? kUtf8Mark.size() : 0;
  // Nothing but a line end that is not CR LF is ever added, and nothing at all is taken out
  // unless a line is: the same count is the same bytes.
  copy.same_bytes = copy.dropped == 0 && count.written + mark == in.read;
  return copy;
}

void TextChannels::CopyBytes(int from, int to) {
  Channel& out = Output(to);
  Rewind(from);
  Channel& in = Input(from);
  in.begin = 0;  // the mark too
  do {
    WriteBytes(out, in.buffer + in.begin, in.end - in.begin);
    in.begin = in.end;
  } while (Refill(in));
  Rewind(from);
}

std::size_t TextChannels::CopyLinesTo(Channel& in, Channel& out, const LinePrefixes& dropped) {
  std::size_t count = 0;
  while (HasInput(in)) {
    count += CopyWholeLines(in, out, dropped);
    if (in.begin == in.end) continue;
    // A line goes on past the buffered bytes: read more behind it, unless it fills the buffer.
    if (in.end - in.begin < buffer_size_ && Refill(in)) continue;
    if (CopyLongLine(in, out, dropped)) ++count;
  }
  return count;
}

void TextChannels::ReadLine(int channel, std::string& line) {
  std::string_view next;
  if (!NextLine(channel, next)) throw Failure(ErrorNumber::kInputPastEnd);
  line.assign(next);
}

void TextChannels::WritePending(Channel& c) {
  if (c.end == 0) return;
  const std::size_t pending = c.end;
  c.end = 0;  // a failed write is not tried again
  c.output->Write(c.buffer, pending);
}

// Large blocks go out straight from where they are; small ones gather in the buffer.
void TextChannels::WriteBytes(Channel& c, const char* data, std::size_t size) {
  if (c.counting) {
    c.written += size;
    return;
  }
  if (size >= buffer_size_ / 2) {
    WritePending(c);
    c.output->Write(data, size);
    return;
  }
  if (size == 0) return;  // an empty view may hold no pointer at all
  if (c.end + size > buffer_size_) WritePending(c);
  std::memcpy(c.buffer + c.end, data, size);
  c.end += size;
}

void TextChannels::WriteLine(int channel, std::string_view line) {
  Channel& c = Output(channel);
  WriteBytes(c, line.data(), line.size());
  WriteBytes(c, "\r\n", 2);
}

void TextChannels::WriteUtf8Mark(int channel) {
  WriteBytes(Output(channel), kUtf8Mark.data(), kUtf8Mark.size());
}

std::unique_ptr<ReplacementFile> TextChannels::TakeReplacement(int channel) {
  Channel& c = Output(channel);
  WritePending(c);
  std::unique_ptr<ReplacementFile> written = std::move(c.output);
  c = Channel{};
  return written;
}

void TextChannels::Commit(int channel) {
  const std::unique_ptr<ReplacementFile> file = TakeReplacement(channel);
  file->Flush();
  file->Commit();
}

void TextChannels::Close(int channel) noexcept {
  if (channel >= 1 && channel <= kCount) channels_[static_cast<std::size_t>(channel - 1)] = {};
}

void TextChannels::CloseAll() noexcept {
  for (Channel& c : channels_) c = Channel{};
}

}  // namespace pruneway
