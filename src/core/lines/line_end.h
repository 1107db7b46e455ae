#pragma once

#include <string_view>

namespace pruneway {

// The end every line Pruneway writes takes, whatever end it was read with.
inline constexpr std::string_view kLineEnd = "\r\n";

template <class Out>
void WriteLineEnd(Out& out) {
  out.Write(kLineEnd.data(), kLineEnd.size());
}

}  // namespace pruneway
