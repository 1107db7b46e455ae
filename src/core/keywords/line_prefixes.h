#pragma once

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pruneway {

// Byte strings that a line may begin with, none of them empty, and a table of how they begin:
// most lines begin with none of them, which one look-up at their first bytes tells.
class LinePrefixes {
 public:
  LinePrefixes() = default;
  explicit LinePrefixes(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {
    for (const std::string& prefix : prefixes_) {
      head_size_ = std::min(head_size_, prefix.size());
      longest_ = std::max(longest_, prefix.size());
    }
    const unsigned char kept[kMostHead] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(&head_mask_, kept, head_size_);
    for (const std::string& prefix : prefixes_) heads_.set(Slot(prefix));
  }

  // How many of a line's first bytes decide whether it begins with one of the prefixes.
  std::size_t longest() const { return longest_; }

  // Whether the line begins with one of the prefixes, compared byte for byte.
  bool StartsAnyOf(std::string_view line) const {
    if (line.size() < head_size_ || !heads_[Slot(line)]) return false;
    for (const std::string& prefix : prefixes_) {
      if (line.size() >= prefix.size() && line[0] == prefix[0] &&
          std::memcmp(line.data(), prefix.data(), prefix.size()) == 0) {
        return true;
      }
    }
    return false;
  }

 private:
  // The head of a text is as many of its first bytes as every prefix has, at most four.
  static constexpr std::size_t kMostHead = sizeof(std::uint32_t);
  static constexpr int kSlotBits = 12;

  // Where the head of `text`, which is at least head_size_ long, falls in the table.
  std::size_t Slot(std::string_view text) const {
    std::uint32_t head = 0;
    if (text.size() >= kMostHead) {
      std::memcpy(&head, text.data(), kMostHead);
    } else {
      std::memcpy(&head, text.data(), text.size());
    }
    return ((head & head_mask_) * 0x9E3779B1u) >> (32 - kSlotBits);
  }

  std::vector<std::string> prefixes_;
  std::bitset<std::size_t{1} << kSlotBits> heads_;  // the slots of the prefixes' heads
  std::size_t head_size_ = kMostHead;
  std::uint32_t head_mask_ = 0;  // keeps the first head_size_ bytes of four
  std::size_t longest_ = 0;
};

}  // namespace pruneway
