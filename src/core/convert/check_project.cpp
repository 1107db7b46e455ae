#include "core/convert/check_project.h"

#include <new>
#include <string_view>

#include "platform/failure.h"

namespace pruneway {

std::vector<RemovableLine> CheckProject(TextChannels& channels, const LinePrefixes& keywords,
                                        const std::string& Project) {
  std::vector<RemovableLine> removable;
  try {
    channels.OpenInput(1, Project);
    std::string_view line;
    for (std::size_t number = 1; channels.NextLine(1, line); ++number) {
      if (keywords.StartsAnyOf(line)) removable.push_back({number, std::string(line)});
    }
    channels.Close(1);
  } catch (const std::bad_alloc&) {
    channels.Close(1);
    throw Failure(ErrorNumber::kOutOfMemory);
  } catch (...) {
    channels.Close(1);
    throw;
  }
  return removable;
}

}  // namespace pruneway
