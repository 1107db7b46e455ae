/*
 * Reference helpers that the fuzz checks judge the program against: a line splitter, a test for
 * wide text, a CR LF joiner, a filler that pushes later bytes across a line-reader buffer
 * boundary, and a readable rendering of bytes for reports. None holds state, and BoundaryFiller
 * relies on LineBuffer so that both read the control byte's bits the same way.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>

namespace pruneway::fuzz {
std::vector<std::string_view> ReferenceLines(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  const auto is_line_end = [](char c) { return c == '\r' || c == '\n'; };
  std::vector<std::string_view> lines;
  // Counting each line end plus one is an upper bound: a CR LF counts twice but makes one line, so
  // the vector never grows while filling.
  lines.reserve(static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), is_line_end)) +
                1);
  std::size_t start = 0;
  for (std::size_t end = 0; end < bytes.size(); ++end) {
    if (!is_line_end(bytes[end])) continue;
    lines.push_back(bytes.substr(start, end - start));
    // A CR directly followed by LF ends one line, so the LF is skipped rather than read as an
    // empty line: "a\r\nb" gives "a","b" but "a\r\rb" gives "a","","b".
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  // Text ending in a line end adds no empty last line, and empty input gives no lines.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

bool WideMarked(std::string_view bytes) {
  using namespace std::string_view_literals;
  // A NUL among the first two bytes catches unmarked wide text, as in "a\0"; a single NUL byte is
  // too short to count.
  return bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv) ||
         (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'));
}

std::string JoinWithCrLf(std::span<const std::string_view> lines) {
  std::size_t size = 0;
  for (const std::string_view line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

std::string BoundaryFiller(unsigned char control) {
  if (control < 0xe0) return {};
  const std::size_t buffers = (control & 0x10) != 0 ? 2 : 1;
  // For example, control 0xf3 sets bit 4 and leaves bit 3 clear, so two 64-byte buffers less 3
  // make 125 'x's; at most 7 is subtracted, so this never underflows.
  return std::string(buffers * LineBuffer(control) - (control & 0x07), 'x');
}

std::string Shown(std::string_view bytes) {
  constexpr std::size_t kShown = 120;
  std::string text = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      // "\x", two hex digits and the terminating NUL fit in the 8 bytes.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      text += escaped;
    }
  }
  text += "\"";
  if (bytes.size() > kShown) text += "... (" + std::to_string(bytes.size()) + " bytes)";
  return text;
}

}  // namespace pruneway::fuzz
