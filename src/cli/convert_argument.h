#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pruneway {

struct ConvertRequest {
  std::string project;
  bool backup = false;
};

// The backup switch written before a project: "/b" in any case.
inline constexpr std::string_view kBackupSwitch = "/b";
bool StartsWithBackupSwitch(std::string_view text);
// What follows the switch and the one separator after it, by position.
std::string_view AfterBackupSwitch(std::string_view text);

// Reads the command-line text: an optional "/b" (any case), one separator, and the project's
// path in quotes. The quotes are dropped by position, whatever they are. Returns nothing when
// the text reduces to no path, including text too short to strip.
std::optional<ConvertRequest> ParseConvertArgument(std::string_view text);

}  // namespace pruneway
