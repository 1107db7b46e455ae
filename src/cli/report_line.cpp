/*
 * Builds the report's lines: failure summaries, counts, and text or paths made safe to print on
 * one line. ShownText and ShownPath both go through Shown, which walks the text escaping controls
 * and backslashes. With a "/" separator it decodes bytes above 0x7F as UTF-8, escaping invalid
 * sequences, C1 controls and characters that reorder the text. With "\\" those bytes are copied
 * through unchanged. FailedLine and LeftOutLine pass both the path and the message through
 * ShownPath.
 */
#include "cli/report_line.h"

#include <optional>

#include "base/text.h"
#include "core/convert/convert.h"

namespace pruneway {
namespace {

void AppendByteEscape(std::string& shown, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  shown += "\\x";
  // Emits the high nibble, then the low one: 0x1B gives "\x1b".
  shown += kDigits[byte >> 4];
  shown += kDigits[byte & 0x0F];
}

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

std::string Shown(std::string_view text, char separator, bool keep_separators) {
  const bool windows = separator == '\\';
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte == '\\') {
      // Doubling the backslash keeps it from being read as the start of an escape; a Windows path
      // keeps its separators single.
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
      const std::optional<Utf8Char> character = DecodeUtf8(text);
      // An undecodable byte advances by one, so decoding resumes at the next byte. Each byte of a
      // rejected sequence is escaped: U+0085, as C2 85, gives "\xc2\x85".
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

std::string FailureSummary(const Failure& failure, const std::string& subject) {
  // The error number follows the description in parentheses.
  return FailureDescription(failure, subject) + " (error " + std::to_string(failure.number()) + ")";
}

std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string ShownText(std::string_view text, char separator) {
  return Shown(text, separator, false);
}

std::string ShownPath(std::string_view path, char separator) {
  // Separators are kept only when the separator is a backslash, that is, on Windows.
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

}  // namespace pruneway
