#pragma once

#include <string>
#include <string_view>

#include "platform/program_info.h"

namespace pruneway {

// The text after the program's own name on a Windows command line: a first token in double
// quotes ends at the closing quote, a bare one at the first blank or tab; the blanks and tabs
// that follow it are not part of the text.
std::string TextAfterProgramName(std::string_view command_line);

// The command-line text, the folder of the running executable and the version of its
// VERSIONINFO resource (FILEVERSION major,minor,0,revision).
ProgramInfo ReadProgramInfo();

}  // namespace pruneway
