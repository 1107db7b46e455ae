#include "platform/gtk/gtk_launch.h"

#include <gio/gio.h>

#include <vector>

#include "platform/failure.h"
#include "platform/gtk/gtk_handles.h"

namespace pruneway::gtk {
namespace {

ErrorNumber SpawnErrorNumber(const GError* error) {
  if (error->domain == G_SPAWN_ERROR) {
    switch (error->code) {
      case G_SPAWN_ERROR_ACCES:
      case G_SPAWN_ERROR_PERM:
        return ErrorNumber::kPermissionDenied;
      case G_SPAWN_ERROR_NOMEM:
        return ErrorNumber::kOutOfMemory;
      default:
        break;
    }
  }
  return ErrorNumber::kFileNotFound;
}

}  // namespace

void SpawnProgram(const ProgramLaunch& launch) {
  std::vector<gchar*> argv{const_cast<gchar*>(launch.executable.c_str())};
  if (!launch.argument.empty()) argv.push_back(const_cast<gchar*>(launch.argument.c_str()));
  argv.push_back(nullptr);

  GError* raw_error = nullptr;
  // Without DO_NOT_REAP_CHILD GLib reaps the child itself; nothing is waited for.
  if (g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                    &raw_error)) {
    return;
  }
  const GErrorPtr error(raw_error);
  throw Failure(SpawnErrorNumber(error.get()), error->message);
}

void OpenWithDefaultHandler(const std::string& target) {
  GError* raw_error = nullptr;
  if (!g_app_info_launch_default_for_uri(target.c_str(), nullptr, &raw_error)) {
    const GErrorPtr error(raw_error);  // the shell's own matter: nothing to tell
  }
}

}  // namespace pruneway::gtk
