#pragma once

#include <cstddef>
#include <string>

#include "core/keywords/line_prefixes.h"
#include "core/lines/line_reader.h"

namespace pruneway {

// Copies the text of `input` to a new `output` by the conversion's rules,
// without the lines that begin with one of `keywords`, keeping a UTF-8 byte-order mark, and
// commits it. Returns how many lines were left out. Throws Failure; `output`
// is then as it was.
std::size_t FilterText(TextFiles& text, const LinePrefixes& keywords, const std::string& input,
                       const std::string& output);

}  // namespace pruneway
