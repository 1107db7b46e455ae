/*
 * Builds a temporary name beside `target`: " temp", plus " N" from attempt 2 on, goes before the
 * ending NameEndingStart finds, or at the end without one.
 */
#include "platform/temporary_name.h"

#include <string_view>

#include "platform/path_text.h"

namespace pruneway {

std::string TemporaryName(const std::string& target, int attempt) {
  const std::string_view path = target;
  const std::size_t ending = NameEndingStart(path);
  const std::size_t split = ending == std::string_view::npos ? path.size() : ending;
  std::string name(path.substr(0, split));
  name += " temp";
  if (attempt > 1) {
    name += ' ';
    name += std::to_string(attempt);
  }
  name += path.substr(split);
  return name;
}

}  // namespace pruneway
