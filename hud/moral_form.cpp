/*
 * Builds the camp window once, hidden, and redraws its contents from the public fields on each
 * painted frame. Paint lets the base form draw first, then lays the chart, the icon and the
 * numbers over it, so new numbers or corner offsets show on the next frame without a refresh call.
 */
#include "hud/moral_form.h"

#include <string>
#include <vector>

#include "graphics/pic_db.h"
#include "graphics/polygon.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

TFq_MoralForm* MoralForm = nullptr;

namespace {

// The chart's aqua inside and blue edge, in RGB565.
constexpr uint16_t kAqua = 0x07FF;
constexpr uint16_t kBlue = 0x001F;

TFq_FixedButton* CloseButtonAt(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                               int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

}  // namespace

TFq_MoralForm::TFq_MoralForm() {
  ClassTag = "TFq_MoralForm";
  SetPicture("form_Moral", 573, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  SetHint("Camp");
  SetColor(0xFFFFFF);
  SmallCloseButton = CloseButtonAt(this, "Btn_Close_s_1", kWidth - 22, 5, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  // Centred with integer division: (227 - 70) / 2 + 1 = 79.
  CloseButton = CloseButtonAt(this, "Btn_Close_1", (kWidth - 70) / 2 + 1, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Stays -1 while there is no picture table; Paint looks the name up again.
  Icon = PicDB ? PicDB->IndexOfName("icon_08") : -1;
  Visible = false;
}

TFq_MoralForm::~TFq_MoralForm() {
  // Another instance's destruction must not clear the shared pointer.
  if (MoralForm == this) MoralForm = nullptr;
}

void TFq_MoralForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // The chart goes into the frame buffer with everything else, so it shows.
  std::vector<TPoint> corners;
  // Offsets are relative to (109, 145) in the window; five zero offsets put every corner there.
  for (const TPoint& p : ChartPoints)
    corners.push_back({at.X + 109 + p.X, at.Y + 145 + p.Y});
  DrawPolygon16(FrameBuffer, ScreenWidth, ScreenHeight, corners, kAqua, kBlue, 2);
  if (Icon < 0 && PicDB) Icon = PicDB->IndexOfName("icon_08");
  if (Icon >= 0 && PicDB) PicDB->Draw(Icon, at.X + (Width - 151) / 2 - 5, at.Y + 65, true, 0);
  // Lines are 13 pixels apart: five values start at 238, 251, 264, 277 and 290.
  for (size_t k = 0; k < Values.size(); ++k)
    Tju_Chinese::DrawText(at.X + 88, at.Y + 238 + 13 * int32_t(k), 0, Color, ShadowColor, 100, 20,
                          std::to_string(Values[k]));
}
