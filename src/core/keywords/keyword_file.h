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
// The user's own keyword file, in their folder for the program; empty where there is none.
std::string UserKeywordFilePath(const ProgramInfo& program);
// The keyword file a run uses: the user's own where it is there, else the program's.
std::string KeywordFileInUse(FileSystem& files, const ProgramInfo& program);

// Writes the default keywords to the keyword file in use; where that is the program's and the
// user may not write it (a system folder), to the user's own instead. Returns the path written.
// Throws Failure, about the file that could not be written.
std::string RebuildKeywordFile(TextFiles& text, const ProgramInfo& program);

// Reads the keyword file: each line trimmed of blanks; blank lines are skipped,
// since an empty keyword would match, and so remove, every project line.
std::vector<std::string> ReadKeywords(TextFiles& text, const std::string& key_file);

// Writes the keyword file at `path` anew with the default keywords, replacing it in one atomic
// step; on a failure the file is as it was. Throws Failure.
void WriteDefaultKeywords(TextFiles& text, const std::string& path);

}  // namespace pruneway
