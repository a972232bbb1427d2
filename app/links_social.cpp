// The hook tables of the team and partner features (features/social).
#include "app/links.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/pet_status_form.h"
#include "features/social/team_links.h"

void WireSocialLinks() {
  WireSocialMailLinks();
  WireSocialProfileLinks();
  TTeamLinks& team = TeamLinks();
  // The partner state pop-up beside a row of the team window.
  team.PartnerStatusShown = [](bool& shown) {
    if (!PetStatusForm) return false;
    shown = PetStatusForm->Visible;
    return true;
  };
  team.ShowPartnerStatus = [](uint8_t slot, uint8_t position) {
    if (!PetStatusForm) return;
    PetStatusForm->PetSlot = slot;
    PetStatusForm->PetPosition = position;
    PetStatusForm->Show();
  };
  team.HidePartnerStatus = [] {
    if (PetStatusForm) PetStatusForm->Hide();
  };
  // A partner crafting in the house: the furniture manager asks whether to
  // pause its job.
  team.AskPauseCrafting = [] {
    if (UtensilManage) UtensilManage->AskPauseCrafting();
  };
  WireSocialBlockedLinks();
  WireSocialFrameLinks();
  WireSocialPersonalLinks();
  WireSocialFriendLinks();
  WireSocialFriendListLinks();
  WireSocialEmblemLinks();
  WireSocialMarriageLinks();
  WireSocialGuildLinks();
  WireSocialLoverLinks();
  WireSocialInnLinks();
  WireSocialPartnerMenuLinks();
  WireGuildAllianceLinks();
}
