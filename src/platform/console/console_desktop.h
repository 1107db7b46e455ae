#pragma once

#include <memory>

#include "platform/desktop/desktop.h"

namespace pruneway {

// The desktop of a run without windows, on any system: its windows keep their texts but show
// nothing; message boxes go to stderr; a Yes/No question and a file dialog are asked on the
// terminal when `can_ask`, and otherwise answered as no one can (the question's unattended answer,
// said on stderr; the dialog cancelled).
std::unique_ptr<Desktop> MakeConsoleDesktop(bool can_ask);

}  // namespace pruneway
