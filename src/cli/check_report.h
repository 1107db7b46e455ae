#pragma once

#include <ostream>

#include "core/convert/check_run.h"

namespace pruneway {

// Lists what a check found, or that the keyword file could not be read: each line a conversion
// would remove as "path:number:text", a project that cannot be read as "path: failed: ...", then a
// count. Returns 0 when no project would lose a line, 1 when one would or could not be read.
int ReportCheck(const CheckResults& results, char separator, std::ostream& out);

}  // namespace pruneway
