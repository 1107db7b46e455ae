#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/code_pages.h"

namespace pruneway {

// The code page a name such as "cp1252" (any letter case) stands for; nothing for any other name.
std::optional<unsigned> CodePageNamed(std::string_view name);

// How a group's member paths are read. Visual Basic wrote them in the system's ANSI code page,
// while the program's own paths are UTF-8: a path that is valid UTF-8 is taken as it is, any
// other is read in the code page.
class GroupEncoding {
 public:
  // The code page named on the command line, or else the one the machine's older programs use.
  GroupEncoding(CodePages& code_pages, std::optional<unsigned> named);

  // The path as the program names files; a path the code page cannot read stays as it is.
  std::string Read(std::string_view path) const;

 private:
  CodePages& code_pages_;
  unsigned code_page_;
};

}  // namespace pruneway
