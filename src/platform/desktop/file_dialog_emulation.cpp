#include "platform/desktop/file_dialog_emulation.h"

#include <algorithm>

#include "base/path_text.h"
#include "base/text.h"

namespace pruneway {
namespace {

// A '*' matches any run of characters, including none, by trying every skip in turn; '?' matches
// any one character; other characters are compared through Lower. For example, "A.VBP" against
// "*.vbp" matches at skip 1.
bool Matches(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(name.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern.front() != '?' && Lower(pattern.front()) != Lower(name.front())) return false;
  return Matches(name.substr(1), pattern.substr(1));
}

}  // namespace

// Splits the stored filter into description and pattern pairs.
std::vector<FilterPair> FilterPairs(const std::string& stored_filter) {
  std::vector<FilterPair> pairs;
  std::size_t at = 0;
  for (;;) {
    const std::size_t description_end = stored_filter.find('\0', at);
    // An empty description marks the closing double NUL. For example, "A\0*.a\0\0" yields one
    // pair, then `at` lands on the final NUL and the loop stops. A description with no NUL after
    // its patterns also ends the list.
    if (description_end == std::string::npos || description_end == at) break;
    const std::size_t patterns_end = stored_filter.find('\0', description_end + 1);
    if (patterns_end == std::string::npos) break;
    pairs.push_back(
        {stored_filter.substr(at, description_end - at),
         stored_filter.substr(description_end + 1, patterns_end - description_end - 1)});
    at = patterns_end + 1;
  }
  return pairs;
}

bool MatchesPatterns(std::string_view name, std::string_view patterns) {
  while (!patterns.empty()) {
    const std::size_t semicolon = patterns.find(';');
    // Patterns are split at ';' and each one is trimmed, so "*.vbp; *.vbg" matches "x.vbg".
    if (Matches(name, TrimBlanks(patterns.substr(0, semicolon)))) return true;
    if (semicolon == std::string_view::npos) break;
    patterns.remove_prefix(semicolon + 1);
  }
  return false;
}

std::optional<FileDialogAnswer> ChosenFile(const FileDialogRequest& request,
                                           const std::string& path, int filter_index,
                                           char separator) {
  // The path and its NUL must fit in max_file_size. A negative size counts as 0, so every path is
  // refused.
  if (path.size() + 1 > static_cast<std::size_t>(std::max(request.max_file_size, 0)))
    return std::nullopt;
  const std::string name(NameOf(path, separator));
  const std::size_t name_at = path.size() - name.size();
  const std::size_t dot = name.rfind('.');

  FileDialogAnswer answer;
  answer.path = path;
  answer.paths = {path};
  answer.file_title = name;
  // For "/p/a.vbp", the name starts at 3 and its dot is at 1, giving 5. A name without a dot gives
  // the path's length, and "a." gives 0.
  answer.extension_offset = static_cast<int>(
      dot == std::string::npos ? path.size() : (dot + 1 == name.size() ? 0 : name_at + dot + 1));
  answer.filter_index = filter_index;
  answer.flags = request.flags;
  return answer;
}

}  // namespace pruneway
