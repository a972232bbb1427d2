/*
 * Runs the subsystem wirers one after another to fill the hook tables, platform first and travel
 * last. A wirer that the header marks as called by another one has no line here and belongs in its
 * parent.
 */
#include "app/links.h"

void WireAllLinks() {
  WirePlatformLinks();
  WireGraphicsLinks();
  WireTextLinks();
  WireSoundLinks();
  WireGuiLinks();
  WireNetLinks();
  WireDataLinks();
  WireActorsLinks();
  WirePlayerLinks();
  WireItemsLinks();
  WireWorldLinks();
  WireHudLinks();
  WireLoginLinks();
  WireBattleLinks();
  WireEventsLinks();
  WireEventCodeLinks();
  WireEventsStarLinks();
  WireSocialLinks();
  WirePanelsLinks();
  WireTradeLinks();
  WireMallLinks();
  WireMallStoreLinks();
  WireMallPointsLinks();
  WireMallWindowLinks();
  WireMallForageLinks();
  WireCraftingLinks();
  WireGuildLinks();
  WireSkillFormLinks();
  WireSkillTreeLinks();
  WirePartnerTradeLinks();
  WireMoneyMenuLinks();
  WireBuyItemStallLinks();
  WireTravelLinks();
}
