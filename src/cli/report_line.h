#pragma once

#include <cstddef>
#include <string>

#include "platform/failure.h"

namespace pruneway {

// "File not found (error 53)" for a failure about `subject`, led by the file the failure is about
// when that is another one.
std::string FailureSummary(const Failure& failure, const std::string& subject);

// "1 project", "3 projects".
std::string Counted(std::size_t count, const std::string& singular, const std::string& plural);

}  // namespace pruneway
