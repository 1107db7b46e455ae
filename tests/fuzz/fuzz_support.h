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
// Whether the text is UTF-16 or UTF-32 as the program tells them, by a byte-order mark or a NUL
// among the first two bytes: text the program refuses.
bool WideMarked(std::string_view bytes);

// Every line followed by CR LF, as the program writes lines.
std::string JoinWithCrLf(std::span<const std::string_view> lines);

// The line buffer a check reads with, as bit 3 of a control byte chooses: small, so that short
// inputs put line ends across reads and make lines longer than the buffer. 64 bytes are one block
// of the line scanner; in 200, three blocks and a part, a long line's inside is glanced over.
inline std::size_t LineBuffer(unsigned char control) {
  return (control & 0x08) != 0 ? 200 : 64;
}

// Filler that puts the bytes after it across a boundary between two reads of a line reader,
// where a CR LF pair or a line is split. Only a `control` of 0xe0 or more asks for it (such big
// inputs are slow): bit 4 chooses one buffer or two, the low three bits how far short to stop.
std::string BoundaryFiller(unsigned char control);

// Bytes shown readably in a problem report, cut short when long.
std::string Shown(std::string_view bytes);

}  // namespace pruneway::fuzz
