#include "core/convert/check_project.h"

#include <new>
#include <string_view>

#include "platform/failure.h"

namespace pruneway {

std::vector<RemovableLine> CheckProject(TextFiles& text, const LinePrefixes& keywords,
                                        const std::string& Project) {
  std::vector<RemovableLine> removable;
  try {
    LineReader in(text, Project);
    std::string_view line;
    for (std::size_t number = 1; in.NextLine(line); ++number) {
      if (keywords.StartsAnyOf(line)) removable.push_back({number, std::string(line)});
    }
  } catch (const std::bad_alloc&) {
    throw Failure(ErrorNumber::kOutOfMemory);
  }
  return removable;
}

}  // namespace pruneway
