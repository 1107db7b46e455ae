#include "core/convert/filter_text.h"

#include "platform/failure.h"

namespace pruneway {

std::size_t FilterText(TextChannels& channels, const LinePrefixes& keywords,
                       const std::string& input, const std::string& output) {
  std::size_t removed = 0;
  if (const std::optional<Failure> failure = FailureOf([&] {
        channels.OpenInput(1, input);
        channels.OpenReplacement(2, output);
        if (channels.HasUtf8Mark(1)) channels.WriteUtf8Mark(2);
        removed = channels.CopyLines(1, 2, keywords);
        channels.Close(1);
        channels.Commit(2);
      })) {
    channels.CloseAll();
    throw *failure;
  }
  return removed;
}

}  // namespace pruneway
