#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/keywords/line_prefixes.h"
#include "core/lines/text_channels.h"

namespace pruneway {

struct RemovableLine {
  std::size_t number;  // from 1
  std::string text;
};

// The lines of `Project` that a conversion would remove, read on channel 1 by the same rules;
// nothing is written. Throws Failure, with channel 1 closed.
std::vector<RemovableLine> CheckProject(TextChannels& channels, const LinePrefixes& keywords,
                                        const std::string& Project);

}  // namespace pruneway
