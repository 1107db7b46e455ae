#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/convert/conversion_run.h"
#include "core/convert/run_progress.h"
#include "platform/failure.h"

// The words of a run's report, which a terminal prints and the results list shows: one line for
// each path, then the count. Every failure is worded here.
namespace pruneway {

// What went wrong, led by the file it is about when that is not the project itself (the backup,
// the temporary file, the keyword file).
std::string FailureDescription(const Failure& failure, const std::string& project);
// "File not found (error 53)" for a failure about `subject`, led by the file the failure is about
// when that is another one.
std::string FailureSummary(const Failure& failure, const std::string& subject);

// "1 project", "3 projects".
std::string Counted(std::size_t count, const std::string& singular, const std::string& plural);

// A line of a project as a report shows it, so that each output line is one finding: control
// characters and backslashes as C escapes ("\n", "\r", "\t", "\x1b", "\\"). Where `separator` is
// "/" the report is UTF-8, and a byte that is not part of UTF-8 text, or is a control character
// in it, is shown as "\xNN", and a character that reorders or breaks the text around it (U+202A
// to U+202E, U+2066 to U+2069, U+2028, U+2029) as "\uNNNN"; on Windows text is in the system's
// code page and such bytes stay.
std::string ShownText(std::string_view text, char separator);
// A path as a report shows it: as ShownText, except that on Windows, where no name holds a
// backslash or a control character, its separators stay as they are.
std::string ShownPath(std::string_view path, char separator);

// "App.vbp: failed: File not found (error 53)".
std::string FailedLine(const std::string& path, const Failure& failure, char separator);
// "Sub/Linked: left out: a link to a folder".
std::string LeftOutLine(const std::string& path, const std::string& reason, char separator);

// What became of one entry, as the report words it: "converted, 2 lines removed", "unchanged",
// "failed: File not found (error 53)", "left out: a link to a folder", "not reached".
std::string OutcomeWords(const RunResults& results, std::size_t entry);

// The entry's line in the report: "App.vbp: converted, 2 lines removed", shown as ShownPath
// shows it.
std::string ReportLine(const RunResults& results, std::size_t entry);

// "4 projects: 1 converted, 1 unchanged, 2 failed", with the paths left out and the projects not
// reached where there are any.
std::string SummaryLine(const RunTally& tally);

// The report as the terminal prints it: a line for each entry, in the run's order, then the
// summary. Lines end as the system's text files end them.
std::string ReportText(const RunResults& results);

}  // namespace pruneway
