/*
 * Joins arguments into a Windows-style command line: {"/B", "a b.vbp"} gives /B "a b.vbp", while a
 * "/b" in any later place is quoted like any other argument.
 */
#include "platform/command_line.h"

namespace pruneway {

std::string CommandLineFromArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    const std::string& argument = arguments[i];
    const bool is_switch = i == 0 && argument.size() == 2 && argument[0] == '/' &&
                           (argument[1] == 'b' || argument[1] == 'B');
    text += is_switch ? argument : '"' + argument + '"';
  }
  return text;
}

}  // namespace pruneway
