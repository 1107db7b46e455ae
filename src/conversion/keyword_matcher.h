#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pruneway {

// The keywords, none of them empty, and the bytes they begin with: most project lines begin with
// none of those, which one look-up tells.
class KeywordMatcher {
 public:
  explicit KeywordMatcher(std::vector<std::string> keywords) : keywords_(std::move(keywords)) {
    for (const std::string& keyword : keywords_) {
      first_bytes_[static_cast<unsigned char>(keyword[0])] = true;
      longest_ = std::max(longest_, keyword.size());
    }
  }

  // How many of a line's first bytes decide whether it begins with a keyword.
  std::size_t longest() const { return longest_; }

  // Whether the line begins with a keyword, compared byte for byte.
  bool StartsAnyOf(std::string_view line) const {
    if (line.empty() || !first_bytes_[static_cast<unsigned char>(line[0])]) return false;
    for (const std::string& keyword : keywords_) {
      if (line.size() >= keyword.size() && line[0] == keyword[0] &&
          std::memcmp(line.data(), keyword.data(), keyword.size()) == 0) {
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::string> keywords_;
  std::array<bool, 256> first_bytes_{};
  std::size_t longest_ = 0;
};

}  // namespace pruneway
