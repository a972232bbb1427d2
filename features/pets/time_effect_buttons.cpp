// The battle and context buttons of the timed-effect bar: shown by the
// battle's state each frame and lined up from the bar's right end; their
// clicks go to the battle, city-war and house managers.
#include <array>
#include <cstdint>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_member_table.h"
#include "battle/ui/fight_form1.h"
#include "battle/ui/soldier_orders.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "features/pets/time_effect_status.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr uint8_t kWatching = 4;
constexpr uint8_t kStopWatching = 3;
constexpr uint16_t kLeaveSkill = 60041;
constexpr uint16_t kSweepSkill = 60021;
constexpr uint8_t kHouseTaskKind = 24;

// Gives 0 without a player, which the visibility tests below treat as not taking part in a battle.
uint8_t Role() {
  return LocalPlayer ? LocalPlayer->BattleRole : 0;
}

uint16_t BarButtonsMap() {
  return LocalPlayer ? LocalPlayer->MapNo : 0;
}

// X is only a starting place: LayoutButtons sets the position of each button it shows, so the
// entries sharing 220 do not end up on top of each other.
struct TBarButtonLook {
  const char* Picture;
  int32_t W, H;
  int32_t X;  // from the bar's right end, at creation
  const char* Hint;
};

// Buttons 1..10 in their order.
constexpr std::array<TBarButtonLook, 11> kBarButtons = {{
    {nullptr, 0, 0, 0, nullptr},
    {"Btn_Battle_3_1", 62, 48, 70, nullptr},
    {"Btn_Battle_15", 62, 48, 120, nullptr},
    {"Btn_Battle_16_1", 62, 48, 170, nullptr},
    {"Btn_Battle_19", 62, 48, 220, nullptr},
    {"Btn_Battle_20", 62, 48, 220, nullptr},
    {"Btn_Battle_17", 62, 48, 220, nullptr},
    {"Btn_Battle_18", 62, 48, 270, nullptr},
    {"Btn_ExitGuest_1", 28, 28, 320, "Exit viewing"},
    {"Btn_JoinFight", 28, 28, 345, "Join"},
    {"Icon_Complete1", 88, 25, 370, "Fast finish"},
}};

// The commanded fighter is waiting for the player's own command.
bool HandCommandDue(const TFightField& Field) {
  // Needs both a commanded slot and no automatic command in effect; StopAutoClick zeroes
  // AutoInEffect so that this can hold again.
  return Field.CommandedSlot >= 1 && Field.AutoInEffect == 0;
}

bool AnyMemberOnAuto() {
  const TBattleMemberTable* members = CommandBarMembers();
  if (!members) return false;
  for (int32_t i = 1; i <= 11; ++i)
    if (members->FMembers[size_t(i)].AutoMode != 0) return true;
  return false;
}

}  // namespace

// Has to run before the other methods here, which use the BattleButtons entries without null
// checks. Entry 0 stays unused so that the indexes match the button numbers.
void TTimeEffectStatusForm::CreateBattleButtons() {
  for (size_t n = 1; n < kBarButtons.size(); ++n) {
    const TBarButtonLook& look = kBarButtons[n];
    auto* b = new TFq_panel(this);
    b->SetPicture(look.Picture, 800 - look.X, 0, look.W, look.H, false, 0, 0, look.W, look.H);
    if (look.Hint) b->SetHint(look.Hint);
    b->Visible = false;
    BattleButtons[n] = b;
  }
  // The second argument is the button's own number, which AllFightersUseSkill uses to hide it
  // after the click.
  BattleButtons[1]->OnLeftUp = [this] { AllFightersUseSkill(kLeaveSkill, 1); };
  BattleButtons[2]->OnLeftUp = [this] { StopAutoClick(); };
  BattleButtons[3]->OnLeftUp = [this] { AllFightersUseSkill(kSweepSkill, 3); };
  BattleButtons[4]->OnLeftUp = [this] { GridClick(true); };
  BattleButtons[5]->OnLeftUp = [this] { GridClick(false); };
  BattleButtons[6]->OnLeftUp = [] { links::Call(SoldierOrderLinks().ShowTownTactics); };
  BattleButtons[7]->OnLeftUp = [this] { RetreatAllClick(); };
  BattleButtons[8]->OnLeftUp = [this] { ExitViewingClick(); };
  BattleButtons[9]->OnLeftUp = [this] { JoinClick(); };
  BattleButtons[10]->OnLeftUp = [] { links::Call(TimeEffectLinks().FastFinish); };
  // Second names for the same two widgets, not further buttons.
  ExitViewButton = BattleButtons[8];
  JoinButton = BattleButtons[9];
}

// Hides all buttons first, so a condition below only has to say when its button appears and
// nothing lingers from the frame before.
void TTimeEffectStatusForm::UpdateBattleButtonVisibility() {
  for (size_t n = 1; n < BattleButtons.size(); ++n)
    BattleButtons[n]->Visible = false;
  const uint8_t role = Role();
  const TFightField* field = FightField();
  const bool ground = BattleGround != nullptr && field != nullptr;
  // The ground test must stay in front: it proves that field is not null before HandCommandDue
  // dereferences it.
  BattleButtons[1]->Visible =
      ground && HandCommandDue(*field) && role != 0 && role != 4 && role != 27 && role != 31;
  // Shown when some member is on automatic but the player's own automatic battle is off.
  BattleButtons[2]->Visible =
      role != 0 && !(LocalPlayer && LocalPlayer->IsAutoBattle()) && AnyMemberOnAuto();
  if (field && role != 0 && role != 4 && HandCommandDue(*field)) {
    const TFightHum* first = field->ShownCandidate(1);
    const bool sideTurn = first && first->FSide == field->ActingSide;
    // Either candidate 1 belongs to the side now acting, or the battle is a city-war building
    // battle, where the turn does not matter.
    BattleButtons[3]->Visible = sideTurn || (field->IsCityWarBattle() && field->IsBuildingBattle());
  }
  // GridFlag picks one of the pair, 5 while the grid is on and 4 while it is off, so the two are
  // never shown together.
  if (ground && HandCommandDue(*field) && role != 0)
    BattleButtons[GridFlag ? 5 : 4]->Visible = true;
  if (field && field->OwnUnitInCityWar != 0) {
    const uint8_t kind = field->BattleKind;
    const bool cityKind = kind == 5 || kind == 12 || kind == 13 || kind == 17;
    // Role 9 gets both buttons in any battle kind once it has a unit in the city war; roles 4 and
    // 5 also need one of the four kinds above.
    BattleButtons[6]->Visible = BattleButtons[7]->Visible =
        ((role == 4 || role == 5) && cityKind) || role == 9;
  }
  BattleButtons[8]->Visible = role == kWatching;
  // City-war battles, kind 9 and the castle war take no joining watcher.
  BattleButtons[9]->Visible = role == kWatching &&
                              !(field && (field->IsCityWarBattle() || field->BattleKind == 9)) &&
                              !links::Ask(TimeEffectLinks().InCastleWar, false);
  BattleButtons[10]->Visible = IsHouseMap(BarButtonsMap()) &&
                               links::Ask(TimeEffectLinks().KindActive, false, kHouseTaskKind);
}

// Packs the visible buttons from right to left, with b as the distance already used. With 8 and 9
// shown, 8 stands at 761 and 9 at 716, and b reaches 140, so the next goes to 660. With 9 alone it
// takes 761 itself.
void TTimeEffectStatusForm::LayoutButtons() {
  UpdateBattleButtonVisibility();
  int32_t b = 50;
  if (BattleButtons[8]->Visible) {
    BattleButtons[8]->SetPosition(761, 0);
    b = 95;
  }
  if (BattleButtons[9]->Visible) {
    BattleButtons[9]->SetPosition(811 - b, 0);
    b += 45;
  }
  // The order of this list is the order on screen from the right, not the button numbers. With
  // only 1 and 4 visible they land at 750 and 705.
  for (const int32_t n : {1, 2, 3, 7, 6, 4, 5}) {
    if (!BattleButtons[size_t(n)]->Visible) continue;
    BattleButtons[size_t(n)]->SetPosition(800 - b, -10);
    b += 45;
  }
  // Placed last, left of whatever is shown; b needs no further step after it.
  if (BattleButtons[10]->Visible) BattleButtons[10]->SetPosition(765 - b, -10);
}

// Gives the skill to the player's whole side: empty slots, soldiers, other sides and fighters
// without HP are passed over.
void TTimeEffectStatusForm::AllFightersUseSkill(uint16_t Skill, int32_t Button) {
  if (TFightField* field = FightField()) {
    for (int32_t slot = 1; slot <= 100; ++slot) {
      TFightHum* f = field->ShownCandidate(slot);
      if (!f || field->IsSoldier(slot) || f->FSide != field->OwnSide ||
          f->GetAttribute(attr::kHp) <= 0)
        continue;
      // The skill is selected for the slot first, then CheckUseSkill is called on that slot's
      // fighter.
      field->SelectSkill(Skill, 0, slot);
      f->CheckUseSkill();
    }
  }
  // Hides the button at once, even without a battle field; the next visibility update decides
  // afresh.
  BattleButtons[size_t(Button)]->Visible = false;
}

// Clears the same eleven members that AnyMemberOnAuto scans, and the field's own automatic state
// with them.
void TTimeEffectStatusForm::StopAutoClick() {
  if (TBattleMemberTable* members = CommandBarMembers())
    for (int32_t i = 1; i <= 11; ++i)
      members->ClearEntry(i);
  BattleButtons[2]->Visible = false;
  if (TFightField* field = FightField()) field->AutoInEffect = 0;
}

// Swaps the pair right away instead of waiting for the next update, which then reads the stored
// GridFlag and keeps the choice.
void TTimeEffectStatusForm::GridClick(bool On) {
  if (!FightField()) return;
  GridFlag = On;
  BattleButtons[4]->Visible = !On;
  BattleButtons[5]->Visible = On;
}

// The array is tested again inside the callback because it may be gone by the time the player
// confirms.
void TTimeEffectStatusForm::RetreatAllClick() {
  if (SoldierRetreatBtnAry && SoldierRetreatBtnAry->FAllRetreating != 0)
    return ShowTimedMessage("Everyone retreat", 2000);
  Confirm("Retreat all units", [] {
    if (SoldierRetreatBtnAry) SoldierRetreatBtnAry->RetreatClick();
  });
}

// Only the picture changes; the click handler stays attached.
void TTimeEffectStatusForm::SetLeaveButtonGrey(bool Grey) {
  ChangePicture(*BattleButtons[1], Grey ? "Btn_Battle_3_2" : "Btn_Battle_3_1");
}

// The role is checked again at the click, since it may have changed after the button was last
// shown.
void TTimeEffectStatusForm::ExitViewingClick() {
  if (Role() != kWatching) return;
  if (FightForm1) FightForm1->EndChoice = kStopWatching;
  if (FConnect) FConnect->Send(11, 1, 0);
}

// TeamRole 0 passes without a look at the leader's id; otherwise that id must be the player's own.
void TTimeEffectStatusForm::JoinClick() {
  // Only a team's leader (or a player alone) may join.
  if (LocalPlayer && LocalPlayer->TeamRole != 0 &&
      LocalPlayer->TeamLeaderId != LocalPlayer->CharId) {
    ShowTimedMessage("Can't attack", 1000);
    return;
  }
  if (FightManage) FightManage->JoinAllyBattle();
}
