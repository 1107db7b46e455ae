#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pruneway {

struct ConvertRequest {
  std::string project;
  bool backup = false;
};

// Reads the command-line text: an optional "/b" (any case), one separator, and the project's
// path in quotes. The quotes are dropped by position, whatever they are. Returns nothing when
// the text reduces to no path, including text too short to strip.
std::optional<ConvertRequest> ParseConvertArgument(std::string_view text);

}  // namespace pruneway
