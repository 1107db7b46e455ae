/*
 * Converts the forms' twips to pixels at a stored dpi, and reads a screen's dpi.
 */
#include "platform/gtk/gtk_units.h"

#include "platform/desktop/form.h"

namespace pruneway::gtk {

namespace {
constexpr double kStandardDpi = 96.0;
}  // namespace

int TwipsScale::Pixels(int twips) const {
  return TwipsToPixels(twips, dpi_);
}

double ScreenDpi(GdkScreen* screen) {
  const double dpi = screen != nullptr ? gdk_screen_get_resolution(screen) : -1.0;
  // A null screen, or a resolution that is not positive, falls back to 96.
  return dpi > 0 ? dpi : kStandardDpi;
}

}  // namespace pruneway::gtk
