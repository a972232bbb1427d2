#pragma once
#include <cstdint>

#include "hud/skill_button.h"

// An item slot of the automatic-play windows; its name ("ThrowItem",
// "UseExpItem") and Tag say which slot it is, and the bag's drop handling
// routes drops by its class.
class TKz_ItemUnit : public Tfq_SkillButton {
 public:
  explicit TKz_ItemUnit(TFq_GrBasic* Parent = nullptr) : Tfq_SkillButton(Parent) {
    ClassTag = "TKz_ItemUnit";
  }
  void SetSourceKind(uint8_t Kind) { SourceKind = Kind; }
};

// A method key of the auto-battle and method windows: a skill or an item
// dropped into one of their slots.
class TKz_MethodKey : public Tfq_SkillButton {
 public:
  explicit TKz_MethodKey(TFq_GrBasic* Parent = nullptr) : Tfq_SkillButton(Parent) {
    ClassTag = "TKz_MethodKey";
  }
  void SetSourceKind(uint8_t Kind) { SourceKind = Kind; }

  uint8_t EntryKind = 0;  // 0 none, 1 item, 2 skill
  // 0 none, 1 "Basic Attack" (10001), 2 "Wait" (60021), 3 "Run away" (60041).
  uint8_t QuickState = 0;
  uint8_t OwnedByAutoBattle = 0;  // 1: a key of the auto-battle window
  uint8_t Group = 0;              // 1, 2 or 3 in the auto-battle window
};
