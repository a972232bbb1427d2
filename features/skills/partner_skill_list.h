#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class THuman;
class Tfq_SkillButton;
namespace registration {
class WindowRegistry;
}

// The skill's name from the skill table; empty for 0 or without a table.
std::string SkillNameOf(uint32_t SkillId);

// The narrow strip at the right edge offering the current partner's three
// innate skills; in battle a click makes one the commanded fighter's choice.
class TFq_NPCSkillForm : public TFq_FixedForm {
 public:
  TFq_NPCSkillForm();

  THuman* Partner = nullptr;
  std::array<Tfq_SkillButton*, 3> Buttons{};
  std::array<uint16_t, 3> Skills{};  // 0: a free button

  // Only with a current pet: shown and filled from it.
  void Show() override;
  void FillFromPartner(THuman* APartner);
  void Clear();
  void AddSkill(uint16_t SkillId);
  void SkillClick(int32_t Tag);
};

extern TFq_NPCSkillForm* NPCSkillForm;

// The command phase offers the strip while the commanded fighter is the
// player's current pet, and takes it away otherwise.
void OfferPartnerSkillList(int32_t CommandedSlot);
void HidePartnerSkillList();

void RegisterWindowClasses_partnerSkillList(registration::WindowRegistry& Factories);
