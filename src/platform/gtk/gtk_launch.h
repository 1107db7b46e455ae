#pragma once

#include <string>

#include "platform/desktop/desktop.h"

namespace pruneway::gtk {

// Starts the executable with the launch's one argument, without a shell and without waiting; a
// Windows program under Wine, with the argument converted by winepath. Throws Failure when it
// cannot start, about kWine when Wine is not installed.
void SpawnProgram(const ProgramLaunch& launch);

// Hands a web address or mailto: link to the desktop's default handler; returns at once and
// says nothing when there is none.
void OpenWithDefaultHandler(const std::string& target);

}  // namespace pruneway::gtk
