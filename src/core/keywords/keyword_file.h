#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/keywords/default_keywords.h"
#include "core/lines/line_reader.h"
#include "platform/program_info.h"

namespace pruneway {

inline constexpr const char* kKeywordFileName = "default.prw";

// The keyword file's path: the program's folder, a separator unless it ends with one, the name.
std::string KeywordFilePath(const ProgramInfo& program);

// Reads the keyword file: each line trimmed of blanks; blank lines are skipped,
// since an empty keyword would match, and so remove, every project line.
std::vector<std::string> ReadKeywords(TextFiles& text, const std::string& key_file);

// Writes the keyword file at `path` anew with the default keywords, replacing it in one atomic
// step; on a failure the file is as it was. Throws Failure.
void WriteDefaultKeywords(TextFiles& text, const std::string& path);

}  // namespace pruneway
