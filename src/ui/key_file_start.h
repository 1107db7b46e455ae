#pragma once

#include <string>

#include <optional>

#include "core/lines/line_reader.h"
#include "platform/platform.h"

namespace pruneway {

enum class KeyFileStart {
  kFound,    // the keyword file opens; KeyFile names it
  kRebuilt,  // it had to be rebuilt first; KeyFile names it, and the run's work was not done
  kEnd,      // the run ends with exit status 1: the file could not be read, rebuilt or replaced
};

// Start-up's keyword-file step: proves that the keyword file opens, and sets KeyFile to it. A file
// named on the command line that does not open ends the run with a message naming it, and is
// never touched; the one beside the program is offered for a rebuild instead.
KeyFileStart StartWithKeyFile(Platform& platform, TextFiles& text,
                              const std::optional<std::string>& keyword_file, std::string& KeyFile);

}  // namespace pruneway
