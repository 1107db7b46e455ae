/*
 * Builds control descriptions and turns twips into pixels.
 */
#include "platform/form.h"

#include <cmath>

namespace pruneway {

ControlDesc MakeControl(std::string name, ControlKind kind, std::string caption, int left, int top,
                        int width, int height) {
  ControlDesc control;
  control.name = std::move(name);
  control.kind = kind;
  control.caption = std::move(caption);
  control.left = left;
  control.top = top;
  control.width = width;
  control.height = height;
  return control;
}

int TwipsToPixels(int twips, double dpi) {
  // lround rounds halves away from zero: 1440 twips at 96 dpi give 96 pixels, and 7 twips give
  // 0.47 and so 0.
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

// The first control of that name wins; null when there is none.
const ControlDesc* FormDesc::Find(const std::string& control) const {
  for (const ControlDesc& c : controls) {
    if (c.name == control) return &c;
  }
  return nullptr;
}

}  // namespace pruneway
