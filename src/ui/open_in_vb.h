#pragma once

#include <string>

#include "platform/desktop/desktop.h"

namespace pruneway {

// Starts Visual Basic on a converted project, as a results window's link does. Where it cannot,
// says why and what to do, and returns false.
bool StartVisualBasic(Desktop& desktop, const std::string& vb_path, const std::string& project);

}  // namespace pruneway
