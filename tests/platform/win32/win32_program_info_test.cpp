/*
 * Checks how the program's own name, quoted or not, is cut off a Windows command line. Also checks
 * that the program folder read at run time is the test executable's own, with no trailing
 * backslash.
 */
#include "platform/win32/win32_program_info.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pruneway::testing {
namespace {

TEST(ProgramInfoWin32, TextAfterProgramName) {
  const struct {
    const char* command_line;
    const char* text;
  } cases[] = {
      {"pruneway.exe", ""},
      {"pruneway.exe /b \"C:\\A B\\App.vbp\"", "/b \"C:\\A B\\App.vbp\""},
      {"\"C:\\Program Files\\Pruneway\\pruneway.exe\" \"C:\\App.vbp\"", "\"C:\\App.vbp\""},
      {"\"C:\\Program Files\\pruneway.exe\"\t  \"x\"  ", "\"x\"  "},
      {"\"C:\\Program Files\\pruneway.exe\"", ""},
      {"\"C:\\unclosed quote /b", ""},
      {"C:\\Tools\\pruneway.exe     /B", "/B"},
      {"", ""},
  };
  // Each case streams its command line on failure, so a bad row names itself.
  for (const auto& c : cases) {
    EXPECT_EQ(TextAfterProgramName(c.command_line), c.text) << c.command_line;
  }
}

TEST(ProgramInfoWin32, FolderIsTheExecutables) {
  const ProgramInfo info = ReadProgramInfo();
  EXPECT_EQ(info.separator, '\\');
  ASSERT_FALSE(info.folder.empty());
  EXPECT_NE(info.folder.back(), '\\');
  EXPECT_TRUE(std::filesystem::exists(info.folder + "\\pruneway_tests.exe")) << info.folder;
}

}  // namespace
}  // namespace pruneway::testing
