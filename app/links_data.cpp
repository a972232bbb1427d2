/*
 * Gives the calculator, item table, map rules and form rules their view of the running game
 * through function slots. Those modules ask for the local player's values, the mini-game state and
 * motion flags at call time, and get a neutral answer while the player or manager is absent.
 */
#include "app/links.h"

#include "actors/battle_view.h"
#include "actors/follow_npc.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/form_rules.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "items/equip_form.h"
#include "login/change_color_form.h"
#include "minigames/sport_manage.h"
#include "player/player.h"

void WireDataLinks() {
  // An emptied worn slot of a figure empties its icon in the status window
  // until the next paint fills the icons from the shown member again.
  EquipSlotCleared = [](uint8_t slot) {
    if (EquipForm) EquipForm->SetEquipIconPicture(slot, -1);
  };
  CalculatorLinks().LocalFigure = [](uint8_t slot) -> const TAttributeReader* {
    if (!LocalPlayer) return nullptr;
    // Slot 0 is the player himself and higher slots index Pets directly, so Pets[0] is not
    // reachable here. With Pets.size() 5, slot 4 is the last one answered and slot 5 gives null.
    // The pointer is borrowed; the player keeps ownership.
    if (slot == 0) return LocalPlayer;
    return slot < LocalPlayer->Pets.size() ? LocalPlayer->Pets[slot].get() : nullptr;
  };
  CalculatorLinks().PetTableValue = [](uint32_t npcId, int32_t type) {
    return LocalPlayer ? LocalPlayer->PetTableValue(npcId, type) : 0;
  };
  CalculatorLinks().PetSlotById = [](uint32_t npcId) -> uint8_t {
    return LocalPlayer ? LocalPlayer->PetSlotById(npcId) : 0;
  };

  TItemTableLinks& items = ItemTableLinks();
  items.LocalJob = [] { return LocalPlayer ? LocalPlayer->GetAttribute(attr::kJob) : 0; };
  // Without a player this answers -1, unlike the job above, which answers 0.
  items.LocalBodyType = [] { return LocalPlayer ? int32_t(LocalPlayer->BodyType) : -1; };
  items.LocalSkillGrade = [](uint16_t key) -> uint8_t {
    return LocalPlayer && key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
  };
  items.SwitchItemChosen = SetChangeColorMode;

  MapRulesLinks().Flight = [] {
    // Without a local player the three player fields keep FlightState's defaults; the mini-game
    // flag is filled in either way.
    FlightState state;
    state.MiniGameRunning = SportManage && SportManage->GameType != 0;
    if (LocalPlayer) {
      state.BattleRole = LocalPlayer->BattleRole;
      state.RobotStyleSwitch = LocalPlayer->RobotStyle != 0;
      state.WearsRobotLook = LocalPlayer->WearsRobotLook != 0;
    }
    return state;
  };

  TFormRulesLinks& forms = FormRulesLinks();
  forms.FieldQuickMode = []() -> uint8_t { return FightFieldQuickMode(); };
  forms.MotionPoseFlag = [](uint16_t motionIndex, uint8_t group) -> uint8_t {
    return MotionSkill ? MotionSkill->WeaponFlag(motionIndex, group) : 0;
  };
}
