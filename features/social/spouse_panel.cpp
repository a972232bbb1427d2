// The spouse panel.
#include "features/social/spouse_panel.h"

#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/pattern.h"
#include "data/attribute_codes.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Handed to the window registry at the end of this file and reset by the destructor, so users of
// this pointer must allow for null.
TGw_partnerInfoForm* PartnerInfoForm = nullptr;

namespace {

// 0 means no spouse and also covers the time before a local player exists, so callers test one
// value for both.
uint32_t PanelSpouseId() {
  return LocalPlayer ? LocalPlayer->SpouseId : 0;
}

// The picture is looked up by name on each call. A missing picture set or an unknown name
// (negative index) draws nothing.
void DrawPanelPicture(const char* Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
}

}  // namespace

// Byte 0 gives the empty string, which Paint takes as "no line to draw". 1..11 index the table and
// everything from 12 up shares the last name: 3 gives "Silkage", 200 gives "Dia. Wed". The bound
// must stay equal to the table's length.
const char* AnniversaryName(uint8_t Byte) {
  static const char* const kNames[] = {"",        "Paperage", "Wedding",  "Silkage",
                                       "iv.wed",  "Jadeage",  "15th wed", "Silvege",
                                       "Prl.Wed", "Rubidge",  "Sapphire", "GoldWed"};
  return Byte < 12 ? kNames[Byte] : "Dia. Wed";
}

// The figure belongs to the panel alone and starts with placeholder values. Body type 1 is not one
// of the two that Paint draws, so no figure appears until a world entry supplies 3 or 4.
TGw_partnerInfoForm::TGw_partnerInfoForm() : Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "TGw_partnerInfoForm";
  SetPicture("form_module", 400, 300, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  Figure->BodyType = 1;
  Figure->StoreAttribute(attr::kLevel, 1);
  Figure->StoreAttribute(attr::kType, 1);
  CloseButton = NewPictureButton(this, "Btn_Close_1", 70, 130, 70, 25);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 178, 5, 17, 17);
  for (TFq_FixedButton* b : {CloseButton, SmallCloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Hide(); };
  }
}

TGw_partnerInfoForm::~TGw_partnerInfoForm() {
  // The comparison keeps the end of another instance from clearing the pointer to the registered
  // one.
  if (PartnerInfoForm == this) PartnerInfoForm = nullptr;
}

void TGw_partnerInfoForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TGw_partnerInfoForm::SpouseButtonClick() {
  // Without a spouse the click does nothing at all, so it does not close a panel that is already
  // open either.
  if (PanelSpouseId() != 0) ToggleVisible();
}

void TGw_partnerInfoForm::FillFromSpouse() {
  const uint32_t id = PanelSpouseId();
  // Only "no spouse before and none now" returns early. A known id is looked up again on every
  // call, so the name and element arrive as soon as the world list gains the spouse. While the
  // lookup fails, both keep their last values.
  if (id == Figure->CharId && id == 0) return;
  Figure->CharId = id;
  const TWorldPlayer* entry = WHumManage && id != 0 ? WHumManage->WorldPlayerById(id) : nullptr;
  if (!entry) return;
  Figure->Name = entry->Name;
  Figure->StoreAttribute(attr::kType, entry->Look[kLookType]);
}

void TGw_partnerInfoForm::SetColor(uint32_t AColor) {
  TFq_FixedForm::SetColor(AColor);
  // White text gets shade 2 and other colours 0; Paint passes the shade to its text drawing next
  // to the colour.
  TextShade = AColor == 0xFFFFFF ? 2 : 0;
}

void TGw_partnerInfoForm::Show() {
  // Filled before the base class shows the window; Paint then repeats the fill every frame.
  FillFromSpouse();
  TFq_FixedForm::Show();
}

const char* TGw_partnerInfoForm::StateIcon() const {
  switch (State) {
    case 255:
      return "offline";
    case 1:
      return "Away";
    case 2:
      return "OnBusy";
    // Any state other than 255, 1 and 2 counts as online, 0 included.
    default:
      return "online";
  }
}

void TGw_partnerInfoForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  // An exception skips the rest of this frame's drawing only; the next frame starts afresh.
  try {
    FillFromSpouse();
    const TPoint at = AbsolutePos();
    THuman& f = *Figure;
    // The figure's id equals the spouse id here, because FillFromSpouse has just copied it.
    const TWorldPlayer* entry =
        WHumManage && f.CharId != 0 ? WHumManage->WorldPlayerById(f.CharId) : nullptr;
    if (entry) {
      // Copied anew each frame, so a change of level, looks or presence shows while the panel is
      // open.
      f.StoreAttribute(attr::kLevel, entry->Look[kLookLevel]);
      f.BodyType = entry->Look[kLookBody];
      f.LookVariant = entry->Look[kLookFigure];
      f.PattDigits = entry->LookDigits;
      State = entry->Presence;
    } else {
      // Without a world entry the digits come from Look1 and Look5, and 255 selects the "offline"
      // icon. Level, body type and variant stay as last copied.
      SeparatePatt(f.PattDigits, Look1, 1, 255);
      SeparatePatt(f.PattDigits, Look5, 5, 255);
      State = 255;
    }
    DrawPanelPicture(StateIcon(), at.X + 75, at.Y + 68);
    // Recomputed from the panel's position each frame, so the figure follows the window instead of
    // standing at a place in the world.
    f.ScreenX = f.PosX = at.X + 40;
    f.ScreenY = f.PosY = at.Y + 70;
    f.TargetId = -2;
    if (f.BodyType == 3 || f.BodyType == 4) {
      const bool three = f.BodyType == 3;
      // The picture number is a base per body type plus the variant: variant 2 gives 4603 for body
      // type 3 and 5603 for body type 4.
      RoleDrawer().DrawRole(three ? "004" : "005", (three ? 4601 : 5601) + int32_t(f.LookVariant),
                            f.FrameSetForAction(0), f.FrameCount, f.FrameIndex, f, 0, 0, 1, 255, 0,
                            0, 0);
    }
    Tju_Chinese::DrawText(at.X + 75, at.Y + 45, TextShade, Color, 0, 150, 20, f.Name);
    DrawNumberWithSet(at.X + 100, at.Y + 90, f.GetAttribute(attr::kLevel), 9, 11, false, false);
    const int32_t element = f.GetAttribute(attr::kType);
    // The range check comes first because the value becomes part of the picture name: 2 looks up
    // "btn_Element2", while 0 or 5 draws no icon.
    if (PicDB && element >= 1 && element <= 4) {
      const int32_t index = PicDB->IndexOfName("btn_Element" + std::to_string(element));
      if (index >= 0) PicDB->DrawRect(index, at.X + 150, at.Y + 64, TRect{0, 56, 28, 84}, true, 0);
    }
    DrawPanelPicture("Icon_Heart", at.X + 77, at.Y + 110);
    DrawPanelPicture("Icon_LV", at.X + 77, at.Y + 90);
    DrawPanelPicture("partner", at.X + 15, at.Y + 8);
    if (PanelSpouseId() != 0 && LocalPlayer) {
      // Read from the local player, not from the spouse's entry, so the anniversary also shows
      // while the spouse is offline.
      const char* name = AnniversaryName(LocalPlayer->Anniversary);
      if (*name) Tju_Chinese::DrawText(at.X + 100, at.Y + 110, TextShade, Color, 0, 138, 20, name);
    }
  } catch (const std::exception&) {
    // A failure ends the painting quietly.
  }
}

void RegisterWindowClasses_spousePanel(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGw_partnerInfoForm", registration::WindowClass<TGw_partnerInfoForm>(
                                                 "features/social", {&PartnerInfoForm}));
}
