#pragma once

#include <ostream>

#include "core/convert/conversion_run.h"

namespace pruneway {

// Reports a command-line conversion on the console: a line for each path, then the count. One
// project the user named gets its line alone, on `err` when it failed, and only in a terminal
// (`windows_on_screen` false): where windows show, the results window tells of it.
void ReportConversion(const RunResults& results, bool windows_on_screen, std::ostream& out,
                      std::ostream& err);

}  // namespace pruneway
