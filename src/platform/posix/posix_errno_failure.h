#pragma once

#include "platform/failure.h"

namespace pruneway::posix {

// The failure an errno value stands for, numbered as the program reports file faults.
Failure FailureFromErrno(int error);

}  // namespace pruneway::posix
