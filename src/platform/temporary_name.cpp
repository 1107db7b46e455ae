#include "platform/temporary_name.h"

#include <string_view>

namespace pruneway {

std::string TemporaryName(const std::string& target, int attempt) {
  const std::string_view path = target;
  const std::size_t name_start = path.find_last_of("/\\") + 1;  // 0 without a folder
  const std::size_t split = path.size() - name_start >= 4 ? path.size() - 4 : path.size();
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
