/*
 * Parses the single-path command-line text by position: an optional backup switch, one separator,
 * then a quoted path whose first and last characters are dropped whatever they are.
 */
#include "cli/convert_argument.h"

#include <algorithm>

#include "base/path_text.h"
#include "base/text.h"

namespace pruneway {

bool StartsWithBackupSwitch(std::string_view text) {
  return text.size() >= kBackupSwitch.size() &&
         EqualsIgnoringCase(text.substr(0, kBackupSwitch.size()), kBackupSwitch);
}

std::string_view AfterBackupSwitch(std::string_view text) {
  // std::min keeps text that is only "/b" from overrunning; it then yields an empty view. Example:
  // "/b "x.vbp"" skips three characters.
  return text.substr(std::min(kBackupSwitch.size() + 1, text.size()));
}

std::optional<ConvertRequest> ParseConvertArgument(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  ConvertRequest request;
  if (StartsWithBackupSwitch(s)) {
    s = AfterBackupSwitch(s);
    request.backup = true;
  }
  // Example: a quoted "a.vbp" loses both ends and becomes a.vbp. Two bare quotes leave nothing,
  // and a single character fails the check below.
  if (!s.empty()) s.remove_prefix(1);  // the opening quote
  if (s.empty()) return std::nullopt;  // too short to hold a closing quote
  s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  request.project = s;
  return request;
}

}  // namespace pruneway
