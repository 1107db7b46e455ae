#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pruneway {

enum class FileDialogKind { kOpen, kSave };

// The Windows dialog's option bits that every desktop's open dialog honours: several files may be
// chosen at once (OFN_ALLOWMULTISELECT), in the dialog of the Explorer's style (OFN_EXPLORER).
inline constexpr std::int32_t kAllowMultiSelect = 0x200;
inline constexpr std::int32_t kExplorerStyle = 0x80000;

// What a file dialog is asked to show: the properties of the program's dialog object as they
// stand when it is shown.
struct FileDialogRequest {
  std::string title;
  std::string filter;      // description NUL patterns NUL ... NUL NUL; FilterPairs reads it
  int filter_index = 0;    // the pair selected at first, counted from 1
  std::string file_name;   // the name offered at first, or empty
  int max_file_size = 0;   // room for the chosen path, its closing NUL included
  std::string file_title;  // the name of the last choice, or empty
  std::string initial_folder;
  // The folder was left at the program's default, the root of the Windows system drive: a
  // desktop without drives starts where it usually starts instead.
  bool initial_folder_is_default = false;
  std::string default_ext;
  std::int32_t flags = 0;  // the Windows dialog's option bits, passed on untouched
  std::int32_t owner = 0;  // a window handle of the platform's own, or 0
};

// What a file dialog reports when the user confirms a file.
struct FileDialogAnswer {
  std::string path;  // the first file chosen
  // Every file chosen, in full: more than one only where the request allowed several.
  std::vector<std::string> paths;
  std::string file_title;  // the name without its folder
  // Where the extension starts in `path`: its length when the name has none, 0 when the name
  // ends with its dot.
  int extension_offset = 0;
  int filter_index = 0;  // the pair selected at the end, counted from 1
  std::int32_t flags = 0;
};

}  // namespace pruneway
