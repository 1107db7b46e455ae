#pragma once

#include <windows.h>

#include <utility>

namespace pruneway::win32 {

// Owns one GDI font.
class OwnedFont {
 public:
  OwnedFont() = default;
  explicit OwnedFont(HFONT font) : font_(font) {}
  ~OwnedFont() { Reset(); }
  OwnedFont(OwnedFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}
  OwnedFont& operator=(OwnedFont&& other) noexcept {
    if (this != &other) {
      Reset();
      font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
  }
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;

  HFONT get() const { return font_; }

 private:
  void Reset() {
    if (font_ != nullptr) ::DeleteObject(std::exchange(font_, nullptr));
  }

  HFONT font_ = nullptr;
};

// Owns a menu until a window or a parent menu takes it over.
class OwnedMenu {
 public:
  explicit OwnedMenu(HMENU menu) : menu_(menu) {}
  ~OwnedMenu() {
    if (menu_ != nullptr) ::DestroyMenu(menu_);
  }
  OwnedMenu(const OwnedMenu&) = delete;
  OwnedMenu& operator=(const OwnedMenu&) = delete;

  HMENU get() const { return menu_; }
  HMENU Release() { return std::exchange(menu_, nullptr); }

 private:
  HMENU menu_;
};

// Owns a GDI region until a window takes it over (SetWindowRgn).
class OwnedRegion {
 public:
  explicit OwnedRegion(HRGN region) : region_(region) {}
  ~OwnedRegion() {
    if (region_ != nullptr) ::DeleteObject(region_);
  }
  OwnedRegion(const OwnedRegion&) = delete;
  OwnedRegion& operator=(const OwnedRegion&) = delete;

  HRGN get() const { return region_; }
  HRGN Release() { return std::exchange(region_, nullptr); }

 private:
  HRGN region_;
};

// Owns a top-level window; Forget() is for when the window is destroyed from outside.
class OwnedWindow {
 public:
  OwnedWindow() = default;
  ~OwnedWindow() {
    if (window_ != nullptr) ::DestroyWindow(std::exchange(window_, nullptr));
  }
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;

  HWND get() const { return window_; }
  void Adopt(HWND window) { window_ = window; }
  void Forget() { window_ = nullptr; }

 private:
  HWND window_ = nullptr;
};

// Registers a window class for as long as it lives.
class WindowClass {
 public:
  explicit WindowClass(const WNDCLASSEXA& description)
      : instance_(description.hInstance), atom_(::RegisterClassExA(&description)) {}
  ~WindowClass() {
    if (atom_ != 0) ::UnregisterClassA(MAKEINTATOM(atom_), instance_);
  }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

  ATOM atom() const { return atom_; }

 private:
  HINSTANCE instance_;
  ATOM atom_;
};

}  // namespace pruneway::win32
