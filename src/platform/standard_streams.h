#pragma once

#include <ostream>

namespace pruneway {

// The program's standard output and error as streams that write straight through stdio, made
// on first use: a run that prints nothing sets nothing up for it.
std::ostream& StandardOutput();
std::ostream& StandardError();

}  // namespace pruneway
