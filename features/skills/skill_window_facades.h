#pragma once
#include <array>
#include <cstdint>

#include "gui/components/component.h"

// The skill windows' icon controls and the few window fields the skill
// pop-ups read, until the skill windows themselves land and take these
// classes over. Each icon's Tag is its index: the skill menu entry it shows.

// An icon of the player's skill tree page.
class TSkillTreeView : public TFq_Component {
 public:
  explicit TSkillTreeView(TFq_GrBasic* Parent = nullptr) : TFq_Component(Parent) {
    ClassTag = "TSkillTreeView";
    PopupRole = TPopupRole::SkillTree;
  }
};

// An icon of the partner skill tree page.
class TSkillTreeNpcView : public TFq_Component {
 public:
  explicit TSkillTreeNpcView(TFq_GrBasic* Parent = nullptr) : TFq_Component(Parent) {
    ClassTag = "TSkillTreeNpcView";
    PopupRole = TPopupRole::NpcSkillTree;
  }
};

// The skill tree page's forget mode (both tree pages read this one flag).
struct TSkillTreeViewFacade {
  bool ForgetMode = false;
};
TSkillTreeViewFacade& SkillTreeViewFacade();

// The partner skill tree page's grade table by row (a partner NPC's record
// byte 105) and skill slot 1..6.
struct TPartnerSkillFacade {
  std::array<std::array<uint8_t, 7>, 256> Grades{};
  // The partner page's own dependants test for the forget label; set by
  // the page when it lands. Empty: no dependants.
  bool (*HasDependants)(uint16_t PartnerNpc, uint16_t SkillId) = nullptr;
};
TPartnerSkillFacade& PartnerSkillFacade();
