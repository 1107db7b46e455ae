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

// The lines of `Project` that a conversion would remove, read by the same rules; nothing
// is written. Throws Failure.
std::vector<RemovableLine> CheckProject(TextFiles& text, const LinePrefixes& keywords,
                                        const std::string& Project);

}  // namespace pruneway
