#include "features/housing/transmit_fur_form.h"

#include <string>

#include "actors/light.h"
#include "data/map_rules.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/player.h"

TTransmitFurForm* TransmitFurForm = nullptr;

namespace {
namespace transmit_fur {

constexpr const char* kOwner = "features/housing teleport pad";
constexpr const char* kFrames = "S10037";
constexpr uint8_t kFrameCount = 15;
constexpr uint16_t kFrameMs = 50;
constexpr uint8_t kAlpha = 65;
constexpr uint8_t kArrivalBlend = 30;

const TGdUtensil* Placed(uint16_t number) {
  if (!UtensilManage || number == 0) return nullptr;
  return UtensilManage->At(UtensilManage->IndexOfUtensil(number));
}

bool IsPad(uint16_t number) {
  const TGdUtensil* piece = Placed(number);
  return piece && piece->ItemId == TTransmitFurForm::kPadItem;
}

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, TFq_GrBasic::Hook action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

}  // namespace transmit_fur
}  // namespace

TTransmitFurForm::TTransmitFurForm() : Effect(std::make_unique<TMAlphaLight>()) {
  namespace t = transmit_fur;
  ClassTag = "TTransmitFurForm";
  if (PicDB && PicDB->IndexOfName("Form_NPCMake") < 0)
    PicDB->LoadBmpFile(ExeDir + "pic\\", "Form_NPCMake", 0, false);
  SetPicture("Form_NPCMake", 500, 170, 240, 292, false, 0, 0, 0, 0);
  SetHint("Teleport");
  if (PicDB) TitleIcon = PicDB->IndexOrLoad("Icon_SelectPlace");
  Places = new TFq_SelectText(this);
  Places->SetLineHeight(32);
  Places->SetBounds(20, 53, 207, 188);
  Places->SetColor(0xFFFFFF);
  Places->OnItemSelect = [this](int32_t line) { PickPlace(line); };
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 213, 70, 17, 154, true, 0, 0, 17, 150);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->Focusable = false;
  Places->AttachScrollBar(ScrollBar);
  t::Button(this, "Btn_ArrowUp_3", 213, 53, 17, 17, [this] { Places->PageUp(); });
  t::Button(this, "Btn_ArrowDn_3", 213, 224, 17, 17, [this] { Places->PageDown(); });
  t::Button(this, "Btn_Close_s_1", 214, 8, 18, 18, [this] { Hide(); });
  TFq_FixedButton* close = t::Button(this, "Btn_Close_1", 92, 258, 56, 20, [this] { Hide(); });
  close->SetHint("[ESC]");
  FillPlaces();
  Effect->Clear();
  Visible = false;
}

TTransmitFurForm::~TTransmitFurForm() {
  if (TransmitFurForm == this) TransmitFurForm = nullptr;
}

void TTransmitFurForm::FillPlaces() {
  Places->Clear();
  for (int32_t n = 1; n <= kPlaces; ++n) {
    // A scene the table lacks shows the name of its first record; an empty
    // name shows the scene's number, so that line n stays destination n.
    std::string name = SceneTable
                           ? SceneTable->RecordOf(kScenes[size_t(n)])
                                 .Str(tables::scene_field::Name, tables::scene_field::NameCapacity)
                           : std::string();
    if (name.empty()) name = std::to_string(kScenes[size_t(n)]);
    Places->AddLine(name, "", "");
  }
}

void TTransmitFurForm::Show() {
  if (TeleportsLeft != 0) {
    FillPlaces();
    return TFq_FixedForm::Show();
  }
  if (WarnOnce != 1) return;
  ShowTimedMessage("Max teleport per day reached!", 2000);
  WarnOnce = 0;
}

void TTransmitFurForm::PickPlace(int32_t Index) {
  namespace t = transmit_fur;
  if (Index < 0 || Index >= kPlaces) return;
  Target = Index + 1;
  Hide();
  EffectState = 1;
  Effect->Clear();
  Effect->Play(t::kFrames, t::kFrameCount, 0, t::kFrameMs);
  Effect->SetFrameSound(0, "SEB0011.WAV");
  Effect->Intensity = t::kAlpha;
  Effect->SecondBlend = 0;
}

bool TTransmitFurForm::OnPad() {
  if (!LocalPlayer || !UtensilManage) return false;
  const TPlayer& p = *LocalPlayer;
  return IsHouseMap(p.MapNo) && UtensilManage->OwnerId == p.Id &&
         transmit_fur::IsPad(UtensilManage->PendingNumber) && p.FurnitureInUse != 0 &&
         transmit_fur::IsPad(p.FurnitureInUse);
}

bool TTransmitFurForm::StillOnPad() {
  const bool on = Visible && OnPad();
  if (on) return true;
  if (LocalPlayer && transmit_fur::IsPad(LocalPlayer->FurnitureInUse))
    LocalPlayer->FurnitureInUse = 0;
  if (Visible) Hide();
  return false;
}

void TTransmitFurForm::Paint() {
  if (!StillOnPad()) return;
  TFq_FixedForm::Paint();
}

void TTransmitFurForm::PaintTree(TFq_HInputDevice& Device) {
  StepEffect();
  if (Visible) TFq_FixedForm::PaintTree(Device);
}

void TTransmitFurForm::StepEffect() {
  if (EffectState == 0) return;
  if (Effect->PictureName.empty()) {
    EffectState = 0;
    return;
  }
  if (EffectState == 1) {
    if (!OnPad()) {
      EffectState = 0;
      Effect->Clear();
      return;
    }
    if (Effect->IsFinished()) return SendTeleport();
    const TGdUtensil* pad = transmit_fur::Placed(UtensilManage->PendingNumber);
    if (pad) Effect->Draw(pad->ScreenX, pad->ScreenY + 160);
    return;
  }
  if (double(FrameTime) < ArrivalAt) return;
  if (Effect->IsBackDone()) {
    if (LocalPlayer) LocalPlayer->FurnitureInUse = 0;
    EffectState = 0;
    Effect->Clear();
    return;
  }
  if (LocalPlayer) Effect->Draw(LocalPlayer->ScreenX, LocalPlayer->ScreenY + 125);
}

void TTransmitFurForm::SendTeleport() {
  if (Target <= 0 || TeleportsLeft == 0 || !OnPad()) return;
  if (FConnect) FConnect->Send(62, 65, 0);
  Target = 0;
}

void TTransmitFurForm::StartArrival() {
  namespace t = transmit_fur;
  EffectState = 2;
  Effect->Clear();
  Effect->Play(t::kFrames, t::kFrameCount, t::kFrameCount, t::kFrameMs);
  Effect->PlayBackTo(0);
  Effect->SetFrameSound(14, "SEB0043.WAV");
  Effect->Intensity = t::kAlpha;
  Effect->SecondBlend = t::kArrivalBlend;
  ArrivalAt = double(FrameTime) + kArrivalDelayMs;
  Effect->LastStepTime = ArrivalAt;
}

void RegisterTransmitFurRequests(net::Composer& Builders) {
  Builders.on(
      62, 65,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TransmitFurForm || !UtensilManage) return;
        out.add(net::Body(62, 65)
                    .u16(UtensilManage->PendingNumber)
                    .u8(uint8_t(TransmitFurForm->Target))
                    .take());
      },
      transmit_fur::kOwner);
}

void RegisterWindowClasses_transmitFur(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTransmitFurForm", registration::WindowClass<TTransmitFurForm>(
                                              "features/housing", {&TransmitFurForm}));
}
