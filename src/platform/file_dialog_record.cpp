/*
 * Does the Windows file dialog's bookkeeping in other backends: splits a stored filter into pairs,
 * matches names against patterns, and writes a confirmed path into the record's buffers and
 * offsets.
 */
#include "platform/file_dialog_record.h"

#include "platform/text.h"

namespace pruneway {
namespace {

bool Matches(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // A star takes zero or more characters: each length up to the whole remaining name is tried,
    // and the rest of the pattern is matched against what follows.
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(name.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern.front() != '?' && Lower(pattern.front()) != Lower(name.front())) return false;
  return Matches(name.substr(1), pattern.substr(1));
}

// Copies `text` and a NUL after it into a record's buffer of `declared` bytes, if they fit.
bool CopyIfItFits(std::string& buffer, std::size_t declared, const std::string& text) {
  if (text.size() + 1 > declared || text.size() + 1 > buffer.size()) return false;
  buffer.replace(0, text.size(), text);
  buffer[text.size()] = '\0';
  return true;
}

}  // namespace

std::vector<FilterPair> FilterPairs(const std::string& stored_filter) {
  std::vector<FilterPair> pairs;
  std::size_t at = 0;
  for (;;) {
    const std::size_t description_end = stored_filter.find('\0', at);
    // An empty description, as at the double NUL that ends the filter, ends the list; so does a
    // description or patterns without its NUL. "Text\0*.txt\0\0" gives one pair.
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
    // Each piece is trimmed of blanks first; an empty piece, as in "a;;b", matches only an empty
    // name.
    if (Matches(name, TrimBlanks(patterns.substr(0, semicolon)))) return true;
    if (semicolon == std::string_view::npos) break;
    patterns.remove_prefix(semicolon + 1);
  }
  return false;
}

long CompleteFileDialog(OpenFileName& record, const std::string& path, int filter_index,
                        char separator) {
  const std::size_t slash = path.rfind(separator);
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  const std::string name = path.substr(name_at);
  if (!CopyIfItFits(record.lpstrFile, static_cast<std::size_t>(record.nMaxFile), path)) return 0;
  // A title buffer that is too small leaves the title unwritten, and the result stays 1.
  CopyIfItFits(record.lpstrFileTitle, static_cast<std::size_t>(record.nMaxFileTitle), name);

  const std::size_t dot = name.rfind('.');
  record.nFileOffset = static_cast<std::int16_t>(name_at);
  // For "C:\d\a.txt" with '\\', name_at is 5 and the dot is at 1 in "a.txt", so the extension
  // starts at 7. With no dot it points at the path's end; a trailing dot gives 0.
  record.nFileExtension = static_cast<std::int16_t>(
      dot == std::string::npos ? path.size() : (dot + 1 == name.size() ? 0 : name_at + dot + 1));
  record.nFilterIndex = filter_index;
  return 1;
}

}  // namespace pruneway
