#pragma once

#include <memory>

#include "platform/desktop/desktop.h"
#include "platform/desktop/form.h"
#include "ui/form_host.h"

namespace pruneway {

// A window over the main window that exists only between its load and its unload: loading
// creates it (and runs Form_Load), the close box unloads it (running Form_Unload).
class SecondaryWindow : public WindowEvents {
 public:
  // Hides the window if it exists; never creates it.
  void Hide();
  void OnClose() noexcept final;

 protected:
  SecondaryWindow(Desktop& desktop, FormHost& host, const FormDesc& form);
  ~SecondaryWindow() override;

  // Loads the window unless it is loaded (creating it and running Form_Load), and returns it.
  Window& Load();
  // Destroys the window; the next Load creates it anew.
  void Unload();
  virtual void Form_Load() = 0;
  virtual void Form_Unload() = 0;

  Desktop& desktop_;
  FormHost& host_;

 private:
  const FormDesc& form_;
  std::unique_ptr<Window> window_;
};

}  // namespace pruneway
