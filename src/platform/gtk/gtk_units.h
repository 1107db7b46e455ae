#pragma once

#include <gdk/gdk.h>

namespace pruneway::gtk {

// Turns the forms' twips into the screen's pixels: 15 twips are one pixel at 96 dpi.
class TwipsScale {
 public:
  explicit TwipsScale(double dpi) : dpi_(dpi) {}
  int Pixels(int twips) const;
  double dpi() const { return dpi_; }

 private:
  double dpi_;
};

// The resolution the desktop renders text at (its logical dpi); 96 where it states none.
double ScreenDpi(GdkScreen* screen);

}  // namespace pruneway::gtk
