#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/code_pages.h"

namespace pruneway::testing {
namespace {

TEST(CodePagesPosix, WindowsCodePagesReadAsUtf8) {
  const std::unique_ptr<CodePages> code_pages = MakeNativeCodePages();
  EXPECT_EQ(code_pages->SystemCodePage(), 1252u);
  for (unsigned code_page :
       {1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 932u, 936u, 949u, 950u}) {
    EXPECT_TRUE(code_pages->CanRead(code_page)) << code_page;
  }
  EXPECT_FALSE(code_pages->CanRead(99999));

  const struct {
    unsigned code_page;
    std::string text;
    std::optional<std::string> decoded;
  } cases[] = {
      {1252, "Caf\xE9\\Caf\xE9.vbp", "Caf\xC3\xA9\\Caf\xC3\xA9.vbp"},
      {1252, "\x80", "\xE2\x82\xAC"},  // the euro sign, where Latin-1 has a control
      {1251, "\xCF\xF0\xEE\xE5\xEA\xF2\xFB",
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B"},
      // Shift-JIS: the second byte of a character may be "\".
      {932, "\x95\x5C\\App.vbp", "\xE8\xA1\xA8\\App.vbp"},
      {1252, "", ""},
      {1252, "\x81", std::nullopt},    // not defined in 1252
      {932, "App\x95", std::nullopt},  // cut short
      {99999, "Caf\xE9", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(code_pages->Decode(c.text, c.code_page), c.decoded) << c.text;
}

}  // namespace
}  // namespace pruneway::testing
