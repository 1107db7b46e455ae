#include "platform/text_channels.h"

#include <cstring>

#include "platform/failure.h"

namespace pruneway {
namespace {

// Large enough that a read or write costs one system call per few thousand project lines. Left
// uninitialised: a small file touches only the first pages of it.
constexpr std::size_t kBufferSize = 256 * 1024;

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

bool TextChannels::IsOpen(int channel) const {
  const Channel& c = At(channel);
  return c.input || c.output;
}

void TextChannels::OpenInput(int channel, const std::string& path) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel& c = At(channel);
  c.input = files_.OpenInput(path);
  c.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  c.begin = c.end = 0;
  c.source_done = false;
  c.skip_lf = false;
}

void TextChannels::OpenOutput(int channel, const std::string& path) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel& c = At(channel);
  c.output = files_.OpenOutput(path);
  c.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  c.begin = c.end = 0;
}

TextChannels::Channel& TextChannels::Input(int channel) {
  Channel& c = At(channel);
  if (!c.input) throw Failure(ErrorNumber::kBadFileName);
  return c;
}

// Moves the unread input to the buffer's start and reads more after it. The buffer must not be
// full. False at the end of the file.
bool TextChannels::Refill(Channel& c) {
  if (c.source_done) return false;
  const std::size_t unread = c.end - c.begin;
  if (c.begin > 0) {
    std::memmove(c.buffer.get(), c.buffer.get() + c.begin, unread);
    c.begin = 0;
    c.end = unread;
  }
  const std::size_t got = c.input->Read(c.buffer.get() + c.end, kBufferSize - c.end);
  if (got == 0) c.source_done = true;
  c.end += got;
  return got > 0;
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
  std::size_t scanned = 0;  // unread bytes already known to hold no CR
  for (;;) {
    const char* start = c.buffer.get() + c.begin;
    const std::size_t available = c.end - c.begin;
    const void* cr = std::memchr(start + scanned, '\r', available - scanned);
    if (cr != nullptr) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
      c.begin += length + 1;
      // An LF right after the CR belongs to the line end; at the buffer's end, the next read
      // decides.
      if (c.begin == c.end) {
        c.skip_lf = true;
      } else if (c.buffer[c.begin] == '\n') {
        ++c.begin;
      }
      if (c.long_line.empty()) {
        line = std::string_view(start, length);
      } else {
        c.long_line.append(start, length);
        line = c.long_line;
      }
      return true;
    }
    if (available == kBufferSize) {  // the line goes on beyond a full buffer
      c.long_line.append(start, available);
      c.begin = c.end;
      scanned = 0;
    } else {
      scanned = available;
    }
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

void TextChannels::Drain(Channel& c) {
  if (c.end == 0) return;
  const std::size_t pending = c.end;
  c.end = 0;  // a failed write is not retried by a later close
  c.output->Write(c.buffer.get(), pending);
}

void TextChannels::WriteLine(int channel, std::string_view line) {
  Channel& c = At(channel);
  if (!c.output) throw Failure(ErrorNumber::kBadFileName);
  const std::size_t needed = line.size() + 2;
  if (c.end + needed > kBufferSize) {
    Drain(c);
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

void TextChannels::Flush(int channel) {
  Channel& c = At(channel);
  if (!c.output) throw Failure(ErrorNumber::kBadFileName);
  Drain(c);
  c.output->Flush();
}

void TextChannels::Close(int channel) {
  Channel& c = At(channel);
  std::unique_ptr<InputFile> input = std::move(c.input);
  std::unique_ptr<OutputFile> output = std::move(c.output);
  std::unique_ptr<char[]> buffer = std::move(c.buffer);
  const std::size_t pending = output ? c.end : 0;
  c = Channel{};
  if (!output) return;
  if (pending > 0) output->Write(buffer.get(), pending);
  output->Close();
}

void TextChannels::CloseAll() noexcept {
  for (int channel = 1; channel <= kCount; ++channel) {
    try {
      Close(channel);
    } catch (...) {
      // Already failing: the caller reports its own failure, not this one.
    }
  }
}

}  // namespace pruneway
