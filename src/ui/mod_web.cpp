/*
 * Builds the maker's page addresses from the build's site constant and hands them, or a mailto:
 * address, to the desktop's OpenTarget.
 */
#include "ui/mod_web.h"

#include "platform/build_info.h"

namespace pruneway::modWeb {
namespace {

// The working folder passed with every target this file opens.
constexpr const char* kWorkingFolder = "C:\\";

}  // namespace

std::string HomePage() {
  return build::kMakerSite;
}
std::string ProductPage() {
  return HomePage() + "/vbtools/pruneway/index.htm";
}
std::string SupportPage() {
  return HomePage() + "/support/index.htm";
}
std::string MailAddress() {
  return build::kAuthorMail;
}

void OpenHomePage(Desktop& desktop) {
  OpenURL(desktop, HomePage());
}

void SendMail(Desktop& desktop) {
  desktop.OpenTarget("mailto:" + MailAddress(), kWorkingFolder);
}

void OpenURL(Desktop& desktop, const std::string& address) {
  desktop.OpenTarget(address, kWorkingFolder);
}

}  // namespace pruneway::modWeb
