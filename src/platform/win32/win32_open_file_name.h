#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/file_dialog.h"

namespace pruneway::win32 {

// The record handed to the common file dialogs, shaped like the ANSI OPENFILENAME as a 32-bit
// Visual Basic program declares it. Text buffers are byte strings whose size is the buffer's size;
// a dialog writes its results NUL-terminated at their start. A null pointer of the Windows record
// is an empty string here unless the field says otherwise.
struct OpenFileName {
  std::int32_t lStructSize = 0;
  std::int32_t hwndOwner = 0;
  std::int32_t hInstance = 0;
  std::string lpstrFilter;  // description NUL pattern NUL ... NUL NUL
  std::string lpstrCustomFilter;
  std::int32_t nMaxCustFilter = 0;
  std::int32_t nFilterIndex = 0;
  std::string lpstrFile;  // in: the initial name; out: the chosen path
  std::int32_t nMaxFile = 0;
  std::string lpstrFileTitle;  // out: the chosen name without its folder
  std::int32_t nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  std::int32_t Flags = 0;
  std::int16_t nFileOffset = 0;
  std::int16_t nFileExtension = 0;
  std::string lpstrDefExt;
  std::int32_t lCustData = 0;
  bool lpfnHook = false;  // no hook is ever installed
  std::string lpTemplateName;
};

// The record for a request: text buffers of their declared sizes, the name offered at the start
// of the path buffer, the last file title followed by blanks.
OpenFileName OpenFileNameFor(const FileDialogRequest& request);

// What a dialog that returned success left in the record.
FileDialogAnswer AnswerFrom(const OpenFileName& record);

}  // namespace pruneway::win32
