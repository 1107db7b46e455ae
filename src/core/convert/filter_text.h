#pragma once

#include <cstddef>
#include <string>

#include "core/keywords/line_prefixes.h"
#include "core/lines/text_channels.h"

namespace pruneway {

// Copies the text of `input` (channel 1) to a new `output` (channel 2) by the conversion's rules,
// without the lines that begin with one of `keywords`, keeping a UTF-8 byte-order mark, and
// commits it. Returns how many lines were left out. Throws Failure, with the channels closed.
std::size_t FilterText(TextChannels& channels, const LinePrefixes& keywords,
                       const std::string& input, const std::string& output);

}  // namespace pruneway
