#include "core/keywords/keyword_file.h"

#include "platform/platform.h"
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

std::string RebuildKeyFile(Desktop& desktop, TextChannels& channels, const ProgramInfo& program,
                           bool file_present) {
  try {
    const MessageAnswer answer = desktop.ShowMessage(
        "This will rebuild the key file 'default.prw'.\r\n"
        "If default.prw already exists it will be replaced.\r\n"
        "Do you want to continue?",
        "Rebuild Pruneway File",
        file_present ? MessageButtons::kYesNoDestructive : MessageButtons::kYesNo);
    if (answer != MessageAnswer::kYes) return kStatusCancel;

    const std::string path = KeywordFilePath(program);
    channels.CloseAll();  // a channel left open by an earlier failure must not block this one
    channels.OpenReplacement(1, path);
    for (std::string_view keyword : kDefaultKeywords) channels.WriteLine(1, keyword);
    channels.Commit(1);
    desktop.ShowMessage("default.prw was sucessfully repaired.", "Sucessful", MessageButtons::kOk);
    return kStatusOk;
  } catch (...) {
    channels.CloseAll();  // discards the new file: the old one stays as it was
    desktop.ShowMessage("There was an error making default.prw", kAppTitle, MessageButtons::kOk);
    return kStatusError;
  }
}

}  // namespace pruneway
