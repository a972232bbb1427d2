#include <string>

#include "app/links.h"
#include "features/guild/guild_links.h"
#include "features/social/partner_links.h"
#include "items/item_window_links.h"
#include "panels/org_storehouse_forms.h"
#include "panels/partner_cage_forms.h"

// The bag's summon and cage items open their windows; the partner
// line-up's cage request reads the cage window's bytes and its reply
// reaches the window.
void WirePartnerPanelLinks() {
  ItemWindowLinks().OpenPartnerSummon = &OpenPartnerSummon;
  ItemWindowLinks().ArmPartnerCage = &ArmPartnerCage;
  ItemWindowLinks().ShowPartnerCage = &ShowPartnerCage;
  ItemWindowLinks().KeepSummonActive = [] {
    if (HvSummonFNpcForm && HvSummonFNpcForm->Visible) HvSummonFNpcForm->SetActive(true);
  };
  PartnerLinks().CageRequestText = &CageRequestText;
  PartnerLinks().CageResult = &THv_NPCCageForm::RevCage;
  // A row of the guild member list opens that member's contribution card.
  GuildLinks().ShowContribution = [](int32_t slot, const std::string&) {
    if (ContributiveInfoForm) ContributiveInfoForm->ShowMember(slot);
  };
}
