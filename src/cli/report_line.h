#pragma once

#include <cstddef>
#include <string>

#include "platform/failure.h"

namespace pruneway {

// "File not found (error 53)".
std::string FailureSummary(const Failure& failure);
// The same from a conversion's error text ("...Error Code: 53...Description: File not found"),
// or that text on one line when it is not in that form.
std::string FailureSummary(const std::string& error_text);

// "1 project", "3 projects".
std::string Counted(std::size_t count, const std::string& singular, const std::string& plural);

}  // namespace pruneway
