/*
 * Converts program text for GTK: invalid UTF-8 is repaired, line ends become LF, and '&' mnemonics
 * become GTK's '_' mnemonics.
 */
#include "platform/gtk/gtk_text.h"

#include <glib.h>

#include "base/text.h"
#include "platform/gtk/gtk_handles.h"

namespace pruneway::gtk {

std::string ValidUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  const GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  return valid.get();
}

std::string DisplayText(const std::string& text) {
  // GTK ends every line with an LF.
  return ValidUtf8(WithLineEnds(text, "\n"));
}

std::string MnemonicCaption(const std::string& caption) {
  std::string marked;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    // A trailing '&' stays a literal; "&&" gives one '&', and "&File" gives "_File".
    if (c == '&' && i + 1 < caption.size()) {
      c = caption[++i];
      if (c != '&') marked += '_';  // the next character is the mnemonic
    }
    // A literal underscore is doubled so that GTK does not take it as a mnemonic: "a_b" becomes
    // "a__b".
    marked += c == '_' ? std::string("__") : std::string(1, c);
  }
  return DisplayText(marked);
}

}  // namespace pruneway::gtk
