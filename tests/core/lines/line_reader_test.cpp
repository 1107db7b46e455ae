/*
 * Checks LineReader, LineWriter and TextFiles against real files. ReadAllLines drives a reader
 * through AtEnd and ReadLine. The parameterized cases fix how bytes split into lines: CR LF, a
 * lone CR and a lone LF each end a line, a leading UTF-8 mark is not text, and a last line needs
 * no end. Further tests check that CopyLines and ReadLine agree for several buffer sizes, that
 * LineWriter ends every line with CR LF and leaves its target untouched until Commit, and that
 * wide text, reading past the end and a missing file each throw a Failure with its own number.
 */
#include "core/lines/line_reader.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "platform/failure.h"
#include "support/files_on_disk.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

// Calls ReadLine until AtEnd turns true, so an empty file gives an empty vector. The reader is
// destroyed on return, before any caller opens the file again.
std::vector<std::string> ReadAllLines(TextFiles& text, const std::string& path) {
  std::vector<std::string> lines;
  LineReader in(text, path);
  std::string line;
  while (!in.AtEnd()) {
    in.ReadLine(line);
    lines.push_back(line);
  }
  return lines;
}

// bytes is written to disk as it stands, and lines is what ReadAllLines must return from it.
struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// The fixture base supplies the folder, text and WriteBytes used in the test body.
class LineEnds : public FilesOnDisk<::testing::TestWithParam<LineCase>> {};

// Each case overwrites in.txt, so a case never sees the bytes of an earlier one.
TEST_P(LineEnds, SplitAsVisualBasicReads) {
  WriteBytes(folder / "in.txt", GetParam().bytes);
  EXPECT_EQ(ReadAllLines(text, folder / "in.txt"), GetParam().lines);
}

// Cases sized from the default buffer place line ends on and across read boundaries: kBuffer - 1
// 'x' followed by CR LF puts the CR at the last byte of one read and the LF at the first byte of
// the next, and the test still expects one line end there.
const std::size_t kBuffer = TextFiles::kBufferSize;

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
        LineCase{"NulAndHighBytes", "na\0\xe9\xff\r\n"s, {"na\0\xe9\xff"s}},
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
TEST(LineReader, CopyLinesAndReadLineAgreeAcrossBlocksAndReads) {
  // CR LF fills three of the five slots, and i % 5 cycles through them across the 700 lines.
  const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
  // The filter for CopyLines: a line starting with "Retained" or "Ab" must be dropped and counted.
  const LinePrefixes dropped({"Retained", "Ab"});
  std::vector<std::string> lines;
  std::string bytes;
  std::string kept;
  std::size_t dropped_lines = 0;
  std::string_view last_end;
  for (std::size_t i = 0; i < 700; ++i) {
    std::string line = i % 6 == 0 ? "Retained=" : i % 11 == 0 ? "Ab" : "";
    line += std::string(i % 141, static_cast<char>('a' + i % 26));
    std::string_view end = kEnds[i % std::size(kEnds)];
    // Without this, the expected lines would contain an empty line that the file's bytes do not
    // hold.
    if (last_end == "\r" && line.empty() && end == "\n") end = "\r";  // else one CR LF
    bytes += line;
    bytes += end;
    last_end = end;
    // kept is what CopyLines must write: every line not dropped, each ended with CR LF whatever
    // its end was in the input.
    if (dropped.StartsAnyOf(line)) {
      ++dropped_lines;
    } else {
      kept += line + "\r\n";
    }
    lines.push_back(std::move(line));
  }
  // A last line with no end that CopyLines must still drop and count.
  bytes += "Ab last line";
  lines.push_back("Ab last line");
  ++dropped_lines;

  TempFolder folder;
  WriteBytes(folder / "in.txt", bytes);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  // Each buffer size reads the same file through its own TextFiles, from the smallest allowed up
  // to the default.
  for (const std::size_t buffer : {TextFiles::kSmallestBuffer, std::size_t{64}, std::size_t{150},
                                   std::size_t{1000}, kBuffer}) {
    SCOPED_TRACE("buffer of " + std::to_string(buffer));
    TextFiles text(*files, buffer);
    EXPECT_EQ(ReadAllLines(text, folder / "in.txt"), lines);
    {
      LineReader in(text, folder / "in.txt");
      LineWriter out(text, folder / "out.txt");
      // CopyLines returns the number of lines it dropped, which is checked against the count kept
      // above.
      EXPECT_EQ(in.CopyLines(out, dropped), dropped_lines);
      out.Commit();
    }
    EXPECT_EQ(ReadBytes(folder / "out.txt"), kept);
  }
}

TEST(LineWriter, WritesEveryLineWithCrLfWhateverItsLength) {
  TempFolder folder;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text(*files);
  // Three bytes more than the default buffer, so a single line is longer than the buffer.
  const std::string long_line(kBuffer + 3, 'q');
  LineWriter out(text, folder / "out.txt");
  out.WriteLine("a");
  out.WriteLine(long_line);
  out.WriteLine("");
  out.Commit();
  // An empty line still gets its CR LF.
  EXPECT_EQ(ReadBytes(folder / "out.txt"), "a\r\n" + long_line + "\r\n\r\n");
}

TEST(LineWriter, DestroyedBeforeItsCommitLeavesTheTargetAsItWas) {
  TempFolder folder;
  WriteBytes(folder / "out.txt", "old\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text(*files);
  {
    LineWriter out(text, folder / "out.txt");
    // More than a buffer holds is written, yet because Commit is never called the target keeps its
    // old text and no other file remains in the folder.
    out.WriteLine(std::string(kBuffer * 2, 'n'));
  }
  EXPECT_EQ(ReadBytes(folder / "out.txt"), "old\r\n");
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(LineReader, WideEncodingsAreRefused) {
  TempFolder folder;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text(*files);
  // The first four cases begin with a UTF-16 or UTF-32 byte order mark, in either byte order.
  for (const std::string& bytes : {"\xFF\xFE"
                                   "a\0\r\0\n\0"s,
                                   "\xFE\xFF\0"
                                   "a"s,
                                   "\xFF\xFE\0\0"
                                   "a\0\0\0"s,
                                   "\0\0\xFE\xFF"s,
                                   // Without a mark: a NUL among the first two bytes.
                                   "T\0y\0p\0e\0"s, "\0T\0y"s, "T\0\0\0y\0\0\0"s, "\0\0\0T"s}) {
    WriteBytes(folder / "wide.txt", bytes);
    try {
      // Constructing the reader alone must throw; the Failure carries the file's path.
      LineReader{text, folder / "wide.txt"};
      FAIL() << "wide text was opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), 321);
      EXPECT_EQ(failure.file(), folder / "wide.txt");
    }
  }
}

TEST(LineReader, ReadingPastTheEndOrAMissingFileFails) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", "x\r\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text(*files);

  LineReader in(text, folder / "in.txt");
  std::string line;
  // Reads the file's only line, so the next ReadLine is past the end and must throw.
  in.ReadLine(line);
  try {
    in.ReadLine(line);
    FAIL() << "read past the end";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 62);
  }

  try {
    LineReader{text, folder / "missing.txt"};
    FAIL() << "a missing file was opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 53);
  }
}

// A keyword file is read while a project is open: each reader keeps its own buffer, and buffers
// given back serve the next files.
TEST(LineReader, ReadersOpenTogetherKeepTheirOwnLines) {
  TempFolder folder;
  WriteBytes(folder / "a.txt", "first a\r\nsecond a\r\n");
  WriteBytes(folder / "b.txt", "first b\nsecond b\n");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  // The second round opens readers only after the first round's readers have been destroyed.
  TextFiles text(*files, TextFiles::kSmallestBuffer);

  for (int round = 0; round < 2; ++round) {
    LineReader a(text, folder / "a.txt");
    std::string line;
    a.ReadLine(line);
    EXPECT_EQ(line, "first a");
    // b is opened, read to its end and destroyed between a's two reads, and a must still give its
    // own second line afterwards.
    EXPECT_EQ(ReadAllLines(text, folder / "b.txt"),
              (std::vector<std::string>{"first b", "second b"}));
    a.ReadLine(line);
    EXPECT_EQ(line, "second a");
    EXPECT_TRUE(a.AtEnd());
  }
}

}  // namespace
}  // namespace pruneway::testing
