#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pruneway {

// An ASCII letter in lower case; every other byte as it is. Paths and patterns compare this way
// whatever the locale.
char Lower(char c);

// Removes leading and trailing blanks (spaces only; tabs and other bytes stay).
std::string_view TrimBlanks(std::string_view text);

// The lines of a text: each ends at CR LF, a lone CR or a lone LF, which are not part of it.
std::vector<std::string_view> SplitLines(std::string_view text);

// The text with each of its line ends made `line_end`.
std::string WithLineEnds(std::string_view text, std::string_view line_end);

// The items in a sentence: "A", "A and B", "A, B and C" for the conjunction "and".
std::string ListedWith(const std::vector<std::string>& items, std::string_view conjunction);

// The text before the first NUL, or all of it.
std::string_view BeforeNul(std::string_view text);

// A character of UTF-8 text and the bytes it takes.
struct Utf8Char {
  char32_t code;
  std::size_t length;
};

// The character that a well-formed UTF-8 sequence at the start of `text` encodes; nothing when
// the text is empty or does not start with one.
std::optional<Utf8Char> DecodeUtf8(std::string_view text);

// Whether the text is well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace pruneway
