/*
 * Builds the usage line, the help text and the version line. HelpText lays the options out in two
 * columns, the meanings starting at column kNamesWidth + 2 after a two-space indent.
 */
#include "cli/usage.h"

#include <utility>
#include <vector>

namespace pruneway {
namespace {

// The width of the names column; "-h, --help" (10 characters) gets 8 blanks after it.
constexpr std::size_t kNamesWidth = 18;

}  // namespace

std::string UsageLine() {
  return "Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...";
}

std::string HelpText(bool windows_spellings) {
  // "/b" is listed on every platform; the other slash spellings appear only with
  // windows_spellings.
  const std::vector<std::pair<std::string, std::string>> options = {
      {"-b, --backup, /b", "copy each project to its backup (App.vbp to App.bak) first"},
      {windows_spellings ? "--check, /check" : "--check",
       "change nothing: list the lines that would be removed, and the\n"
       "projects whose line ends would be made CR LF"},
      {windows_spellings ? "--filter, /filter" : "--filter",
       "convert the project read on stdin to stdout (a git clean filter)"},
      {windows_spellings ? "--keywords FILE, /keywords FILE" : "--keywords FILE",
       "use the keywords of FILE instead of default.prw"},
      {windows_spellings ? "--show-results, /show-results" : "--show-results",
       "keep the results on screen until they are closed; ask before\n"
       "a group or folder is converted"},
      {"--group-encoding NAME", "the code page of group paths that are not UTF-8 (cp1251...)"},
      {windows_spellings ? "-h, --help, /?" : "-h, --help", "show this help"},
      {"--version", "show the version"},
      {"--", "take every argument after it as a path"},
  };
  std::string text = UsageLine() +
                     "\n"
                     "Removes from Visual Basic 6 projects every line that begins with a keyword\n"
                     "of the keyword file default.prw, rewriting each project in place. A group\n"
                     "(.vbg) stands for the projects it names, a folder for every .vbp file below\n"
                     "it. Without a path the main window opens. With one, the program converts\n"
                     "and ends at once, without waiting for anyone, unless --show-results asks\n"
                     "it to keep its results on screen until they are closed.\n"
                     "\n"
                     "Options:\n";
  for (const auto& [names, meaning] : options) {
    // A name too long for its column has its meaning on the next line.
    const std::string gap = names.size() < kNamesWidth
                                ? std::string(kNamesWidth - names.size(), ' ')
                                : "\n" + std::string(kNamesWidth + 2, ' ');
    // A meaning of two lines has its second under its first.
    std::string lines = meaning;
    for (std::size_t at = lines.find('\n'); at != std::string::npos;
         at = lines.find('\n', at + 1)) {
      // The blanks go in after the newline, and the next search starts past it; blanks hold no
      // newline, so each line break is indented once.
      lines.insert(at + 1, kNamesWidth + 2, ' ');
    }
    text += "  " + names + gap + lines + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 when every project was converted, or with --check when every one\n"
      "is clean (no line to remove, whatever its line ends); 1 when one failed, or with\n"
      "--check when one has a line to remove or could not be read, or with --filter when\n"
      "the text or the keyword file could not be read; 2 on a usage error; 130 when\n"
      "Ctrl+C or Cancel stopped the run before every project was reached.\n";
  return text;
}

std::string VersionLine(const Version& version) {
  // Unlike UsageLine, the version line ends with its own newline.
  return "pruneway " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.revision) + "\n";
}

}  // namespace pruneway
