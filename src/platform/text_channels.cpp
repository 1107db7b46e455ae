#include "platform/text_channels.h"

#include <cstring>

#include "platform/failure.h"

namespace pruneway {
namespace {

// Large enough that a read or write costs one system call per few thousand project lines. Left
// uninitialised: a small file touches only the first pages of it.
constexpr std::size_t kBufferSize = 256 * 1024;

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

TextChannels::TextChannels(FileSystem& files) : files_(files) {}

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

bool TextChannels::IsOpen(int channel) const {
  const Channel& c = At(channel);
  return c.input || c.output;
}

void TextChannels::OpenInput(int channel, const std::string& path) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel opened;
  opened.input = files_.OpenInput(path);
  opened.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  ReadEncodingMark(opened, path);
  At(channel) = std::move(opened);
}

void TextChannels::OpenReplacement(int channel, const std::string& target) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel opened;
  opened.output = files_.CreateReplacement(target);
  opened.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  At(channel) = std::move(opened);
}

// Reads the first bytes, which tell the encoding: 8-bit text passes, with a UTF-8 mark skipped.
void TextChannels::ReadEncodingMark(Channel& c, const std::string& path) {
  while (c.end < 4 && Refill(c)) {
  }
  const char* data = c.buffer.get();
  if (const char* encoding = WideEncoding(data, c.end)) {
    throw Failure(ErrorNumber::kInvalidFileFormat, std::string(encoding) + " text").About(path);
  }
  c.utf8_mark = StartsWith(data, c.end, kUtf8Mark);
  if (c.utf8_mark) c.begin = c.lf = c.lf_searched = kUtf8Mark.size();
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
    std::memmove(c.buffer.get(), c.buffer.get() + shift, c.end - shift);
    c.end -= shift;
    c.begin = 0;
    // What was known about the next LF moves with the bytes; knowledge of consumed bytes goes.
    if (c.lf < shift) {
      c.lf = c.lf_searched = 0;
    } else {
      c.lf -= shift;
      c.lf_searched -= shift;
    }
  }
  const std::size_t got = c.input->Read(c.buffer.get() + c.end, kBufferSize - c.end);
  if (got == 0) c.source_done = true;
  c.end += got;
  return got > 0;
}

// The first CR or LF at or after `from`, or the end of the buffered input. The LF found last
// is remembered: in a file of lone CRs, every line would otherwise search the whole buffer.
std::size_t TextChannels::FindLineEnd(Channel& c, std::size_t from) {
  if (c.lf < from) c.lf = c.lf_searched = from;
  if (c.lf == c.lf_searched && c.lf_searched < c.end) {
    const void* lf = std::memchr(c.buffer.get() + c.lf_searched, '\n', c.end - c.lf_searched);
    c.lf = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - c.buffer.get())
                         : c.end;
    c.lf_searched = c.end;
  }
  const std::size_t lf = c.lf < c.lf_searched ? c.lf : c.end;
  const void* cr = std::memchr(c.buffer.get() + from, '\r', lf - from);
  return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - c.buffer.get())
                       : lf;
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
      const char* start = c.buffer.get() + c.begin;
      const std::size_t length = line_end - c.begin;
      c.begin = line_end + 1;
      // An LF right after a CR belongs to the line end; at the buffer's end, the next read
      // decides.
      if (c.buffer[line_end] == '\r') {
        if (c.begin == c.end) {
          c.skip_lf = true;
        } else if (c.buffer[c.begin] == '\n') {
          ++c.begin;
        }
      }
      if (c.long_line.empty()) {
        line = std::string_view(start, length);
      } else {
        c.long_line.append(start, length);
        line = c.long_line;
      }
      return true;
    }
    if (c.end - c.begin == kBufferSize) {  // the line goes on beyond a full buffer
      c.long_line.append(c.buffer.get() + c.begin, kBufferSize);
      c.begin = c.end;
    }
    scanned = c.end - c.begin;  // where the unread bytes end once Refill moved them
    if (!Refill(c)) break;
  }
  // The last line had no line end.
  const std::string_view rest(c.buffer.get() + c.begin, c.end - c.begin);
  c.begin = c.end;
  if (c.long_line.empty()) {
    line = rest;
  } else {
    c.long_line.append(rest);
    line = c.long_line;
  }
  return true;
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
  c.output->Write(c.buffer.get(), pending);
}

void TextChannels::WriteLine(int channel, std::string_view line) {
  Channel& c = Output(channel);
  const std::size_t needed = line.size() + 2;
  if (c.end + needed > kBufferSize) {
    WritePending(c);
    if (needed > kBufferSize) {  // a line longer than the buffer goes out on its own
      c.output->Write(line.data(), line.size());
      c.output->Write("\r\n", 2);
      return;
    }
  }
  std::memcpy(c.buffer.get() + c.end, line.data(), line.size());
  c.buffer[c.end + line.size()] = '\r';
  c.buffer[c.end + line.size() + 1] = '\n';
  c.end += needed;
}

void TextChannels::WriteUtf8Mark(int channel) {
  Channel& c = Output(channel);
  if (c.end + kUtf8Mark.size() > kBufferSize) WritePending(c);
  std::memcpy(c.buffer.get() + c.end, kUtf8Mark.data(), kUtf8Mark.size());
  c.end += kUtf8Mark.size();
}

void TextChannels::Commit(int channel) {
  Channel& c = Output(channel);
  WritePending(c);
  c.output->Flush();
  c.output->Commit();
  c = Channel{};
}

void TextChannels::Close(int channel) noexcept {
  if (channel >= 1 && channel <= kCount) channels_[static_cast<std::size_t>(channel - 1)] = {};
}

void TextChannels::CloseAll() noexcept {
  for (Channel& c : channels_) c = Channel{};
}

}  // namespace pruneway
