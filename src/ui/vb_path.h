#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/desktop.h"
#include "platform/settings.h"
#include "ui/cls_open_save.h"

namespace pruneway {

// Markers that VBPath holds instead of a path.
inline constexpr const char* kVBPathNeverAsked = "none";
inline constexpr const char* kVBPathDeclined = "novb";

// Reads the recorded path, or "none" when the user was never asked. Throws Failure.
std::string ReadVBPath(Settings& settings);

// Asks the user for the Visual Basic executable through the shared dialog object and records
// the answer; a declined prompt records "novb" and leaves VBPath as it was. Reports its own
// failures.
void AskForVBPath(Desktop& desktop, Settings& settings, clsOpenSave& dialog, std::string& VBPath);

// Whether the path names a Windows program (VB6.EXE, in any case), which Wine runs elsewhere.
bool IsWindowsProgram(std::string_view path);

}  // namespace pruneway
