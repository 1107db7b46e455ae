#pragma once

#include <string>

#include "core/lines/line_reader.h"
#include "platform/desktop/desktop.h"
#include "platform/program_info.h"

namespace pruneway {

// Status texts of the rebuild.
inline constexpr const char* kStatusOk = "ok";
inline constexpr const char* kStatusCancel = "cancel";
inline constexpr const char* kStatusError = "error";

// Asks the user, then writes the keyword file anew with the default keywords. Returns "ok",
// "cancel" (the user declined; nothing touched) or "error" (the user was told; the file is as it
// was). `file_present`: whether a keyword file is there to lose, so that a desktop where no one
// can answer declines.
std::string RebuildKeyFile(Desktop& desktop, TextFiles& text, const ProgramInfo& program,
                           bool file_present);

}  // namespace pruneway
