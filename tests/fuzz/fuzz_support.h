#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pruneway::fuzz {

// The lines of a text as the program must read them: a line ends at CR LF, at a lone CR or at a
// lone LF; bytes after the last line end make one more line; a UTF-8 byte-order mark is no text.
// The lines are views into `bytes`.
std::vector<std::string_view> ReferenceLines(std::string_view bytes);

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Whether the text begins with a UTF-16 or UTF-32 byte-order mark, which the program refuses.
bool WideMarked(std::string_view bytes);

// Every line followed by CR LF, as the program writes lines.
std::string JoinWithCrLf(std::span<const std::string_view> lines);

// The line buffers in the checks: small, so that short inputs put line ends across
// reads and make lines longer than the buffer.
inline constexpr std::size_t kLineBuffer = 64;

// Filler that puts the bytes after it across a boundary between two reads of a line reader,
// where a CR LF pair or a line is split. Only a `control` of 0xe0 or more asks for it (such big
// inputs are slow): bit 4 chooses one buffer or two, the low four bits how far short to stop.
std::string BoundaryFiller(unsigned char control);

// Bytes shown readably in a problem report, cut short when long.
std::string Shown(std::string_view bytes);

}  // namespace pruneway::fuzz
