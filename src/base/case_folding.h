#pragma once

#include <string_view>

namespace pruneway {

// The character that Unicode's simple case folding gives for `code`: "É" folds to "é", "Σ" and
// "ς" to "σ", each character by itself, so that a name keeps its length in characters.
char32_t FoldCase(char32_t code);

// Whether two UTF-8 names are one where names are compared without their letter case, as
// Windows compares them. Bytes that are not UTF-8 compare as they are.
bool EqualsFoldingCase(std::string_view a, std::string_view b);

}  // namespace pruneway
