#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "core/convert/convert.h"
#include "core/lines/line_reader.h"
#include "core/projects/group_encoding.h"
#include "platform/folders.h"

namespace pruneway {

struct ConversionRun {
  int exit_status = kExitSuccess;            // kExitFailure when a project failed
  std::optional<ConversionOutcome> results;  // for the results window, when it is to be shown
};

// Converts every project the paths name. One project is converted as from the main window: its
// outcome is all there is to report. Several are converted together and reported one line each on
// `out`, then counted; the results window, where windows can be shown (a terminal's would only
// repeat the report), then tells of the first failure, or of success.
ConversionRun ConvertProjects(TextFiles& text, Folders& folders, const std::string& KeyFile,
                              const std::vector<std::string>& paths, bool Backup, char separator,
                              const GroupEncoding& group_encoding, std::ostream& out,
                              bool windows_on_screen);

}  // namespace pruneway
