#pragma once

#include "platform/code_pages.h"
#include "platform/console.h"
#include "platform/desktop/desktop.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/program_info.h"
#include "platform/settings.h"

namespace pruneway {

// Everything the program's portable layers reach of the machine.
struct Platform {
  FileSystem& files;
  Folders& folders;
  CodePages& code_pages;
  Settings& settings;
  Desktop& desktop;
  ProgramInfo info;
  Console console{};
};

// The application's title, carried by message boxes that state none of their own.
inline constexpr const char* kAppTitle = "Pruneway";

}  // namespace pruneway
