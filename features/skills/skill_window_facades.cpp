/*
 * Holds the one shared study list, built on the first call.
 */
#include "features/skills/skill_window_facades.h"

TPartnerSkillFacade& PartnerSkillFacade() {
  static TPartnerSkillFacade facade;
  return facade;
}
