#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "platform/text_channels.h"
#include "support/memory_file_system.h"

namespace pruneway::fuzz {
namespace {

Problem Differs(const char* how, const std::vector<std::string>& expected,
                const std::vector<std::string>& got) {
  std::string report = std::string(how) + ": " + std::to_string(got.size()) + " lines instead of " +
                       std::to_string(expected.size());
  for (std::size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    if (expected[i] != got[i]) {
      report += "; line " + std::to_string(i + 1) + " is " + Shown(got[i]) + " instead of " +
                Shown(expected[i]);
      break;
    }
  }
  return report;
}

}  // namespace

// The first byte may ask for a filler (BoundaryFiller) before the rest, which is the file.
Problem CheckLineReader(std::string_view input) {
  const unsigned char control = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  if (!input.empty()) input.remove_prefix(1);
  const std::string bytes = BoundaryFiller(control) + std::string(input);
  const std::vector<std::string> expected = ReferenceLines(bytes);

  const std::string in = "in.txt";
  const std::string out = "out.txt";
  testing::MemoryFileSystem files;
  files.Put(in, bytes);
  TextChannels channels(files, kChannelBuffer);

  if (WideMarked(bytes)) {
    try {
      channels.OpenInput(1, in);
      return "wide text was opened";
    } catch (const Failure& failure) {
      if (failure.number() != 321) return "wide text failed with " + failure.description();
    }
    return std::nullopt;
  }

  // As the program's own loops read: AtEnd, then ReadLine into a string.
  std::vector<std::string> got;
  channels.OpenInput(1, in);
  std::string line;
  while (!channels.AtEnd(1)) {
    channels.ReadLine(1, line);
    got.push_back(line);
  }
  channels.Close(1);
  if (got != expected) return Differs("AtEnd and ReadLine", expected, got);

  // Without copying, on another channel, and past the end.
  got.clear();
  channels.OpenInput(3, in);
  std::string_view view;
  while (channels.NextLine(3, view)) got.emplace_back(view);
  if (channels.NextLine(3, view)) return "NextLine read a line after the end";
  try {
    channels.ReadLine(3, line);
    return "ReadLine read a line after the end";
  } catch (const Failure& failure) {
    if (failure.number() != 62) return "reading past the end failed with " + failure.description();
  }
  channels.Close(3);
  if (got != expected) return Differs("NextLine", expected, got);

  channels.OpenReplacement(2, out);
  for (const std::string& each : expected) channels.WriteLine(2, each);
  channels.Commit(2);
  if (files.Bytes(out) != JoinWithCrLf(expected))
    return "WriteLine wrote " + Shown(files.Bytes(out));

  // Streamed through, lines judged by their first two bytes: those beginning "ab" left out.
  std::vector<std::string> kept;
  for (const std::string& each : expected) {
    if (!each.starts_with("ab")) kept.push_back(each);
  }
  channels.OpenInput(1, in);
  channels.OpenReplacement(2, out);
  const std::size_t dropped = channels.CopyLines(1, 2, LinePrefixes({"ab"}));
  channels.Close(1);
  channels.Commit(2);
  if (files.Bytes(out) != JoinWithCrLf(kept)) return "CopyLines wrote " + Shown(files.Bytes(out));
  if (dropped != expected.size() - kept.size()) {
    return "CopyLines counted " + std::to_string(dropped) + " lines left out";
  }
  return std::nullopt;
}

}  // namespace pruneway::fuzz
