#pragma once

#include <string>
#include <vector>

#include "platform/folders.h"

namespace pruneway {

// The paths `path` may stand for where names are compared as Windows compares them: each name
// after its root, or after `folder` for a relative path, matched against the entries of the
// folder before it without their letter case (Unicode's simple case folding). Sorted; empty when
// nothing matches.
std::vector<std::string> FindIgnoringCase(const std::string& folder, const std::string& path,
                                          Folders& folders, char separator);

}  // namespace pruneway
