#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/form.h"
#include "windows/form_host.h"

namespace pruneway {

const FormDesc& frmAboutForm();

// "Program Version: 3.0.12": decimal numbers, no padding.
std::string VersionText(const Version& version);

// The About window: created at every opening, destroyed when closed.
class frmAbout final : public WindowEvents {
 public:
  frmAbout(Desktop& desktop, FormHost& host, Version version);
  ~frmAbout() override;

  // Shows the window, creating it first if it does not exist.
  void Show();
  // Hides the window if it exists; never creates it.
  void Hide();

  void OnClick(const std::string& control) override;
  void OnClose() override;

  void Form_Load();
  void Form_Unload();
  void cmdOK_Click();
  void Label1_Click();
  void lblHalvenmoor_Click();

 private:
  Desktop& desktop_;
  FormHost& host_;
  Version version_;
  std::unique_ptr<Window> window_;
};

}  // namespace pruneway
