#pragma once

#include <windows.h>

#include <memory>

#include "platform/desktop/desktop.h"

namespace pruneway {

// The Windows desktop: real windows of the user32 controls, MessageBoxA, the common file
// dialogs, CreateProcessA and ShellExecuteA.
std::unique_ptr<Desktop> MakeWin32Desktop(HINSTANCE instance);

}  // namespace pruneway
