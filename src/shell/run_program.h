#pragma once

#include "platform/platform.h"

namespace pruneway {

// The whole program after the platform is set up: help, version and usage errors are answered
// at once, a check runs on its own, anything else loads the main window, whose start-up may
// convert what the command line names. Returns the exit status.
int RunProgram(Platform& platform);

}  // namespace pruneway
