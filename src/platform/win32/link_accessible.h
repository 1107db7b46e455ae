#pragma once

#include <windows.h>

namespace pruneway::win32 {

// Makes a link (a static control that notifies its clicks) say to screen readers that it is a
// link, and follow it when they take its default action, through Active Accessibility (and UI
// Automation, which reads it from there).
void ExposeAsLink(HWND link);

}  // namespace pruneway::win32
