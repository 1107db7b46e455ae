#pragma once

#include <string>

#include "platform/program_info.h"

namespace pruneway {

// The one-line synopsis.
std::string UsageLine();

// The help text: synopsis, options, exit statuses. Windows spellings add "/check" and "/?".
std::string HelpText(bool windows_spellings);

// "pruneway 1.0.12".
std::string VersionLine(const Version& version);

}  // namespace pruneway
