/*
 * Checks TextChannels against real files in temp folders. The cases cover line ends of every kind,
 * including ends and lines that straddle the buffer; agreement between ReadLine and CopyLines over
 * several buffer sizes; CR LF output; an output closed without commit; refusal of wide text; and
 * the failure numbers for misuse of channel numbers.
 */
#include "core/lines/text_channels.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "platform/failure.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

// Uses channel 1, so that channel must be closed before the call; it is closed again afterwards.
std::vector<std::string> ReadAllLines(TextChannels& channels, const std::string& path) {
  std::vector<std::string> lines;
  channels.OpenInput(1, path);
  std::string line;
  while (!channels.AtEnd(1)) {
    channels.ReadLine(1, line);
    lines.push_back(line);
  }
  channels.Close(1);
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, SplitAsVisualBasicReads) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", GetParam().bytes);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextChannels channels(*files);
  EXPECT_EQ(ReadAllLines(channels, folder / "in.txt"), GetParam().lines);
}

// Cases are built from this size so that line ends land at, and across, the edge of a buffer fill.
const std::size_t kBuffer = TextChannels::kBufferSize;

// In CrLfSplitAcrossReads the CR is the last of the first kBuffer bytes and the LF the first byte
// after them, yet they still make one end. LfCrIsTwoEnds shows that LF then CR gives an empty line
// between. A lone CR is an end of its own, and a final line without an end still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    ::testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"LoneCr", "a\rb\r", {"a", "b"}}, LineCase{"LoneLf", "a\nb\n", {"a", "b"}},
        LineCase{"MixedEnds", "a\nb\r\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        LineCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        LineCase{"LfAtBufferBoundary",
                 std::string(kBuffer - 1, 'x') + "\ny\n",
                 {std::string(kBuffer - 1, 'x'), "y"}},
        LineCase{"LoneCrLinesAcrossReads",
                 std::string(kBuffer / 2, 'x') + "\r" + std::string(kBuffer, 'y') + "\rz",
                 {std::string(kBuffer / 2, 'x'), std::string(kBuffer, 'y'), "z"}},
        LineCase{"Utf8MarkIsNoText",
                 "\xEF\xBB\xBF"
                 "a\r\n",
                 {"a"}},
        LineCase{"Utf8MarkAlone", "\xEF\xBB\xBF", {}},
        LineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
        LineCase{"EmptyLines", "\r\n\r\n", {"", ""}}, LineCase{"CrCrLf", "a\r\r\n", {"a", ""}},
        LineCase{"NulAndHighBytes", "n\0\xe9\xff\r\n"s, {"n\0\xe9\xff"s}},
        LineCase{"CrLfSplitAcrossReads",
                 std::string(kBuffer - 1, 'x') + "\r\ny\r\n",
                 {std::string(kBuffer - 1, 'x'), "y"}},
        LineCase{"LineStraddlingTwoReads",
                 std::string(kBuffer - 3, 'x') + "\r\nabcdef\r\n",
                 {std::string(kBuffer - 3, 'x'), "abcdef"}},
        LineCase{"LineLongerThanBuffer",
                 std::string(kBuffer * 2 + 7, 'z') + "\r\n",
                 {std::string(kBuffer * 2 + 7, 'z')}},
        LineCase{"LongLineThenShortLastLine",
                 "a\r" + std::string(kBuffer * 2, 'z') + "\ry",
                 {"a", std::string(kBuffer * 2, 'z'), "y"}},
        LineCase{"LongLastLineWithoutEnd",
                 std::string(kBuffer + 1, 'z'),
                 {std::string(kBuffer + 1, 'z')}}),
    CaseName());

// Lines of every length up to past two blocks of the line-end search, with every kind of line end
// after each kind, some to be left out: every line end falls at every place in a block and in a
// read, for buffers of one block, of blocks and a part, and of the program's size.
TEST(TextChannels, CopyLinesAndReadLineAgreeAcrossBlocksAndReads) {
  // CR LF takes three of the five places, so it is the most common end.
  const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
  // Lines that begin with either prefix are the ones CopyLines drops.
  const LinePrefixes dropped({"Retained", "Ab"});
  std::vector<std::string> lines;
  std::string text;
  std::string kept;
  std::size_t dropped_lines = 0;
  std::string_view last_end;
  for (std::size_t i = 0; i < 700; ++i) {
    std::string line = i % 6 == 0 ? "Retained=" : i % 11 == 0 ? "Ab" : "";
    line += std::string(i % 141, static_cast<char>('a' + i % 26));
    std::string_view end = kEnds[i % std::size(kEnds)];
    // An empty line ended by LF right after a lone CR would read as a single CR LF and lose a
    // line, so its end becomes CR.
    if (last_end == "\r" && line.empty() && end == "\n") end = "\r";  // else one CR LF
    text += line;
    text += end;
    last_end = end;
    if (dropped.StartsAnyOf(line)) {
      ++dropped_lines;
    } else {
      // Kept lines are expected back with CR LF whatever end they had in the input.
      kept += line + "\r\n";
    }
    lines.push_back(std::move(line));
  }
  // The file ends without a line end on a line that is dropped.
  text += "Ab last line";
  lines.push_back("Ab last line");
  ++dropped_lines;

  TempFolder folder;
  WriteBytes(folder / "in.txt", text);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  for (const std::size_t buffer : {TextChannels::kSmallestBuffer, std::size_t{64}, std::size_t{150},
                                   std::size_t{1000}, kBuffer}) {
    SCOPED_TRACE("buffer of " + std::to_string(buffer));
    TextChannels channels(*files, buffer);
    // The same channels object is used for both passes, so channel 1 must be free again after
    // ReadAllLines.
    EXPECT_EQ(ReadAllLines(channels, folder / "in.txt"), lines);
    channels.OpenInput(1, folder / "in.txt");
    channels.OpenReplacement(2, folder / "out.txt");
    // CopyLines returns the number of lines it dropped.
    EXPECT_EQ(channels.CopyLines(1, 2, dropped), dropped_lines);
    channels.Close(1);
    // Each round's commit replaces the previous round's out.txt.
    channels.Commit(2);
    EXPECT_EQ(ReadBytes(folder / "out.txt"), kept);
  }
}

TEST(TextChannels, WritesEveryLineWithCrLfWhateverItsLength) {
  TempFolder folder;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextChannels channels(*files);
  const std::string long_line(kBuffer + 3, 'q');
  channels.OpenReplacement(2, folder / "out.txt");
  channels.WriteLine(2, "a");
  channels.WriteLine(2, long_line);
  channels.WriteLine(2, "");
  channels.Commit(2);
  // Commit also closes the channel.
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_EQ(ReadBytes(folder / "out.txt"), "a\r\n" + long_line + "\r\n\r\n");
}

TEST(TextChannels, OutputClosedBeforeItsCommitLeavesTheTargetAsItWas) {
  TempFolder folder;
  WriteBytes(folder / "out.txt", "old\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextChannels channels(*files);
  channels.OpenReplacement(2, folder / "out.txt");
  channels.WriteLine(2, std::string(kBuffer * 2, 'n'));
  // Closing without Commit discards the output: the old bytes stay, and no extra file is left
  // behind.
  channels.Close(2);
  EXPECT_EQ(ReadBytes(folder / "out.txt"), "old\r\n");
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(TextChannels, WideEncodingsAreRefused) {
  TempFolder folder;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextChannels channels(*files);
  // The s suffix keeps embedded NUL bytes in each string, and each one must be refused at open.
  for (const std::string& bytes : {"\xFF\xFE"
                                   "a\0\r\0\n\0"s,
                                   "\xFE\xFF\0"
                                   "a"s,
                                   "\xFF\xFE\0\0"
                                   "a\0\0\0"s,
                                   "\0\0\xFE\xFF"s}) {
    WriteBytes(folder / "wide.txt", bytes);
    try {
      channels.OpenInput(1, folder / "wide.txt");
      FAIL() << "wide text was opened";
    } catch (const Failure& failure) {
      // The failure carries both its number and the file it is about.
      EXPECT_EQ(failure.number(), 321);
      EXPECT_EQ(failure.file(), folder / "wide.txt");
    }
    EXPECT_FALSE(channels.IsOpen(1));
  }
}

TEST(TextChannels, ChannelRules) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", "x\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextChannels channels(*files);

  channels.Close(3);  // closing a closed channel does nothing
  channels.OpenInput(1, folder / "in.txt");
  try {
    // Opening a channel that is already open fails.
    channels.OpenInput(1, folder / "in.txt");
    FAIL() << "an open channel was opened again";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 55);
  }
  std::string line;
  channels.ReadLine(1, line);
  try {
    // The file has one line, so the second read fails.
    channels.ReadLine(1, line);
    FAIL() << "read past the end";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 62);
  }
  channels.CloseAll();
  EXPECT_FALSE(channels.IsOpen(1));

  try {
    // A missing file fails to open and leaves the channel closed.
    channels.OpenInput(2, folder / "missing.txt");
    FAIL() << "a missing file was opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 53);
  }
  EXPECT_FALSE(channels.IsOpen(2));
}

}  // namespace
}  // namespace pruneway::testing
