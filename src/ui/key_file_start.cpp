/*
 * Decides at start-up which keyword file conversions will read, and proves it is there by opening
 * it. A file named in the request that cannot be read ends start-up with a message. A default file
 * that is missing or unreadable is rebuilt after the user is told. After a successful rebuild,
 * KeyFile is set from the keyword file in use, looked up again.
 */
#include "ui/key_file_start.h"

#include <new>
#include <optional>

#include "core/convert/report_line.h"
#include "core/keywords/keyword_file.h"
#include "platform/failure.h"
#include "ui/rebuild_key_file.h"

namespace pruneway {
namespace {

// Opens the keyword file to prove that it is there and readable; returns what failed.
std::optional<Failure> OpenKeyFile(TextFiles& text, const std::string& path) {
  // The temporary LineReader opens the file and is dropped at once, and FailureOf reports whatever
  // went wrong.
  return FailureOf([&] { LineReader{text, path}; });
}

}  // namespace

KeyFileStart StartWithKeyFile(Platform& platform, TextFiles& text,
                              const std::optional<std::string>& keyword_file,
                              std::string& KeyFile) {
  const std::string path = keyword_file.value_or(KeywordFileInUse(platform.files, platform.info));
  const std::optional<Failure> failure = OpenKeyFile(text, path);
  if (!failure) {
    KeyFile = path;
    return KeyFileStart::kFound;
  }
  // A file named in the request is never rebuilt; its failure only ends start-up.
  if (keyword_file) {
    platform.desktop.ShowMessage(
        "The keyword file " + ShownPath(path, platform.info.separator) + " cannot be read: " +
            ShownPath(FailureSummary(*failure, path), platform.info.separator) + ".",
        kAppTitle, MessageButtons::kOk);
    return KeyFileStart::kEnd;
  }

  platform.desktop.ShowMessage(
      "The default Pruneway keyword file, default.prw, is missing or damaged. Pruneway will now "
      "attempt to repair it.",
      kAppTitle, MessageButtons::kOk);
  const std::string status =
      RebuildKeyFile(platform.desktop, text, platform.info, !failure->IsMissingFile());
  if (status == kStatusCancel) {
    // The lower-case name is the original's.
    platform.desktop.ShowMessage(
        "The repair of the pruneway file was canceled. Pruneway cannot function without this "
        "file and will now exit.",
        kAppTitle, MessageButtons::kOk);
  }
  // Any status other than OK ends start-up; only a cancel gets the extra message above.
  if (status != kStatusOk) return KeyFileStart::kEnd;
  KeyFile = KeywordFileInUse(platform.files, platform.info);  // the user's, where it was written
  return KeyFileStart::kRebuilt;
}

}  // namespace pruneway
