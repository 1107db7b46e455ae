#pragma once

#include <string>

#include "platform/desktop/desktop.h"

// Hands the maker's web pages and the author's mail address to the programs registered for
// them. Nothing is waited for and nothing is reported.
namespace pruneway::modWeb {

std::string HomePage();
std::string ProductPage();
std::string SupportPage();
std::string MailAddress();

void OpenHomePage(Desktop& desktop);
void SendMail(Desktop& desktop);
void OpenURL(Desktop& desktop, const std::string& address);

}  // namespace pruneway::modWeb
