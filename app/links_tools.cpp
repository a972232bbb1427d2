/*
 * Fills slots in the battle, debug menu, attribute, chat, status, map and item link tables with
 * lambdas that forward to the tool windows. Window pointers are read when a slot is called, not
 * when it is wired; while one is null, questions answer false and actions skip that window.
 */
#include <cstdint>
#include <string>

#include "actors/attribute_links.h"
#include "app/links.h"
#include "battle/field/fight_field_links.h"
#include "battle/flow/battle_start.h"
#include "features/city/windows/town_tactic_form.h"
#include "hud/chat_links.h"
#include "hud/main_status.h"
#include "hud/menus/debug_menu.h"
#include "items/item_window_links.h"
#include "tools/battle_test_lists.h"
#include "tools/gm_form.h"
#include "tools/inert_windows.h"
#include "tools/module_bar.h"
#include "tools/module_menu.h"
#include "tools/monitor_manager.h"
#include "world/map_enter_messages.h"

void WireToolsLinks() {
  // The battle line-up window joins the debug lists and the tactics window here when it lands.
  BattleStartLinks().HideLeaveWindows = [] {
    // Runs whether or not the tactics window exists; only the next step depends on it.
    HideBattleTestLists();
    if (TownTacticForm) TownTacticForm->Hide();
  };
  FightFieldLinks().HideBattlePopups = [] {
    if (Wk_FightPlayerMenu) Wk_FightPlayerMenu->Hide();
    if (Wk_FightEnemyMenu) Wk_FightEnemyMenu->Hide();
  };
  DebugMenuLinks().PlaySkillEntry = [](uint32_t tag) {
    if (Wk_SkillListMenu) Wk_SkillListMenu->PlaySkillByTag(tag);
  };
  AttributeLinks().AttrRegressShown = [] {
    // Both must hold: a window that exists but is hidden answers false.
    return Xe_AttrRegressForm && Xe_AttrRegressForm->Visible;
  };
  AttributeLinks().RefreshAttrRegress = [] {
    if (Xe_AttrRegressForm) Xe_AttrRegressForm->Refresh();
  };
  ChatLinks().GmHeadsetOn = [] { return GmForm && GmForm->HeadsetCheck; };
  MainStatusLinks().HealTeamHp = [] {
    if (Iy_TestForm) Iy_TestForm->HealTeamHp();
  };
  MainStatusLinks().HealTeamSp = [] {
    if (Iy_TestForm) Iy_TestForm->HealTeamSp();
  };
  MapPresenceLinks().ShowWatchedPlayer = [](uint32_t id) {
    if (MonitorManager) MonitorManager->ShowWatchedPlayer(id);
  };
  // Other wiring functions fill further slots of this same table, so slots are set one by one,
  // never the whole table.
  ItemWindowLinks().OpenPuppetBox = [](const std::string& request) {
    if (!PuppetStoreForm) return;
    // SendRequest takes no argument, so the body must be stored on the form before the call.
    PuppetStoreForm->RequestBody = request;
    PuppetStoreForm->SendRequest();
  };
  ItemWindowLinks().OpenItemButtons = [](uint8_t mode, uint8_t slot, int32_t x, int32_t y) {
    if (Ly_BtnForm) Ly_BtnForm->OpenAt(mode, slot, x, y);
  };
}
