#pragma once

#include <string>
#include <vector>

#include "cli/project_list.h"

namespace pruneway {

// Every project file (*.vbp in any letter case) below `folder`, sorted by name level by level.
// Links to folders are not followed; the temporary file of a project beside it is left out.
// A folder that cannot be read is an entry with its failure.
void FindProjects(const std::string& folder, Folders& folders, char separator,
                  std::vector<ProjectEntry>& found);

}  // namespace pruneway
