/*
 * These are path helpers that take the separator as an argument. With '\\' as the separator, '/'
 * separates too, and a drive letter with a colon starts a root. The two comparisons fold letter
 * case byte by byte through Lower.
 */
#include "base/path_text.h"

#include "base/text.h"

namespace pruneway {
namespace {

bool IsSeparator(char c, char separator) {
  return c == separator || (separator == '\\' && c == '/');
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths are required first, because the bytes are compared pairwise.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string JoinPath(const std::string& folder, const std::string& name, char separator) {
  if (folder.empty()) return name;
  // For example, "dir" and "x" give "dir\x", and "C:\" and "x" give "C:\x", with no doubled
  // separator.
  return IsSeparator(folder.back(), separator) ? folder + name : folder + separator + name;
}

std::string FolderOf(const std::string& path, char separator) {
  for (std::size_t i = path.size(); i > 0; --i) {
    // When i is 1, the only separator is the first byte, so the root is kept: "/a" gives "/" and
    // "dir/a" gives "dir". A path with no separator gives "", which ContainingFolder turns into
    // ".".
    if (IsSeparator(path[i - 1], separator)) return path.substr(0, i == 1 ? 1 : i - 1);
  }
  return {};
}

std::string_view NameOf(std::string_view path, char separator) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1], separator)) return path.substr(i);
  }
  return path;
}

std::string ContainingFolder(const std::string& path, char separator) {
  std::string folder = FolderOf(path, separator);
  return folder.empty() ? "." : folder;
}

bool IsAbsolutePath(std::string_view path, char separator) {
  return !RootOf(path, separator).empty();
}

std::string_view RootOf(std::string_view path, char separator) {
  if (!path.empty() && IsSeparator(path[0], separator)) return path.substr(0, 1);
  const bool drive = separator == '\\' && path.size() >= 2 && path[1] == ':' &&
                     Lower(path[0]) >= 'a' && Lower(path[0]) <= 'z';
  if (!drive) return {};
  // For example, "c:\x" gives "c:\" and "c:x" gives "c:". Any path starting with a separator gives
  // that one byte.
  return path.substr(0, path.size() > 2 && IsSeparator(path[2], separator) ? 3 : 2);
}

std::vector<std::string> PathNames(std::string_view path, char separator) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i], separator)) {
      // Empty names from doubled, leading or trailing separators are dropped, so "/a//b/" gives
      // {"a", "b"}.
      if (i > start) names.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return names;
}

std::size_t NameEndingStart(std::string_view path) {
  // With '\\' for the separator, '/' ends a folder too.
  return NameOf(path, '\\').size() >= kNameEndingLength ? path.size() - kNameEndingLength
                                                        : std::string_view::npos;
}

}  // namespace pruneway
