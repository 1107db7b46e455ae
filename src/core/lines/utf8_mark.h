#pragma once

#include <string_view>

namespace pruneway {

// The bytes that may begin UTF-8 text to say so.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace pruneway
