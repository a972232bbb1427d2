/*
 * Lays out the shared vehicle window on the form passed in and draws one picture over its right
 * half. LayFrame creates the widgets and returns plain pointers to them. DrawCover reads the
 * form's position on each call, so the cover follows a moved form.
 */
#include "features/travel/vehicle_places.h"

#include "graphics/pic_db.h"
#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "platform/display_globals.h"

namespace vehicle_places {
namespace {
constexpr int32_t kPlaceSize = 167;
// The pitch exceeds the size by 4, which leaves a 4-pixel gap between neighbouring places.
constexpr int32_t kPlacePitch = 171;
}  // namespace

TFrame LayFrame(TFq_FixedForm& Form, const char* ClassTag, uint8_t Kind, bool PlaceZero) {
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  Form.SetPicture("Form_CarCase", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
                  false, 0, 0, 0, 0);
  TFrame frame;
  for (int32_t i = PlaceZero ? 0 : 1; i <= kPlaces; ++i) {
    // Place 0 borrows the cell of place 1. Place 4 lands at 19 + 171 = 190 across and 64 + 171 =
    // 235 down.
    const int32_t n = i == 0 ? 1 : i;
    auto* icon = new TWk_EquipImage(&Form);
    icon->ClassTag = ClassTag;
    icon->SetPicture("", 19 + (n - 1) / 2 * kPlacePitch, 64 + (n - 1) % 2 * kPlacePitch, kPlaceSize,
                     kPlaceSize, false, 0, 0, 0, 0);
    icon->SetSourceKind(Kind, 0);
    icon->Tag = i;
    icon->Draggable = 0;
    icon->Visible = i != 0;
    frame.Places[size_t(i)] = icon;
  }
  TFq_FixedForm* form = &Form;
  frame.CloseCross =
      NewActionButton(form, "Btn_Close_S_1", 330, 26, 18, 18, [form] { form->Hide(); });
  frame.CloseButton =
      NewActionButton(form, "Btn_Close_1", 162, 415, 56, 20, [form] { form->Hide(); });
  return frame;
}

void DrawCover(const TFq_FixedForm& Form, int32_t Picture) {
  if (!PicDB || Picture < 0) return;
  const TPoint o = Form.AbsolutePos();
  // 190 is the left edge of the second column, 19 + 171.
  PicDB->Draw(Picture, o.X + 190, o.Y + 64, true, 0);
}

}  // namespace vehicle_places
