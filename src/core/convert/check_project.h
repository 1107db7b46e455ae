#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/keywords/line_prefixes.h"
#include "core/lines/line_reader.h"

namespace pruneway {

struct RemovableLine {
  std::size_t number;  // from 1
  std::string text;
};

// What a conversion of a project would do.
struct ProjectCheck {
  std::vector<RemovableLine> removable;  // the lines it would remove
  bool rewritten = false;  // whether it would give the project new bytes, line ends alone too
};

// What a conversion of `Project` would do, read by the same rules; nothing is written. Throws
// Failure.
ProjectCheck CheckProject(TextFiles& text, const LinePrefixes& keywords,
                          const std::string& Project);

}  // namespace pruneway
