#include "core/lines/text_files.h"

#include <algorithm>

namespace pruneway {

TextFiles::TextFiles(FileSystem& files, std::size_t buffer_size)
    : files_(files), buffer_size_(std::max(buffer_size, kSmallestBuffer)) {}

TextFiles::Buffer::Buffer(TextFiles& owner) : owner_(owner), size_(owner.buffer_size_) {
  if (owner_.spare_.empty()) {
    data_ = std::make_unique_for_overwrite<char[]>(owner_.buffer_size_);
  } else {
    data_ = std::move(owner_.spare_.back());
    owner_.spare_.pop_back();
  }
}

TextFiles::Buffer::~Buffer() {
  try {
    owner_.spare_.push_back(std::move(data_));
  } catch (...) {
    // No room to keep it: the next file asks for a new one.
  }
}

}  // namespace pruneway
