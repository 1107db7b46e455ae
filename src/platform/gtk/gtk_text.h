#pragma once

#include <string>

namespace pruneway::gtk {

// The text itself where it is UTF-8; otherwise (a path in another encoding) with replacement
// characters for the bytes that are not, since GTK takes UTF-8 only.
std::string ValidUtf8(const std::string& text);

// The program's texts as GTK labels show them: CR LF (or a lone CR) starts a new line.
std::string DisplayText(const std::string& text);

// A caption whose '&' marks the mnemonic ("&&" is a literal '&') in GTK's form, where '_' marks it.
std::string MnemonicCaption(const std::string& caption);

}  // namespace pruneway::gtk
