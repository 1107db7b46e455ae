/*
 * Finds every path a possibly miscased path could stand for by walking its names in turn while
 * keeping the set of paths reached so far. For each name, that set is replaced by the entries of
 * each listed folder whose names equal the name without letter case. Only the last name may match
 * something other than a folder or a link to one. The walk stops as soon as the set is empty, so a
 * name with no match leaves an empty result.
 */
#include "core/projects/find_ignoring_case.h"

#include <algorithm>

#include "base/case_folding.h"
#include "base/path_text.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

bool LeadsToFolder(FolderEntryKind kind) {
  return kind == FolderEntryKind::kFolder || kind == FolderEntryKind::kLinkToFolder;
}

// The entries of `folder` named `name` in any letter case, folders only unless `last`.
void AddMatches(const std::string& folder, const std::string& name, bool last, Folders& folders,
                char separator, std::vector<std::string>& matches) {
  std::vector<FolderEntry> entries;
  try {
    // An empty folder is listed as the current one, yet the empty string is what gets joined to
    // each match.
    entries = folders.List(folder.empty() ? "." : folder);
  } catch (const Failure&) {
    return;  // a folder that cannot be read holds no match
  }
  for (const FolderEntry& entry : entries) {
    if (EqualsFoldingCase(entry.name, name) && (last || LeadsToFolder(entry.kind))) {
      matches.push_back(JoinPath(folder, entry.name, separator));
    }
  }
}

}  // namespace

std::vector<std::string> FindIgnoringCase(const std::string& folder, const std::string& path,
                                          Folders& folders, char separator) {
  const std::string_view root = RootOf(path, separator);
  std::vector<std::string> found{root.empty() ? folder : std::string(root)};
  const std::vector<std::string> names = PathNames(path.substr(root.size()), separator);
  for (std::size_t i = 0; i < names.size() && !found.empty(); ++i) {
    if (names[i] == ".") continue;
    std::vector<std::string> matches;
    for (const std::string& parent : found) {
      if (names[i] == "..") {
        matches.push_back(JoinPath(parent, names[i], separator));
      } else {
        AddMatches(parent, names[i], i + 1 == names.size(), folders, separator, matches);
      }
    }
    found = std::move(matches);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace pruneway
