#include <algorithm>

#include "cli/command_line_request.h"
#include "cli/convert_argument.h"
#include "cli/split_command_line.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_support.h"

namespace pruneway::fuzz {
namespace {

std::string Shown(const std::optional<ConvertRequest>& request) {
  if (!request) return "nothing";
  return std::string(request->backup ? "a backup of " : "") + fuzz::Shown(request->project);
}

bool Same(const std::optional<ConvertRequest>& a, const std::optional<ConvertRequest>& b) {
  if (!a || !b) return !a && !b;
  return a->project == b->project && a->backup == b->backup;
}

// The stripping by its rules: trim the spaces around the text; a "/b" (either case) asks for a
// backup and takes itself, the separator and the opening quote along; otherwise the opening
// quote goes alone; the last character is the closing quote. Text too short for that, or
// nothing left inside the quotes, converts nothing.
std::optional<ConvertRequest> ReferenceStrip(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const bool backup = text.size() >= 2 && text[0] == '/' && (text[1] == 'b' || text[1] == 'B');
  const std::size_t opening = backup ? 4 : 1;
  if (text.size() < opening + 2) return std::nullopt;
  return ConvertRequest{std::string(text.substr(opening, text.size() - opening - 1)), backup};
}

// One word in double quotes, alone or after "/b" and one separator, as Windows splits words.
bool IsOneQuotedWord(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const bool backup = text.size() >= 2 && text[0] == '/' && (text[1] == 'b' || text[1] == 'B');
  const std::string_view path_part =
      backup ? text.substr(std::min<std::size_t>(3, text.size())) : text;
  return !path_part.empty() && path_part[0] == '"' && SplitCommandLine(path_part).size() == 1;
}

}  // namespace

// The first byte chooses the mode: even, the rest is command-line text as Windows hands it over;
// odd, the rest is one argument that a POSIX shell passed, after a "/b" when bit 1 is set.
Problem CheckConvertArgument(std::string_view input) {
  const unsigned char mode = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  if (!input.empty()) input.remove_prefix(1);

  if ((mode & 1) == 0) {
    const std::optional<ConvertRequest> got = ParseConvertArgument(input);
    const std::optional<ConvertRequest> expected = ReferenceStrip(input);
    if (!Same(got, expected)) {
      return fuzz::Shown(input) + " gives " + Shown(got) + " instead of " + Shown(expected);
    }
    // The program's own reading keeps that stripping for every text of one word in quotes.
    if (IsOneQuotedWord(input)) {
      const CommandLineRequest request = ParseCommandText(input);
      std::optional<ConvertRequest> read;
      if (!request.paths.empty()) read = ConvertRequest{request.paths[0], request.backup};
      if (request.paths.size() > 1 || !Same(read, expected)) {
        return fuzz::Shown(input) + " is read as " + Shown(read) + " instead of " + Shown(expected);
      }
    }
    return std::nullopt;
  }

  // Options are words of their own: what is checked here is that any other argument comes back
  // whole, after the switch or not.
  const bool is_option = (!input.empty() && input[0] == '-') || input == "/b" || input == "/B";
  if (is_option) return std::nullopt;
  const bool backup = (mode & 2) != 0;
  std::vector<std::string> arguments;
  if (backup) arguments.emplace_back(mode & 4 ? "/B" : "/b");
  arguments.emplace_back(input);
  const CommandLineRequest request = ParseArguments(arguments);
  std::optional<ConvertRequest> got;
  if (request.action == CommandLineAction::kConvert && request.paths.size() == 1) {
    got = ConvertRequest{request.paths[0], request.backup};
  } else if (request.action != CommandLineAction::kConvert || !request.paths.empty()) {
    return "the argument " + fuzz::Shown(input) + " is not taken as one path";
  }
  std::optional<ConvertRequest> expected;
  if (!input.empty()) expected = ConvertRequest{std::string(input), backup};
  if (!Same(got, expected)) {
    return "the argument " + fuzz::Shown(input) + " gives " + Shown(got) + " instead of " +
           Shown(expected);
  }
  return std::nullopt;
}

}  // namespace pruneway::fuzz
