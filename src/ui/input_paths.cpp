#include "ui/input_paths.h"

#include "base/text.h"

namespace pruneway {

std::vector<std::string> InputPaths(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return {};
  if (trimmed.front() != '"') return {std::string(trimmed)};
  std::vector<std::string> paths;
  std::size_t at = 0;
  while (at < trimmed.size()) {
    if (trimmed[at] == ' ' || trimmed[at] == '\t') {
      ++at;
      continue;
    }
    // A path begins at a quote and ends at the next one; an unquoted word is a path as well.
    const bool quoted = trimmed[at] == '"';
    const std::size_t start = quoted ? at + 1 : at;
    std::size_t end = trimmed.find(quoted ? '"' : ' ', start);
    if (end == std::string_view::npos) end = trimmed.size();
    if (end > start) paths.emplace_back(trimmed.substr(start, end - start));
    at = quoted && end < trimmed.size() ? end + 1 : end;
  }
  return paths;
}

std::string InputText(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return paths.front();
  std::string text;
  for (const std::string& path : paths) {
    if (!text.empty()) text += ' ';
    text += '"' + path + '"';
  }
  return text;
}

}  // namespace pruneway
