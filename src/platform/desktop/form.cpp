#include "platform/desktop/form.h"

#include <algorithm>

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

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::kTextBox || kind == ControlKind::kButton ||
         kind == ControlKind::kCheckBox || kind == ControlKind::kList;
}

// Rounds halves away from zero, as lround does, without the maths library: the console program
// then loads one shared library fewer at every start.
int TwipsToPixels(int twips, double dpi) {
  const double pixels = twips * dpi / kTwipsPerInch;
  return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

namespace {

// The start of a span of `length` centred over `over`, kept within `area` where it fits; a
// span longer than the area starts where the area starts.
int CentredStart(int length, int over_start, int over_length, int area_start, int area_length) {
  const int centred = over_start + (over_length - length) / 2;
  return std::max(area_start, std::min(centred, area_start + area_length - length));
}

}  // namespace

ScreenRect CentredPlacement(int width, int height, const std::optional<ScreenRect>& owner,
                            const ScreenRect& work_area) {
  const ScreenRect& over = owner ? *owner : work_area;
  return ScreenRect{CentredStart(width, over.left, over.width, work_area.left, work_area.width),
                    CentredStart(height, over.top, over.height, work_area.top, work_area.height),
                    width, height};
}

const ControlDesc* FormDesc::Find(const std::string& control) const {
  for (const ControlDesc& c : controls) {
    if (c.name == control) return &c;
  }
  return nullptr;
}

const ControlDesc& FormDesc::Control(const std::string& control) const {
  if (const ControlDesc* found = Find(control)) return *found;
  throw UnknownName(name + " has no control named \"" + control + "\"");
}

const ControlDesc* FormDesc::LabelOf(const std::string& control) const {
  for (std::size_t i = 1; i < controls.size(); ++i) {
    if (controls[i].name != control) continue;
    const bool named =
        controls[i].kind == ControlKind::kTextBox && controls[i - 1].kind == ControlKind::kLabel;
    return named ? &controls[i - 1] : nullptr;
  }
  return nullptr;
}

}  // namespace pruneway
