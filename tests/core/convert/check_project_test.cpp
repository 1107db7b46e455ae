/*
 * Tests CheckProject, which reads a project without changing it. It lists the lines that begin
 * with a keyword prefix, with their 1-based numbers, and says whether a conversion would rewrite
 * the file. The FilesOnDisk fixture supplies the folder and the text access each test uses.
 */
#include "core/convert/check_project.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/files_on_disk.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

class CheckProjectTest : public FilesOnDisk<> {
 protected:
  const LinePrefixes keywords_{{"Retained", "ThreadingModel"}};
};

TEST_F(CheckProjectTest, NumbersLinesAsTheConversionReadsThem) {
  const std::string project = folder / "App.vbp";
  // A lone CR ends a line too; the last line needs no line end.
  const std::string bytes = "Retained=1\rName=\"A\"\r\n\r\nretained=0\r\nThreadingModel=1";
  WriteBytes(project, bytes);
  const ProjectCheck check = CheckProject(text, keywords_, project);
  EXPECT_TRUE(check.rewritten);
  const std::vector<RemovableLine>& lines = check.removable;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 1u);
  EXPECT_EQ(lines[0].text, "Retained=1");
  EXPECT_EQ(lines[1].number, 5u);
  EXPECT_EQ(lines[1].text, "ThreadingModel=1");
  EXPECT_EQ(ReadBytes(project), bytes);
  // The check leaves the bytes as they were and no temporary file in the folder.
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"App.vbp"});
}

// Without a line to remove, the line ends alone tell whether a conversion would rewrite it.
TEST_F(CheckProjectTest, SaysWhetherLineEndsAloneWouldBeRewritten) {
  // Only CRLF after every line, the last included, avoids a rewrite. An empty file needs none, and
  // a leading byte-order mark alone does not cause one.
  const struct {
    const char* text;
    bool rewritten;
  } cases[] = {
      {"Type=Exe\r\nName=\"A\"\r\n", false},
      {"Type=Exe\nName=\"A\"\n", true},
      {"Type=Exe\r\nName=\"A\"", true},
      {"Type=Exe\rName=\"A\"\r\n", true},
      {"", false},
      {"\xEF\xBB\xBFType=Exe\r\n", false},
      {"\xEF\xBB\xBFType=Exe\n", true},
  };
  const std::string project = folder / "App.vbp";
  for (const auto& c : cases) {
    WriteBytes(project, c.text);
    const ProjectCheck check = CheckProject(text, keywords_, project);
    EXPECT_TRUE(check.removable.empty()) << c.text;
    EXPECT_EQ(check.rewritten, c.rewritten) << c.text;
    EXPECT_EQ(ReadBytes(project), c.text);
  }
}

TEST_F(CheckProjectTest, MissingProjectFails) {
  try {
    CheckProject(text, keywords_, folder / "Missing.vbp");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    // A missing file is reported by throwing Failure with number 53, not by returning an empty
    // check.
    EXPECT_EQ(failure.number(), 53);
  }
}

}  // namespace
}  // namespace pruneway::testing
