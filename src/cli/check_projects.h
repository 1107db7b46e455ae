#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/lines/line_reader.h"
#include "core/projects/group_encoding.h"
#include "platform/folders.h"

namespace pruneway {

// Changes nothing: lists, for every project the paths name, each line a conversion would
// remove as "path:number:text", a project that cannot be read as "path: failed: ...", then a
// count. Returns 0 when no project would change, 1 when one would or could not be read.
int CheckProjects(TextFiles& text, Folders& folders, const std::string& KeyFile,
                  const std::vector<std::string>& paths, char separator,
                  const GroupEncoding& group_encoding, std::ostream& out);

}  // namespace pruneway
