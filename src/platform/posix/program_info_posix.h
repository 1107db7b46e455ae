#pragma once

#include "platform/desktop.h"

namespace pruneway {

// The command-line text rebuilt from argv as a Windows program would have received it, the
// folder of the running executable and the compiled-in version.
ProgramInfo ReadProgramInfo(int argc, const char* const* argv);

}  // namespace pruneway
