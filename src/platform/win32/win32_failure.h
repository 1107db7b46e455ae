#pragma once

#include <windows.h>

#include <string>

#include "platform/failure.h"

namespace pruneway::win32 {

// The failure a Windows error code stands for, numbered as the program reports file faults.
Failure FailureFromError(DWORD error);
// The same for GetLastError().
Failure LastFailure();
// The system's own text for an error code, without its closing line end.
std::string SystemMessage(DWORD error);

}  // namespace pruneway::win32
