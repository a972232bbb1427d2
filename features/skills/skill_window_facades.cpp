#include "features/skills/skill_window_facades.h"

TSkillTreeViewFacade& SkillTreeViewFacade() {
  static TSkillTreeViewFacade facade;
  return facade;
}

TPartnerSkillFacade& PartnerSkillFacade() {
  static TPartnerSkillFacade facade;
  return facade;
}
