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

// The partner skill learning window's skill list (entries 1..100 by icon
// index; 0 none).
struct TPartnerSkillFacade {
  std::array<uint16_t, 101> StudyList{};
};
TPartnerSkillFacade& PartnerSkillFacade();
