// The entry point through which the Linux program loads this desktop at run time.
#include "platform/gtk/gtk_desktop.h"

extern "C" pruneway::Desktop* pruneway_open_desktop(int* argc, char*** argv) {
  try {
    return pruneway::gtk::OpenGtkDesktop(argc, argv).release();
  } catch (...) {
    return nullptr;  // the program then goes on in its console
  }
}
