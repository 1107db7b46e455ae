#include <gtest/gtest.h>

#include <string>

#include "core/convert/report_line.h"

namespace pruneway::testing {
namespace {

struct ShownCase {
  std::string text;
  char separator;
  std::string as_text;  // ShownText
  std::string as_path;  // ShownPath
};

TEST(ReportLine, EachOutputLineIsOneFindingAndValidText) {
  const ShownCase cases[] = {
      {"App.vbp \xe2\x82\xac \xf0\x9f\x98\x80", '/', "App.vbp \xe2\x82\xac \xf0\x9f\x98\x80",
       "App.vbp \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"a\nb\rc\td\x1b[31m\x7f", '/', "a\\nb\\rc\\td\\x1b[31m\\x7f", "a\\nb\\rc\\td\\x1b[31m\\x7f"},
      {"x\\n", '/', "x\\\\n", "x\\\\n"},
      // Not UTF-8: a Latin-1 byte, a C1 control, an overlong "/", a surrogate, a cut sequence.
      {"Caf\xe9", '/', "Caf\\xe9", "Caf\\xe9"},
      {"\xc2\x9b"
       "2J",
       '/',
       "\\xc2\\x9b"
       "2J",
       "\\xc2\\x9b"
       "2J"},
      {"\xc0\xaf", '/', "\\xc0\\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", '/', "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"\xe2\x82", '/', "\\xe2\\x82", "\\xe2\\x82"},
      {"\xf4\x90\x80\x80", '/', "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
      // Characters that reorder or break the text around them; their neighbours stay.
      {"a\xe2\x80\xae"
       "b\xe2\x80\xaa\xe2\x81\xa6"
       "c\xe2\x81\xa9\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xad|\xe2\x80\xa7\xe2\x81\xaa",
       '/', "a\\u202eb\\u202a\\u2066c\\u2069\\u2028\\u2029\\u202d|\xe2\x80\xa7\xe2\x81\xaa",
       "a\\u202eb\\u202a\\u2066c\\u2069\\u2028\\u2029\\u202d|\xe2\x80\xa7\xe2\x81\xaa"},
      // Windows: text in the code page, and a path's separators are no part of a name.
      {"C:\\Work\\Caf\xe9.vbp", '\\', "C:\\\\Work\\\\Caf\xe9.vbp", "C:\\Work\\Caf\xe9.vbp"},
      {"Retained=\t\x1b", '\\', "Retained=\\t\\x1b", "Retained=\\t\\x1b"},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(ShownText(c.text, c.separator), c.as_text) << c.text;
    EXPECT_EQ(ShownPath(c.text, c.separator), c.as_path) << c.text;
  }
}

TEST(ReportLine, LinesOfFailuresAndPathsLeftOut) {
  const Failure failure =
      Failure(ErrorNumber::kFileNotFound, "Gone\\A.vbp in G.vbg").About("x\ny.bak");
  EXPECT_EQ(FailedLine("P/\tA.vbp", failure, '/'),
            "P/\\tA.vbp: failed: x\\ny.bak: File not found (Gone\\\\A.vbp in G.vbg) (error 53)");
  EXPECT_EQ(LeftOutLine("P/L\rx", "a link to a folder", '/'),
            "P/L\\rx: left out: a link to a folder");
}

}  // namespace
}  // namespace pruneway::testing
