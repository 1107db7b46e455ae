#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace pruneway {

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

}  // namespace pruneway
