#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lines/line_reader.h"
#include "core/projects/group_encoding.h"
#include "platform/failure.h"
#include "platform/folders.h"

namespace pruneway {

// One path of a run: a project, a path left out of it, or a group, folder or member that gave no
// project.
struct ProjectEntry {
  std::string path;
  std::optional<Failure> failure;       // set when `path` could not be read for its projects
  std::optional<std::string> left_out;  // why a path a walk or a group found is not converted
  bool named = false;        // the user named the project itself, not a group or folder holding it
  std::uint64_t number = 0;  // the file's number as a folder's listing told it, or 0
  std::optional<std::string> key;  // the file's FileKey, where looking at the path told it

  bool is_project() const { return !failure && !left_out; }

  static ProjectEntry Project(std::string path, bool named = false) {
    ProjectEntry entry;
    entry.path = std::move(path);
    entry.named = named;
    return entry;
  }
  static ProjectEntry Failed(std::string path, Failure failure) {
    ProjectEntry entry;
    entry.path = std::move(path);
    entry.failure = std::move(failure);
    return entry;
  }
  static ProjectEntry LeftOut(std::string path, std::string reason) {
    ProjectEntry entry;
    entry.path = std::move(path);
    entry.left_out = std::move(reason);
    return entry;
  }
};

// The projects the command line names, in its order: a folder stands for every project file
// below it, a group (.vbg, its paths in `group_encoding`) for the projects it
// names, anything else for itself. A group member, or a file a walk reaches through a link, is a
// project only when the file it leads to is named *.vbp. A project named twice, by any path, is
// taken once, its second name left out. `separator` joins a folder and a name.
std::vector<ProjectEntry> ListProjects(const std::vector<std::string>& paths, Folders& folders,
                                       TextFiles& text, char separator,
                                       const GroupEncoding& group_encoding);

// Whether the path names a project file: it ends with ".vbp", in any letter case.
bool IsProjectPath(const std::string& path);

}  // namespace pruneway
