#pragma once

#include <ostream>
#include <string>

namespace pruneway {

// The program's standard output and error as streams that write straight through stdio, made
// on first use: a run that prints nothing sets nothing up for it.
std::ostream& StandardOutput();
std::ostream& StandardError();

// Writes out what the standard output holds; returns why that, or an earlier write to it,
// failed (the system's reason: "No space left on device"), or nothing when all of it went out.
std::string StandardOutputFailure();

}  // namespace pruneway
