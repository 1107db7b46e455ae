#pragma once

#include <windows.h>

#include <utility>

namespace pruneway::win32 {

// Owns one object of the system, which `Free` frees unless a window or a parent menu has taken
// it over (Release).
template <class Object, void (*Free)(Object)>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Object object) : object_(object) {}
  ~Owned() { Reset(); }
  Owned(Owned&& other) noexcept : object_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = other.Release();
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Object get() const { return object_; }
  Object Release() { return std::exchange(object_, nullptr); }

 private:
  void Reset() {
    if (object_ != nullptr) Free(Release());
  }

  Object object_ = nullptr;
};

inline void FreeFont(HFONT font) {
  ::DeleteObject(font);
}
inline void FreeMenu(HMENU menu) {
  ::DestroyMenu(menu);
}
inline void FreeRegion(HRGN region) {
  ::DeleteObject(region);
}

using OwnedFont = Owned<HFONT, FreeFont>;
using OwnedMenu = Owned<HMENU, FreeMenu>;
// Until a window takes it over (SetWindowRgn).
using OwnedRegion = Owned<HRGN, FreeRegion>;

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
