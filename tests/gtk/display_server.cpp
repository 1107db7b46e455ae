/*
 * Starts Xvfb in a forked child that is sent SIGTERM if its parent dies, and learns the display
 * number Xvfb picked through a pipe handed over as -displayfd. The destructor stops the child and
 * reaps it.
 */
#include "display_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace pruneway::testing {

DisplayServer::DisplayServer() {
  int number_pipe[2];
  if (::pipe(number_pipe) != 0) throw std::runtime_error("no pipe for Xvfb");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork Xvfb");
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(number_pipe[0]);
    // Xvfb's output is kept out of the test output.
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(number_pipe[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(number_pipe[1]);
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  // Reading ends at a newline or at end of file, which comes once the child's write end closes,
  // since the parent already closed its own copy.
  char c = 0;
  while (::read(number_pipe[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  ::close(number_pipe[0]);
  // Nothing written means Xvfb never started, for instance when exec failed; the child is reaped
  // before throwing.
  if (number.empty()) {
    ::waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start");
  }
  // For example, "1" becomes ":1".
  display_ = ":" + number;
}

DisplayServer::~DisplayServer() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace pruneway::testing
