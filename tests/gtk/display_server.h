#pragma once

#include <sys/types.h>

#include <string>

namespace pruneway::testing {

// A private X server (Xvfb) on a display number it picks itself, so that test runs never meet.
// It ends with the object, and with the test process if that dies first.
class DisplayServer {
 public:
  DisplayServer();
  ~DisplayServer();
  DisplayServer(const DisplayServer&) = delete;
  DisplayServer& operator=(const DisplayServer&) = delete;

  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace pruneway::testing
