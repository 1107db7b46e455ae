#include "core/projects/group_file.h"

#include <algorithm>
#include <string_view>

#include "base/path_text.h"
#include "base/text.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

// The text a member line names, or nothing for any other line.
std::string_view MemberText(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  if (!EqualsIgnoringCase(key, "Project") && !EqualsIgnoringCase(key, "StartupProject")) return {};
  std::string_view path = TrimBlanks(line.substr(equals + 1));
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = path.substr(1, path.size() - 2);
  }
  return path;
}

// The path a member's text names, with this system's separators.
std::string MemberPath(std::string_view written, char separator) {
  std::string path(written);
  std::replace(path.begin(), path.end(), '\\', separator);
  return path;
}

}  // namespace

bool IsGroupPath(const std::string& path) {
  return EndsWithIgnoringCase(path, ".vbg");
}

std::vector<GroupMember> ReadGroupMembers(TextFiles& text, const std::string& group, char separator,
                                          const GroupEncoding& encoding) {
  const std::string folder = FolderOf(group, separator);
  std::vector<GroupMember> members;
  LineReader in(text, group);
  std::string_view line;
  while (in.NextLine(line)) {
    // Read before its "\" are replaced: in a double-byte code page that byte ends characters too.
    std::string written = encoding.Read(MemberText(line));
    if (written.empty()) continue;
    std::string named = MemberPath(written, separator);
    std::string path =
        IsAbsolutePath(named, separator) ? named : JoinPath(folder, named, separator);
    members.push_back({std::move(written), std::move(named), std::move(path)});
  }
  return members;
}

}  // namespace pruneway
