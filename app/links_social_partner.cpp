// The partner command menus (features/social): the actor click's ride
// question, the pet list's changes, the player's partner offer and the key
// that opens the partner list.
#include "actors/base_player.h"
#include "app/links.h"
#include "features/social/partner_menus.h"
#include "features/social/team_form.h"
#include "player/player_links.h"
#include "shell/frame/display_helpers.h"
#include "world/actor_click.h"

void WireSocialPartnerMenuLinks() {
  ActorClickLinks().HideRidingMenu = [] {
    if (RidingMenuForm) RidingMenuForm->Hide();
  };
  // The ridden partner left: the team window no longer holds it as the mount.
  PetListLinks().ClearRidingMark = [](uint8_t slot) {
    if (HvTeamForm && slot >= 1 && slot <= kMaxPetSlot) HvTeamForm->RideFlag[slot] = 0;
  };
  PetListLinks().RefreshPartnerMenu = [] {
    if (FNpcManageMenuForm) FNpcManageMenuForm->RefreshList();
  };
  // The menu writes its own question from the NPC's name.
  PlayerPetLinks().OpenNpcTeamMenu = [](int32_t npc, const std::string&) {
    OfferPartnerToJoin(npc);
  };
  // Ctrl+P: the partner list, whose lines open the command menu.
  shell::ShortcutKeyTable().SetCtrlKey('P', [] {
    if (FNpcManageMenuForm) FNpcManageMenuForm->ToggleVisible();
  });
}
