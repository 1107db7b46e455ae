/*
 * Checks three text helpers on paths, each with a table of cases run as a parameterized suite
 * named by CaseName(). NameEndingStart finds where the file name's last four characters begin.
 * FolderOf, ContainingFolder and NameOf split a path at a given separator. EqualsFoldingCase
 * compares names without regard to letter case.
 */
#include "base/path_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/case_folding.h"
#include "support/case_name.h"

namespace pruneway::testing {
namespace {

// A null ending means NameEndingStart must return npos. A non-null ending is the exact text
// expected from that index to the end of the path.
struct EndingCase {
  const char* name;
  const char* path;
  const char* ending;  // null where the file name is too short to have one
};

class NameEndingTest : public ::testing::TestWithParam<EndingCase> {};

// Backups and temporary names are made from this ending: it must never take in a separator,
// whichever system the path comes from.
TEST_P(NameEndingTest, IsTheFileNamesLastFourCharacters) {
  const EndingCase& c = GetParam();
  const std::string path = c.path;
  // The start is an index into the whole path. For "P/App.vbp" it is 5, so substr gives ".vbp".
  const std::size_t start = NameEndingStart(path);
  if (c.ending == nullptr) {
    EXPECT_EQ(start, std::string::npos);
  } else {
    // ASSERT ends the case here, because substr(npos) would throw instead of failing cleanly.
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(path.substr(start), c.ending);
  }
}

// A name of exactly four characters counts, as ".vbp" does at index 2 of "P/.vbp". A name of three
// does not, and neither does an empty name after a trailing separator. A backslash ends the folder
// part even though no separator is passed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameEndingTest,
    ::testing::Values(EndingCase{"BareName", "App.vbp", ".vbp"},
                      EndingCase{"InAFolder", "P/App.vbp", ".vbp"},
                      EndingCase{"AfterABackslash", "P\\App.vbp", ".vbp"},
                      EndingCase{"NameOfFourExactly", "P/.vbp", ".vbp"},
                      EndingCase{"EndingWithoutADot", "/dev/null", "null"},
                      EndingCase{"NameOfThree", "Folder/abc", nullptr},
                      EndingCase{"NameOfThreeAfterABackslash", "Folder\\abc", nullptr},
                      EndingCase{"NoName", "App.vbp/", nullptr},
                      EndingCase{"ShortPath", "abc", nullptr}, EndingCase{"Empty", "", nullptr}),
    CaseName());

// FolderOf and ContainingFolder differ only for a bare name: FolderOf gives "" and
// ContainingFolder gives ".". A '\\' separator also splits at '/', but a '/' separator leaves a
// backslash inside the name.
struct FolderCase {
  const char* name;
  const char* path;
  char separator;
  const char* folder_of;
  const char* containing;
  const char* name_of;
};

class FolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderTest, OfAPath) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(FolderOf(c.path, c.separator), c.folder_of);
  EXPECT_EQ(ContainingFolder(c.path, c.separator), c.containing);
  EXPECT_EQ(NameOf(c.path, c.separator), c.name_of);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTest,
    ::testing::Values(
        FolderCase{"BareName", "App.vbp", '/', "", ".", "App.vbp"},
        FolderCase{"InTheRoot", "/App.vbp", '/', "/", "/", "App.vbp"},
        FolderCase{"Nested", "P/Q/App.vbp", '/', "P/Q", "P/Q", "App.vbp"},
        FolderCase{"BackslashIsANameOnLinux", "P\\App.vbp", '/', "", ".", "P\\App.vbp"},
        FolderCase{"WindowsPath", "C:\\P\\App.exe", '\\', "C:\\P", "C:\\P", "App.exe"},
        FolderCase{"SlashOnWindows", "C:/P/App.exe", '\\', "C:/P", "C:/P", "App.exe"},
        FolderCase{"BareNameOnWindows", "App.exe", '\\', "", ".", "App.exe"}),
    CaseName());

struct FoldingCase {
  const char* name;
  const char* a;
  const char* b;
  bool equal;
};

class FoldingTest : public ::testing::TestWithParam<FoldingCase> {};

// Group members are found by these names, so a wrong answer converts the wrong project or none.
TEST_P(FoldingTest, ComparesNamesAsWindowsDoes) {
  const FoldingCase& c = GetParam();
  // Both argument orders are checked, so a comparison that folds only one side fails.
  EXPECT_EQ(EqualsFoldingCase(c.a, c.b), c.equal);
  EXPECT_EQ(EqualsFoldingCase(c.b, c.a), c.equal);
}

// The cases show folding is one character to one, with no expansion to two letters and no accent
// stripping. Bytes that are not UTF-8 match only the same bytes, while ASCII letters next to them
// still fold.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldingTest,
    ::testing::Values(
        FoldingCase{"Ascii", "APP.VBP", "app.vbp", true},
        FoldingCase{"Latin1", "CAF\u00c9.vbp", "caf\u00e9.vbp", true},
        FoldingCase{"Greek", "\u03a3\u03b1\u03c2", "\u03c3\u0391\u03a3", true},
        FoldingCase{"Cyrillic", "\u041f\u0440\u043e\u0435\u043a\u0442",
                    "\u043f\u0420\u041e\u0415\u041a\u0422", true},
        FoldingCase{"KelvinSign", "\u212a", "k", true},
        FoldingCase{"CapitalSharpS", "\u1e9e", "\u00df", true},
        FoldingCase{"SharpSIsNotTwoLetters", "\u00df", "ss", false},
        FoldingCase{"AccentMatters", "\u00c9", "E", false},
        FoldingCase{"Length", "App", "Ap", false},
        FoldingCase{"BytesThatAreNotUtf8", "A\xff", "a\xff", true},
        FoldingCase{"DifferentStrayBytes", "\xff", "\xfe", false},
        FoldingCase{"StrayByteIsNotTheCharacter", "\xc9", "\u00c9", false}),
    CaseName());

}  // namespace
}  // namespace pruneway::testing
