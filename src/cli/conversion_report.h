#pragma once

#include <ostream>

#include "core/convert/conversion_run.h"

namespace pruneway {

// Reports a command-line conversion on the console: a line for each path, then the count. One
// project the user named is reported by the results window alone.
void ReportConversion(const RunResults& results, std::ostream& out);

}  // namespace pruneway
