/*
 * Turns the command-line paths into project entries, in their order. A folder is searched for
 * projects, a group file is read for its members, and any other path stands for itself. Repeats
 * are then dropped by file identity, keeping the first.
 */
#include "cli/project_list.h"

#include <set>

#include "cli/group_file.h"
#include "cli/project_folder.h"

namespace pruneway {
namespace {

void ListGroup(const std::string& group, TextChannels& channels, char separator,
               const GroupEncoding& encoding, std::vector<ProjectEntry>& found) {
  std::vector<std::string> members;
  try {
    members = ReadGroupMembers(channels, group, separator, encoding);
  } catch (const Failure& failure) {
    found.push_back({group, failure});
    return;
  }
  // A group that names nothing becomes a failure entry rather than vanishing silently.
  if (members.empty()) {
    found.push_back({group, Failure(ErrorNumber::kFileNotFound, "the group names no project")});
  }
  for (std::string& member : members) found.push_back({std::move(member), std::nullopt});
}

void ListFolderProjects(const std::string& folder, Folders& folders, char separator,
                        std::vector<ProjectEntry>& found) {
  // FindProjects only appends. No growth means no project was found, while an unreadable folder
  // adds its own failure entry, so it gets no second one here.
  const std::size_t before = found.size();
  FindProjects(folder, folders, separator, found);
  if (found.size() == before) {
    found.push_back(
        {folder, Failure(ErrorNumber::kFileNotFound, "no project file in the folder or below it")});
  }
}

}  // namespace

std::vector<ProjectEntry> ListProjects(const std::vector<std::string>& paths, Folders& folders,
                                       TextChannels& channels, char separator,
                                       const GroupEncoding& group_encoding) {
  std::vector<ProjectEntry> found;
  for (const std::string& path : paths) {
    // The folder test comes first, so a folder whose name ends in ".vbg" is searched, not read as
    // a group.
    if (folders.IsFolder(path)) {
      ListFolderProjects(path, folders, separator, found);
    } else if (IsGroupPath(path)) {
      ListGroup(path, channels, separator, group_encoding, found);
    } else {
      found.push_back({path, std::nullopt});
    }
  }
  // A project converted twice with a backup would lose its original from the backup.
  std::vector<ProjectEntry> once;
  std::set<std::string> seen;
  for (ProjectEntry& entry : found) {
    // Entries that carry a failure are all kept. Without a file key, the path as written is the
    // key, so two spellings of one such file are both kept.
    const std::optional<std::string> key = folders.FileKey(entry.path);
    if (entry.failure || seen.insert(key ? *key : "path " + entry.path).second) {
      once.push_back(std::move(entry));
    }
  }
  return once;
}

}  // namespace pruneway
