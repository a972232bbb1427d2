// The skill tree pages: the forget card opens them in forget mode, and a
// double click on a skill shows its quest in the quest detail window.
#include "app/links.h"
#include "features/events/mission_detail.h"
#include "features/events/online_info.h"
#include "features/skills/skill_tree_view.h"
#include "items/item_use.h"

void WireSkillTreeLinks() {
  ItemUseLinks().OpenSkillForget = [] {
    if (SkillTreeViewForm) SkillTreeViewForm->Open(true);
  };
  SkillTreeLinks().ShowQuest = [](uint16_t quest) {
    if (Hv_MissonSubInfo) Hv_MissonSubInfo->ShowQuest(quest, false);
  };
  SkillTreeLinks().ToggleTips = [] {
    if (Ux_OnLineTip) Ux_OnLineTip->ToggleSkillTip();
  };
}
