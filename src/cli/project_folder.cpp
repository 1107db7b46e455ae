#include "cli/project_folder.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "cli/path_text.h"

namespace pruneway {
namespace {

bool IsProjectName(const std::string& name) {
  return EndsWithIgnoringCase(name, ".vbp");
}

// A project's name with its extension in lower case: "App.VBP" and "App.vbp" have one key.
std::string ProjectKey(std::string_view stem) {
  return std::string(stem) + ".vbp";
}

// Whether `name` is what a conversion writes beside a project before it takes the project's
// place: the project's name with " temp" (and from the second try a number) before its last
// four characters. A project that happens to end so is kept when no such project is beside it.
// `projects` holds the keys of the projects in the folder.
bool IsTemporaryOfNeighbour(const std::string& name, const std::set<std::string>& projects) {
  const std::string stem = name.substr(0, name.size() - 4);
  std::size_t end = stem.size();
  while (end > 0 && stem[end - 1] >= '0' && stem[end - 1] <= '9') --end;
  if (end < stem.size()) {
    if (end == 0 || stem[end - 1] != ' ') return false;
    --end;  // the blank before the number
  }
  constexpr std::string_view kMark = " temp";
  if (end < kMark.size() || stem.compare(end - kMark.size(), kMark.size(), kMark) != 0) {
    return false;
  }
  return projects.count(ProjectKey(std::string_view(stem).substr(0, end - kMark.size()))) > 0;
}

}  // namespace

void FindProjects(const std::string& folder, Folders& folders, char separator,
                  std::vector<ProjectEntry>& found) {
  std::vector<FolderEntry> entries;
  try {
    entries = folders.List(folder);
  } catch (const Failure& failure) {
    found.push_back({folder, failure});
    return;
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  std::set<std::string> projects;
  for (const FolderEntry& entry : entries) {
    if (IsProjectName(entry.name)) {
      projects.insert(ProjectKey(std::string_view(entry.name).substr(0, entry.name.size() - 4)));
    }
  }

  for (const FolderEntry& entry : entries) {
    const std::string path = JoinPath(folder, entry.name, separator);
    switch (entry.kind) {
      case FolderEntryKind::kFolder:
        FindProjects(path, folders, separator, found);
        break;
      case FolderEntryKind::kLinkToFolder:
        break;
      case FolderEntryKind::kOther:
        if (IsProjectName(entry.name) && !IsTemporaryOfNeighbour(entry.name, projects)) {
          found.push_back({path, std::nullopt});
        }
        break;
    }
  }
}

}  // namespace pruneway
