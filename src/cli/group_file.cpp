/*
 * Reads a project group file on channel 1 and turns each Project= or StartupProject= line into a
 * member path. Each path is decoded with the group's encoding and given the platform separator. A
 * relative path is resolved against the group's own folder.
 */
#include "cli/group_file.h"

#include <algorithm>
#include <string_view>

#include "cli/path_text.h"
#include "platform/failure.h"
#include "platform/text.h"

namespace pruneway {
namespace {

// The path a member line names, or nothing for any other line.
std::string_view MemberPath(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  // The key is trimmed and compared without case. Example: ` project = "Sub\App.vbp" ` yields
  // Sub\App.vbp.
  if (!EqualsIgnoringCase(key, "Project") && !EqualsIgnoringCase(key, "StartupProject")) return {};
  std::string_view path = TrimBlanks(line.substr(equals + 1));
  // Quotes are dropped only when both ends have one; a lone quote stays part of the path.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = path.substr(1, path.size() - 2);
  }
  return path;
}

}  // namespace

bool IsGroupPath(const std::string& path) {
  return EndsWithIgnoringCase(path, ".vbg");
}

std::vector<std::string> ReadGroupMembers(TextChannels& channels, const std::string& group,
                                          char separator, const GroupEncoding& encoding) {
  const std::string folder = FolderOf(group, separator);
  std::vector<std::string> members;
  try {
    channels.OpenInput(1, group);
    std::string_view line;
    while (channels.NextLine(1, line)) {
      // Read before its "\" are replaced: in a double-byte code page that byte ends characters too.
      std::string path = encoding.Read(MemberPath(line));
      if (path.empty()) continue;
      std::replace(path.begin(), path.end(), '\\', separator);
      // A relative member is taken from the group's folder, not from the current folder.
      members.push_back(IsAbsolutePath(path, separator) ? path : JoinPath(folder, path, separator));
    }
    channels.Close(1);
  } catch (...) {
    channels.Close(1);
    throw;
  }
  return members;
}

}  // namespace pruneway
