// The guild window's neighbours above it: the mini-game that refuses the
// donation, the donation window and the weapon bank; and its key.
#include "app/links.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_window.h"
#include "minigames/sport_manage.h"
#include "panels/donate_forms.h"
#include "shell/frame/display_helpers.h"

void WireGuildWindowLinks() {
  TGuildLinks& guild = GuildLinks();
  guild.MiniGameRunning = [] { return SportManage && SportManage->MiniGameRunning(); };
  guild.ToggleDonation = [](bool found, int32_t contribution) {
    if (!DonateForm) return;
    if (found) DonateForm->CurrentContribution = contribution;
    DonateForm->Toggle();
  };
  guild.ToggleWeaponBank = [] {
    if (ArmyWeaponBank) ArmyWeaponBank->Toggle();
  };
  guild.HideGuildStoreWindows = [](bool donation) {
    if (donation && DonateForm && DonateForm->Visible) DonateForm->Hide();
    if (ArmyWeaponBank && ArmyWeaponBank->Visible) ArmyWeaponBank->Hide();
  };
  // Ctrl+O opens and closes the guild window.
  shell::ShortcutKeyTable().SetCtrlKey('O', [] {
    if (ArmyForm) ArmyForm->ToggleVisible();
  });
}
