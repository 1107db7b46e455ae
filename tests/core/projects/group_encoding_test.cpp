#include "core/projects/group_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/text.h"
#include "support/plain_code_pages.h"

namespace pruneway::testing {
namespace {

TEST(CodePageNamed, WindowsCodePageNames) {
  const struct {
    const char* name;
    std::optional<unsigned> code_page;
  } cases[] = {
      {"cp1252", 1252u},
      {"CP1251", 1251u},
      {"Cp932", 932u},
      {"cp", std::nullopt},
      {"1252", std::nullopt},
      {"cp0", std::nullopt},
      {"cp12a", std::nullopt},
      {"cp+1252", std::nullopt},
      {"cp 1252", std::nullopt},
      {"cp99999999999", std::nullopt},
      {"windows-1252", std::nullopt},
      {"latin1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageNamed(c.name), c.code_page) << c.name;
}

TEST(IsValidUtf8, WellFormedOnly) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"App\\App.vbp", true},
      {"Caf\xC3\xA9", true},
      {"\xE2\x82\xAC", true},                   // the euro sign
      {"\xF0\x9F\x98\x80", true},               // past the first plane
      {"\xF4\x8F\xBF\xBF", true},               // the last character
      {"Caf\xE9", false},                       // Windows-1252
      {"\xCF\xF0\xEE\xE5\xEA\xF2\xFB", false},  // Windows-1251
      {"\x95\x5C", false},                      // Shift-JIS
      {"\xC3", false},                          // cut short
      {"\xE2\x82", false},
      {"\xC0\xAF", false},  // overlong
      {"\xE0\x80\xAF", false},
      {"\xF0\x80\x80\xAF", false},
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},
      {"\xC3\x28", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(GroupEncoding, PathsThatAreNotUtf8AreReadInTheCodePage) {
  const struct {
    unsigned system_code_page;
    std::optional<unsigned> named;
    std::string path;
    std::string read;
  } cases[] = {
      // Written on a Western Windows, read where that is the system's code page or Linux's.
      {1252, std::nullopt, "Caf\xE9\\Caf\xE9.vbp", "Caf\xC3\xA9\\Caf\xC3\xA9.vbp"},
      // On a Russian Windows, or named on the command line.
      {1251, std::nullopt, "\xCF\xF0\xEE\xE5\xEA\xF2\xFB\\App.vbp",
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B\\App.vbp"},
      {1252, 1251u, "\xCF\xF0\xEE\xE5\xEA\xF2\xFB\\App.vbp",
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B\\App.vbp"},
      // UTF-8, and plain ASCII, as they are, whatever the code page.
      {1251, 1251u, "Caf\xC3\xA9\\Caf\xC3\xA9.vbp", "Caf\xC3\xA9\\Caf\xC3\xA9.vbp"},
      {1252, std::nullopt, "..\\Shared\\Ledger.vbp", "..\\Shared\\Ledger.vbp"},
      // A byte the code page does not define: kept, so that the member is reported missing.
      {1252, std::nullopt, "A\x81.vbp", "A\x81.vbp"},
  };
  for (const auto& c : cases) {
    PlainCodePages code_pages;
    code_pages.system_code_page = c.system_code_page;
    EXPECT_EQ(GroupEncoding(code_pages, c.named).Read(c.path), c.read) << c.path;
  }
}

}  // namespace
}  // namespace pruneway::testing
