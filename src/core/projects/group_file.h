#pragma once

#include <string>
#include <vector>

#include "core/lines/line_reader.h"
#include "core/projects/group_encoding.h"

namespace pruneway {

// Whether the path names a project group: it ends with ".vbg", in any letter case.
bool IsGroupPath(const std::string& path);

// A project a group names.
struct GroupMember {
  std::string written;  // as the group wrote it
  std::string named;    // with this system's separators: from a root, or from the group's folder
  std::string path;     // where it leads
};

// The projects a group names on its Project= and StartupProject= lines, in its order, each path
// read as `encoding` reads it. Relative paths are taken from the group's folder; a group written on
// Windows separates folders with
// "\", which becomes `separator`. Throws Failure.
std::vector<GroupMember> ReadGroupMembers(TextFiles& text, const std::string& group, char separator,
                                          const GroupEncoding& encoding);

}  // namespace pruneway
