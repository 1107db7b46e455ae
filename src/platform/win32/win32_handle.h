/*
 * Holds one kernel handle and closes it with CloseHandle when destroyed or overwritten; a move
 * hands the handle over and leaves the source holding no handle.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace pruneway::win32 {

// Owns one kernel handle (a file, a process, a thread).
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : handle_(other.Release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.Release();
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  // Both null and INVALID_HANDLE_VALUE count as no handle, since Windows calls report failure with
  // one or the other.
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  void Reset() {
    if (valid()) ::CloseHandle(Release());
  }

  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace pruneway::win32
