#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFightHum;
class TFq_Button;
class TFq_Editor;

namespace registration {
class WindowRegistry;
}  // namespace registration

// The battle fighter slot (0..100) the pose and action lists act on; it
// keeps its value between battles.
extern uint32_t ControlledFighterIndex;

// The developers' pose list: each button plays a pose on the controlled
// fighter of the running battle.
class TWk_PoseListMenu : public TFq_Form {
 public:
  TWk_PoseListMenu();
  ~TWk_PoseListMenu() override;
  // The pose's action code on the controlled fighter; nothing without a
  // battle field or a fighter in the slot.
  static void PlayPose(int32_t ActionCode);
};

// The developers' action list: motion style, which fighter is controlled,
// and its animation state.
class TWk_ActionListMenu : public TFq_Form {
 public:
  TWk_ActionListMenu();
  ~TWk_ActionListMenu() override;
  TFq_Editor* FighterEdit = nullptr;  // digits, "0"
  // Enter in the editor: a whole number becomes the controlled slot; an
  // empty or other text changes nothing.
  void SetControlledFighter();
  void ChooseFighter(uint32_t Slot);
  static void SetMotionStyle(uint8_t Style);
  // Writes the state and starts its stepper from its beginning.
  static void SetAnimState(uint8_t State);
};

// The developers' skill list: plays a skill's animation on fighter slot 0.
class TWk_SkillListMenu : public TFq_Form {
 public:
  TWk_SkillListMenu();
  ~TWk_SkillListMenu() override;
  uint32_t LastTag = 0;
  uint32_t LastSkillId = 0;
  // Inverted by "chg"; read by nothing.
  bool SpareFlag = false;
  void PlaySkillByTag(uint32_t Tag);
  // The skill of a tagged button; 0 for a tag without one.
  static uint32_t SkillOfTag(uint32_t Tag);
  // "quake": the battle field's shake flag.
  static void ToggleShake();
};

// The developers' sound list: weapon sounds sound\JU<nnnn>.wav.
class TWk_SoundListMenu : public TFq_Form {
 public:
  TWk_SoundListMenu();
  ~TWk_SoundListMenu() override;
  void PlaySoundByTag(uint32_t Tag);
  // The file name of a tag ("sound\JU0020.wav"); empty for an unknown tag.
  static std::string SoundFileOfTag(uint32_t Tag);
};

// The two battle pop-ups: never shown by the game; every button hides them.
class TWk_FightPlayerMenu : public TFq_Form {
 public:
  TWk_FightPlayerMenu();
  ~TWk_FightPlayerMenu() override;
  // Moves the pop-up so the mouse lies over its first button.
  void Paint() override;
};

class TWk_FightEnemyMenu : public TFq_Form {
 public:
  TWk_FightEnemyMenu();
  ~TWk_FightEnemyMenu() override;
};

extern TWk_PoseListMenu* Wk_PoseListMenu;
extern TWk_ActionListMenu* Wk_ActionListMenu;
extern TWk_SkillListMenu* Wk_SkillListMenu;
extern TWk_SoundListMenu* Wk_SoundListMenu;
extern TWk_FightPlayerMenu* Wk_FightPlayerMenu;
extern TWk_FightEnemyMenu* Wk_FightEnemyMenu;

// Leaving a battle: the pose, action and skill lists hide (the sound list
// stays).
void HideBattleTestLists();

void RegisterWindowClasses_battleLists(registration::WindowRegistry& Factories);
