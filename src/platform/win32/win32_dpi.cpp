/*
 * Looks up the per-monitor DPI functions of user32 by name at run time and falls back to the
 * system-wide calls where they are missing or fail. Each public function resolves its pointer
 * once, into a function-local static, and the system DPI from the screen's device context is the
 * common fallback.
 */
#include "platform/win32/win32_dpi.h"

namespace pruneway::win32 {
namespace {

// A function of user32 that older Windows lacks, or null there.
template <typename Function>
Function User32Function(const char* name) {
  // GetModuleHandleA adds no reference to the module, so there is nothing to free afterwards.
  const HMODULE user32 = ::GetModuleHandleA("user32.dll");
  const FARPROC found = user32 != nullptr ? ::GetProcAddress(user32, name) : nullptr;
  // Through void(*)(): a cast GCC accepts between unrelated function types.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

}  // namespace

// Uses the screen's LOGPIXELSY, or 96 (USER_DEFAULT_SCREEN_DPI) when there is no device context or
// it reads 0.
UINT SystemDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT WindowDpi(HWND window) {
  static const auto get_dpi = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  // GetDpiForWindow returns 0 for a window it cannot resolve, and that also falls back to the
  // system DPI.
  const UINT dpi = get_dpi != nullptr ? get_dpi(window) : 0;
  return dpi != 0 ? dpi : SystemDpi();
}

void AdjustForFrame(RECT& rect, DWORD style, bool has_menu, DWORD ex_style, UINT dpi) {
  static const auto adjust =
      User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  // A per-DPI call that fails also falls back, to the adjustment at the system's DPI.
  if (adjust == nullptr || !adjust(&rect, style, has_menu, ex_style, dpi)) {
    ::AdjustWindowRectEx(&rect, style, has_menu, ex_style);
  }
}

LOGFONTW MessageFont(UINT dpi) {
  static const auto parameters =
      User32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (parameters != nullptr &&
      parameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return metrics.lfMessageFont;
  }
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // The classic look, where even that fails.
    LOGFONTW fallback{};
    // 8 points given as a negative height, which asks for the character height: MulDiv(8, 96, 72)
    // = 11 gives -11 at 96 DPI, and -16 at 144.
    fallback.lfHeight = -::MulDiv(8, static_cast<int>(dpi), 72);
    fallback.lfWeight = FW_NORMAL;
    fallback.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(fallback.lfFaceName, L"MS Shell Dlg");
    return fallback;
  }
  // Given at the system's DPI: scale to the monitor's.
  metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
  return metrics.lfMessageFont;
}

}  // namespace pruneway::win32
