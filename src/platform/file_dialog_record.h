#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/open_file_name.h"

namespace pruneway {

// Helpers for backends whose file dialogs are not the Windows ones: they read the record's
// request and write the results back where the Windows dialog writes them.

struct FilterPair {
  std::string description;
  std::string patterns;  // ';' separates several
};

// The pairs of a stored (NUL-separated) filter.
std::vector<FilterPair> FilterPairs(const std::string& stored_filter);

// Whether a file name matches one of the ';'-separated wildcard patterns ('*' and '?'),
// without regard to case, as file dialogs on Windows match.
bool MatchesPatterns(std::string_view name, std::string_view patterns);

// Writes a confirmed choice into the record: the path and its name NUL-terminated in their
// buffers, the offsets of the name and the extension, the filter index. Returns the dialog's
// result: 1, or 0 when a buffer is too small for the choice.
long CompleteFileDialog(OpenFileName& record, const std::string& path, int filter_index,
                        char separator);

}  // namespace pruneway
