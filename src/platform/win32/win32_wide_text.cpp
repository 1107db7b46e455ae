/*
 * Converts between the program's narrow text in the ANSI code page and the wide UTF-16 text of
 * system calls. Both directions use two passes: a call with no buffer asks for the length, and a
 * second call fills a string of exactly that size. Length guards the int count these calls take,
 * and CannotHold builds the one failure that both directions throw.
 */
#include "platform/win32/win32_wide_text.h"

#include <windows.h>

#include "platform/failure.h"

namespace pruneway::win32 {
namespace {

Failure CannotHold() {
  return Failure(
      ErrorNumber::kBadFileName,
      "a name with characters outside the system's code page (" + std::to_string(::GetACP()) + ")");
}

int Length(std::size_t size) {
  // The conversion calls take an int count, so a larger size is refused here rather than wrapping
  // to a wrong length.
  if (size > static_cast<std::size_t>(INT_MAX)) {
    throw Failure(ErrorNumber::kInvalidArgument, "a text too long to convert");
  }
  return static_cast<int>(size);
}

}  // namespace

std::wstring WideText(std::string_view text) {
  // A zero length would make the size query return 0, which the check below reads as failure.
  if (text.empty()) return {};
  const int length = Length(text.size());
  const int needed =
      ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (needed <= 0) throw CannotHold();
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  // The count is explicit, so no terminating NUL is written or counted; the second pass must
  // produce exactly `needed`.
  if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                            needed) != needed) {
    throw CannotHold();
  }
  return wide;
}

std::string NarrowText(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = Length(text.size());
  // UTF-8 holds every character, so only broken UTF-16 (a lone surrogate) fails there; another
  // code page is told not to put look-alikes or '?' in place of what it lacks.
  const bool utf8 = ::GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL lost = FALSE;
  // For UTF-8, the call accepts no lost-character report at all, so `lost` stays FALSE and only
  // the flags catch damage.
  BOOL* lost_report = utf8 ? nullptr : &lost;
  const int needed =
      ::WideCharToMultiByte(CP_ACP, flags, text.data(), length, nullptr, 0, nullptr, lost_report);
  // `lost` is checked already after the size query, so nothing is allocated for a text that cannot
  // pass.
  if (needed <= 0 || lost) throw CannotHold();
  std::string narrow(static_cast<std::size_t>(needed), '\0');
  if (::WideCharToMultiByte(CP_ACP, flags, text.data(), length, narrow.data(), needed, nullptr,
                            lost_report) != needed ||
      lost) {
    throw CannotHold();
  }
  return narrow;
}

}  // namespace pruneway::win32
