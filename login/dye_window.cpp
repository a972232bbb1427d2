#include "login/dye_window.h"

#include "actors/human.h"
#include "gui/widgets/fixed_button.h"
#include "login/tag_button.h"
#include "net/connect.h"
#include "platform/singletons.h"

Thairdye_Form1* HairDyeForm = nullptr;
[[maybe_unused]] const bool kTrackedHairDyeForm =
    platform::TrackSingleton("HairDyeForm", HairDyeForm);

namespace {

constexpr int32_t kHair = 56, kSkin = 57;

// The first colour level of the mode's part: hair 3..5, skin 6..8.
int32_t FirstLevel(int32_t Mode) {
  return Mode == kHair ? 3 : 6;
}

}  // namespace

Thairdye_Form1::Thairdye_Form1()
    : Figure1(std::make_unique<THuman>(-2)), Figure2(std::make_unique<THuman>(-2)) {
  ClassTag = "Thairdye_Form1";
  PictureName = "form_module";
  SetPosition(400, 100);
  SetSize(250, 400);
  Figure1->FrameSet = 4;
  Figure1->Kind = 1;
  AddLoginButton(this, "btn_ok_1", 50, 350, 70, 25)->OnLeftUp = [this] { Confirm(); };
  AddLoginButton(this, "btn_cancel", 140, 350, 70, 25)->OnLeftUp = [this] { Hide(); };
  AddLoginButton(this, "Btn_Close_s_1", 250 - 23, 5, 17, 17)->OnLeftUp = [this] { Hide(); };
  ZoomButton = AddLoginButton(this, "btn_ZoomOut", 90, 205, 30, 20);
  ZoomButton->OnLeftUp = [this] { ToggleZoom(); };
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
  if (Mode != kHair && Mode != kSkin) return;
  Figure1->CopyLocalPlayerLook();
  PartPicture = Mode == kHair ? "hair" : "derma";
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
  if (Levels[size_t(Row)] < 9) ++Levels[size_t(Row)];
  Apply();
}

void Thairdye_Form1::Apply() {
  if (Mode != kHair && Mode != kSkin) return;
  for (int32_t row = 0; row < 3; ++row)
    Figure1->PattDigits[size_t(FirstLevel(Mode) + row)] = uint8_t(Levels[size_t(row)]);
}

void Thairdye_Form1::ToggleZoom() {
  Zoomed = !Zoomed;
  ZoomButton->PictureName = Zoomed ? "btn_ZoomOut" : "btn_ZoomIn";
  ZoomButton->PictureIndex = -1;
}

void Thairdye_Form1::Confirm() {
  // The request's bytes are the colour-change window's.
  if (FConnect) FConnect->Send(23, 38, 0);
  Hide();
}
