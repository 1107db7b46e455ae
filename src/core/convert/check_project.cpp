#include "core/convert/check_project.h"

#include <cstdint>
#include <new>
#include <string_view>

#include "core/lines/utf8_mark.h"
#include "platform/failure.h"

namespace pruneway {

ProjectCheck CheckProject(TextFiles& text, const LinePrefixes& keywords,
                          const std::string& Project) {
  ProjectCheck check;
  try {
    LineReader in(text, Project);
    std::string_view line;
    // What the project would be with every line ended in CR LF; any other end is shorter.
    std::uint64_t with_crlf = 0;
    for (std::size_t number = 1; in.NextLine(line); ++number) {
      if (keywords.StartsAnyOf(line)) check.removable.push_back({number, std::string(line)});
      with_crlf += line.size() + 2;
    }
    if (in.HasUtf8Mark()) with_crlf += kUtf8Mark.size();
    check.rewritten = !check.removable.empty() || with_crlf != in.bytes_read();
  } catch (const std::bad_alloc&) {
    throw Failure(ErrorNumber::kOutOfMemory);
  }
  return check;
}

}  // namespace pruneway
