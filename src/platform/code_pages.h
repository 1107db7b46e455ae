#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pruneway {

// Text in a Windows code page (1252, 1251, 932...), as Windows programs that predate Unicode
// write it, read through the machine's own converters.
class CodePages {
 public:
  virtual ~CodePages() = default;
  // The code page this machine's older Windows programs wrote their text in: on Windows the
  // system's ANSI code page, whatever the program's own is; elsewhere 1252, Western Europe's.
  virtual unsigned SystemCodePage() = 0;
  // Whether the machine can read text in the code page.
  virtual bool CanRead(unsigned code_page) = 0;
  // The text read in the code page, as the program's own text (UTF-8); nothing when it holds a
  // byte sequence the code page does not define or a character the program's text cannot hold.
  virtual std::optional<std::string> Decode(std::string_view text, unsigned code_page) = 0;
};

// The code pages of the machine the program runs on.
std::unique_ptr<CodePages> MakeNativeCodePages();

}  // namespace pruneway
