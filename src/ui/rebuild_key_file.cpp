#include "ui/rebuild_key_file.h"

#include "core/keywords/keyword_file.h"
#include "platform/platform.h"

namespace pruneway {

std::string RebuildKeyFile(Desktop& desktop, TextFiles& text, const ProgramInfo& program,
                           bool file_present) {
  try {
    const MessageAnswer answer = desktop.ShowMessage(
        "This will rebuild the key file 'default.prw'.\r\n"
        "If default.prw already exists it will be replaced.\r\n"
        "Do you want to continue?",
        "Rebuild Pruneway File",
        file_present ? MessageButtons::kYesNoDestructive : MessageButtons::kYesNo);
    if (answer != MessageAnswer::kYes) return kStatusCancel;
    WriteDefaultKeywords(text, KeywordFilePath(program));
    desktop.ShowMessage("default.prw was sucessfully repaired.", "Sucessful", MessageButtons::kOk);
    return kStatusOk;
  } catch (...) {
    desktop.ShowMessage("There was an error making default.prw", kAppTitle, MessageButtons::kOk);
    return kStatusError;
  }
}

}  // namespace pruneway
