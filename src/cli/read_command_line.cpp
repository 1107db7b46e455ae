/*
 * Turns the program's command line into a CommandLineRequest: the action to take, the paths, and
 * the options set. An argument vector goes straight to FromWords with only the dash spellings. Raw
 * command text is split the way Windows splits it and read with the slash spellings as well. The
 * one exception is a single double-quoted path, alone or after the backup switch, which
 * ParseConvertArgument reads whole. FromWords walks the words once, returning at help, version or
 * the first usage error, and afterwards checks which options may go together.
 */
#include "cli/command_line_request.h"

#include <iterator>
#include <utility>

#include "base/path_text.h"
#include "base/text.h"
#include "cli/convert_argument.h"
#include "cli/split_command_line.h"
#include "core/convert/report_line.h"
#include "core/projects/group_encoding.h"

namespace pruneway {
namespace {

constexpr std::string_view kGroupEncodingOption = "--group-encoding";
constexpr std::string_view kKeywordsOption = "--keywords";

enum class Option {
  kNone,
  kBackup,
  kCheck,
  kFilter,
  kKeywords,
  kGroupEncoding,
  kShowResults,
  kHelp,
  kVersion,
  kEndOfOptions,
  kUnknown
};

// An option that takes a value, as the word alone or with "=" and the value after it.
bool IsValueOption(std::string_view word, std::string_view option) {
  // "--keywords" and "--keywords=a.prw" match, but "--keywordsx" does not, because the byte right
  // after the option name must be '='.
  return word.starts_with(option) && (word.size() == option.size() || word[option.size()] == '=');
}

Option Classify(std::string_view word, bool windows) {
  // The backup switch is compared ignoring case on both platforms, while "-b" and "--backup" must
  // match exactly.
  if (EqualsIgnoringCase(word, kBackupSwitch) || word == "-b" || word == "--backup")
    return Option::kBackup;
  if (word == "--check" || (windows && EqualsIgnoringCase(word, "/check"))) return Option::kCheck;
  if (word == "--filter" || (windows && EqualsIgnoringCase(word, "/filter")))
    return Option::kFilter;
  // The slash spelling matches only as the whole word, so it always takes its file from the next
  // word.
  if (IsValueOption(word, kKeywordsOption) || (windows && EqualsIgnoringCase(word, "/keywords"))) {
    return Option::kKeywords;
  }
  if (IsValueOption(word, kGroupEncodingOption)) return Option::kGroupEncoding;
  if (word == "--show-results" || (windows && EqualsIgnoringCase(word, "/show-results"))) {
    return Option::kShowResults;
  }
  if (word == "-h" || word == "--help" || (windows && word == "/?")) return Option::kHelp;
  if (word == "--version") return Option::kVersion;
  if (word == "--") return Option::kEndOfOptions;
  // A lone "-" is no option; any other word that begins with one is an option we do not know.
  if (word.size() > 1 && word[0] == '-') return Option::kUnknown;
  return Option::kNone;
}

// The request comes by value, so whatever was read before the error, such as first_option, is
// returned along with the problem.
CommandLineRequest UsageError(CommandLineRequest request, std::string problem) {
  request.action = CommandLineAction::kUsageError;
  request.problem = std::move(problem);
  return request;
}

// A word of the command line as a message quotes it: on one line, and nothing in it that a
// terminal would act on.
std::string Quoted(std::string_view word, bool windows) {
  // The separator picks ShownText's rules: with a backslash, bytes above 0x7F pass as code-page
  // text; with a slash, they are checked as UTF-8.
  std::string quoted(1, '\'');
  quoted += ShownText(word, windows ? '\\' : '/');
  quoted += '\'';
  return quoted;
}

CommandLineRequest FromWords(const std::vector<std::string>& words, bool windows) {
  CommandLineRequest request;
  request.windows_spellings = windows;
  bool options_ended = false;
  bool check = false;
  bool filter = false;
  for (auto next = words.begin(); next != words.end(); ++next) {
    const std::string& word = *next;
    // After "--", every word is a path, even "--help" or "-x".
    const Option option = options_ended ? Option::kNone : Classify(word, windows);
    // This records the first word classified as any option, including "--" and unknown ones, and
    // keeps it on the early returns too.
    if (option != Option::kNone && request.first_option.empty()) request.first_option = word;
    switch (option) {
      case Option::kNone:
        // An empty word, such as a bare "" on a Windows command line, is dropped rather than taken
        // as a path.
        if (!word.empty()) request.paths.push_back(word);
        break;
      case Option::kBackup:
        request.backup = true;
        break;
      case Option::kCheck:
        check = true;
        break;
      case Option::kFilter:
        filter = true;
        break;
      case Option::kKeywords: {
        // The value after '=' wins; without '=', the next word is consumed as the file. When the
        // bare option is the last word, the value stays as it was.
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
          request.keyword_file = word.substr(equals + 1);
        } else if (std::next(next) != words.end()) {
          request.keyword_file = *++next;
        }
        if (!request.keyword_file || request.keyword_file->empty()) {
          // substr(0, npos) is the whole word, so the message names the option as spelled:
          // "--keywords=" gives "--keywords needs a keyword file".
          return UsageError(std::move(request), word.substr(0, equals) + " needs a keyword file");
        }
        break;
      }
      case Option::kGroupEncoding: {
        // What follows the option name is empty for the bare form and "=NAME" for the joined one,
        // since IsValueOption allowed nothing else.
        std::string_view name = std::string_view(word).substr(kGroupEncodingOption.size());
        if (name.empty()) {
          if (std::next(next) == words.end()) {
            return UsageError(std::move(request), "--group-encoding needs an encoding name");
          }
          name = *++next;
        } else {
          name.remove_prefix(1);  // the "="
        }
        request.group_code_page = CodePageNamed(name);
        if (!request.group_code_page) {
          return UsageError(std::move(request), "unknown group encoding " + Quoted(name, windows));
        }
        break;
      }
      case Option::kShowResults:
        request.show_results = true;
        break;
      case Option::kHelp:
        // Help and version return at once, so later words go unchecked: "--help --bogus" shows
        // help, but "--bogus --help" is a usage error.
        request.action = CommandLineAction::kHelp;
        return request;
      case Option::kVersion:
        request.action = CommandLineAction::kVersion;
        return request;
      case Option::kEndOfOptions:
        options_ended = true;
        break;
      case Option::kUnknown:
        return UsageError(std::move(request), "unknown option " + Quoted(word, windows));
    }
  }
  // These checks run in order, so "--check --filter --show-results" reports the show-results
  // problem first.
  if ((filter || check) && request.show_results) {
    return UsageError(std::move(request), "--show-results goes with a conversion only");
  }
  if (filter) {
    if (check) return UsageError(std::move(request), "--check and --filter exclude each other");
    // The filter reads stdin and writes stdout, so any path or backup request is refused.
    if (!request.paths.empty() || request.backup) {
      return UsageError(std::move(request),
                        "--filter reads a project on stdin and takes no path or backup");
    }
    request.action = CommandLineAction::kFilter;
  } else if (check) {
    if (request.paths.empty()) {
      return UsageError(std::move(request), "--check needs a project, a group or a folder");
    }
    request.action = CommandLineAction::kCheck;
  }
  // With neither --check nor --filter, the action stays at CommandLineRequest's default.
  return request;
}

// The form the positional stripping was made for: one word in double quotes, alone or after
// "/b" and one separator.
bool IsOneQuotedPath(std::string_view text) {
  const std::string_view path_part = StartsWithBackupSwitch(text) ? AfterBackupSwitch(text) : text;
  // The path part must split into exactly one word: '"a b"' qualifies, but '"a" "b"' does not.
  return !path_part.empty() && path_part[0] == '"' && SplitCommandLine(path_part).size() == 1;
}

}  // namespace

CommandLineRequest ParseCommandText(std::string_view text) {
  const std::string_view s = TrimBlanks(text);
  // This form skips FromWords entirely, so no option after the path is looked for.
  if (IsOneQuotedPath(s)) {
    CommandLineRequest request;
    request.windows_spellings = true;
    // first_option keeps the switch as it was typed, in its own case.
    if (StartsWithBackupSwitch(s)) request.first_option = s.substr(0, kBackupSwitch.size());
    // When ParseConvertArgument rejects the text, the request comes back with no path at all.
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
  // The raw command text is read only when the argument vector is empty.
  return program.arguments.empty() ? ParseCommandText(program.command_line)
                                   : ParseArguments(program.arguments);
}

}  // namespace pruneway
