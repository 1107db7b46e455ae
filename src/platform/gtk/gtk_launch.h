#pragma once

#include <string>

#include "platform/desktop.h"

namespace pruneway::gtk {

// Starts the executable with the launch's one argument, without a shell and without waiting.
// Throws Failure when it cannot start.
void SpawnProgram(const ProgramLaunch& launch);

// Hands a web address or mailto: link to the desktop's default handler; returns at once and
// says nothing when there is none.
void OpenWithDefaultHandler(const std::string& target);

}  // namespace pruneway::gtk
