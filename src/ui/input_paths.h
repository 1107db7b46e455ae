#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pruneway {

// The paths the main window's text box holds: one path as it is typed, or several, each in
// double quotes as the Windows file dialog writes a selection of several files
// ("A.vbp" "Sub\B.vbp"). Blanks around the text and between the quoted paths do not count; an
// empty box holds none.
std::vector<std::string> InputPaths(std::string_view text);

// The text that holds `paths` in that form: one path as it is, several each in double quotes.
std::string InputText(const std::vector<std::string>& paths);

}  // namespace pruneway
