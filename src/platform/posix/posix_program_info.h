#pragma once

#include <string>

#include "platform/program_info.h"

namespace pruneway {

// The folder of the running executable.
std::string ProgramFolder(const char* argv0);

// The arguments as argv holds them, the folder of the running executable and the compiled-in
// version.
ProgramInfo ReadProgramInfo(int argc, const char* const* argv);

}  // namespace pruneway
