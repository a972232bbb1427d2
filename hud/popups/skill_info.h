#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "hud/popups/pop_info_form.h"

// A skill icon of the skill windows as the pop-ups see it: its screen
// position and width, and its index (the skill menu entry it shows, or the
// entry of the learning window's list).
struct TSkillIconView {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Index = 0;
};

// What the partner skill page tells its pop-up: the grade table by row (the
// partner NPC's record byte 105) and skill slot, and its own test whether a
// learned partner skill is needed by another one (the forget label).
struct TPartnerSkillPage {
  std::function<uint8_t(int32_t Row, int32_t Slot)> Grade;                   // neutral: 0
  std::function<bool(uint16_t PartnerNpc, uint16_t SkillId)> HasDependants;  // neutral: false
};

// The pop-up of the two skill tree pages: as the item pop-up, with pictures
// of the skill's area of effect, a guidance hint and the forget-mode texts.
class Tfq_SkillInfoForm : public TFq_PopInfoForm {
 public:
  Tfq_SkillInfoForm();

  int32_t RangePicture1 = -1;
  int32_t RangePicture2 = -1;
  int32_t ArrowPicture = -1;
  uint8_t ShowGuideHint = 1;
  // The mode of the page the pop-up was last built for.
  bool ForgetMode = false;
  // The last forget label drawn beside an icon (tests read it).
  std::string ForgetLabel;

  void ShowSkillTreeInfo(const TSkillIconView& Icon, bool Forget);
  void ShowPartnerSkillTreeInfo(const TSkillIconView& Icon, bool Forget,
                                const TPartnerSkillPage& Page);
  void Paint() override;

 private:
  void LoadRangePictures(uint16_t SkillId, bool Both);
  void DrawForgetLabel(const std::string& Text, const TSkillIconView& Icon);
};

extern Tfq_SkillInfoForm* SkillInfoForm;

// The skill menu entry's fields the pop-ups read (entry 1..SkillMenuCount);
// an index outside the list reads as no skill.
struct TSkillMenuFields {
  uint16_t SkillId = 0;
  uint16_t PartnerNpc = 0;
  uint16_t Kind = 0;
  uint16_t RangePicture = 0;
};
TSkillMenuFields SkillMenuFieldsAt(int32_t Index);
// The dependants test of forget mode: a skill among records 1..2000 names
// SkillId as a prerequisite and the player has EXP in it.
bool LearnedSkillDependsOn(uint16_t SkillId);
