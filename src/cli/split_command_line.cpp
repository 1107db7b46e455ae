#include "cli/split_command_line.h"

namespace pruneway {

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      word.append(backslashes, '\\');
      backslashes = 0;
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c != '"') {
      word.append(backslashes, '\\');
      backslashes = 0;
      word += c;
      continue;
    }
    word.append(backslashes / 2, '\\');
    // Quotes in a row are counted together, from 1 when quoting was on: every third is a literal
    // quote and starts the count again; quoting stays on where the count ends at 1.
    int count = quoted ? 1 : 0;
    if (backslashes % 2 == 0) {
      ++count;
    } else {
      word += '"';
    }
    backslashes = 0;
    while (i + 1 < text.size() && text[i + 1] == '"') {
      ++i;
      if (++count == 3) {
        word += '"';
        count = 0;
      }
    }
    quoted = count == 1;
  }
  word.append(backslashes, '\\');
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace pruneway
