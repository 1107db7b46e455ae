#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/code_pages.h"

namespace pruneway::testing {

// Two code pages without the machine's converters, as much of them as groups in tests need:
// 1252 from 0xA0 on, where it is Latin-1, and the Cyrillic letters of 1251.
class PlainCodePages final : public CodePages {
 public:
  unsigned SystemCodePage() override { return system_code_page; }
  bool CanRead(unsigned code_page) override { return code_page == 1252 || code_page == 1251; }

  std::optional<std::string> Decode(std::string_view text, unsigned code_page) override {
    std::string decoded;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      unsigned character = byte;
      if (byte >= 0x80) {
        if (code_page == 1252 && byte >= 0xA0) {
          character = byte;
        } else if (code_page == 1251 && byte >= 0xC0) {
          character = 0x410 + (byte - 0xC0u);
        } else {
          return std::nullopt;
        }
      }
      if (character < 0x80) {
        decoded += static_cast<char>(character);
      } else {  // two UTF-8 bytes hold all of these
        decoded += static_cast<char>(0xC0 | (character >> 6));
        decoded += static_cast<char>(0x80 | (character & 0x3F));
      }
    }
    return decoded;
  }

  unsigned system_code_page = 1252;
};

}  // namespace pruneway::testing
