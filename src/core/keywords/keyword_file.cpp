#include "core/keywords/keyword_file.h"

#include "platform/text.h"

namespace pruneway {

std::string KeywordFilePath(const ProgramInfo& program) {
  std::string path = program.folder;
  if (path.empty() || path.back() != program.separator) path += program.separator;
  return path + kKeywordFileName;
}

std::vector<std::string> ReadKeywords(TextChannels& channels, const std::string& key_file) {
  std::vector<std::string> keywords;
  channels.OpenInput(3, key_file);
  std::string line;
  while (!channels.AtEnd(3)) {
    channels.ReadLine(3, line);
    const std::string_view keyword = TrimBlanks(line);
    if (!keyword.empty()) keywords.emplace_back(keyword);
  }
  channels.Close(3);
  return keywords;
}

void WriteDefaultKeywords(TextChannels& channels, const std::string& path) {
  channels.CloseAll();  // a channel left open by an earlier failure must not block this one
  channels.OpenReplacement(1, path);
  for (std::string_view keyword : kDefaultKeywords) channels.WriteLine(1, keyword);
  channels.Commit(1);
}

}  // namespace pruneway
