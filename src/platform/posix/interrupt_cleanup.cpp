/*
 * Removes registered temporary files when SIGINT, SIGTERM or SIGHUP ends the program. Paths sit in
 * fixed static slots, so the handler needs only unlink, signal and raise. Registering and
 * releasing a path hold those signals off while the slots change. The handler is installed only
 * for signals still at their default action. It then raises the signal again under that default,
 * so the program ends as it would have.
 */
#include "platform/posix/interrupt_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace pruneway::posix {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A few slots suffice: the program has at most a backup and a project replacement in hand.
constexpr int kSlots = 4;
char g_paths[kSlots][PATH_MAX];
// A slot is marked used only after its path has been fully copied.
volatile sig_atomic_t g_used[kSlots];

extern "C" void RemoveAndDie(int signal_number) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (g_used[slot]) ::unlink(g_paths[slot]);
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void InstallOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal_number : kSignals) {
    struct sigaction current {};
    // A signal that is already ignored or caught elsewhere is left as it is.
    if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndDie;
    sigemptyset(&action.sa_mask);
    // The other two signals are blocked while the handler runs, so it runs only once.
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

InterruptsHeld::InterruptsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : kSignals) sigaddset(&held, signal_number);
  ::sigprocmask(SIG_BLOCK, &held, &saved_);
}

InterruptsHeld::~InterruptsHeld() {
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

void RemoveOnInterrupt(const char* path) {
  const InterruptsHeld held;
  InstallOnce();
  // A path too long for a slot, or one arriving when every slot is full, is not registered.
  if (std::strlen(path) >= PATH_MAX) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!g_used[slot]) {
      std::strcpy(g_paths[slot], path);
      g_used[slot] = 1;
      return;
    }
  }
}

void KeepOnInterrupt(const char* path) {
  const InterruptsHeld held;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (g_used[slot] && std::strcmp(g_paths[slot], path) == 0) {
      g_used[slot] = 0;
      return;
    }
  }
}

}  // namespace pruneway::posix
