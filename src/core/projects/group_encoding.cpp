/*
 * Turns a code page name into its number and reads group member paths as they are when already
 * UTF-8, or else through the chosen code page, keeping the raw bytes when decoding fails.
 */
#include "core/projects/group_encoding.h"

#include <charconv>
#include <utility>

#include "base/path_text.h"
#include "base/text.h"

namespace pruneway {

std::optional<unsigned> CodePageNamed(std::string_view name) {
  if (name.size() < 3 || !EqualsIgnoringCase(name.substr(0, 2), "cp")) return std::nullopt;
  const std::string_view digits = name.substr(2);
  unsigned code_page = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code_page);
  // A trailing non-digit, an overflowing number or zero refuses the name: "cp12x" stops parsing
  // before "x" and is refused.
  if (error != std::errc() || end != digits.data() + digits.size() || code_page == 0) {
    return std::nullopt;
  }
  return code_page;
}

GroupEncoding::GroupEncoding(CodePages& code_pages, std::optional<unsigned> named)
    : code_pages_(code_pages), code_page_(named ? *named : code_pages.SystemCodePage()) {}

std::string GroupEncoding::Read(std::string_view path) const {
  if (IsValidUtf8(path)) return std::string(path);
  std::optional<std::string> decoded = code_pages_.Decode(path, code_page_);
  return decoded ? std::move(*decoded) : std::string(path);
}

}  // namespace pruneway
