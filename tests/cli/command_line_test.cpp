/*
 * Tests how command lines become a CommandLineRequest. ParseCommandText takes one Windows
 * command-line string and ParseArguments takes POSIX argument words. ReadCommandLine takes a
 * ProgramInfo and hands the parser its command_line text or its arguments. Each request carries an
 * action, paths, a backup flag, an optional keyword file and group code page, show_results, a
 * problem message and windows_spellings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line_request.h"
#include "cli/split_command_line.h"

namespace pruneway::testing {
namespace {

using Words = std::vector<std::string>;

// An odd number of backslashes before a quote yields half of them and a literal quote. An even
// number yields half and a toggle of quoting, so `a\\"b c"` gives `a\b c`. Backslashes not
// followed by a quote stay as written. An unclosed quote runs to the end, and "" alone makes one
// empty word, while blanks alone make none.
TEST(SplitCommandLine, AsWindowsSplitsIt) {
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {R"(C:\Work\App.vbp)", {R"(C:\Work\App.vbp)"}},
      {R"(C:\A.vbp   "C:\My Work\B.vbp"	D.vbp)", {R"(C:\A.vbp)", R"(C:\My Work\B.vbp)", "D.vbp"}},
      {R"("")", {""}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("unclosed quote)", {"unclosed quote"}},
      {R"(\\server\share\a\b)", {R"(\\server\share\a\b)"}},
      {R"(a\"b)", {R"(a"b)"}},
      {R"(a\\"b c")", {R"(a\b c)"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("a\\" b)", {R"(a\)", "b"}},
      {R"(trailing\\)", {R"(trailing\\)"}},
      // Inside quotes, "" is a quote and ends the quoting; the next quote starts it again.
      {R"("a""b" c)", {R"(a"b c)"}},
      {R"(""" x)", {R"(")", "x"}},
      {R"("""" x)", {R"(" x)"}},
      {R"(a"""b)", {R"(a"b)"}},
  };
  // Streaming the input text names the failing row in the test output.
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.words) << c.text;
}

// Only convert and check requests have their paths and backup compared (see ExpectRequest). In
// other rows those fields are placeholders.
struct Expected {
  CommandLineAction action;
  Words paths;
  bool backup;
};

void ExpectRequest(const CommandLineRequest& got, const Expected& expected,
                   const std::string& shown) {
  EXPECT_EQ(got.action, expected.action) << shown;
  // Help, version, filter and usage-error rows stop after the action check, so their paths and
  // backup are never compared.
  if (got.action != CommandLineAction::kConvert && got.action != CommandLineAction::kCheck) return;
  EXPECT_EQ(got.paths, expected.paths) << shown;
  EXPECT_EQ(got.backup, expected.backup) << shown;
}

constexpr CommandLineAction kConvert = CommandLineAction::kConvert;
constexpr CommandLineAction kCheck = CommandLineAction::kCheck;
constexpr CommandLineAction kFilter = CommandLineAction::kFilter;
constexpr CommandLineAction kHelp = CommandLineAction::kHelp;
constexpr CommandLineAction kVersion = CommandLineAction::kVersion;
constexpr CommandLineAction kUsageError = CommandLineAction::kUsageError;

// A single quoted path is stripped by position, so inner quotes and a trailing backslash stay in
// the path. Option words ignore case, may come before or after paths, and may use '/' or '-'. Help
// wins even after a path. /check with no path, and /filter with one, are usage errors.
// "/work/App.vbp" is still a path, because only known option names count.
TEST(ParseCommandText, WindowsCommandLines) {
  const struct {
    const char* text;
    Expected expected;
  } cases[] = {
      // One path in quotes: stripped by position, whatever the quotes hold.
      {R"("C:\My Work\App.vbp")", {kConvert, {R"(C:\My Work\App.vbp)"}, false}},
      {R"(/B "C:\App.vbp")", {kConvert, {R"(C:\App.vbp)"}, true}},
      {R"(/b	"C:\App.vbp")", {kConvert, {R"(C:\App.vbp)"}, true}},
      {R"("C:\a"b.vbp")", {kConvert, {R"(C:\a"b.vbp)"}, false}},
      {R"("C:\Dir\")", {kConvert, {R"(C:\Dir\)"}, false}},
      {R"("-odd.vbp")", {kConvert, {"-odd.vbp"}, false}},
      {R"("")", {kConvert, {}, false}},
      {R"(/b "")", {kConvert, {}, false}},
      {"", {kConvert, {}, false}},
      // Several paths in quotes.
      {R"("C:\A.vbp" "C:\My Work\B.vbp")",
       {kConvert, {R"(C:\A.vbp)", R"(C:\My Work\B.vbp)"}, false}},
      {R"(/b "C:\A.vbp"  "C:\B.vbg" "C:\Projects")",
       {kConvert, {R"(C:\A.vbp)", R"(C:\B.vbg)", R"(C:\Projects)"}, true}},
      // Without quotes, as Explorer passes dropped files: each word a path.
      {R"(C:\Work\App.vbp)", {kConvert, {R"(C:\Work\App.vbp)"}, false}},
      {R"(C:\A.vbp C:\B.vbp "C:\My Work\C.vbp")",
       {kConvert, {R"(C:\A.vbp)", R"(C:\B.vbp)", R"(C:\My Work\C.vbp)"}, false}},
      {R"(/b C:\A.vbp)", {kConvert, {R"(C:\A.vbp)"}, true}},
      {R"(C:\A.vbp /B)", {kConvert, {R"(C:\A.vbp)"}, true}},
      {R"("C:\A.vbp" /b)", {kConvert, {R"(C:\A.vbp)"}, true}},
      {R"(x)", {kConvert, {"x"}, false}},
      {R"(/work/App.vbp)", {kConvert, {"/work/App.vbp"}, false}},
      // Options.
      {R"(/check "C:\A.vbp" C:\B.vbp)", {kCheck, {R"(C:\A.vbp)", R"(C:\B.vbp)"}, false}},
      {R"(/CHECK C:\A.vbp)", {kCheck, {R"(C:\A.vbp)"}, false}},
      {R"(--check -- -odd.vbp)", {kCheck, {"-odd.vbp"}, false}},
      {R"(/?)", {kHelp, {}, false}},
      {R"(C:\A.vbp -h)", {kHelp, {}, false}},
      {R"(--version)", {kVersion, {}, false}},
      {R"(/check)", {kUsageError, {}, false}},
      {R"(/FILTER)", {kFilter, {}, false}},
      {R"(/filter /keywords "C:\My Work\own.prw")", {kFilter, {}, false}},
      {R"(/keywords own.prw /check C:\A.vbp)", {kCheck, {R"(C:\A.vbp)"}, false}},
      {R"(/filter C:\A.vbp)", {kUsageError, {}, false}},
      {R"(--frobnicate C:\A.vbp)", {kUsageError, {}, false}},
  };
  for (const auto& c : cases) {
    const CommandLineRequest request = ParseCommandText(c.text);
    ExpectRequest(request, c.expected, c.text);
    // windows_spellings is set for every ParseCommandText result, usage errors included.
    EXPECT_TRUE(request.windows_spellings);
  }
  // The problem text quotes the word that was not recognized.
  EXPECT_EQ(ParseCommandText("--frobnicate").problem, "unknown option '--frobnicate'");
}

// A '/' word is an option here only for some names, such as /b and /B. Names like /check, /? and
// /filter stay paths. Empty words are dropped, "-" and quote characters stay in paths, and "--"
// turns later words into paths. Words are read in order, so --help before an unknown option gives
// help, but an unknown option before --help is a usage error. --keywords consumes the next word
// even when it looks like an option.
TEST(ParseArguments, PosixArguments) {
  const struct {
    Words arguments;
    Expected expected;
  } cases[] = {
      {{}, {kConvert, {}, false}},
      {{"My App.vbp"}, {kConvert, {"My App.vbp"}, false}},
      {{"/b", "A.vbp", "B.vbp"}, {kConvert, {"A.vbp", "B.vbp"}, true}},
      {{"A.vbp", "/B"}, {kConvert, {"A.vbp"}, true}},
      {{"A.vbp", "--backup", "B.vbg"}, {kConvert, {"A.vbp", "B.vbg"}, true}},
      {{"-b"}, {kConvert, {}, true}},
      {{"", "A.vbp", ""}, {kConvert, {"A.vbp"}, false}},
      {{"-", "\"quoted\".vbp"}, {kConvert, {"-", "\"quoted\".vbp"}, false}},
      {{"--", "-b", "--help"}, {kConvert, {"-b", "--help"}, false}},
      // "/check" and "/?" are paths on a POSIX system.
      {{"/check", "/?"}, {kConvert, {"/check", "/?"}, false}},
      {{"--check", "src"}, {kCheck, {"src"}, false}},
      {{"--check"}, {kUsageError, {}, false}},
      {{"--help", "--frobnicate"}, {kHelp, {}, false}},
      {{"A.vbp", "-x", "--help"}, {kUsageError, {}, false}},
      {{"--version"}, {kVersion, {}, false}},
      {{"--display=:1"}, {kUsageError, {}, false}},
      {{"--filter"}, {kFilter, {}, false}},
      {{"--keywords", "own.prw", "--filter"}, {kFilter, {}, false}},
      {{"--keywords", "--check", "A.vbp"}, {kConvert, {"A.vbp"}, false}},
      {{"A.vbp", "--keywords", "own.prw"}, {kConvert, {"A.vbp"}, false}},
      {{"/filter"}, {kConvert, {"/filter"}, false}},
      {{"--filter", "A.vbp"}, {kUsageError, {}, false}},
      {{"--filter", "-b"}, {kUsageError, {}, false}},
      {{"--filter", "--check", "A.vbp"}, {kUsageError, {}, false}},
      {{"A.vbp", "--keywords"}, {kUsageError, {}, false}},
      {{"A.vbp", "--keywords", ""}, {kUsageError, {}, false}},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Brackets around each word make empty words and words with spaces visible in a failure
    // message.
    for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
    const CommandLineRequest request = ParseArguments(c.arguments);
    ExpectRequest(request, c.expected, shown);
    EXPECT_FALSE(request.windows_spellings);
  }
  EXPECT_EQ(ParseArguments({"A.vbp", "-x"}).problem, "unknown option '-x'");
}

TEST(ParseArguments, KeywordFileNamedForTheRun) {
  // keyword_file is an optional that stays empty when --keywords is absent.
  EXPECT_FALSE(ParseArguments({"A.vbp"}).keyword_file);
  // The word after the option is the file, whatever it looks like.
  EXPECT_EQ(ParseArguments({"--keywords", "--check", "A.vbp"}).keyword_file, "--check");
  EXPECT_EQ(ParseCommandText(R"(/KEYWORDS "C:\My Work\own.prw" --filter)").keyword_file,
            R"(C:\My Work\own.prw)");
  EXPECT_EQ(ParseArguments({"A.vbp", "--keywords"}).problem, "--keywords needs a keyword file");
  // With the file after "=", as --group-encoding takes its name.
  EXPECT_EQ(ParseArguments({"--keywords=own=1.prw", "A.vbp"}).keyword_file, "own=1.prw");
  EXPECT_EQ(ParseArguments({"--keywords=", "A.vbp"}).problem, "--keywords needs a keyword file");
  // The option must match whole: a longer word that starts with it is unknown.
  EXPECT_EQ(ParseArguments({"--keywordsx", "A.vbp"}).problem, "unknown option '--keywordsx'");
}

// Encoding names are matched without regard to case, "cp1251" and "CP932" giving code pages 1251
// and 932. Both the separate-word form and the '=' form are accepted.
TEST(ParseArguments, GroupEncoding) {
  const struct {
    Words arguments;
    std::optional<unsigned> code_page;
    const char* problem;  // of a usage error
  } cases[] = {
      {{"G.vbg"}, std::nullopt, ""},
      {{"--group-encoding", "cp1251", "G.vbg"}, 1251u, ""},
      {{"G.vbg", "--group-encoding=CP932"}, 932u, ""},
      {{"--group-encoding", "latin1", "G.vbg"}, std::nullopt, "unknown group encoding 'latin1'"},
      {{"--group-encoding=", "G.vbg"}, std::nullopt, "unknown group encoding ''"},
      {{"G.vbg", "--group-encoding"}, std::nullopt, "--group-encoding needs an encoding name"},
      {{"--group-encodings", "G.vbg"}, std::nullopt, "unknown option '--group-encodings'"},
      // A word echoed in a message is shown escaped, on one line.
      {{"--group-encoding=\x1b]0;x\a\n", "G.vbg"},
       std::nullopt,
       "unknown group encoding '\\x1b]0;x\\x07\\n'"},
      {{"--group-encoding\xff", "G.vbg"}, std::nullopt, "unknown option '--group-encoding\\xff'"},
  };
  for (const auto& c : cases) {
    const CommandLineRequest request = ParseArguments(c.arguments);
    // An empty problem means the row expects a conversion, and any problem text means a usage
    // error. The check reads the first character of the problem.
    EXPECT_EQ(request.action, *c.problem ? kUsageError : kConvert) << c.arguments.back();
    EXPECT_EQ(request.problem, c.problem);
    EXPECT_EQ(request.group_code_page, c.code_page) << c.arguments.back();
  }
  // The value is no path, also after "--"; and a Windows command line names it the same way.
  EXPECT_EQ(ParseArguments({"--group-encoding", "cp1250", "--", "--group-encoding"}).paths,
            Words{"--group-encoding"});
  EXPECT_EQ(ParseCommandText(R"(--group-encoding cp1251 "C:\G.vbg")").group_code_page, 1251u);
}

TEST(ParseArguments, ShowResultsGoesWithAConversionOnly) {
  const struct {
    Words arguments;
    bool windows;
    CommandLineAction action;
    bool show_results;
  } cases[] = {
      {{"--show-results", "A.vbp"}, false, kConvert, true},
      {{"-b", "A.vbp", "B.vbp", "--show-results"}, false, kConvert, true},
      {{"A.vbp"}, false, kConvert, false},
      {{"/show-results", "A.vbp"}, false, kConvert, false},  // a path on a POSIX system
      {{"/SHOW-RESULTS", "A.vbp"}, true, kConvert, true},
      {{"--show-results", "--check", "A.vbp"}, false, kUsageError, true},
      {{"--filter", "--show-results"}, false, kUsageError, true},
  };
  for (const auto& c : cases) {
    std::string text;
    for (const std::string& word : c.arguments) text += word + " ";
    const CommandLineRequest request =
        c.windows ? ParseCommandText(text) : ParseArguments(c.arguments);
    EXPECT_EQ(request.action, c.action) << text;
    // show_results is still set when the request ends in a usage error, as in the --check and
    // --filter rows.
    EXPECT_EQ(request.show_results, c.show_results) << text;
  }
  EXPECT_EQ(ParseArguments({"--check", "A.vbp", "--show-results"}).problem,
            "--show-results goes with a conversion only");
  // The form a file manager's verb uses on Windows.
  const CommandLineRequest verb = ParseCommandText(R"(--show-results /b "C:\My Work\App.vbp")");
  EXPECT_TRUE(verb.show_results);
  EXPECT_TRUE(verb.backup);
  EXPECT_EQ(verb.paths, Words{R"(C:\My Work\App.vbp)"});
}

// The Windows ProgramInfo gives only command_line and the POSIX one gives only arguments. "My
// App.vbp" coming back as one path shows the argument words are used as given, not joined and
// split again.
TEST(ReadCommandLine, ArgumentsWhereThePlatformPassesThem) {
  ProgramInfo windows;
  windows.command_line = "/b App.vbp";
  EXPECT_EQ(ReadCommandLine(windows).paths, Words{"App.vbp"});
  ProgramInfo posix;
  posix.arguments = {"My App.vbp", "/b"};
  EXPECT_EQ(ReadCommandLine(posix).paths, Words{"My App.vbp"});
  EXPECT_TRUE(ReadCommandLine(posix).backup);
}

}  // namespace
}  // namespace pruneway::testing
