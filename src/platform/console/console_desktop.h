#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"

namespace pruneway {

// The desktop of a machine without a display: message boxes go to stderr, a Yes/No question is
// asked on a terminal (Yes, the default, without one), a file dialog asks for a path on a
// terminal, a window prints the texts of its wrapped labels to stdout, and a window without any
// cannot be shown: the usage line goes to stderr and the run ends with status 2.
std::unique_ptr<Desktop> MakeConsoleDesktop(std::string usage);

}  // namespace pruneway
