#pragma once

#include <windows.h>

#include <string>

namespace pruneway::win32 {

// Makes a link (a static control that notifies its clicks) say to screen readers that it is a
// link, and follow it when they take its default action, through Active Accessibility (and UI
// Automation, which reads it from there).
void ExposeAsLink(HWND link);

// Gives a control without a caption of its own (a list, a progress bar) the name that screen
// readers read for it.
void ExposeWithName(HWND control, const std::wstring& name);

}  // namespace pruneway::win32
