/*
 * Words a run's results as the report's text: a line per entry, failure wording, and the closing
 * count. Every path, reason and failure summary passes through Shown, so that each printed line is
 * one finding. Shown escapes control characters and backslashes, and off Windows also bad UTF-8
 * and characters that reorder text. ReportText joins ReportLine for each entry with SummaryLine of
 * the tally.
 */
#include "core/convert/report_line.h"

#include <optional>

#include "base/text.h"

namespace pruneway {
namespace {

// The high nibble, then the low one: byte 0x1B gives "\x1b".
void AppendByteEscape(std::string& shown, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  shown += "\\x";
  shown += kDigits[byte >> 4];
  shown += kDigits[byte & 0x0F];
}

// U+0080 to U+009F; Shown escapes their UTF-8 bytes one by one, so U+009B shows as "\xc2\x9b".
bool IsC1Control(char32_t code) {
  return code >= 0x80 && code <= 0x9F;
}

// The characters that reorder or break the text around them on a terminal (the bidirectional
// embeddings, overrides and isolates, the line and paragraph separators), so that a name could
// pass for another.
bool Hides(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
         code == 0x2028 || code == 0x2029;
}

void AppendCharacterEscape(std::string& shown, char32_t code) {
  constexpr char kDigits[] = "0123456789abcdef";
  shown += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) shown += kDigits[(code >> shift) & 0x0F];
}

// Each pass takes one byte, except for a decoded UTF-8 character, whose whole length is consumed
// at once.
std::string Shown(std::string_view text, char separator, bool keep_separators) {
  const bool windows = separator == '\\';
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    // With keep_separators a backslash stays single, as a Windows separator; otherwise it is
    // doubled so it cannot read as the start of an escape.
    if (byte == '\\') {
      shown += keep_separators ? "\\" : "\\\\";
    } else if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendByteEscape(shown, byte);
    } else if (byte < 0x80 || windows) {
      shown += text[0];
    } else {
      // Bytes that are not UTF-8 give a length of 1, so only the first byte is escaped and
      // decoding resumes at the next one; a valid C1 control has all of its bytes escaped.
      const std::optional<Utf8Char> character = DecodeUtf8(text);
      length = character ? character->length : 1;
      if (!character || IsC1Control(character->code)) {
        for (std::size_t i = 0; i < length; ++i) {
          AppendByteEscape(shown, static_cast<unsigned char>(text[i]));
        }
      } else if (Hides(character->code)) {
        AppendCharacterEscape(shown, character->code);
      } else {
        shown.append(text.substr(0, length));
      }
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace

// The file prefix is left off when the failure names no file, or names the project itself, because
// the report line already leads with the project's path.
std::string FailureDescription(const Failure& failure, const std::string& project) {
  if (failure.file().empty() || failure.file() == project) return failure.description();
  return failure.file() + ": " + failure.description();
}

std::string FailureSummary(const Failure& failure, const std::string& subject) {
  return FailureDescription(failure, subject) + " (error " + std::to_string(failure.number()) + ")";
}

std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string ShownText(std::string_view text, char separator) {
  return Shown(text, separator, false);
}

std::string ShownPath(std::string_view path, char separator) {
  return Shown(path, separator, separator == '\\');
}

std::string FailedLine(const std::string& path, const Failure& failure, char separator) {
  // The summary names files too.
  return ShownPath(path, separator) +
         ": failed: " + ShownPath(FailureSummary(failure, path), separator);
}

std::string LeftOutLine(const std::string& path, const std::string& reason, char separator) {
  return ShownPath(path, separator) + ": left out: " + ShownPath(reason, separator);
}

// Checked in this order: left out, no outcome, failure, not rewritten. Only then do the counts
// matter.
std::string OutcomeWords(const RunResults& results, std::size_t entry) {
  const ProjectEntry& listed = results.entries[entry];
  if (listed.left_out) return "left out: " + *listed.left_out;
  const std::optional<ConversionOutcome>& outcome = results.outcomes[entry];
  if (!outcome) return "not reached";
  if (outcome->failure) return "failed: " + FailureSummary(*outcome->failure, listed.path);
  if (!outcome->rewritten) return "unchanged";
  // Rewritten with nothing removed means only the line ends changed.
  if (outcome->removed_lines == 0) return "converted, line ends made CR LF";
  return "converted, " + Counted(outcome->removed_lines, "line", "lines") + " removed";
}

// Left-out and failed entries go through LeftOutLine and FailedLine so that their reason and
// summary are escaped too; the other words are fixed text and numbers.
std::string ReportLine(const RunResults& results, std::size_t entry) {
  const ProjectEntry& listed = results.entries[entry];
  if (listed.left_out) return LeftOutLine(listed.path, *listed.left_out, results.separator);
  const std::optional<ConversionOutcome>& outcome = results.outcomes[entry];
  if (outcome && outcome->failure) {
    return FailedLine(listed.path, *outcome->failure, results.separator);
  }
  return ShownPath(listed.path, results.separator) + ": " + OutcomeWords(results, entry);
}

std::string SummaryLine(const RunTally& tally) {
  std::string line = Counted(tally.projects(), "project", "projects") + ": " +
                     std::to_string(tally.changed) + " converted, " +
                     std::to_string(tally.unchanged) + " unchanged, " +
                     std::to_string(tally.failed) + " failed";
  // The left-out and not-reached counts appear only when they are above zero.
  if (tally.left_out > 0) line += ", " + std::to_string(tally.left_out) + " left out";
  if (tally.not_reached > 0) line += ", " + std::to_string(tally.not_reached) + " not reached";
  return line;
}

std::string ReportText(const RunResults& results) {
  // A backslash separator marks Windows, whose text files end lines in CR LF; every line, the
  // summary included, gets that ending.
  const std::string line_end = results.separator == '\\' ? "\r\n" : "\n";
  std::string text;
  for (std::size_t i = 0; i < results.entries.size(); ++i) {
    text += ReportLine(results, i) + line_end;
  }
  return text + SummaryLine(results.Tally()) + line_end;
}

}  // namespace pruneway
