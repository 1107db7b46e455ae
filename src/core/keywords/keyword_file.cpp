#include "core/keywords/keyword_file.h"

#include "platform/text.h"

namespace pruneway {

std::string KeywordFilePath(const ProgramInfo& program) {
  std::string path = program.folder;
  if (path.empty() || path.back() != program.separator) path += program.separator;
  return path + kKeywordFileName;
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
