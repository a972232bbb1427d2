/*
 * Steps through seven faces in a ring beside a name box, and stores the face and name in Choice on
 * OK. The arrow buttons only change Face; Paint looks up the picture for it, so a step shows at
 * the next paint. Cancel leaves Choice alone and returns to the character list.
 */
#include "login/face_select.h"

#include "graphics/pic_db.h"
#include "gui/base/gui_links.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "platform/singletons.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

TVu_FaceSel* FaceSelForm = nullptr;
[[maybe_unused]] const bool kTrackedFaceSelForm =
    platform::TrackSingleton("FaceSelForm", FaceSelForm);

namespace {

constexpr uint8_t kFaces = 7;
// The part of a face picture the window shows.
constexpr int32_t kFaceSelShownW = 140, kFaceSelShownH = 175;

TFq_FixedButton* AddCaptionButton(TFq_GrBasic* Parent, const char* Caption, int32_t X, int32_t Y,
                                  int32_t W, int32_t H) {
  TFq_FixedButton* button = AddLoginButton(Parent, "btn_module_1", X, Y, W, H);
  button->Caption = Caption;
  return button;
}

TFq_Editor* AddBox(TFq_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* box = new TLoginBox(Parent);
  box->PictureName = "editorBG";
  box->SetPosition(X, Y);
  box->SetSize(125, 25);
  return box;
}

}  // namespace

TVu_FaceSel::TVu_FaceSel() {
  ClassTag = "TVu_FaceSel";
  PictureName = "form_module";
  SetBorders(64, 38, 15, 45);
  HoverLook = false;  // one look: the skin holds no hover row
  SetSize(500, 330);
  // Centred from the screen size at construction: 800 by 600 gives 150, 135.
  SetPosition((int32_t(ScreenWidth) - 500) / 2, (int32_t(ScreenHeight) - 330) / 2);
  AddCaptionButton(this, "OK", 180, 290, 70, 25)->OnLeftUp = [this] { Confirm(); };
  AddCaptionButton(this, "Cancel", 255, 290, 70, 25)->OnLeftUp = [this] { Cancel(); };
  AddCaptionButton(this, "<", 30, 125, 30, 30)->OnLeftUp = [this] { PrevFace(); };
  AddCaptionButton(this, ">", 228, 125, 30, 30)->OnLeftUp = [this] { NextFace(); };
  NameBox = AddBox(this, 75, 230);
  NameBox->SetText("Newbie");
  for (const int32_t y : {50, 82, 114, 146, 178, 210})
    AddBox(this, 325, y);
  Visible = false;
}

void TVu_FaceSel::PrevFace() {
  PlaySoundByName("sound\\wav0151.wav");
  // Face 1 wraps to 7; the comparison also turns a stray 0 into 7 instead of letting the byte
  // underflow.
  Face = Face <= 1 ? kFaces : uint8_t(Face - 1);
}

void TVu_FaceSel::NextFace() {
  PlaySoundByName("sound\\wav0151.wav");
  // Face 7, or anything above it, wraps to 1.
  Face = Face >= kFaces ? 1 : uint8_t(Face + 1);
}

void TVu_FaceSel::Confirm() {
  PlayPressSound();
  // The choice is filled before the window hides and stays readable afterwards.
  Choice.Name = NameBox->Text;
  Choice.Face = Face;
  // No request row builds 9/0: nothing goes out.
  if (FConnect) FConnect->Send(9, 0, 0);
  Hide();
}

void TVu_FaceSel::Cancel() {
  PlayPressSound();
  Hide();
  // The list is shown first and only then are its doors set opening (1). Without the list this
  // window just closes.
  if (SelectCharacterForm) {
    SelectCharacterForm->Show();
    SelectCharacterForm->StartDoors(1);
  }
}

void TVu_FaceSel::Paint() {
  if (!Visible) return;
  FitModulePanelSkin(*this);
  TFq_Form::Paint();
  // Face is a public field, so its range is checked before it indexes the picture table. The panel
  // is already drawn by now; only the face is left out.
  if (!PicDB || !HumManage || Face < 1 || Face > kFaces) return;
  const int32_t picture = HumManage->FacePictures[Face];
  // A negative index means there is no picture to draw.
  if (picture < 0) return;
  const TPoint at = AbsolutePos();
  PicDB->DrawRect(picture, at.X + 70, at.Y + 30, Rect(0, 0, kFaceSelShownW, kFaceSelShownH), true,
                  0);
}
