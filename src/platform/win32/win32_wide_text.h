#pragma once

#include <string>
#include <string_view>

namespace pruneway::win32 {

// The program's texts are narrow, in the ANSI code page (UTF-8 where the manifest's
// activeCodePage is honoured, from Windows 10 1903); some system calls take or give wide
// (UTF-16) texts. A text that the other form cannot hold whole throws Failure (bad file name)
// instead of coming out cut short or with '?' in place of what was lost.
std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

}  // namespace pruneway::win32
