/*
 * Edits three colour levels on a copy of the own character and draws that copy with one bar per
 * level. Show loads the levels from Figure1's digits, the row buttons change Levels, and Apply
 * writes them back, so both stay in step while the mode is 56 or 57. Paint reads both each frame
 * and mirrors the look into Figure2 for the large view. Mode has to be set before Show, which
 * picks the digits to load from it.
 */
#include "login/dye_window.h"

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/rect.h"
#include "platform/singletons.h"
#include "text/chinese.h"

Thairdye_Form1* HairDyeForm = nullptr;
[[maybe_unused]] const bool kTrackedHairDyeForm =
    platform::TrackSingleton("HairDyeForm", HairDyeForm);

namespace {

constexpr int32_t kHair = 56, kSkin = 57;

// The first colour level of the mode's part: hair 3..5, skin 6..8.
int32_t FirstLevel(int32_t Mode) {
  // Any mode but hair counts as skin here, so Show and Apply check the mode before calling. Row 2
  // of the skin mode lands on digit 6 + 2 = 8.
  return Mode == kHair ? 3 : 6;
}

// Both the cap in LevelUp and the divisor of the bar width in Paint, so a full bar means level 9.
constexpr int32_t kDyeTopLevel = 9;
constexpr uint32_t kDyeTurnStepMs = 200;
constexpr const char* kDyeLevelBars[3] = {"icon_05", "icon_06", "icon_07"};
// Indexed by the element itself; entry 0 only fills the place below element 1.
constexpr const char* kDyeElementIcons[5] = {"", "btn_Element1", "btn_Element2", "btn_Element3",
                                             "btn_Element4"};

}  // namespace

Thairdye_Form1::Thairdye_Form1()
    : Figure1(std::make_unique<THuman>(-2)), Figure2(std::make_unique<THuman>(-2)) {
  ClassTag = "Thairdye_Form1";
  PictureName = "form_module";
  SetBorders(64, 38, 15, 45);
  HoverLook = false;  // one look: the skin holds no hover row
  SetPosition(400, 100);
  SetSize(250, 400);
  Figure1->FrameSet = 4;
  Figure1->Kind = 1;
  AddLoginButton(this, "btn_ok_1", 50, 350, 70, 25)->OnLeftUp = [this] { Confirm(); };
  AddLoginButton(this, "btn_cancel", 140, 350, 70, 25)->OnLeftUp = [this] { Hide(); };
  AddLoginButton(this, "Btn_Close_s_1", 250 - 23, 5, 17, 17)->OnLeftUp = [this] { Hide(); };
  ZoomButton = AddLoginButton(this, "btn_ZoomOut", 90, 205, 30, 20);
  ZoomButton->OnLeftUp = [this] { ToggleZoom(); };
  // The rows sit 30 pixels apart, at y 235, 265 and 295. The row is captured by value, because the
  // loop variable is gone when a click arrives.
  for (int32_t row = 0; row < 3; ++row) {
    const int32_t y = 235 + 30 * row;
    AddLoginButton(this, "btn_050", 43, y, 20, 20)->OnLeftUp = [this, row] { LevelDown(row); };
    AddLoginButton(this, "btn_051", 192, y, 20, 20)->OnLeftUp = [this, row] { LevelUp(row); };
  }
  Visible = false;
}

Thairdye_Form1::~Thairdye_Form1() = default;

void Thairdye_Form1::Show() {
  TFq_Form::Show();
  // With another mode the window still opens, but keeps the look and levels it had before.
  if (Mode != kHair && Mode != kSkin) return;
  Figure1->CopyLocalPlayerLook();
  PartPicture = Mode == kHair ? "hair" : "derma";
  // Read after the copy, so the rows start from the digits the figure has now.
  for (int32_t row = 0; row < 3; ++row)
    Levels[size_t(row)] = Figure1->PattDigits[size_t(FirstLevel(Mode) + row)];
}

void Thairdye_Form1::LevelDown(int32_t Row) {
  if (Row < 0 || Row > 2) return;
  if (Levels[size_t(Row)] > 0) --Levels[size_t(Row)];
  Apply();
}

void Thairdye_Form1::LevelUp(int32_t Row) {
  if (Row < 0 || Row > 2) return;
  if (Levels[size_t(Row)] < kDyeTopLevel) ++Levels[size_t(Row)];
  Apply();
}

void Thairdye_Form1::Apply() {
  if (Mode != kHair && Mode != kSkin) return;
  // All three rows are written, not just the changed one. The clicks never push a level below 0 or
  // above 9, so the byte is wide enough.
  for (int32_t row = 0; row < 3; ++row)
    Figure1->PattDigits[size_t(FirstLevel(Mode) + row)] = uint8_t(Levels[size_t(row)]);
}

void Thairdye_Form1::ToggleZoom() {
  Zoomed = !Zoomed;
  // The button names what the next click does: zoom out while the large view is on.
  ZoomButton->PictureName = Zoomed ? "btn_ZoomOut" : "btn_ZoomIn";
  ZoomButton->PictureIndex = -1;
}

void Thairdye_Form1::Confirm() {
  // The request's bytes are the colour-change window's.
  if (FConnect) FConnect->Send(23, 38, 0);
  // The window closes whether or not there was a connection to send through.
  Hide();
}

void Thairdye_Form1::Paint() {
  if (!Visible) return;
  FitModulePanelSkin(*this);
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText12(at.X + 20, at.Y + 40, 0, 0xFFFFFF, 0, 0, 0, Figure1->Name);
  DrawNamedPicture("Icon_LV", at.X + 20, at.Y + 66);
  DrawNumberByName(at.X + 40, at.Y + 66, Figure1->GetAttribute(attr::kLevel), "Num_White3_1", 11,
                   false, true);
  const int32_t element = Figure1->GetAttribute(attr::kType);
  // Other values draw no icon, and the check keeps the index inside the table.
  if (element >= 1 && element <= 4)
    DrawNamedPicture(kDyeElementIcons[element], at.X + 165, at.Y + 64);
  if (Zoomed) {
    // Copied every frame, so a changed level shows in the large view at once.
    Figure2->PattDigits = Figure1->PattDigits;
    Figure2->LookVariant = Figure1->LookVariant;
    Figure2->BodyType = Figure1->BodyType;
    Figure2->Kind = Figure1->Kind;
    Figure2->ScreenX = at.X + 125;
    Figure2->ScreenY = at.Y + 160;
    DrawHumanPortrait(*Figure2, 0, true);
  } else {
    // At most one step is taken per paint, and none while zoomed, since only this branch turns the
    // figure.
    if (Turning && GetTickCount() - TurnTick >= kDyeTurnStepMs) {
      TurnTick = GetTickCount();
      const uint8_t facing = Figure1->FrameSet;
      // The facings 0..7 form a ring: 7 steps up to 0 and 0 steps down to 7. A value above 7 is
      // brought back into range in either direction.
      if (TurnDirection == 1)
        Figure1->FrameSet = facing >= 7 ? 0 : uint8_t(facing + 1);
      else
        Figure1->FrameSet = facing == 0 || facing > 7 ? 7 : uint8_t(facing - 1);
    }
    Figure1->ScreenX = at.X + 120;
    Figure1->ScreenY = at.Y + 160;
    figure::DrawFigure(*Figure1, TDrawParams{0, 1, 255, 0, 255});
  }
  if (!PicDB) return;
  for (int32_t row = 0; row < 3; ++row) {
    DrawNamedPicture("form_NewRole_2", at.X + 69, at.Y + 236 + 30 * row);
    // The bar shows the share of the top level that the row's level reaches.
    const int32_t bar = PicDB->IndexOfName(kDyeLevelBars[row]);
    // The row's frame is already drawn, so a missing bar picture just leaves it empty.
    if (bar < 0) continue;
    // Multiplied before dividing to keep the fraction: a picture 90 pixels wide at level 4 gives
    // 360 / 9 = 40 pixels. Level 0 gives width 0 and draws nothing.
    const int32_t width = PicDB->PicWidth(bar) * Levels[size_t(row)] / kDyeTopLevel;
    if (width > 0)
      PicDB->DrawRect(bar, at.X + 72, at.Y + 240 + 30 * row,
                      Rect(0, 0, width, PicDB->PicHeight(bar)), true, 0);
  }
}
