#include <gtest/gtest.h>

#include "platform/desktop/form.h"

namespace pruneway {
namespace {

// Halves round away from zero, on either side of it.
TEST(TwipsToPixels, RoundsHalvesAwayFromZero) {
  struct Case {
    int twips;
    double dpi;
    int pixels;
  };
  const Case cases[] = {
      {0, 96, 0},   {7, 96, 0},    {8, 96, 1},     {1440, 96, 96}, {5, 144, 1},      {14, 144, 1},
      {15, 144, 2}, {-5, 144, -1}, {-14, 144, -1}, {-15, 144, -2}, {4800, 120, 400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

}  // namespace
}  // namespace pruneway
