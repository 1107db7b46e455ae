#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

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
  return size < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(size));
}

// The new text takes the old file's mode and the user's extended attributes with it.
TEST(PosixFiles, ReplacementKeepsModeAndUserAttributes) {
  TempFolder folder;
  const std::string target = folder / "App.vbp";
  WriteBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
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

// A new file gets what the umask leaves; a backup no more than its project has, so a private
// project's backup is not left readable by others.
TEST(PosixFiles, ANewFileGetsTheUsualModeAndACopyNoMoreThanItsOriginal) {
  const struct {
    std::optional<std::uint32_t> original;
    mode_t expected;
  } cases[] = {{std::nullopt, 0644}, {0600, 0600}, {0640, 0640}, {0777, 0644}, {0400, 0400}};
  for (const auto& c : cases) {
    TempFolder folder;
    ReplaceRules rules;
    if (c.original) {
      rules.copy_of = FileStamp{};
      rules.copy_of->permissions = *c.original;
    }
    const mode_t mask = ::umask(022);
    std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    std::unique_ptr<ReplacementFile> file = files->CreateReplacement(folder / "New.bak", rules);
    file->Write("text", 4);
    file->Flush();
    file->Commit();
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "New.bak").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << c.original.value_or(0);
  }
}

// Many files committed together: each takes its target's place with the target's mode, except
// one whose target became a folder meanwhile, which fails alone and leaves nothing behind.
TEST(PosixFiles, CommittingTogetherReplacesEachOrFailsEachAlone) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "Other");
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  std::vector<std::string> targets;
  std::vector<std::unique_ptr<ReplacementFile>> written;
  for (int i = 0; i < 12; ++i) {
    targets.push_back(folder / ((i % 2 ? "Other/P" : "P") + std::to_string(i) + ".vbp"));
    WriteBytes(targets.back(), "old");
    ASSERT_EQ(::chmod(targets.back().c_str(), 0640), 0);
    written.push_back(files->CreateReplacement(targets.back()));
    written.back()->Write("new", 3);
  }
  std::filesystem::remove(targets[5]);
  std::filesystem::create_directory(targets[5]);

  const std::vector<std::optional<Failure>> failures = files->CommitAll(written);
  written.clear();

  ASSERT_EQ(failures.size(), targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i == 5) {
      EXPECT_TRUE(failures[i]) << targets[i];
      EXPECT_TRUE(std::filesystem::is_directory(targets[i]));
      continue;
    }
    EXPECT_FALSE(failures[i]) << failures[i]->what();
    EXPECT_EQ(ReadBytes(targets[i]), "new");
    struct stat st {};
    ASSERT_EQ(::stat(targets[i].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(Listing(folder.path()).size(), 7u);  // six projects and the other folder
  EXPECT_EQ(Listing(folder.path() / "Other").size(), 6u);
}

}  // namespace
}  // namespace pruneway::testing
