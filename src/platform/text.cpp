#include "platform/text.h"

namespace pruneway {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string_view BeforeNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace pruneway
