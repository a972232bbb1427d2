/*
 * Sets up an element's icon panel and paints the HP and SP gauges. Both gauges share DrawGauge and
 * differ only in the default name of the bar picture. The gauges keep no state, so a window calls
 * them again at each paint.
 */
#include "gui/widgets/element_icon_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "graphics/pic_db.h"
#include "platform/rect.h"

std::string ElementHint(uint8_t Element) {
  static const std::array<const char*, 9> kNames = {"None",  "Eart", "Watr",  "Fire",  "Wind",
                                                    "Light", "Dark", "Hades", "Animal"};
  return Element < kNames.size() ? kNames[Element] : "";
}

void TGy_ElementIconPanel::SetElement(uint8_t Element, int32_t X, int32_t Y, int32_t AWidth,
                                      int32_t AHeight, const std::string& HintText,
                                      int32_t ACursorKind, bool AHoverLook) {
  try {
    const std::string hint = HintText.empty() ? ElementHint(Element) : HintText;
    // Element 3 gives "Icon_Element_3_1". As -1 means "keep", a real coordinate of -1 cannot be
    // set here. If this call throws, the cursor, hover look and hint keep their former values.
    SetPicture("Icon_Element_" + std::to_string(Element) + "_1", X == -1 ? Left : X,
               Y == -1 ? Top : Y, AWidth == -1 ? Width : AWidth, AHeight == -1 ? Height : AHeight,
               false, 0, 0, 0, 0);
    CursorKind = static_cast<decltype(CursorKind)>(ACursorKind);
    HoverLook = AHoverLook;
    SetHint(hint);
  } catch (const std::exception&) {
    // A window setting its icon goes on without it.
  }
}

namespace {

void DrawGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPicture,
               int32_t EmptyPicture, const char* BarName) {
  if (!PicDB || Max <= 0) return;
  if (BarPicture == -1) BarPicture = PicDB->IndexOfName(BarName);
  if (EmptyPicture == -1) EmptyPicture = PicDB->IndexOfName("Main_Empty");
  if (BarPicture == -1 || EmptyPicture == -1) return;
  PicDB->Draw(EmptyPicture, EmptyPos.X, EmptyPos.Y, true, 0);
  const int32_t width = PicDB->PicWidth(BarPicture);
  // Rounding up keeps a small remainder visible: 1 of 1000 on a bar 100 wide gives 0.1, so one
  // column. Doubles keep the product from overflowing 32 bits. The clamp turns a Value above Max
  // into the full bar and a negative one into 0, which leaves just the empty picture.
  const double columns = std::ceil(double(width) * double(Value) / double(Max));
  const int32_t shown = int32_t(std::clamp(columns, 0.0, double(width)));
  if (shown <= 0) return;
  PicDB->DrawRect(BarPicture, BarPos.X, BarPos.Y, Rect(0, 0, shown, PicDB->PicHeight(BarPicture)),
                  true, 0);
}

}  // namespace

void DrawHpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPicture,
                 int32_t EmptyPicture) {
  DrawGauge(Value, Max, EmptyPos, BarPos, BarPicture, EmptyPicture, "Main_Hp");
}

void DrawSpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPicture,
                 int32_t EmptyPicture) {
  DrawGauge(Value, Max, EmptyPos, BarPos, BarPicture, EmptyPicture, "Main_Sp");
}
