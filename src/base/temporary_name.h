#pragma once

#include <string>

namespace pruneway {

// The name under which a new file is written before it replaces `target`: " temp" before the
// last four characters of the path, so that App.vbp gives "App temp.vbp", and from the second
// attempt on a number after it ("App temp 2.vbp"). A name too short for that gets " temp" at
// its end.
std::string TemporaryName(const std::string& target, int attempt);

// The name under which another program's save of `target`, made while it was replaced, is kept:
// ".saved" before the last four characters ("App.saved.vbp"), and from the second attempt on a
// number after it ("App.saved 2.vbp").
std::string SavedName(const std::string& target, int attempt);

// How many names a file system tries before it gives up.
inline constexpr int kTemporaryNameAttempts = 100;

}  // namespace pruneway
