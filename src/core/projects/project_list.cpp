#include "core/projects/project_list.h"

#include <algorithm>
#include <map>

#include "base/path_text.h"
#include "base/text.h"
#include "core/projects/find_ignoring_case.h"
#include "core/projects/group_file.h"
#include "core/projects/project_folder.h"

namespace pruneway {
namespace {

// A member is found as Windows finds it: where its path names no file exactly, by its names in
// any letter case, when exactly one file answers to them. It is converted only when the file it
// leads to is a project: a group, a text or a folder it names is not.
ProjectEntry MemberEntry(const GroupMember& member, const std::string& group, Folders& folders,
                         char separator) {
  const std::string where = member.written + " in " + group + ": ";
  std::string path = member.path;
  if (!folders.FileKey(path)) {
    const std::vector<std::string> matches =
        FindIgnoringCase(FolderOf(group, separator), member.named, folders, separator);
    if (matches.size() > 1) {
      return ProjectEntry::Failed(
          path, Failure(ErrorNumber::kBadFileName,
                        where + "in other letter cases that is " + ListedWith(matches, "or")));
    }
    if (matches.size() == 1) path = matches.front();
  }
  const std::optional<std::string> target = folders.FinalPath(path);
  if (!target) {
    return ProjectEntry::Failed(
        path, Failure(ErrorNumber::kFileNotFound, where + "no such file in any letter case"));
  }
  if (!IsProjectPath(*target)) {
    return ProjectEntry::Failed(path,
                                Failure(ErrorNumber::kInvalidFileFormat, where + "not a project"));
  }
  return ProjectEntry::Project(path);
}

void ListGroup(const std::string& group, Folders& folders, TextFiles& text, char separator,
               const GroupEncoding& encoding, std::vector<ProjectEntry>& found) {
  const std::vector<GroupMember> members = ReadGroupMembers(text, group, separator, encoding);
  if (members.empty()) {
    found.push_back(ProjectEntry::Failed(
        group, Failure(ErrorNumber::kFileNotFound, "the group names no project")));
  }
  for (const GroupMember& member : members) {
    found.push_back(MemberEntry(member, group, folders, separator));
  }
}

void ListFolderProjects(const std::string& folder, Folders& folders, char separator,
                        std::vector<ProjectEntry>& found) {
  const std::size_t before = found.size();
  FindProjects(folder, folders, separator, found);
  if (std::none_of(found.begin() + static_cast<std::ptrdiff_t>(before), found.end(),
                   [](const ProjectEntry& entry) { return !entry.left_out; })) {
    found.push_back(ProjectEntry::Failed(
        folder, Failure(ErrorNumber::kFileNotFound, "no project file in the folder or below it")));
  }
}

// What one path of the command line stands for; running out of memory fails that path alone.
void ListPath(const std::string& path, Folders& folders, TextFiles& text, char separator,
              const GroupEncoding& group_encoding, std::vector<ProjectEntry>& found) {
  const std::size_t before = found.size();
  const std::optional<Failure> failure = FailureOf([&] {
    PathLook look = folders.Look(path);
    if (look.folder) {
      ListFolderProjects(path, folders, separator, found);
    } else if (!path.empty() && (path.back() == separator || path.back() == '/')) {
      throw Failure(ErrorNumber::kPathNotFound, "no such folder");
    } else if (IsGroupPath(path)) {
      ListGroup(path, folders, text, separator, group_encoding, found);
    } else {
      found.push_back(ProjectEntry::Project(path, true));
      found.back().key = std::move(look.key);
    }
  });
  if (failure) {
    found.resize(before);
    found.push_back(ProjectEntry::Failed(path, *failure));
  }
}

// Each file once: a project converted twice with a backup would lose its original from the
// backup. A second name of a file is left out, saying which name stands for it. A lone project
// has no other name to look for, nor has a file whose number, as its folder's listing told it,
// no other project shares, where every project came with such a number.
void TakeEachFileOnce(std::vector<ProjectEntry>& entries, Folders& folders) {
  if (std::ranges::count_if(entries, &ProjectEntry::is_project) < 2) return;
  std::map<std::uint64_t, std::size_t> numbered;
  bool all_numbered = true;
  for (const ProjectEntry& entry : entries) {
    if (!entry.is_project()) continue;
    ++numbered[entry.number];
    all_numbered = all_numbered && entry.number != 0;
  }
  std::map<std::string, std::string> first_names;
  for (ProjectEntry& entry : entries) {
    if (!entry.is_project()) continue;
    if (all_numbered && numbered[entry.number] == 1) continue;
    const std::optional<std::string> key = entry.key ? entry.key : folders.FileKey(entry.path);
    const auto [first, inserted] =
        first_names.emplace(key ? *key : "path " + entry.path, entry.path);
    if (inserted) continue;
    entry.left_out =
        first->second == entry.path ? "named before" : "the same file as " + first->second;
  }
}

}  // namespace

std::vector<ProjectEntry> ListProjects(const std::vector<std::string>& paths, Folders& folders,
                                       TextFiles& text, char separator,
                                       const GroupEncoding& group_encoding) {
  std::vector<ProjectEntry> found;
  for (const std::string& path : paths) {
    ListPath(path, folders, text, separator, group_encoding, found);
  }
  TakeEachFileOnce(found, folders);
  return found;
}

bool IsProjectPath(const std::string& path) {
  return EndsWithIgnoringCase(path, ".vbp");
}

}  // namespace pruneway
