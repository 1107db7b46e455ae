#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/keywords/default_keywords.h"
#include "platform/desktop.h"
#include "platform/program_info.h"
#include "core/lines/text_channels.h"

namespace pruneway {

inline constexpr const char* kKeywordFileName = "default.prw";

// Status texts of the rebuild.
inline constexpr const char* kStatusOk = "ok";
inline constexpr const char* kStatusCancel = "cancel";
inline constexpr const char* kStatusError = "error";

// The keyword file's path: the program's folder, a separator unless it ends with one, the name.
std::string KeywordFilePath(const ProgramInfo& program);

// Reads the keyword file on channel 3: each line trimmed of blanks; blank lines are skipped,
// since an empty keyword would match, and so remove, every project line.
std::vector<std::string> ReadKeywords(TextChannels& channels, const std::string& key_file);

// Asks the user, then writes the keyword file anew with the default keywords, replacing it in one
// atomic step. Returns "ok", "cancel" (the user declined; nothing touched) or "error" (the user
// was told; the file is as it was). `file_present`: whether a keyword file is there to lose, so
// that a desktop where no one can answer declines.
std::string RebuildKeyFile(Desktop& desktop, TextChannels& channels, const ProgramInfo& program,
                           bool file_present);

}  // namespace pruneway
