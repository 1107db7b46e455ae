/*
 * Checks, on a POSIX system, that replacing a file through the native FileSystem keeps the old
 * file's permission bits and user extended attributes. A file that did not exist before gets the
 * mode the umask allows. ReplaceWith runs the create, write, flush and commit sequence in that
 * order.
 */
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

void ReplaceWith(FileSystem& files, const std::string& target, const std::string& text) {
  std::unique_ptr<ReplacementFile> file = files.CreateReplacement(target);
  file->Write(text.data(), text.size());
  file->Flush();
  file->Commit();
}

std::string Attribute(const std::string& path, const char* name) {
  char value[64] = {};
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  // A negative size means the attribute is absent or unreadable, shown as "(none)" so a mismatch
  // prints legibly.
  return size < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(size));
}

// The new text takes the old file's mode and the user's extended attributes with it.
TEST(PosixFiles, ReplacementKeepsModeAndUserAttributes) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // Whether the file system takes user attributes decides later if that check runs or the test is
  // skipped.
  const bool has_attributes = ::setxattr(target.c_str(), "user.origin", "vcs", 3, 0) == 0;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();

  ReplaceWith(*files, target, "new");

  EXPECT_EQ(ReadBytes(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (has_attributes) {
    EXPECT_EQ(Attribute(target, "user.origin"), "vcs");
  } else {
    GTEST_SKIP() << "this file system keeps no user attributes";
  }
}

TEST(PosixFiles, ANewFileGetsTheUsualMode) {
  TempFolder folder;
  // Fixing the umask at 022 makes the expected 0644 independent of the caller's mask; the old mask
  // is restored once the file is written.
  const mode_t mask = ::umask(022);
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  ReplaceWith(*files, folder / "New.bak", "text");
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((folder / "New.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

}  // namespace
}  // namespace pruneway::testing
