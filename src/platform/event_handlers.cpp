#include "platform/event_handlers.h"

#include <exception>

#include "platform/failure.h"
#include "platform/platform.h"

namespace pruneway {

void RunHandler(Desktop& desktop, const std::function<void()>& handler) noexcept {
  std::string report;
  try {
    handler();
    return;
  } catch (const Failure& failure) {
    report = "Run-time error '" + std::to_string(failure.number()) + "':\r\n\r\n" +
             failure.description();
  } catch (const std::exception& error) {
    report = std::string("Unexpected error:\r\n\r\n") + error.what();
  } catch (...) {
    report = "Unexpected error.";
  }
  try {
    desktop.ShowMessage(report, kAppTitle, MessageButtons::kOk);
  } catch (...) {
    // Nothing more can be told; the program goes on.
  }
}

}  // namespace pruneway
