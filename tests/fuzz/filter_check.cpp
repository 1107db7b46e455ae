#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_support.h"
#include "platform/desktop/file_dialog.h"
#include "support/scripted_desktop.h"
#include "ui/cls_open_save.h"

namespace pruneway::fuzz {
namespace {

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

// Writing: every bar becomes a NUL, then a NUL is appended unless the text ends with two NULs,
// and that test and append are made twice.
std::string ReferenceStored(const std::string& value) {
  std::string stored = Replaced(value, '|', '\0');
  for (int i = 0; i < 2; ++i) {
    if (!stored.ends_with(std::string_view("\0\0", 2))) stored += '\0';
  }
  return stored;
}

// Reading: every NUL becomes a bar, then a trailing bar is dropped, twice.
std::string ReferenceRead(const std::string& stored) {
  std::string text = Replaced(stored, '\0', '|');
  for (int i = 0; i < 2; ++i) {
    if (text.ends_with('|')) text.pop_back();
  }
  return text;
}

}  // namespace

// The input is the value written to Filter. A dialog confirmed after it hands back the filter it
// received, which the class stores again without its leading and trailing blanks.
Problem CheckFilter(std::string_view input) {
  const std::string value(input);
  testing::ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  dialog.SetFilter(value);

  const std::string stored = ReferenceStored(value);
  if (dialog.StoredFilter() != stored) {
    return Shown(value) + " is stored as " + Shown(dialog.StoredFilter()) + " instead of " +
           Shown(stored);
  }
  if (dialog.Filter() != ReferenceRead(stored)) {
    return Shown(value) + " reads back as " + Shown(dialog.Filter());
  }
  if (stored.find('|') != std::string::npos || !stored.ends_with(std::string_view("\0\0", 2))) {
    return "the stored form " + Shown(stored) + " breaks its own rules";
  }

  desktop.OnNextDialog([](FileDialogKind, const FileDialogRequest& request) {
    return testing::Choose(request, "C:\\Work\\App.vbp");
  });
  dialog.ShowOpen();
  std::string_view trimmed = stored;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  if (dialog.StoredFilter() != trimmed) {
    return "after a dialog, " + Shown(value) + " is stored as " + Shown(dialog.StoredFilter());
  }
  if (dialog.Filter() != ReferenceRead(std::string(trimmed))) {
    return "after a dialog, " + Shown(value) + " reads back as " + Shown(dialog.Filter());
  }
  return std::nullopt;
}

}  // namespace pruneway::fuzz
