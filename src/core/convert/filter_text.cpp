/*
 * Streams input through a LineReader into a LineWriter, dropping keyword-led lines. The mark is
 * written before any line so it stays first, and Commit comes last.
 */
#include "core/convert/filter_text.h"

namespace pruneway {

std::size_t FilterText(TextFiles& text, const LinePrefixes& keywords, const std::string& input,
                       const std::string& output) {
  LineReader in(text, input);
  LineWriter out(text, output);
  if (in.HasUtf8Mark()) out.WriteUtf8Mark();
  const std::size_t removed = in.CopyLines(out, keywords);
  out.Commit();
  return removed;
}

}  // namespace pruneway
