#pragma once

#include <memory>
#include <string>

#include "platform/desktop/desktop.h"

namespace pruneway {

// The name of the function that a desktop module exports: it takes the program's argc and
// argv, and returns a new Desktop, or null when it cannot reach a display.
inline constexpr const char* kDesktopModuleEntry = "pruneway_open_desktop";
using DesktopModuleEntry = Desktop* (*)(int* argc, char*** argv);

// A desktop loaded from a module at run time; the module stays loaded while the desktop lives.
class ModuleDesktop {
 public:
  ModuleDesktop() = default;
  ModuleDesktop(void* module, std::unique_ptr<Desktop> desktop);
  ~ModuleDesktop();
  ModuleDesktop(ModuleDesktop&& other) noexcept;
  ModuleDesktop& operator=(ModuleDesktop&& other) noexcept;

  Desktop* get() const { return desktop_.get(); }

 private:
  void Release();

  void* module_ = nullptr;
  std::unique_ptr<Desktop> desktop_;
};

// Loads `file` from the program's folder or its library folder (../lib/pruneway) and opens its
// desktop. On failure returns an empty ModuleDesktop and says why in `problem`.
ModuleDesktop LoadDesktopModule(const std::string& program_folder, const std::string& file,
                                int* argc, char*** argv, std::string& problem);

}  // namespace pruneway
