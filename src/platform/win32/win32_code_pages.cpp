#include <windows.h>

#include <climits>

#include "platform/code_pages.h"
#include "platform/failure.h"
#include "platform/win32/win32_wide_text.h"

namespace pruneway {
namespace {

class Win32CodePages final : public CodePages {
 public:
  // GetACP answers for this program, whose manifest makes it UTF-8; the system's own ANSI code
  // page, the one older programs write in, belongs to the system's locale.
  unsigned SystemCodePage() override {
    DWORD code_page = 0;
    const int got =
        ::GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                         reinterpret_cast<LPWSTR>(&code_page), sizeof(code_page) / sizeof(WCHAR));
    return got != 0 && code_page != 0 ? code_page : 1252;
  }

  bool CanRead(unsigned code_page) override { return ::IsValidCodePage(code_page) != 0; }

  std::optional<std::string> Decode(std::string_view text, unsigned code_page) override {
    if (text.empty()) return std::string();
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int length = static_cast<int>(text.size());
    const int needed =
        ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (needed <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    if (::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                              needed) != needed) {
      return std::nullopt;
    }
    try {
      return win32::NarrowText(wide);
    } catch (const Failure&) {
      return std::nullopt;  // outside the program's own code page, where that is not UTF-8
    }
  }
};

}  // namespace

std::unique_ptr<CodePages> MakeNativeCodePages() {
  return std::make_unique<Win32CodePages>();
}

}  // namespace pruneway
