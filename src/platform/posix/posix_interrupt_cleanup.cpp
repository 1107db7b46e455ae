#include "platform/posix/posix_interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <list>
#include <string>

namespace pruneway::posix {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The files to remove. Changed only while the signals are held, so the handler never sees the
// list half changed; the handler itself only reads it.
std::list<std::string> g_paths;

// Held is counted per thread, so that a nested hold costs no system call.
thread_local int g_hold_depth = 0;

// A watched run's SIGINT, noted and not yet acted on.
volatile sig_atomic_t g_watching = 0;
volatile sig_atomic_t g_requested = 0;

extern "C" void RemoveAndDie(int signal_number) {
  if (signal_number == SIGINT && g_watching != 0 && g_requested == 0) {
    g_requested = 1;
    return;
  }
  for (const std::string& path : g_paths) ::unlink(path.c_str());
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void InstallOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal_number : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndDie;
    // A noted SIGINT must not fail the read or write it came in.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

class WatchedInterrupts final : public RunInterrupts {
 public:
  void Watch(bool watching) override {
    const InterruptsHeld held;
    InstallOnce();
    g_requested = 0;
    g_watching = watching ? 1 : 0;
  }
  bool Requested() const override { return g_requested != 0; }
};

}  // namespace

RunInterrupts& InterruptsOfRuns() {
  static WatchedInterrupts interrupts;
  return interrupts;
}

InterruptsHeld::InterruptsHeld() {
  if (g_hold_depth++ > 0) return;
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : kSignals) sigaddset(&held, signal_number);
  ::sigprocmask(SIG_BLOCK, &held, &saved_);
}

InterruptsHeld::~InterruptsHeld() {
  if (--g_hold_depth > 0) return;
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

void RemoveOnInterrupt(const char* path) {
  const InterruptsHeld held;
  InstallOnce();
  g_paths.emplace_back(path);
}

void KeepOnInterrupt(const char* path) {
  const InterruptsHeld held;
  for (auto it = g_paths.begin(); it != g_paths.end(); ++it) {
    if (*it == path) {
      g_paths.erase(it);
      return;
    }
  }
}

}  // namespace pruneway::posix
