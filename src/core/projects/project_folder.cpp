#include "core/projects/project_folder.h"

#include <algorithm>

#include "base/path_text.h"

namespace pruneway {
namespace {

// The entry of a file named *.vbp, decided as a group's member is, by the file it leads to: a
// project when that is one. A system may show a link as a plain file, so only a file the
// system vouches for is a project by its own name; one whose final path cannot be told is
// taken, and its conversion says what is wrong with it.
ProjectEntry FileEntry(const std::string& path, const FolderEntry& listed, Folders& folders) {
  if (listed.kind == FolderEntryKind::kFile) {
    ProjectEntry entry = ProjectEntry::Project(path);
    entry.number = listed.number;
    return entry;
  }
  const std::optional<std::string> target = folders.FinalPath(path);
  if (!target) {
    return listed.kind == FolderEntryKind::kLink ? ProjectEntry::LeftOut(path, "a link to no file")
                                                 : ProjectEntry::Project(path);
  }
  if (!IsProjectPath(*target)) {
    return ProjectEntry::LeftOut(path, "not a project: a link to " + *target);
  }
  return ProjectEntry::Project(path);
}

}  // namespace

void FindProjects(const std::string& folder, Folders& folders, char separator,
                  std::vector<ProjectEntry>& found) {
  std::vector<FolderEntry> entries;
  try {
    entries = folders.List(folder);
  } catch (const Failure& failure) {
    found.push_back(ProjectEntry::Failed(folder, failure));
    return;
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });

  for (const FolderEntry& entry : entries) {
    const std::string path = JoinPath(folder, entry.name, separator);
    switch (entry.kind) {
      case FolderEntryKind::kFolder:
        FindProjects(path, folders, separator, found);
        break;
      case FolderEntryKind::kLinkToFolder:
        found.push_back(ProjectEntry::LeftOut(path, "a link to a folder"));
        break;
      case FolderEntryKind::kLink:
      case FolderEntryKind::kFile:
      case FolderEntryKind::kOther:
        if (IsProjectPath(entry.name)) found.push_back(FileEntry(path, entry, folders));
        break;
    }
  }
}

}  // namespace pruneway
