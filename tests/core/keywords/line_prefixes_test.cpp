/*
 * Checks that LinePrefixes, built from a list of byte strings, answers StartsAnyOf as an exact
 * prefix test, and that longest() gives the byte length of its longest entry. The parameterized
 * cases cover prefixes of one, two, three and eight bytes, two prefixes sharing leading bytes,
 * lines shorter than a prefix, letter case, a leading blank, 8-bit bytes, an embedded NUL, an
 * empty line and an empty list.
 */
#include "core/keywords/line_prefixes.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

// One case: the prefixes the object is built from, the line tested, and whether StartsAnyOf must
// return true; name labels the case through CaseName.
struct PrefixCase {
  const char* name;
  std::vector<std::string> prefixes;
  std::string line;
  bool starts;
};

class LinePrefixesTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LinePrefixesTest, StartsAnyOf) {
  const PrefixCase& c = GetParam();
  // A fresh LinePrefixes is built for each case, so no case depends on another.
  EXPECT_EQ(LinePrefixes(c.prefixes).StartsAnyOf(c.line), c.starts);
}

// Prefixes of one to many bytes, so that every length of the bytes looked up first is met.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePrefixesTest,
    ::testing::Values(
        PrefixCase{"LongerLine", {"Retained"}, "Retained=0", true},
        PrefixCase{"WholeLine", {"Retained"}, "Retained", true},
        PrefixCase{"LineShorterThanPrefix", {"Retained"}, "Retaine", false},
        PrefixCase{"LineShorterThanAnyHead", {"Retained"}, "Ret", false},
        PrefixCase{"CaseMatters", {"Retained"}, "retained=0", false},
        PrefixCase{"LeadingBlankMatters", {"Retained"}, " Retained=0", false},
        PrefixCase{"SameHeadOtherTail",
                   {"ThreadsPerObject", "ThreadingModel"},
                   "ThreadPerObject=0",
                   false},
        PrefixCase{
            "SecondOfSameHead", {"ThreadsPerObject", "ThreadingModel"}, "ThreadingModel=1", true},
        PrefixCase{"OneBytePrefix", {"Retained", "Z"}, "Z", true},
        PrefixCase{"LongPrefixBesideOneByte", {"Retained", "Z"}, "Retained=1", true},
        PrefixCase{"NeitherBesideOneByte", {"Retained", "Z"}, "Rz", false},
        PrefixCase{"TwoBytePrefix", {"Ab", "Retained"}, "Ab", true},
        PrefixCase{"OneByteOfTwo", {"Ab", "Retained"}, "A", false},
        PrefixCase{"ThreeBytePrefix", {"abc"}, "abcd", true},
        PrefixCase{"ThirdByteDiffers", {"abc"}, "abd", false},
        PrefixCase{"EmptyLine", {"Z"}, "", false}, PrefixCase{"NoPrefixes", {}, "Retained", false},
        PrefixCase{"NoPrefixesEmptyLine", {}, "", false},
        PrefixCase{"EightBitBytes", {"\xE9t\xE9"}, "\xE9t\xE9=1", true},
        PrefixCase{"EightBitBytesDiffer", {"\xE9t\xE9"}, "\xE9t\xC9=1", false},
        PrefixCase{"NulInPrefix", {"a\0b"s}, "a\0b=1"s, true},
        PrefixCase{"NulInLineOnly", {"a\0b"s}, "a\0c"s, false}),
    CaseName());

// "Ab", "Retained" and "Z" are 2, 8 and 1 bytes long, so 8 is expected; with no prefixes the
// longest is 0.
TEST(LinePrefixes, LongestIsTheLongestPrefix) {
  EXPECT_EQ(LinePrefixes({"Ab", "Retained", "Z"}).longest(), 8u);
  EXPECT_EQ(LinePrefixes().longest(), 0u);
}

}  // namespace
}  // namespace pruneway::testing
