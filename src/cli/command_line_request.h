#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/convert/conversion_run.h"
#include "platform/program_info.h"

namespace pruneway {

enum class CommandLineAction { kConvert, kCheck, kFilter, kHelp, kVersion, kUsageError };

// What the command line asks for: the run of its paths (a conversion of none shows the main
// window), and what to do with it.
struct CommandLineRequest : RunRequest {
  CommandLineAction action = CommandLineAction::kConvert;
  // The results stay on screen until the user closes them, as a file manager's verb wants: the
  // run then ends with them instead of right after the conversion.
  bool show_results = false;
  std::string problem;  // what makes it a usage error
  // The first option given, as written; empty when there was none.
  std::string first_option;
  // Read as Windows text, where "/check" and "/?" are options too.
  bool windows_spellings = false;
};

// Reads Windows command-line text: a text that holds one path in double quotes, after an
// optional "/b" and one separator, is stripped by position as it always was; any other text is
// split into words as Windows splits it, each word an option or a path.
CommandLineRequest ParseCommandText(std::string_view text);

// Reads the arguments a POSIX shell passed: options anywhere before "--", every other argument a
// path; an empty argument names nothing.
CommandLineRequest ParseArguments(const std::vector<std::string>& arguments);

// The request of the program's own command line: its arguments where the platform passes them
// apart, its text otherwise.
CommandLineRequest ReadCommandLine(const ProgramInfo& program);

}  // namespace pruneway
