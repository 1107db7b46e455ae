#include "core/lines/line_reader.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_support.h"
#include "platform/failure.h"
#include "support/memory_file_system.h"

namespace pruneway::fuzz {
namespace {

using Lines = std::vector<std::string_view>;

// Line `index` as read, against the one expected there: reported when it differs or is one too
// many, so that a reader that never ends stops at once.
Problem Unexpected(const char* how, const Lines& expected, std::size_t index,
                   std::string_view got) {
  if (index >= expected.size()) {
    return std::string(how) + ": more than " + std::to_string(expected.size()) +
           " lines, the next " + Shown(got);
  }
  if (got == expected[index]) return std::nullopt;
  return std::string(how) + ": line " + std::to_string(index + 1) + " is " + Shown(got) +
         " instead of " + Shown(expected[index]);
}

Problem TooFew(const char* how, const Lines& expected, std::size_t count) {
  if (count == expected.size()) return std::nullopt;
  return std::string(how) + ": " + std::to_string(count) + " lines instead of " +
         std::to_string(expected.size());
}

}  // namespace

// The first byte chooses the buffer (bit 3) and may ask for a filler (BoundaryFiller) before the
// rest, which is the file.
Problem CheckLineReader(std::string_view input) {
  const unsigned char control = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  if (!input.empty()) input.remove_prefix(1);
  std::string file = BoundaryFiller(control);
  file.append(input);

  const std::string in = "in.txt";
  const std::string out = "out.txt";
  testing::MemoryFileSystem files;
  files.Put(in, std::move(file));
  // Stays put: the input file is never replaced.
  const std::string_view bytes = files.Bytes(in);
  const Lines expected = ReferenceLines(bytes);
  TextFiles text(files, LineBuffer(control));

  if (WideMarked(bytes)) {
    try {
      LineReader{text, in};
      return "wide text was opened";
    } catch (const Failure& failure) {
      if (failure.number() != 321) return "wide text failed with " + failure.description();
    }
    return std::nullopt;
  }

  // As the program's own loops read: AtEnd, then ReadLine into a string.
  std::string line;
  std::size_t count = 0;
  {
    LineReader reader(text, in);
    while (!reader.AtEnd()) {
      reader.ReadLine(line);
      if (Problem problem = Unexpected("ReadLine", expected, count++, line)) return problem;
    }
  }
  if (Problem problem = TooFew("AtEnd and ReadLine", expected, count)) return problem;

  // Without copying, with a buffer used before, and past the end.
  count = 0;
  LineReader reader(text, in);
  std::string_view view;
  while (reader.NextLine(view)) {
    if (Problem problem = Unexpected("NextLine", expected, count++, view)) return problem;
  }
  if (Problem problem = TooFew("NextLine", expected, count)) return problem;
  if (reader.NextLine(view)) return "NextLine read a line after the end";
  try {
    reader.ReadLine(line);
    return "ReadLine read a line after the end";
  } catch (const Failure& failure) {
    if (failure.number() != 62) return "reading past the end failed with " + failure.description();
  }

  LineWriter writer(text, out);
  for (const std::string_view each : expected) writer.WriteLine(each);
  writer.Commit();
  if (files.Bytes(out) != JoinWithCrLf(expected))
    return "WriteLine wrote " + Shown(files.Bytes(out));

  // Streamed through, lines judged by their first two bytes: those beginning "ab" left out.
  Lines kept;
  kept.reserve(expected.size());
  for (const std::string_view each : expected) {
    if (!each.starts_with("ab")) kept.push_back(each);
  }
  LineReader copied(text, in);
  LineWriter copy(text, out);
  static const LinePrefixes kAb({"ab"});
  const std::size_t dropped = copied.CopyLines(copy, kAb);
  copy.Commit();
  if (files.Bytes(out) != JoinWithCrLf(kept)) return "CopyLines wrote " + Shown(files.Bytes(out));
  if (dropped != expected.size() - kept.size()) {
    return "CopyLines counted " + std::to_string(dropped) + " lines left out";
  }
  return std::nullopt;
}

}  // namespace pruneway::fuzz
