#pragma once
#include <array>
#include <cstdint>

#include "gui/components/component.h"

// The skill windows' icon controls and the few window fields the skill
// pop-ups read, until the skill windows themselves land and take these
// classes over. Each icon's Tag is its index: the skill menu entry it shows,
// or the entry of the partner learning window's list.

// An icon of the skill tree start window.
class TSkillTreeButton : public TFq_Component {
 public:
  explicit TSkillTreeButton(TFq_GrBasic* Parent = nullptr) : TFq_Component(Parent) {
    ClassTag = "TSkillTreeButton";
    PopupRole = TPopupRole::SkillButton;
  }
};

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

// An icon of the skill learning window.
class TSkillStudy : public TFq_Component {
 public:
  explicit TSkillStudy(TFq_GrBasic* Parent = nullptr) : TFq_Component(Parent) {
    ClassTag = "TSkillStudy";
    PopupRole = TPopupRole::SkillStudy;
  }
};

// An icon of the partner skill learning window (both of its kinds).
class TSkillNpcStudy : public TFq_Component {
 public:
  explicit TSkillNpcStudy(TFq_GrBasic* Parent = nullptr) : TFq_Component(Parent) {
    ClassTag = "TSkillNpcStudy";
    PopupRole = TPopupRole::NpcStudy;
  }
};

// The skill tree page's forget mode (both tree pages read this one flag).
struct TSkillTreeViewFacade {
  bool ForgetMode = false;
};
TSkillTreeViewFacade& SkillTreeViewFacade();

// The partner skill windows: the learning window's skill list (entries
// 1..100 by icon index; 0 none) and the partner tree page's grade table by
// row (a partner NPC's record byte 105) and skill slot 1..6.
struct TPartnerSkillFacade {
  std::array<uint16_t, 101> StudyList{};
  std::array<std::array<uint8_t, 7>, 256> Grades{};
  // The partner page's own dependants test for the forget label; set by
  // the page when it lands. Empty: no dependants.
  bool (*HasDependants)(uint16_t PartnerNpc, uint16_t SkillId) = nullptr;
};
TPartnerSkillFacade& PartnerSkillFacade();
