// The GUI tests run on an X server of their own, with a home, settings and desktop handlers of
// their own, and a watchdog: an unanswered modal dialog would otherwise hang the run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "display_server.h"
#include "gui.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

// A single alarm set in main fires after this many seconds, whichever test is running at that
// moment.
constexpr unsigned kWatchdogSeconds = 120;
// Returned when Xvfb is missing, so the run counts as skipped rather than failed.
constexpr int kSkipped = 77;  // ctest's SKIP_RETURN_CODE for these tests
// Volatile because the signal handler reads it; -1 until main starts the display server.
volatile pid_t g_display_server = -1;

// Points at main's TempFolder; set before any test runs and valid until main returns.
TempFolder* g_home = nullptr;

// Creates the parent folders first, then truncates and rewrites the file.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A stand-in for the web browser: it notes every address it is given.
void InstallFakeBrowser(const std::filesystem::path& home) {
  // The script appends its first argument, one per line, to opened.txt in the home, where tests
  // can read which addresses were opened.
  const std::filesystem::path script = home / "fake-browser.sh";
  WriteFile(script,
            "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + (home / "opened.txt").string() + "\"\n");
  // owner_all makes the script executable.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // The desktop entry declares the script a handler for https, and mimeapps.list makes it the
  // default; both sit under the config and data folders that main points the XDG variables at.
  WriteFile(home / "data/applications/fake-browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Fake browser\nExec=" + script.string() +
                " %u\nMimeType=x-scheme-handler/https;\n");
  WriteFile(home / "config/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/https=fake-browser.desktop\n");
}

}  // namespace

// Valid only once main has set g_home, which is before any test runs.
const std::filesystem::path& TestHome() {
  return g_home->path();
}

}  // namespace pruneway::testing

int main(int argc, char** argv) {
  using namespace pruneway::testing;
  ::testing::InitGoogleTest(&argc, argv);
  // Listing tests needs no display, so it is answered before the Xvfb check.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (gchar* xvfb = g_find_program_in_path("Xvfb")) {
    g_free(xvfb);
  } else {
    std::puts("SKIP: Xvfb is not installed (scripts/install-deps.sh installs it)");
    return kSkipped;
  }

  // Every later path and variable points into this folder, so the tests use only their own
  // settings and files.
  TempFolder home;
  g_home = &home;
  const std::string folder = home.path().string();
  ::setenv("HOME", folder.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  ::setenv("NO_AT_BRIDGE", "1", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  InstallFakeBrowser(home.path());

  DisplayServer server;
  // Kept in a global so the signal handler can stop the server.
  g_display_server = server.pid();
  ::signal(
      SIGALRM, +[](int) {
        ::kill(g_display_server, SIGTERM);
        // The handler uses only kill, write and _exit, which may be called from a signal handler;
        // exit status 3 marks the hang.
        static const char kMessage[] = "GUI tests hung: watchdog fired\n";
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        ::_exit(3);
      });
  ::alarm(kWatchdogSeconds);
  ::setenv("DISPLAY", server.display().c_str(), 1);
  // DISPLAY must already name the new server, because GTK opens its display here.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "cannot open display %s\n", server.display().c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
