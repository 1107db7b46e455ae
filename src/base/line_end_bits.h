#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pruneway {

// How many bytes one look at a buffer covers: a bit for each.
inline constexpr std::size_t kLineEndBlock = 64;

// Where the CRs and the LFs lie among a block's bytes, the first byte's bit the lowest.
struct LineEndBits {
  std::uint64_t cr = 0;
  std::uint64_t lf = 0;
};

inline LineEndBits LineEndBitsOneByOne(const char* bytes, std::size_t size) {
  LineEndBits bits;
  for (std::size_t i = 0; i < size; ++i) {
    bits.cr |= std::uint64_t{bytes[i] == '\r'} << i;
    bits.lf |= std::uint64_t{bytes[i] == '\n'} << i;
  }
  return bits;
}

#if defined(__SSE2__)
// Sixteen bytes at a time: a line of a project is a few of these.
inline LineEndBits LineEndBitsOfBlock(const char* bytes) {
  const auto bits_of = [bytes](char wanted) {
    const __m128i pattern = _mm_set1_epi8(wanted);
    const auto sixteen = [&](int at) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      return std::uint64_t{
                 static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)))}
             << at;
    };
    return sixteen(0) | sixteen(16) | sixteen(32) | sixteen(48);
  };
  return {bits_of('\r'), bits_of('\n')};
}

// Whether a whole block holds a CR or an LF: the inside of a long line is only glanced at.
inline bool BlockHasLineEnd(const char* bytes) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const auto ends_in = [&](int at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    return _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf));
  };
  const __m128i found =
      _mm_or_si128(_mm_or_si128(ends_in(0), ends_in(16)), _mm_or_si128(ends_in(32), ends_in(48)));
  return _mm_movemask_epi8(found) != 0;
}
#else
inline LineEndBits LineEndBitsOfBlock(const char* bytes) {
  return LineEndBitsOneByOne(bytes, kLineEndBlock);
}

inline bool BlockHasLineEnd(const char* bytes) {
  const LineEndBits bits = LineEndBitsOfBlock(bytes);
  return (bits.cr | bits.lf) != 0;
}
#endif

// The line-end bytes among the first `size` bytes, at most kLineEndBlock of them.
inline LineEndBits LineEndBitsOf(const char* bytes, std::size_t size) {
  return size == kLineEndBlock ? LineEndBitsOfBlock(bytes) : LineEndBitsOneByOne(bytes, size);
}

}  // namespace pruneway
