/*
 * ASCII-only text helpers used across the program: letter lowering, blank trimming, NUL cutting,
 * line splitting and rejoining, strict UTF-8 decoding, and sentence lists. SplitLines takes each
 * line that has an end from LineScanner and keeps any endless tail as the last line. WithLineEnds
 * builds on SplitLines, and IsValidUtf8 walks the text one DecodeUtf8 character at a time.
 */
#include "base/text.h"

#include "base/line_scanner.h"

namespace pruneway {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  LineScanner scanner(text.data(), 0, text.size(), false);
  // The scanner yields only lines that have an end; each is cut from `text` without that end.
  for (ScannedLine line; scanner.Next(line);) {
    lines.push_back(text.substr(line.begin, line.end - line.begin));
  }
  // Anything from the scanner's position on had no line end, so it is kept as the final line.
  if (scanner.position() < text.size()) lines.push_back(text.substr(scanner.position()));
  return lines;
}

std::string WithLineEnds(std::string_view text, std::string_view line_end) {
  std::string joined;
  joined.reserve(text.size());
  // Example with line_end "\r\n": "a\nb\n" splits into "a" and "b", is joined as "a\r\nb", and
  // gets a closing "\r\n" below because the text ended with a line end.
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += line_end;
    joined += lines[i];
  }
  // The last line keeps its end where it had one.
  if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) joined += line_end;
  return joined;
}

std::string_view BeforeNul(std::string_view text) {
  // When there is no NUL, find gives npos and substr takes the whole text.
  return text.substr(0, text.find('\0'));
}

std::optional<Utf8Char> DecodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  // An ASCII byte is its own code point and takes one byte.
  if (lead < 0x80) return Utf8Char{lead, 1};
  // The length the lead byte gives, and the range its second byte must lie in.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t code = 0;
  // Lead bytes 0xC0 and 0xC1 would only start overlong two-byte forms, so they fall with 0x80 to
  // 0xC1 and 0xF5 up to the rejecting else.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return std::nullopt;
  }
  // A sequence cut short by the end of the text is rejected, not decoded in part.
  if (text.size() < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    // Only the second byte has a narrowed range; later bytes must be plain continuation bytes.
    // Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  return Utf8Char{code, length};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Utf8Char> next = DecodeUtf8(text.substr(i));
    if (!next) return false;
    // Each step skips a whole character. Empty text is valid, and one bad byte anywhere rejects it
    // all.
    i += next->length;
  }
  return true;
}

std::string ListedWith(const std::vector<std::string>& items, std::string_view conjunction) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // The conjunction goes only before the last item. Example: A, B, C gives "A, B and C"; two
      // items give "A and B".
      if (i + 1 == items.size()) {
        text.append(" ").append(conjunction).append(" ");
      } else {
        text += ", ";
      }
    }
    text += items[i];
  }
  return text;
}

}  // namespace pruneway
