#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/group_encoding.h"
#include "platform/failure.h"
#include "platform/folders.h"
#include "platform/text_channels.h"

namespace pruneway {

// One project of a run, or a group or folder that gave none.
struct ProjectEntry {
  std::string path;
  std::optional<Failure> failure;  // set when `path` could not be read for its projects
};

// The projects the command line names, in its order: a folder stands for every project file
// below it, a group (.vbg, read on channel 1, its paths in `group_encoding`) for the projects it
// names, anything else for itself. A project named twice, by any path, is taken once.
// `separator` joins a folder and a name.
std::vector<ProjectEntry> ListProjects(const std::vector<std::string>& paths, Folders& folders,
                                       TextChannels& channels, char separator,
                                       const GroupEncoding& group_encoding);

}  // namespace pruneway
