/*
 * Tests ListProjects, which turns the paths a user names into ProjectEntry records, on real files
 * under a temporary folder. A group file names its members on Project and StartupProject lines;
 * each is taken relative to the group's folder, found in any letter case, and read in a code page
 * when it is not UTF-8. A folder is walked for .vbp files in any letter case and listed sorted.
 * Anything else stands for itself. Each entry is either kept, marked left out with a reason, or
 * carries a Failure. Builds other than Windows also check symbolic and hard links, including
 * through a Folders that shows links as plain files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/projects/project_list.h"
#include "support/files_on_disk.h"
#include "support/plain_code_pages.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

// The native separator, so that expected paths match those the program builds on each system.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// `folder`, then each part after a separator, as the program joins paths.
std::string Path(const std::string& folder, std::initializer_list<std::string> parts) {
  // For example, Path("/t", {"a", "b.vbp"}) gives "/t/a/b.vbp" where the separator is '/'.
  std::string path = folder;
  for (const std::string& part : parts) path += kSeparator + part;
  return path;
}

// Creates the parent folders first, so that a test can place a project at any depth.
void WriteProject(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteBytes(path, "Type=Exe\r\n");
}

class ProjectList : public FilesOnDisk<> {
 protected:
  // Uses the fixture's folders_, which a test may replace before calling. The GroupEncoding names
  // no code page, so non-UTF-8 member paths are read in code_pages_'s system code page.
  std::vector<ProjectEntry> List(const std::vector<std::string>& paths) {
    return ListProjects(paths, *folders_, text, kSeparator,
                        GroupEncoding(code_pages_, std::nullopt));
  }
  // Each entry's path, led by "failed " for a failure, followed by why it is left out.
  std::vector<std::string> Paths(const std::vector<ProjectEntry>& entries) {
    std::vector<std::string> paths;
    for (const ProjectEntry& entry : entries) {
      // A failure is checked before left_out, so an entry carrying both shows only as failed.
      if (entry.failure) {
        paths.push_back("failed " + entry.path);
      } else if (entry.left_out) {
        paths.push_back(entry.path + " left out: " + *entry.left_out);
      } else {
        paths.push_back(entry.path);
      }
    }
    return paths;
  }

  // root_ is fixed when the fixture is built; folders_ is read on every List call.
  const std::string root_ = folder.path().string();
  std::unique_ptr<Folders> folders_ = MakeNativeFolders();
  PlainCodePages code_pages_;
};

TEST_F(ProjectList, GroupNamesItsProjectsFromItsFolder) {
  const std::string group = Path(root_, {"Shop", "Shop.vbg"});
  WriteProject(Path(root_, {"Shop", "Client", "Client.vbp"}));
  WriteProject(Path(root_, {"Shared", "Ledger.vbp"}));
  WriteProject(Path(root_, {"Shop", "Reports.vbp"}));
  // Written on Windows: backslashes, CR LF, a startup project and a member outside the folder.
  WriteBytes(group,
             "VBGROUP 5.0\r\n"
             "StartupProject=Client\\Client.vbp\r\n"
             "Project=..\\Shared\\Ledger.vbp\r\n"
             "project = Reports.vbp \r\n"
             "ProjectGroup=ignored.vbp\r\n");
  // The group's folder is joined to each member as written, ".." included. The key may be in any
  // letter case and may have blanks around it and after the value. ProjectGroup names no member.
  EXPECT_EQ(Paths(List({group})),
            (std::vector<std::string>{Path(root_, {"Shop", "Client", "Client.vbp"}),
                                      Path(root_, {"Shop", "..", "Shared", "Ledger.vbp"}),
                                      Path(root_, {"Shop", "Reports.vbp"})}));
}

// Inner.vbg, notes.txt and Folder each fail, while App.vbp is listed; the entries keep the group's
// order.
TEST_F(ProjectList, GroupMembersThatAreNoProjectsAreFailures) {
  // Converted, a group, a folder or a text would lose lines, or the group's projects.
  WriteBytes(Path(root_, {"Inner.vbg"}), "Project=App.vbp\r\n");
  WriteBytes(Path(root_, {"notes.txt"}), "Retained for later\r\n");
  WriteProject(Path(root_, {"Folder", "In.vbp"}));
  WriteProject(Path(root_, {"App.vbp"}));
  const std::string group = Path(root_, {"G.vbg"});
  WriteBytes(group,
             "Project=Inner.vbg\r\nProject=notes.txt\r\nProject=Folder\r\nProject=App.vbp\r\n");
  const std::vector<ProjectEntry> entries = List({group});
  EXPECT_EQ(Paths(entries),
            (std::vector<std::string>{
                "failed " + Path(root_, {"Inner.vbg"}), "failed " + Path(root_, {"notes.txt"}),
                "failed " + Path(root_, {"Folder"}), Path(root_, {"App.vbp"})}));
  // Failure 321 reads "Invalid file format". It names the member as written and the group that
  // names it.
  ASSERT_TRUE(entries[0].failure);
  EXPECT_EQ(entries[0].failure->number(), 321);
  EXPECT_EQ(entries[0].failure->description(),
            "Invalid file format (Inner.vbg in " + group + ": not a project)");
}

TEST_F(ProjectList, GroupPathsThatAreNotUtf8AreReadInTheCodePage) {
  // The projects' folders are named in UTF-8. The group names the first member in code-page bytes
  // and the second in UTF-8, and both must resolve to the same UTF-8 folder.
  WriteProject(Path(root_, {"Caf\xC3\xA9", "Caf\xC3\xA9.vbp"}));
  WriteProject(Path(root_, {"Caf\xC3\xA9", "Other.vbp"}));
  const std::string group = Path(root_, {"G.vbg"});
  WriteBytes(group, "Project=Caf\xE9\\Caf\xE9.vbp\r\nProject=Caf\xC3\xA9\\Other.vbp\r\n");
  EXPECT_EQ(Paths(List({group})),
            (std::vector<std::string>{Path(root_, {"Caf\xC3\xA9", "Caf\xC3\xA9.vbp"}),
                                      Path(root_, {"Caf\xC3\xA9", "Other.vbp"})}));
}

TEST_F(ProjectList, GroupThatGivesNoProjectIsAFailure) {
  // An upper-case .VBG extension is still read as a group.
  const std::string empty = Path(root_, {"Empty.VBG"});
  WriteBytes(empty, "VBGROUP 5.0\r\n");
  const std::string missing = Path(root_, {"Missing.vbg"});
  // The failures keep the order in which the paths were named: the empty group fails with its own
  // reason, and the missing group fails with 53.
  const std::vector<ProjectEntry> entries = List({empty, missing});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, empty);
  ASSERT_TRUE(entries[0].failure);
  EXPECT_EQ(entries[0].failure->description(), "File not found (the group names no project)");
  EXPECT_EQ(entries[1].path, missing);
  ASSERT_TRUE(entries[1].failure);
  EXPECT_EQ(entries[1].failure->number(), 53);
}

// The walk picks projects by name alone: files holding just "x" are listed, while .txt, .bak and
// .vbp.bak files are not.
TEST_F(ProjectList, FolderGivesEveryProjectBelowItSorted) {
  for (const char* name : {"b.vbp", "A.VBP", "c.Vbp", "notes.txt", "App.bak", "App.vbp.bak"}) {
    WriteBytes(Path(root_, {name}), "x");
  }
  WriteProject(Path(root_, {"Sub", "Deep", "Z.vbp"}));
  WriteProject(Path(root_, {"Sub", "Lib.vbp"}));
  // Named like a conversion's temporary file beside its project, a project all the same.
  WriteProject(Path(root_, {"Sub", "Lib temp.vbp"}));
  WriteProject(Path(root_, {"Sub", "Lib temp 2.vbp"}));

  // The sort compares bytes: "A.VBP" < "Sub..." < "b.vbp" because capitals come first. "Lib temp
  // 2.vbp" precedes "Lib temp.vbp" because a blank sorts below '.'.
  EXPECT_EQ(Paths(List({root_})),
            (std::vector<std::string>{
                Path(root_, {"A.VBP"}), Path(root_, {"Sub", "Deep", "Z.vbp"}),
                Path(root_, {"Sub", "Lib temp 2.vbp"}), Path(root_, {"Sub", "Lib temp.vbp"}),
                Path(root_, {"Sub", "Lib.vbp"}), Path(root_, {"b.vbp"}), Path(root_, {"c.Vbp"})}));
}

// An empty subfolder does not help; a folder with no project anywhere below it fails with this
// description.
TEST_F(ProjectList, FolderWithoutProjectsIsAFailure) {
  std::filesystem::create_directories(Path(root_, {"Empty", "Deeper"}));
  const std::vector<ProjectEntry> entries = List({Path(root_, {"Empty"})});
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries[0].failure);
  EXPECT_EQ(entries[0].failure->description(),
            "File not found (no project file in the folder or below it)");
}

#ifndef _WIN32
// The walk keeps a link to a project under the link's own path. It leaves out a dangling link, a
// link to a folder, and a link named .vbp that leads to another file. A link not named .vbp is not
// listed at all.
TEST_F(ProjectList, AWalkFollowsLinksOnlyToProjectsAndTellsWhatItLeavesOut) {
  WriteProject(Path(root_, {"Real", "In.vbp"}));
  WriteProject(Path(root_, {"Real", "Other.vbp"}));
  WriteBytes(Path(root_, {"Real", "notes.txt"}), "Retained for later\r\n");
  std::filesystem::create_directories(Path(root_, {"Listed"}));
  const auto link = [&](std::initializer_list<std::string> target, const std::string& name) {
    std::filesystem::create_symlink(Path(root_, target), Path(root_, {"Listed", name}));
  };
  link({"Real"}, "Linked");
  link({"Real", "Other.vbp"}, "Alias.vbp");
  link({"Real", "notes.txt"}, "Notes.vbp");
  link({"Real", "Gone.vbp"}, "Dangling.vbp");
  link({"Real", "notes.txt"}, "notes");  // no project by its name: not the walk's business
  // canonical resolves any links in root_ itself, so that the expected reason text matches the
  // target the program reports.
  const std::string real = std::filesystem::canonical(Path(root_, {"Real"})).string();
  EXPECT_EQ(Paths(List({Path(root_, {"Listed"})})),
            (std::vector<std::string>{
                Path(root_, {"Listed", "Alias.vbp"}),
                Path(root_, {"Listed", "Dangling.vbp"}) + " left out: a link to no file",
                Path(root_, {"Listed", "Linked"}) + " left out: a link to a folder",
                Path(root_, {"Listed", "Notes.vbp"}) + " left out: not a project: a link to " +
                    Path(real, {"notes.txt"})}));
  // A link named on the command line is followed: the user chose it.
  EXPECT_EQ(Paths(List({Path(root_, {"Listed", "Linked"})})),
            (std::vector<std::string>{Path(root_, {"Listed", "Linked", "In.vbp"}),
                                      Path(root_, {"Listed", "Linked", "Other.vbp"})}));
}

// Folders as a system shows them that reports a link to a file as a plain file (Wine, some
// shares).
class LinksShownAsFiles final : public Folders {
 public:
  // Every call except List goes straight to the native Folders. List relabels link entries as
  // kOther, so a walk cannot pick links out by their kind.
  PathLook Look(const std::string& path) override { return real_->Look(path); }
  std::vector<FolderEntry> List(const std::string& path) override {
    std::vector<FolderEntry> entries = real_->List(path);
    for (FolderEntry& entry : entries) {
      if (entry.kind == FolderEntryKind::kLink) entry.kind = FolderEntryKind::kOther;
    }
    return entries;
  }
  std::optional<std::string> FileKey(const std::string& path) override {
    return real_->FileKey(path);
  }
  std::optional<std::string> FinalPath(const std::string& path) override {
    return real_->FinalPath(path);
  }

 private:
  std::unique_ptr<Folders> real_ = MakeNativeFolders();
};

// The walk asks where each project file leads, as a group does for its members, whatever the
// system shows of it: a link to anything but a project is never converted.
TEST_F(ProjectList, AWalkDecidesByTheFinalPathWhereLinksLookLikeFiles) {
  WriteProject(Path(root_, {"Outside", "o.vbp"}));
  WriteBytes(Path(root_, {"outside.txt"}), "Retained\r\n");
  WriteProject(Path(root_, {"Walk", "plain.vbp"}));
  std::filesystem::create_symlink(Path(root_, {"outside.txt"}), Path(root_, {"Walk", "evil.vbp"}));
  std::filesystem::create_symlink(Path(root_, {"Outside", "o.vbp"}),
                                  Path(root_, {"Walk", "good.vbp"}));
  // Swapped in before List, so the walk sees evil.vbp and good.vbp as ordinary files.
  folders_ = std::make_unique<LinksShownAsFiles>();
  const std::string real = std::filesystem::canonical(root_).string();
  // evil.vbp leads to a text file and is left out, naming its resolved target; good.vbp leads to a
  // project outside the walked folder and is kept.
  EXPECT_EQ(Paths(List({Path(root_, {"Walk"})})),
            (std::vector<std::string>{
                Path(root_, {"Walk", "evil.vbp"}) + " left out: not a project: a link to " +
                    Path(real, {"outside.txt"}),
                Path(root_, {"Walk", "good.vbp"}), Path(root_, {"Walk", "plain.vbp"})}));
}

TEST_F(ProjectList, GroupMembersAreFoundAsWindowsFindsThem) {
  WriteProject(Path(root_, {"G", "Lib", "Lib.vbp"}));
  WriteProject(Path(root_, {"G", "Sub", "Deep.VBP"}));
  WriteProject(Path(root_, {"G", "App.vbp"}));
  WriteProject(Path(root_, {"G", "app.vbp"}));
  WriteProject(Path(root_, {"G", "Caf\u00e9", "\u00e9t\u00e9.vbp"}));
  const std::string group = Path(root_, {"G", "G.vbg"});
  // Each member differs in letter case from the name on disk. The accented folder and file differ
  // in case beyond ASCII.
  WriteBytes(group,
             "StartupProject=lib\\LIB.VBP\r\n"
             "Project=.\\SUB\\deep.vbp\r\n"
             "Project=app.vbp\r\n"
             "Project=APP.VBP\r\n"
             "Project=CAF\u00c9\\\u00c9T\u00c9.vbp\r\n"
             "Project=Gone\\Gone.vbp\r\n");
  const std::vector<ProjectEntry> entries = List({group});
  // A member found in another letter case is listed under its name on disk. A failed member keeps
  // the path as written in the group.
  EXPECT_EQ(Paths(entries),
            (std::vector<std::string>{
                Path(root_, {"G", "Lib", "Lib.vbp"}), Path(root_, {"G", "Sub", "Deep.VBP"}),
                Path(root_, {"G", "app.vbp"}),  // the exact name is taken, whatever else is there
                "failed " + Path(root_, {"G", "APP.VBP"}),
                Path(root_, {"G", "Caf\u00e9", "\u00e9t\u00e9.vbp"}),
                "failed " + Path(root_, {"G", "Gone", "Gone.vbp"})}));
  ASSERT_EQ(entries.size(), 6u);
  // APP.VBP matches two files, so it fails and names both candidates instead of picking one.
  EXPECT_EQ(entries[3].failure->description(),
            "Bad file name or number (APP.VBP in " + group + ": in other letter cases that is " +
                Path(root_, {"G", "App.vbp"}) + " or " + Path(root_, {"G", "app.vbp"}) + ")");
  EXPECT_EQ(entries[5].failure->description(),
            "File not found (Gone\\Gone.vbp in " + group + ": no such file in any letter case)");
}

// A hard link gives a second name to the same file. The walk lists A.vbp first, so B.vbp is the
// one left out.
TEST_F(ProjectList, SecondNameOfOneFileIsLeftOutNamingTheFirst) {
  const std::string project = Path(root_, {"P", "A.vbp"});
  WriteProject(project);
  std::filesystem::create_hard_link(project, Path(root_, {"P", "B.vbp"}));
  EXPECT_EQ(Paths(List({Path(root_, {"P"})})),
            (std::vector<std::string>{
                project, Path(root_, {"P", "B.vbp"}) + " left out: the same file as " + project}));
}

// Files a listing numbers are looked up only where they might be one file: a folder walked twice.
TEST_F(ProjectList, FolderWalkedTwiceGivesEachProjectOnce) {
  const std::string project = Path(root_, {"P", "A.vbp"});
  WriteProject(project);
  WriteProject(Path(root_, {"P", "Q", "B.vbp"}));
  // Path P/Q was listed while walking P, so naming it again gives "named before". The ./P paths
  // differ in text but lead to the same files, so each is left out as "the same file as" its first
  // name.
  EXPECT_EQ(Paths(List({Path(root_, {"P"}), Path(root_, {"P", "Q"}), Path(root_, {".", "P"})})),
            (std::vector<std::string>{
                project, Path(root_, {"P", "Q", "B.vbp"}),
                Path(root_, {"P", "Q", "B.vbp"}) + " left out: named before",
                Path(root_, {".", "P", "A.vbp"}) + " left out: the same file as " + project,
                Path(root_, {".", "P", "Q", "B.vbp"}) + " left out: the same file as " +
                    Path(root_, {"P", "Q", "B.vbp"})}));
}
#endif

TEST_F(ProjectList, ProjectNamedTwiceIsTakenOnce) {
  // Converted twice with a backup, its second backup would hold the converted text.
  const std::string project = Path(root_, {"App.vbp"});
  WriteProject(project);
  WriteBytes(Path(root_, {"G.vbg"}), "Project=.\\App.vbp\r\n");
  const std::string missing = Path(root_, {"Missing.vbp"});
  // The group's .\App.vbp is the same file as the project named first. The walk of root_ finds
  // App.vbp but not G.vbg, and gives "named before" because its path text repeats. A missing file
  // is kept the first time and left out when repeated.
  EXPECT_EQ(Paths(List({project, Path(root_, {"G.vbg"}), root_, missing, project, missing})),
            (std::vector<std::string>{
                project, Path(root_, {".", "App.vbp"}) + " left out: the same file as " + project,
                project + " left out: named before", missing, project + " left out: named before",
                missing + " left out: named before"}));
}

TEST_F(ProjectList, AnythingElseStandsForItself) {
  const std::string missing = Path(root_, {"Missing.vbp"});
  const std::string odd = Path(root_, {"notes.txt"});
  // Neither entry is a failure or left out: a missing .vbp and a non-project file are both listed
  // as named.
  EXPECT_EQ(Paths(List({missing, odd})), (std::vector<std::string>{missing, odd}));
}

}  // namespace
}  // namespace pruneway::testing
