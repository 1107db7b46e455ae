#include <iconv.h>

#include <memory>
#include <type_traits>

#include "platform/code_pages.h"

namespace pruneway {
namespace {

using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(&::iconv_close)>;

// glibc's converter from the code page to UTF-8; an empty one when glibc has none.
Converter OpenConverter(unsigned code_page) {
  const iconv_t converter = ::iconv_open("UTF-8", ("CP" + std::to_string(code_page)).c_str());
  return Converter(converter == reinterpret_cast<iconv_t>(-1) ? nullptr : converter,
                   &::iconv_close);
}

class PosixCodePages final : public CodePages {
 public:
  // Linux has no code page of its own for older programs: a group comes from a Windows machine,
  // most often a Western one.
  unsigned SystemCodePage() override { return 1252; }

  bool CanRead(unsigned code_page) override { return OpenConverter(code_page) != nullptr; }

  std::optional<std::string> Decode(std::string_view text, unsigned code_page) override {
    const Converter converter = OpenConverter(code_page);
    if (!converter) return std::nullopt;
    // No byte of a Windows code page stands for more than one character of three UTF-8 bytes.
    std::string decoded(3 * text.size() + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out = decoded.data();
    std::size_t out_left = decoded.size();
    if (::iconv(converter.get(), &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) ||
        ::iconv(converter.get(), nullptr, nullptr, &out, &out_left) ==
            static_cast<std::size_t>(-1)) {
      return std::nullopt;  // a byte sequence without meaning, or one cut short
    }
    decoded.resize(decoded.size() - out_left);
    return decoded;
  }
};

}  // namespace

std::unique_ptr<CodePages> MakeNativeCodePages() {
  return std::make_unique<PosixCodePages>();
}

}  // namespace pruneway
