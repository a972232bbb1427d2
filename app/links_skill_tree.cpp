// The skill tree pages: the forget card opens them in forget mode, and a
// double click on a skill shows where it comes from on the skill source
// page.
#include "app/links.h"
#include "features/events/mission_detail.h"
#include "features/events/online_info.h"
#include "features/skills/skill_tree_view.h"
#include "items/item_use.h"
#include "panels/skill_mission_info.h"

void WireSkillTreeLinks() {
  ItemUseLinks().OpenSkillForget = [] {
    if (SkillTreeViewForm) SkillTreeViewForm->Open(true);
  };
  SkillTreeLinks().ShowSkillSource = &ShowSkillSource;
  SkillTreeLinks().HideSkillSource = [] {
    if (Hv_SkillMissionInfo) Hv_SkillMissionInfo->Hide();
  };
  SkillTreeLinks().ToggleTips = [] {
    if (Ux_OnLineTip) Ux_OnLineTip->ToggleSkillTip();
  };
}
