#include "platform/text_channels.h"

#include <cstring>

#include "platform/failure.h"

namespace pruneway {
namespace {

// Large enough that a read or write costs one system call per few thousand project lines.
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
  c.buffer.resize(kBufferSize);
  c.begin = c.end = 0;
  c.source_done = false;
}

void TextChannels::OpenOutput(int channel, const std::string& path) {
  if (IsOpen(channel)) throw Failure(ErrorNumber::kFileAlreadyOpen);
  Channel& c = At(channel);
  c.output = files_.OpenOutput(path);
  c.buffer.resize(kBufferSize);
  c.begin = c.end = 0;
}

bool TextChannels::Fill(Channel& c) {
  if (c.begin < c.end) return true;
  if (c.source_done) return false;
  c.begin = 0;
  c.end = c.input->Read(c.buffer.data(), c.buffer.size());
  if (c.end == 0) c.source_done = true;
  return c.end > 0;
}

bool TextChannels::AtEnd(int channel) {
  Channel& c = At(channel);
  if (!c.input) throw Failure(ErrorNumber::kBadFileName);
  return !Fill(c);
}

void TextChannels::ReadLine(int channel, std::string& line) {
  Channel& c = At(channel);
  if (!c.input) throw Failure(ErrorNumber::kBadFileName);
  if (!Fill(c)) throw Failure(ErrorNumber::kInputPastEnd);
  line.clear();
  for (;;) {
    const char* start = c.buffer.data() + c.begin;
    const std::size_t available = c.end - c.begin;
    const void* cr = std::memchr(start, '\r', available);
    if (cr == nullptr) {
      line.append(start, available);
      c.begin = c.end;
      if (!Fill(c)) return;  // the last line had no line end
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    line.append(start, length);
    c.begin += length + 1;
    // The LF of a CR LF pair may sit at the start of the next buffer.
    if (Fill(c) && c.buffer[c.begin] == '\n') ++c.begin;
    return;
  }
}

void TextChannels::Drain(Channel& c) {
  if (c.end == 0) return;
  const std::size_t pending = c.end;
  c.end = 0;  // a failed write is not retried by a later close
  c.output->Write(c.buffer.data(), pending);
}

void TextChannels::WriteLine(int channel, std::string_view line) {
  Channel& c = At(channel);
  if (!c.output) throw Failure(ErrorNumber::kBadFileName);
  const std::size_t needed = line.size() + 2;
  if (c.end + needed > c.buffer.size()) {
    Drain(c);
    if (needed > c.buffer.size()) {  // a line longer than the buffer goes out on its own
      c.output->Write(line.data(), line.size());
      c.output->Write("\r\n", 2);
      return;
    }
  }
  std::memcpy(c.buffer.data() + c.end, line.data(), line.size());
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
  std::vector<char> buffer = std::move(c.buffer);
  const std::size_t pending = output ? c.end : 0;
  c = Channel{};
  if (!output) return;
  if (pending > 0) output->Write(buffer.data(), pending);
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
