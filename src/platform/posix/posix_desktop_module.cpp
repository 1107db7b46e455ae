/*
 * Loads a desktop implementation from a shared library at run time. LoadDesktopModule tries the
 * program's folder and then ../lib/pruneway, looks up the entry function and calls it.
 * ModuleDesktop owns both the library handle and the Desktop it returned, and unloads the library
 * only after the Desktop is gone.
 */
#include "platform/posix/posix_desktop_module.h"

#include <dlfcn.h>

#include <utility>

namespace pruneway {

ModuleDesktop::ModuleDesktop(void* module, std::unique_ptr<Desktop> desktop)
    : module_(module), desktop_(std::move(desktop)) {}

ModuleDesktop::~ModuleDesktop() {
  Release();
}

ModuleDesktop::ModuleDesktop(ModuleDesktop&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)), desktop_(std::move(other.desktop_)) {}

ModuleDesktop& ModuleDesktop::operator=(ModuleDesktop&& other) noexcept {
  if (this != &other) {
    // The target first lets go of its own desktop and module before it takes the other's.
    Release();
    module_ = std::exchange(other.module_, nullptr);
    desktop_ = std::move(other.desktop_);
  }
  return *this;
}

// The Desktop must be destroyed before dlclose, or its destructor would run code that is no longer
// loaded.
void ModuleDesktop::Release() {
  desktop_.reset();  // its code lives in the module
  if (module_ != nullptr) ::dlclose(std::exchange(module_, nullptr));
}

ModuleDesktop LoadDesktopModule(const std::string& program_folder, const std::string& file,
                                int* argc, char*** argv, std::string& problem) {
  void* module = nullptr;
  for (const std::string& folder : {program_folder, program_folder + "/../lib/pruneway"}) {
    module = ::dlopen((folder + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    // When both folders fail, problem holds the error from the last one tried.
    problem = ::dlerror();
  }
  if (module == nullptr) return {};

  auto entry = reinterpret_cast<DesktopModuleEntry>(::dlsym(module, kDesktopModuleEntry));
  // The library loaded but does not export the entry function, so it is closed again.
  if (entry == nullptr) {
    problem = file + " has no desktop";
    ::dlclose(module);
    return {};
  }
  std::unique_ptr<Desktop> desktop(entry(argc, argv));
  if (!desktop) {
    problem = "the display cannot be opened";
    ::dlclose(module);
    return {};
  }
  return ModuleDesktop(module, std::move(desktop));
}

}  // namespace pruneway
