#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pruneway {

// Splits the arguments of a Windows command line into words the way CommandLineToArgvW does:
// blanks and tabs outside double quotes separate words; a double quote turns quoting on or off;
// 2n backslashes before a double quote stand for n backslashes and the quote acts, 2n+1 for n
// backslashes and a literal quote; other backslashes are literal. Inside quotes, "" is a literal
// quote that also ends the quoting. A pair of quotes alone is an empty word.
std::vector<std::string> SplitCommandLine(std::string_view text);

}  // namespace pruneway
