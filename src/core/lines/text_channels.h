#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/keywords/line_prefixes.h"
#include "platform/file_system.h"

namespace pruneway {

// The program's three numbered channels for line-oriented 8-bit text files. Channel 1 reads the
// file being converted or copied, channel 2 writes, channel 3 reads the keyword file.
//
// A line read ends at CR LF, at a lone CR or at a lone LF, none of which is part of it. Every
// line written is followed by CR LF. Text that begins with a UTF-8 byte-order mark is read
// without it (the channel remembers it); text in UTF-16 or UTF-32 is refused. An output channel
// writes a new file that replaces its target only when committed. All operations throw Failure.
class TextChannels {
 public:
  static constexpr int kCount = 3;

  // Large enough that a read or write costs one system call per few thousand project lines. Left
  // uninitialised: a small file touches only the first pages of it.
  static constexpr std::size_t kBufferSize = 256 * 1024;
  // Room for the longest byte-order mark.
  static constexpr std::size_t kSmallestBuffer = 8;

  // A smaller buffer lets a test put line ends across reads with little text.
  explicit TextChannels(FileSystem& files, std::size_t buffer_size = kBufferSize);
  ~TextChannels();
  TextChannels(const TextChannels&) = delete;
  TextChannels& operator=(const TextChannels&) = delete;

  FileSystem& files() { return files_; }

  // Opening a channel that is already open fails.
  void OpenInput(int channel, const std::string& path);
  // Starts a new file that is to replace `target` (which need not exist) when committed.
  void OpenReplacement(int channel, const std::string& target, const ReplaceRules& rules = {});
  // The input file as it was when opened.
  const FileStamp& InputStamp(int channel);
  // Reads the input from its start again.
  void Rewind(int channel);

  bool AtEnd(int channel);
  // Reads the next line into `line`, reusing its storage.
  void ReadLine(int channel, std::string& line);
  // Reads the next line without copying it: `line` stays valid until the channel's next
  // operation. False, and `line` untouched, at the end of the file.
  bool NextLine(int channel, std::string_view& line);
  // Copies the lines of input channel `from` to output channel `to`, leaving out those that begin
  // with one of `dropped`. Lines of any length stream through without being held whole: only
  // their first bytes are. Returns how many were left out.
  std::size_t CopyLines(int from, int to, const LinePrefixes& dropped);
  // What CopyLines would do with the rest of the input, writing nothing.
  struct LineCopy {
    std::size_t dropped = 0;  // lines left out
    bool same_bytes = false;  // whether the copy, with the text's mark, would be the file read
  };
  LineCopy PreviewLines(int from, const LinePrefixes& dropped);
  // Copies every byte of the input file to the output as it is, and rewinds the input.
  void CopyBytes(int from, int to);
  // Whether the text read on the channel began with a UTF-8 byte-order mark.
  bool HasUtf8Mark(int channel);

  void WriteLine(int channel, std::string_view line);
  void WriteUtf8Mark(int channel);
  // Forces what was written onto the disk, puts it in the target's place, and closes the
  // channel.
  void Commit(int channel);
  // Closes the output channel and hands over its file, written in full but not yet committed,
  // so that many files can be committed together (FileSystem::CommitAll).
  std::unique_ptr<ReplacementFile> TakeReplacement(int channel);

  bool IsOpen(int channel) const;
  // Closing a channel that is not open does nothing; closing an output channel before its
  // commit discards what was written and leaves the target as it was.
  void Close(int channel) noexcept;
  void CloseAll() noexcept;

 private:
  static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);

  struct Channel {
    std::unique_ptr<InputFile> input;
    std::unique_ptr<ReplacementFile> output;
    char* buffer = nullptr;  // the channel's, kept from one file to the next
    std::size_t begin = 0;   // unread input, or nothing for output
    std::size_t end = 0;     // end of unread input, or of pending output
    // The line ends of the input block that starts at `block`, a bit for each byte.
    std::size_t block = kNoBlock;
    std::uint64_t block_bits = 0;
    bool source_done = false;
    bool skip_lf = false;    // the last line ended at a CR that may be followed by an LF
    bool utf8_mark = false;  // the text began with a UTF-8 byte-order mark
    std::string long_line;   // the start of a line that does not fit in the buffer
    std::uint64_t read = 0;  // bytes read from the input file
    // An output that only counts what it is given, and how much.
    bool counting = false;
    std::uint64_t written = 0;
  };

  Channel& At(int channel);
  char* BufferOf(int channel);
  const Channel& At(int channel) const;
  Channel& Input(int channel);
  Channel& Output(int channel);
  bool Refill(Channel& c);
  std::size_t CopyLinesTo(Channel& in, Channel& out, const LinePrefixes& dropped);
  void ReadEncodingMark(Channel& c, const std::string& path);
  std::size_t FindLineEnd(Channel& c, std::size_t from);
  std::uint64_t BlockBits(Channel& c, std::size_t block);
  bool HasInput(Channel& c);
  void EndLineAt(Channel& c, std::size_t line_end);
  std::string_view LinePiece(Channel& c, std::size_t limit, bool& ended);
  std::size_t CopyWholeLines(Channel& in, Channel& out, const LinePrefixes& dropped);
  bool CopyLongLine(Channel& in, Channel& out, const LinePrefixes& dropped);
  void WriteBytes(Channel& c, const char* data, std::size_t size);
  void WritePending(Channel& c);

  FileSystem& files_;
  std::size_t buffer_size_;
  std::array<Channel, kCount> channels_;
  std::array<std::unique_ptr<char[]>, kCount> buffers_;
};

}  // namespace pruneway
