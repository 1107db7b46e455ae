/*
 * Checks FolderOf and ContainingFolder against a table. Both give the text before the last
 * separator, and a root keeps its separator. A bare name gives "" from FolderOf and "." from
 * ContainingFolder. With '/' a backslash stays part of a name, while with '\' a forward slash
 * splits as well.
 */
#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace pruneway::testing {
namespace {

// One row: a case name for the test's title, the path and separator, then the expected results of
// FolderOf and ContainingFolder.
struct FolderCase {
  const char* name;
  const char* path;
  char separator;
  const char* folder_of;
  const char* containing;
};

class FolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderTest, OfAPath) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(FolderOf(c.path, c.separator), c.folder_of);
  EXPECT_EQ(ContainingFolder(c.path, c.separator), c.containing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTest,
    ::testing::Values(FolderCase{"BareName", "App.vbp", '/', "", "."},
                      FolderCase{"InTheRoot", "/App.vbp", '/', "/", "/"},
                      FolderCase{"Nested", "P/Q/App.vbp", '/', "P/Q", "P/Q"},
                      FolderCase{"BackslashIsANameOnLinux", "P\\App.vbp", '/', "", "."},
                      FolderCase{"WindowsPath", "C:\\P\\App.exe", '\\', "C:\\P", "C:\\P"},
                      FolderCase{"SlashOnWindows", "C:/P/App.exe", '\\', "C:/P", "C:/P"},
                      FolderCase{"BareNameOnWindows", "App.exe", '\\', "", "."}),
    CaseName());

}  // namespace
}  // namespace pruneway::testing
