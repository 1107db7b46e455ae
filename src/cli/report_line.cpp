#include "cli/report_line.h"

#include <algorithm>
#include <cstdint>

#include "core/convert/convert.h"

namespace pruneway {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at the start of `text`, or 0 when none begins there: a byte
// that cannot begin one, a short, overlong or surrogate sequence, or one beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return length;
}

void AppendByteEscape(std::string& shown, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  shown += "\\x";
  shown += kDigits[byte >> 4];
  shown += kDigits[byte & 0x0F];
}

bool IsC1Control(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
         static_cast<unsigned char>(sequence[1]) < 0xA0;
}

// The characters that reorder or break the text around them on a terminal (the bidirectional
// embeddings, overrides and isolates, the line and paragraph separators), so that a name could
// pass for another; 0 for any other sequence.
std::uint32_t HidingCharacter(std::string_view sequence) {
  if (sequence.size() != 3 || static_cast<unsigned char>(sequence[0]) != 0xE2) return 0;
  const std::uint32_t code = 0x2000 | ((static_cast<unsigned char>(sequence[1]) & 0x3F) << 6) |
                             (static_cast<unsigned char>(sequence[2]) & 0x3F);
  const bool hides = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                     code == 0x2028 || code == 0x2029;
  return hides ? code : 0;
}

void AppendCharacterEscape(std::string& shown, std::uint32_t code) {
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
      length = Utf8SequenceLength(text);
      if (length == 0 || IsC1Control(text.substr(0, length))) {
        length = std::max<std::size_t>(length, 1);
        for (std::size_t i = 0; i < length; ++i) {
          AppendByteEscape(shown, static_cast<unsigned char>(text[i]));
        }
      } else if (const std::uint32_t code = HidingCharacter(text.substr(0, length))) {
        AppendCharacterEscape(shown, code);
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

}  // namespace pruneway
