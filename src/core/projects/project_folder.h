#pragma once

#include <string>
#include <vector>

#include "core/projects/project_list.h"

namespace pruneway {

// Every project file (*.vbp in any letter case) below `folder`, sorted by name level by level. A
// link to a folder is not followed, and a file named *.vbp is a project only when the file it
// leads to is one, whether the system shows it as a link or not: either is an entry left out,
// with the reason. A folder that cannot be read is an entry with its failure.
void FindProjects(const std::string& folder, Folders& folders, char separator,
                  std::vector<ProjectEntry>& found);

}  // namespace pruneway
