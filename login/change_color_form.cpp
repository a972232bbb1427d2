/*
 * Lets the player step the red, green and blue levels of one body part, for their own figure or a
 * companion's, with each step shown on two THuman objects the form owns. SetChangeColorMode has to
 * come before Show, which reads the part and the pet mode to choose the figure and load its
 * levels. Confirm passes on only message numbers; the builders registered for 23/38 and 23/150
 * then read the chosen values from the form through the global pointer.
 */
#include "login/change_color_form.h"

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "data/companion_rules.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/rect.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

TZi_ChangeColorForm* ChangeColorForm = nullptr;
[[maybe_unused]] const bool kTrackedChangeColorForm =
    platform::TrackSingleton("ChangeColorForm", ChangeColorForm);

namespace {

constexpr const char* kDyeOwner = "item service (colour change window)";
// Pet slots count from 1 to this number; 0 in PetSlot means that none is chosen.
constexpr int32_t kPetSlotsUsed = 10;
// Levels of the parts, red, green, blue.
constexpr int32_t kColourPartLevels[4][3] = {{0, 0, 0}, {3, 4, 5}, {6, 7, 8}, {39, 40, 41}};
// Indexed by the part number 1 to 3, like the level table above; entry 0 only keeps that numbering
// direct.
constexpr const char* kPartIcons[4] = {"", "Icon_hair", "Icon_Skin", "icon_eye"};
constexpr const char* kBars[3] = {"Color_R", "Color_G", "Color_B"};

// Gives null for a slot out of range, an empty one, or a pet whose id has no companion index, so
// callers need no further test. The range is checked before it is used as an index.
THuman* PetAt(int32_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > kPetSlotsUsed) return nullptr;
  THuman* pet = LocalPlayerBase()->Pets[size_t(Slot)].get();
  return pet && CompanionIndexOfId(pet->CharId) != 0 ? pet : nullptr;
}

// u8 slot and the three levels, as the low bytes of the window's values;
// a pet's request adds its slot.
void BuildDye(uint8_t minor, bool pet, net::BodyList& out) {
  // Without the form there are no values to send, and the list is left as it was.
  if (!ChangeColorForm) return;
  const TZi_ChangeColorForm& w = *ChangeColorForm;
  net::Body body(23, minor);
  body.u8(uint8_t(w.ItemSlot)).u8(uint8_t(w.Current[1])).u8(uint8_t(w.Current[2]));
  body.u8(uint8_t(w.Current[3]));
  if (pet) body.u8(uint8_t(w.PetSlot));
  out.add(body);
}

}  // namespace

// A nonzero ItemFlag selects pet mode. Mode is stored unchecked; a value outside 1 to 3 is treated
// as part 1 where it is used.
void SetChangeColorMode(int32_t Mode, uint8_t ItemFlag) {
  if (!ChangeColorForm) return;
  ChangeColorForm->ColourPart = Mode;
  ChangeColorForm->PetMode = ItemFlag;
}

void RegisterChangeColorMessages(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      23, 38, [](uint8_t, uint32_t, net::BodyList& out) { BuildDye(38, false, out); }, kDyeOwner);
  builders.on(
      23, 150, [](uint8_t, uint32_t, net::BodyList& out) { BuildDye(150, true, out); }, kDyeOwner);
}

TZi_ChangeColorForm::TZi_ChangeColorForm()
    : Portrait(std::make_unique<THuman>(-2)), Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "TZi_ChangeColorForm";
  PictureName = "Form_ChangeColor_1";
  SetPosition(150, 100);
  SetSize(259, 323);
  // The row number doubles as the button's tag, so the handlers learn which level to change. Rows
  // 1, 2 and 3 stand at heights 177, 212 and 247.
  for (int32_t row = 1; row <= 3; ++row) {
    AddLoginButton(this, "Btn_ArrowL_4", 60, 142 + 35 * row, 17, 27, row)->OnLeftUpTag =
        [this](int32_t Tag) { LevelDown(Tag); };
    AddLoginButton(this, "Btn_ArrowR_4", 212, 142 + 35 * row, 17, 27, row)->OnLeftUpTag =
        [this](int32_t Tag) { LevelUp(Tag); };
  }
  AddLoginButton(this, "Btn_primal_1", 33, 148, 75, 25, 0)->OnLeftUp = [this] { RestoreLevels(); };
  AddLoginButton(this, "btn_ok_2", 60, 294, 67, 25, 0)->OnLeftUp = [this] { Confirm(); };
  AddLoginButton(this, "btn_close_2", 135, 294, 67, 25, 0)->OnLeftUp = [this] { Hide(); };
  AddLoginButton(this, "Btn_Close_s_1", 237, 23, 17, 17, 0)->OnLeftUp = [this] { Hide(); };
  PrevPetButton = AddLoginButton(this, "Btn_ArrowL_1", 130, 97, 17, 27, 0);
  PrevPetButton->OnLeftUp = [this] { PrevPet(); };
  NextPetButton = AddLoginButton(this, "Btn_ArrowR_1", 216, 97, 17, 27, 0);
  NextPetButton->OnLeftUp = [this] { NextPet(); };
  // The pet arrows stay hidden until TakePet finds a companion to show.
  PrevPetButton->Visible = NextPetButton->Visible = false;
  Visible = false;
}

TZi_ChangeColorForm::~TZi_ChangeColorForm() = default;

// Turns a row of 1 to 3 into the look digit it edits: part 3 with row 2 gives digit 40. Row is not
// checked here, so callers must keep it in range.
int32_t TZi_ChangeColorForm::LevelIndex(int32_t Row) const {
  const int32_t part = ColourPart >= 1 && ColourPart <= 3 ? ColourPart : 1;
  return kColourPartLevels[part][Row - 1];
}

// Changes nothing when the slot holds no usable pet, so PetSlot tells the caller whether one was
// taken.
void TZi_ChangeColorForm::TakePet(int32_t Slot) {
  THuman* pet = PetAt(Slot);
  if (!pet) return;
  PetSlot = Slot;
  PrevPetButton->Visible = NextPetButton->Visible = true;
  Portrait->Assign(*pet);
  Figure->Assign(*pet);
}

void TZi_ChangeColorForm::Show() {
  if (PetMode) {
    // Clearing the slot first makes the loop start afresh and stop at the first usable pet.
    PetSlot = 0;
    for (int32_t slot = 1; slot <= kPetSlotsUsed && PetSlot == 0; ++slot)
      TakePet(slot);
    if (PetSlot == 0) {
      ShowTimedMessage("Unable to change color", 1'500);
      // Returning here skips the base Show, so the form does not open without a companion.
      return;
    }
  } else {
    PrevPetButton->Visible = NextPetButton->Visible = false;
    Portrait->CopyLocalPlayerLook();
    Figure->CopyLocalPlayerLook();
  }
  PartIcon = kPartIcons[ColourPart >= 1 && ColourPart <= 3 ? ColourPart : 1];
  // Has to follow the copying of the look, because the levels are read from Portrait.
  LoadLevels();
  TFq_FixedForm::Show();
}

// Keeps each level twice: Current is what the arrows change, and OpeningLevels is what
// RestoreLevels returns to.
void TZi_ChangeColorForm::LoadLevels() {
  for (int32_t row = 1; row <= 3; ++row) {
    OpeningLevels[size_t(row)] = Portrait->PattDigits[size_t(LevelIndex(row))];
    Current[size_t(row)] = OpeningLevels[size_t(row)];
  }
}

// Writes the level to both figures so that portrait and full figure agree. The arrow handlers keep
// Value within 0 to 9.
void TZi_ChangeColorForm::SetLevel(int32_t Row, int32_t Value) {
  Current[size_t(Row)] = Value;
  Portrait->PattDigits[size_t(LevelIndex(Row))] = uint8_t(Value);
  Figure->PattDigits[size_t(LevelIndex(Row))] = uint8_t(Value);
}

void TZi_ChangeColorForm::LevelDown(int32_t Row) {
  if (Row < 1 || Row > 3 || Current[size_t(Row)] <= 0) return;
  SetLevel(Row, Current[size_t(Row)] - 1);
}

void TZi_ChangeColorForm::LevelUp(int32_t Row) {
  if (Row < 1 || Row > 3 || Current[size_t(Row)] >= 9) return;
  SetLevel(Row, Current[size_t(Row)] + 1);
}

void TZi_ChangeColorForm::RestoreLevels() {
  for (int32_t row = 1; row <= 3; ++row)
    SetLevel(row, OpeningLevels[size_t(row)]);
}

// Searches downwards and wraps: from slot 4 it tries 3 to 1, then 10 down to 4. From slot 1 or 0
// it tries 10 down to 1. The present slot comes last, so a lone pet is taken again and its unsaved
// levels are reloaded.
void TZi_ChangeColorForm::PrevPet() {
  const int32_t from = PetSlot <= 1 ? kPetSlotsUsed + 1 : PetSlot;
  for (int32_t slot = from - 1; slot >= 1; --slot)
    if (PetAt(slot)) {
      TakePet(slot);
      return LoadLevels();
    }
  for (int32_t slot = kPetSlotsUsed; slot >= from; --slot)
    if (PetAt(slot)) {
      TakePet(slot);
      return LoadLevels();
    }
}

// The mirror of PrevPet: from slot 4 it tries 5 to 10, then 1 to 4, and from slot 10 it begins
// again at 1.
void TZi_ChangeColorForm::NextPet() {
  const int32_t from = PetSlot + 1 > kPetSlotsUsed ? 0 : PetSlot;
  for (int32_t slot = from + 1; slot <= kPetSlotsUsed; ++slot)
    if (PetAt(slot)) {
      TakePet(slot);
      return LoadLevels();
    }
  for (int32_t slot = 1; slot <= from; ++slot)
    if (PetAt(slot)) {
      TakePet(slot);
      return LoadLevels();
    }
}

// Levels are not compared with the opening ones, so confirming without a change still sends the
// request. The close buttons merely hide the form.
void TZi_ChangeColorForm::Confirm() {
  if (FConnect) FConnect->Send(23, PetMode ? 150 : 38, 0);
  Hide();
}

void TZi_ChangeColorForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  Portrait->FrameSet = PetMode ? 2 : 1;
  Portrait->FrameIndex = 0;
  Portrait->ScreenX = at.X + 69;
  Portrait->ScreenY = at.Y + (PetMode ? 120 : 100);
  DrawHumanPortrait(*Portrait, 0, true);
  Figure->FrameSet = 11;
  Figure->ScreenX = at.X + 185;
  Figure->ScreenY = at.Y + 140;
  figure::DrawFigure(*Figure, TDrawParams{0, 1, 255, 0, 255});
  DrawNamedPicture(PartIcon.c_str(), at.X + 49, at.Y + 45);
  if (!PicDB) return;
  for (int32_t row = 1; row <= 3; ++row) {
    const int32_t index = PicDB->IndexOfName(kBars[row - 1]);
    // Each level is 14 pixels wide, so level 9 gives 126; at level 0 the bar is not drawn at all.
    const int32_t width = Current[size_t(row)] * 14;
    if (index >= 0 && width > 0)
      PicDB->DrawRect(index, at.X + 82, at.Y + 184 + 35 * (row - 1), Rect(0, 0, width, 15), true,
                      0);
  }
}
