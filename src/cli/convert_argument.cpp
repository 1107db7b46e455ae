#include "cli/convert_argument.h"

#include "base/text.h"

namespace pruneway {

std::optional<ConvertRequest> ParseConvertArgument(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  ConvertRequest request;
  if (s.size() >= 2 && s[0] == '/' && (s[1] == 'b' || s[1] == 'B')) {
    s.remove_prefix(s.size() >= 4 ? 4 : s.size());  // the switch, the separator, the quote
    request.backup = true;
  } else if (!s.empty()) {
    s.remove_prefix(1);  // the opening quote
  }
  if (s.empty()) return std::nullopt;  // too short to hold a closing quote
  s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  request.project = s;
  return request;
}

}  // namespace pruneway
