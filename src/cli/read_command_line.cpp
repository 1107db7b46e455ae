#include "cli/command_line_request.h"

#include <algorithm>
#include <utility>

#include "cli/group_encoding.h"
#include "cli/path_text.h"
#include "platform/command_line.h"
#include "platform/text.h"
#include "shell/convert_argument.h"

namespace pruneway {
namespace {

enum class Option {
  kNone,
  kBackup,
  kCheck,
  kGroupEncoding,
  kHelp,
  kVersion,
  kEndOfOptions,
  kUnknown
};

constexpr std::string_view kGroupEncoding = "--group-encoding";

bool StartsWithSwitch(std::string_view text) {
  return text.size() >= 2 && EqualsIgnoringCase(text.substr(0, 2), "/b");
}

Option Classify(std::string_view word, bool windows) {
  if (EqualsIgnoringCase(word, "/b") || word == "-b" || word == "--backup") return Option::kBackup;
  if (word == "--check" || (windows && EqualsIgnoringCase(word, "/check"))) return Option::kCheck;
  if (word.starts_with(kGroupEncoding) &&
      (word.size() == kGroupEncoding.size() || word[kGroupEncoding.size()] == '=')) {
    return Option::kGroupEncoding;
  }
  if (word == "-h" || word == "--help" || (windows && word == "/?")) return Option::kHelp;
  if (word == "--version") return Option::kVersion;
  if (word == "--") return Option::kEndOfOptions;
  // A lone "-" is no option; any other word that begins with one is an option we do not know.
  if (word.size() > 1 && word[0] == '-') return Option::kUnknown;
  return Option::kNone;
}

// Takes the code page an encoding name stands for; an unknown name is a usage error.
bool TakeGroupEncoding(std::string_view name, CommandLineRequest& request) {
  request.group_code_page = CodePageNamed(name);
  if (request.group_code_page) return true;
  request.action = CommandLineAction::kUsageError;
  request.problem = "unknown group encoding '" + std::string(name) + "'";
  return false;
}

CommandLineRequest FromWords(const std::vector<std::string>& words, bool windows) {
  CommandLineRequest request;
  request.windows_spellings = windows;
  bool options_ended = false;
  bool check = false;
  bool encoding_follows = false;
  for (const std::string& word : words) {
    if (std::exchange(encoding_follows, false)) {
      if (!TakeGroupEncoding(word, request)) return request;
      continue;
    }
    const Option option = options_ended ? Option::kNone : Classify(word, windows);
    switch (option) {
      case Option::kNone:
        if (!word.empty()) request.paths.push_back(word);
        break;
      case Option::kBackup:
        request.backup = true;
        break;
      case Option::kCheck:
        check = true;
        break;
      case Option::kGroupEncoding:
        if (word.size() == kGroupEncoding.size()) {
          encoding_follows = true;
        } else if (!TakeGroupEncoding(std::string_view(word).substr(kGroupEncoding.size() + 1),
                                      request)) {
          return request;
        }
        break;
      case Option::kHelp:
        request.action = CommandLineAction::kHelp;
        return request;
      case Option::kVersion:
        request.action = CommandLineAction::kVersion;
        return request;
      case Option::kEndOfOptions:
        options_ended = true;
        break;
      case Option::kUnknown:
        request.action = CommandLineAction::kUsageError;
        request.problem = "unknown option '" + word + "'";
        return request;
    }
  }
  if (encoding_follows) {
    request.action = CommandLineAction::kUsageError;
    request.problem = "--group-encoding needs an encoding name";
    return request;
  }
  if (check) {
    request.action = CommandLineAction::kCheck;
    if (request.paths.empty()) {
      request.action = CommandLineAction::kUsageError;
      request.problem = "--check needs a project, a group or a folder";
    }
  }
  return request;
}

// The form the positional stripping was made for: one word in double quotes, alone or after
// "/b" and one separator.
bool IsOneQuotedPath(std::string_view text) {
  const std::string_view path_part =
      StartsWithSwitch(text) ? text.substr(std::min<std::size_t>(3, text.size())) : text;
  return !path_part.empty() && path_part[0] == '"' && SplitCommandLine(path_part).size() == 1;
}

}  // namespace

CommandLineRequest ParseCommandText(std::string_view text) {
  const std::string_view s = TrimBlanks(text);
  if (IsOneQuotedPath(s)) {
    CommandLineRequest request;
    request.windows_spellings = true;
    if (const std::optional<ConvertRequest> one = ParseConvertArgument(s)) {
      request.paths.push_back(one->project);
      request.backup = one->backup;
    }
    return request;
  }
  return FromWords(SplitCommandLine(s), true);
}

CommandLineRequest ParseArguments(const std::vector<std::string>& arguments) {
  return FromWords(arguments, false);
}

CommandLineRequest ReadCommandLine(const ProgramInfo& program) {
  return program.arguments.empty() ? ParseCommandText(program.command_line)
                                   : ParseArguments(program.arguments);
}

}  // namespace pruneway
