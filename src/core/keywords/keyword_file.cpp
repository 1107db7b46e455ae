/*
 * Finds, reads and rewrites the keyword file. KeywordFileInUse picks the user's own file unless
 * trying to open it fails because it is missing; in that case it picks the program's file.
 * RebuildKeywordFile writes the defaults to that chosen path. If the program's file refuses
 * access, it creates the user's folder and writes there instead. ReadKeywords returns the trimmed,
 * non-blank lines.
 */
#include "core/keywords/keyword_file.h"

#include <optional>

#include "base/path_text.h"
#include "base/text.h"
#include "platform/failure.h"

namespace pruneway {

std::string KeywordFilePath(const ProgramInfo& program) {
  return JoinPath(program.folder, kKeywordFileName, program.separator);
}

std::string UserKeywordFilePath(const ProgramInfo& program) {
  if (program.user_folder.empty()) return std::string();
  return JoinPath(program.user_folder, kKeywordFileName, program.separator);
}

std::string KeywordFileInUse(FileSystem& files, const ProgramInfo& program) {
  const std::string own = UserKeywordFilePath(program);
  // One that is there but cannot be read is the user's still, and is reported as such.
  if (!own.empty()) {
    // Only whether the open fails, and how, matters here; the opened file is not kept.
    const std::optional<Failure> failure = FailureOf([&] { files.OpenInput(own); });
    if (!failure || !failure->IsMissingFile()) return own;
  }
  return KeywordFilePath(program);
}

std::string RebuildKeywordFile(TextFiles& text, const ProgramInfo& program) {
  const std::string path = KeywordFileInUse(text.files(), program);
  const std::string own = UserKeywordFilePath(program);
  const auto write = [&](const std::string& to) {
    const std::optional<Failure> failure = FailureOf([&] { WriteDefaultKeywords(text, to); });
    // A failure that names no file is made to name the path being written, so the caller can tell
    // which file refused.
    if (failure) throw failure->file().empty() ? failure->About(to) : *failure;
  };
  try {
    write(path);
    return path;
  } catch (const Failure& failure) {
    const bool refused = failure.number() == static_cast<int>(ErrorNumber::kPathFileAccess) ||
                         failure.number() == static_cast<int>(ErrorNumber::kPermissionDenied);
    // Rethrows when the refused file was already the user's, when there is no user folder, or for
    // any failure other than refused access: no other place is left to try.
    if (path == own || own.empty() || !refused) throw;
  }
  // The user's folder may not exist yet, so it is made before the write.
  text.files().MakeFolders(program.user_folder);
  write(own);
  return own;
}

std::vector<std::string> ReadKeywords(TextFiles& text, const std::string& key_file) {
  std::vector<std::string> keywords;
  LineReader in(text, key_file);
  std::string line;
  while (!in.AtEnd()) {
    in.ReadLine(line);
    const std::string_view keyword = TrimBlanks(line);
    if (!keyword.empty()) keywords.emplace_back(keyword);
  }
  return keywords;
}

void WriteDefaultKeywords(TextFiles& text, const std::string& path) {
  LineWriter out(text, path);
  for (std::string_view keyword : kDefaultKeywords) out.WriteLine(keyword);
  out.Commit();
}

}  // namespace pruneway
