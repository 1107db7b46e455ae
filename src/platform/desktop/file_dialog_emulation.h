#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/file_dialog.h"

namespace pruneway {

// Helpers for backends whose file dialogs are not the Windows ones: they read the request and
// answer as the Windows dialog answers.

struct FilterPair {
  std::string description;
  std::string patterns;  // ';' separates several
};

// The pairs of a stored (NUL-separated) filter.
std::vector<FilterPair> FilterPairs(const std::string& stored_filter);

// Whether a file name matches one of the ';'-separated wildcard patterns ('*' and '?'),
// without regard to case, as file dialogs on Windows match.
bool MatchesPatterns(std::string_view name, std::string_view patterns);

// The answer for a confirmed choice: the path, its name after the last `separator`, where its
// extension starts, the filter index; the flags as requested. None when the path does not fit
// the room the request gives it, as the Windows dialog fails then.
std::optional<FileDialogAnswer> ChosenFile(const FileDialogRequest& request,
                                           const std::string& path, int filter_index,
                                           char separator);

}  // namespace pruneway
