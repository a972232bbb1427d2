// The two movement-mode popups of the battle command bar.
#include "features/pets/move_way_forms.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/fight_marks.h"
#include "battle/ui/auto_play_form.h"
#include "battle/ui/battle_main_form.h"
#include "features/pets/battle_pet_status_form.h"
#include "graphics/mouse_info.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"
#include "sound/sound_player.h"

// Both start null and nothing here assigns them directly; the registration at the end hands over
// their addresses. The show and hide functions test them before each use.
TFieldPlayerMoveWay* FieldPlayerMoveWay = nullptr;
TFieldPetMoveWay* FieldPetMoveWay = nullptr;

namespace {

constexpr uint16_t kAdvancedSettingItem = 34058;

// Tag is both the value handed to ModeClicked and the button's index in the form's Buttons array.
struct TMoveWayButton {
  int32_t Tag;
  const char* Picture;
  int32_t Top;
};
// Rows run downwards 24 apart, but the tags do not follow that order: the topmost button has tag
// 4. ModeClicked switches on the tag, so a row may move while its tag must stay.
constexpr TMoveWayButton kPlayerButtons[] = {{4, "Btn_AllAuto", 0},      {1, "Btn_AutoNormal", 24},
                                             {2, "Btn_StandOrigin", 48}, {3, "Btn_LockTarget", 72},
                                             {5, "Btn_AdvSet", 96},      {6, "Btn_Cancel_5", 120}};
// The tags differ from the player's table: Btn_LockTarget is 3 there and 4 here. Tags 1 to 4 are
// also stored as the fighter's FAutoMoveMode.
constexpr TMoveWayButton kPetButtons[] = {{1, "Btn_FollowPlayer", 3},
                                          {2, "Btn_AutoNormal", 27},
                                          {3, "Btn_StandOrigin", 51},
                                          {4, "Btn_LockTarget", 75},
                                          {5, "Btn_Cancel_5", 99}};

// Builds either popup from its table. The form is sized first, because w and h are then reused for
// the buttons. M must exceed the largest tag, as the tag indexes out unchecked: tags 1 to 6 need 7
// places, and place 0 stays null.
template <size_t N, size_t M>
void MoveWayButtons(TFq_Form& form, const TMoveWayButton (&rows)[N],
                    std::array<TFq_FixedButton*, M>& out, std::function<void(int32_t)> click) {
  int32_t w = 0, h = 0;
  LineUpPictureSize("Form_PetStatus", w, h);
  form.SetSize(w, h);
  for (const TMoveWayButton& row : rows) {
    auto* button = new TFq_FixedButton(&form);
    // A picture 90 high gives a look of 30, cut to 24; one 60 high gives 20, used whole.
    LineUpPictureSize(row.Picture, w, h);
    // Looks taller than the 24 between two buttons are cut there.
    button->SetPicture(row.Picture, 3, row.Top, w, std::min(h / 3, 24), false, 0, 0, 0, 0);
    button->Tag = row.Tag;
    button->OnLeftUpTag = click;
    out[size_t(row.Tag)] = button;
  }
  form.Visible = false;
}

void MoveWayButtonsEnabled(bool on) {
  if (BattleMainForm) BattleMainForm->SetButtonsEnabled(on);
}

// Command button 5 of the bar, where both popups stand.
TPoint MoveWayAnchor() {
  if (!BattleMainForm || !BattleMainForm->FButtons[5]) return {0, 0};
  return BattleMainForm->FButtons[5]->AbsolutePos();
}

// Only the player's popup sends this; a mode chosen for a pet makes no request here.
void MoveWayNotice() {
  links::Call(BattleMainFormLinks().SendAutoModeRequest, uint8_t(4));
}

// ModeClicked hides the popup right after this, so the flag in the fight marks is what carries the
// pending choice on.
void MoveWayPickTarget(int32_t cursor) {
  if (MouseInfo) MouseInfo->SetCursorKind(cursor);
  MoveWayButtonsEnabled(false);
  if (TFightMarks* marks = FightMarks()) marks->FPickingMoveTarget = 1;
}

// A BodyType above 10 gives set 0, otherwise odd gives 1 and even 2: BodyType 3 plays
// 1001_bt21.ogg, 4 plays 1002_bt21.ogg. A clip that does not exist is skipped silently.
void MoveWayVoice() {
  if (!LocalPlayer) return;
  const uint8_t code = LocalPlayer->BodyType;
  const int32_t set = code > 10 ? 0 : code % 2 == 1 ? 1 : 2;
  char name[24];
  std::snprintf(name, sizeof name, "10%.2d_bt21", set);
  const std::string clip = std::string(name) + ".ogg";
  if (VoiceExists(clip)) PlaySoundByName(clip);
}

void MoveWayMarkAuto(int32_t kind, int32_t petSlot) {
  if (BattleMainForm) BattleMainForm->SetMemberMode(kind, petSlot, 1);
}

}  // namespace

TFieldPlayerMoveWay::TFieldPlayerMoveWay() {
  ClassTag = "TFieldPlayerMoveWay";
  MoveWayButtons(*this, kPlayerButtons, Buttons, [this](int32_t tag) { ModeClicked(tag); });
}

void TFieldPlayerMoveWay::Show() {
  MoveWayButtonsEnabled(false);
  TFq_Form::Show();
  if (MouseInfo) MouseInfo->SetCursorKind(7);
}

// The place is worked out again at each paint, so the popup follows the bar. With the anchor at Y
// 500 and a height of 150 the top is 500 - 150 - 75 = 275; a negative result becomes 0.
void TFieldPlayerMoveWay::Paint() {
  const TPoint a = MoveWayAnchor();
  SetPosition(a.X - 16, std::max(0, a.Y - Height - 75));
  TFq_Form::Paint();
}

// Acts only for an existing fighter whose Kind is 1, but hides the popup in every case. Index 0
// means none and is not looked up.
void TFieldPlayerMoveWay::ModeClicked(int32_t Tag) {
  TFightField* field = FightField();
  TFightHum* f = FighterIndex != 0 && field ? field->Fighter(FighterIndex) : nullptr;
  if (f && f->Kind == 1) {
    switch (Tag) {
      // Stores mode 2 first, then shares the marking and the request with tag 1.
      case 2:
        f->FAutoMoveMode = 2;
        [[fallthrough]];
      case 1:
        MoveWayMarkAuto(1, 0);
        MoveWayNotice();
        break;
      case 3:
        MoveWayPickTarget(7);
        MoveWayNotice();
        break;
      case 4:
        if (LocalPlayer) LocalPlayer->RefreshBattleButtons();
        MoveWayNotice();
        break;
      case 5: {
        const TPlayerItems* items = LocalPlayerItems();
        const uint8_t slot = items ? items->FindItemSlot(kAdvancedSettingItem, 0) : 0;
        // Slot 0 means the item is not held. A held item is used as if its icon were
        // double-clicked; otherwise the automatic play window opens.
        if (slot != 0 && EquipForm)
          EquipForm->IconDblClick(slot);
        else if (AutoPlayForm)
          AutoPlayForm->Show();
        // Show switched the bar off; this entry and cancel choose no mode, so they switch it on
        // again.
        MoveWayButtonsEnabled(true);
        break;
      }
      case 6:
        MoveWayButtonsEnabled(true);
        break;
      default:
        break;
    }
    if (Tag >= 1 && Tag <= 5) MoveWayVoice();
  }
  Hide();
}

TFieldPetMoveWay::TFieldPetMoveWay() {
  ClassTag = "TFieldPetMoveWay";
  MoveWayButtons(*this, kPetButtons, Buttons, [this](int32_t tag) { ModeClicked(tag); });
}

void TFieldPetMoveWay::Show() {
  MoveWayButtonsEnabled(false);
  TFq_Form::Show();
  if (MouseInfo) MouseInfo->SetCursorKind(7);
}

// Resets the popup for its next use, so ModeClicked must be done with FighterIndex before it
// hides, and Placement 2 has to be set anew for each showing.
void TFieldPetMoveWay::Hide() {
  TFq_Form::Hide();
  FighterIndex = 0;
  Placement = 1;
}

// Placement 2 keeps whatever position the form was given; any other value stands it above the bar.
void TFieldPetMoveWay::Paint() {
  if (Placement != 2) {
    const TPoint a = MoveWayAnchor();
    SetPosition(a.X - 16, std::max(0, a.Y - Height - 35));
  }
  TFq_Form::Paint();
}

void TFieldPetMoveWay::ModeClicked(int32_t Tag) {
  TFightField* field = FightField();
  TFightHum* f = FighterIndex != 0 && field ? field->Fighter(FighterIndex) : nullptr;
  if (f) {
    // These tags are the mode values themselves; tag 4 also stores its mode but then waits for a
    // target.
    if (Tag >= 1 && Tag <= 3) {
      f->FAutoMoveMode = uint8_t(Tag);
      MoveWayMarkAuto(f->Kind, field->PetOrderOfFighter(FighterIndex));
    } else if (Tag == 4) {
      f->FAutoMoveMode = 4;
      MoveWayPickTarget(0);
    } else if (Tag == 5) {
      MoveWayButtonsEnabled(true);
    }
  }
  Hide();
}

// The index is set before Show because ModeClicked finds the fighter by it.
void MoveWayShowFor(int32_t FighterIndex, bool ForPlayer) {
  if (ForPlayer) {
    if (!FieldPlayerMoveWay) return;
    FieldPlayerMoveWay->FighterIndex = FighterIndex;
    FieldPlayerMoveWay->Show();
  } else {
    if (!FieldPetMoveWay) return;
    FieldPetMoveWay->FighterIndex = FighterIndex;
    FieldPetMoveWay->Show();
  }
}

// A hidden popup is left alone, since the pet form's Hide would also clear its index and
// Placement.
void MoveWayHideBoth() {
  if (FieldPetMoveWay && FieldPetMoveWay->Visible) FieldPetMoveWay->Hide();
  if (FieldPlayerMoveWay && FieldPlayerMoveWay->Visible) FieldPlayerMoveWay->Hide();
}

void RegisterWindowClasses_moveWay(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFieldPetMoveWay", registration::WindowClass<TFieldPetMoveWay>(
                                              "features/pets", {&FieldPetMoveWay}));
  Factories.AddWindow("TFieldPlayerMoveWay", registration::WindowClass<TFieldPlayerMoveWay>(
                                                 "features/pets", {&FieldPlayerMoveWay}));
}
