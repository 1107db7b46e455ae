#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace pruneway {

// The program's three numbered channels for line-oriented 8-bit text files. Channel 1 reads the
// file being converted or copied, channel 2 writes, channel 3 reads the keyword file.
//
// A line read ends at CR LF or at a lone CR, neither of which is part of it; a lone LF stays
// inside the line. Every line written is followed by CR LF. All operations throw Failure.
class TextChannels {
 public:
  static constexpr int kCount = 3;

  explicit TextChannels(FileSystem& files);
  ~TextChannels();
  TextChannels(const TextChannels&) = delete;
  TextChannels& operator=(const TextChannels&) = delete;

  FileSystem& files() { return files_; }

  // Opening a channel that is already open fails.
  void OpenInput(int channel, const std::string& path);
  // Creates the file, or empties an existing one.
  void OpenOutput(int channel, const std::string& path);

  bool AtEnd(int channel);
  // Reads the next line into `line`, reusing its storage.
  void ReadLine(int channel, std::string& line);
  // Reads the next line without copying it: `line` stays valid until the channel's next
  // operation. False, and `line` untouched, at the end of the file.
  bool NextLine(int channel, std::string_view& line);
  void WriteLine(int channel, std::string_view line);
  // Forces everything written on the channel onto the disk.
  void Flush(int channel);

  bool IsOpen(int channel) const;
  // Closing a channel that is not open does nothing.
  void Close(int channel);
  // Closes every channel, discarding failures: for paths that are already failing.
  void CloseAll() noexcept;

 private:
  struct Channel {
    std::unique_ptr<InputFile> input;
    std::unique_ptr<OutputFile> output;
    std::unique_ptr<char[]> buffer;
    std::size_t begin = 0;  // unread input, or nothing for output
    std::size_t end = 0;    // end of unread input, or of pending output
    bool source_done = false;
    bool skip_lf = false;   // the last line ended at a CR that may be followed by an LF
    std::string long_line;  // the start of a line that does not fit in the buffer
  };

  Channel& At(int channel);
  const Channel& At(int channel) const;
  Channel& Input(int channel);
  bool Refill(Channel& c);
  bool HasInput(Channel& c);
  void Drain(Channel& c);

  FileSystem& files_;
  std::array<Channel, kCount> channels_;
};

}  // namespace pruneway
