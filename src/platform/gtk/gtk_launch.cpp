/*
 * Starts programs without waiting for them. A native executable is started directly; a Windows
 * executable is started through wine, after wine and winepath are found on the PATH and the
 * argument path is converted by winepath. Spawn turns a failed g_spawn_async into a Failure whose
 * ErrorNumber is mapped from the GError. Targets for the default handler go to GIO, and its errors
 * are dropped.
 */
#include "platform/gtk/gtk_launch.h"

#include <gio/gio.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/gtk/gtk_handles.h"

namespace pruneway::gtk {
namespace {

// Only the G_SPAWN_ERROR access, permission and out-of-memory codes get their own numbers; any
// other error, from any domain, is reported as file not found.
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

void Spawn(std::vector<const gchar*> words) {
  // The argv given to g_spawn_async must end with a null pointer.
  words.push_back(nullptr);
  GError* raw_error = nullptr;
  // Without DO_NOT_REAP_CHILD GLib reaps the child itself; nothing is waited for.
  if (g_spawn_async(nullptr, const_cast<gchar**>(words.data()), nullptr, G_SPAWN_DEFAULT, nullptr,
                    nullptr, nullptr, &raw_error)) {
    return;
  }
  // Owned here so the GError is freed when the exception leaves this scope.
  const GErrorPtr error(raw_error);
  throw Failure(SpawnErrorNumber(error.get()), error->message);
}

// A program of Wine's, found on the PATH.
std::string WineProgram(const char* name) {
  const GCharPtr found(g_find_program_in_path(name));
  if (!found) {
    throw Failure(ErrorNumber::kFileNotFound, std::string(name) + " is not installed")
        .About(std::string(kWine));
  }
  return found.get();
}

// The path as Windows programs under Wine name it (Z:\home\...), as winepath gives it.
std::string WindowsPathOf(const std::string& winepath, const std::string& path) {
  const gchar* words[] = {winepath.c_str(), "-w", path.c_str(), nullptr};
  gchar* raw_out = nullptr;
  gint status = 0;
  GError* raw_error = nullptr;
  const bool ran =
      g_spawn_sync(nullptr, const_cast<gchar**>(words), nullptr, G_SPAWN_STDERR_TO_DEV_NULL,
                   nullptr, nullptr, &raw_out, nullptr, &status, &raw_error);
  const GCharPtr out(raw_out);
  const GErrorPtr error(raw_error);
  // A failed run, an abnormal or non-zero exit, or no captured output all count as a path that
  // could not be converted.
  if (!ran || !g_spawn_check_wait_status(status, nullptr) || !out) {
    throw Failure(ErrorNumber::kPathNotFound, "winepath could not convert " + path).About(path);
  }
  std::string converted = out.get();
  // Trailing LF and CR are stripped, so "Z:\home\a\r\n" becomes "Z:\home\a".
  while (!converted.empty() && (converted.back() == '\n' || converted.back() == '\r')) {
    converted.pop_back();
  }
  // Output made only of line breaks also counts as a failure.
  if (converted.empty()) {
    throw Failure(ErrorNumber::kPathNotFound, "winepath could not convert " + path).About(path);
  }
  return converted;
}

}  // namespace

void SpawnProgram(const ProgramLaunch& launch) {
  // A native program gets its executable and at most one argument, which is left out when it is
  // empty.
  if (!launch.windows_program) {
    std::vector<const gchar*> words{launch.executable.c_str()};
    if (!launch.argument.empty()) words.push_back(launch.argument.c_str());
    Spawn(std::move(words));
    return;
  }
  // Both Wine programs are looked up before anything is spawned, so a missing winepath fails even
  // when there is no argument to convert.
  const std::string wine = WineProgram("wine");
  const std::string winepath = WineProgram("winepath");
  const std::string argument =
      launch.argument.empty() ? std::string() : WindowsPathOf(winepath, launch.argument);
  std::vector<const gchar*> words{wine.c_str(), launch.executable.c_str()};
  if (!argument.empty()) words.push_back(argument.c_str());
  Spawn(std::move(words));
}

void OpenWithDefaultHandler(const std::string& target) {
  GError* raw_error = nullptr;
  if (!g_app_info_launch_default_for_uri(target.c_str(), nullptr, &raw_error)) {
    const GErrorPtr error(raw_error);  // the shell's own matter: nothing to tell
  }
}

}  // namespace pruneway::gtk
