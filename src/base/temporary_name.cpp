#include "base/temporary_name.h"

#include <string_view>

#include "base/path_text.h"

namespace pruneway {

namespace {

// `target` with `mark`, and a number from the second attempt on, before its last four
// characters, or at its end when it is too short to have them.
std::string MarkedName(std::string_view target, std::string_view mark, int attempt) {
  const std::size_t ending = NameEndingStart(target);
  const std::size_t split = ending == std::string_view::npos ? target.size() : ending;
  std::string name(target.substr(0, split));
  name += mark;
  if (attempt > 1) {
    name += ' ';
    name += std::to_string(attempt);
  }
  name += target.substr(split);
  return name;
}

}  // namespace

std::string TemporaryName(const std::string& target, int attempt) {
  return MarkedName(target, " temp", attempt);
}

std::string SavedName(const std::string& target, int attempt) {
  return MarkedName(target, ".saved", attempt);
}

}  // namespace pruneway
