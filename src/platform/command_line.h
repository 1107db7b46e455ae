#pragma once

#include <string>
#include <vector>

namespace pruneway {

// Rebuilds the command-line text a Windows program would see from arguments whose quotes a
// POSIX shell has already removed: a first argument "/b" (any case) stays bare, every other
// argument is wrapped in double quotes, all joined by single blanks.
std::string CommandLineFromArguments(const std::vector<std::string>& arguments);

}  // namespace pruneway
