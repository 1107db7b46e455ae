#include "ui/rebuild_key_file.h"

#include "core/convert/report_line.h"
#include "core/keywords/keyword_file.h"
#include "platform/platform.h"

namespace pruneway {
namespace {

// The message of a failed rebuild, as it always was, then where and why where that is known.
void TellFailure(Desktop& desktop, const std::string& cause) {
  desktop.ShowMessage("There was an error making default.prw" + cause, kAppTitle,
                      MessageButtons::kOk);
}

}  // namespace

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
    RebuildKeywordFile(text, program);
    // Both misspellings are the original's, kept as users know them.
    desktop.ShowMessage("default.prw was sucessfully repaired.", "Sucessful", MessageButtons::kOk);
    return kStatusOk;
  } catch (const Failure& failure) {
    TellFailure(desktop,
                "\r\n\r\n" + ShownPath(FailureSummary(failure, std::string()), program.separator));
    return kStatusError;
  } catch (...) {
    TellFailure(desktop, std::string());
    return kStatusError;
  }
}

}  // namespace pruneway
