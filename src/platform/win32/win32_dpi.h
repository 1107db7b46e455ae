#pragma once

#include <windows.h>

namespace pruneway::win32 {

// Dots per inch of the monitor a window is on; the system's where Windows cannot tell (before
// Windows 10).
UINT WindowDpi(HWND window);
UINT SystemDpi();

// Grows `rect` from a client area to the whole window with its frame, caption and menu bar.
void AdjustForFrame(RECT& rect, DWORD style, bool has_menu, DWORD ex_style, UINT dpi);

// The system's font for message boxes, the standard font of controls, at `dpi`.
LOGFONTW MessageFont(UINT dpi);

}  // namespace pruneway::win32
