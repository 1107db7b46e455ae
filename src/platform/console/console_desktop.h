#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"

namespace pruneway {

// The desktop of a run without windows, on any system: message boxes go to stderr; a Yes/No
// question and a file dialog are asked on the terminal when `can_ask`, and otherwise answered
// as no one can (Yes, the default, unless Yes destroys a file the user has; the dialog
// cancelled); a window prints the texts of its wrapped labels to stdout, and a window without
// any cannot be shown: the usage line goes to stderr and the run ends with status 2.
std::unique_ptr<Desktop> MakeConsoleDesktop(std::string usage, bool can_ask);

}  // namespace pruneway
