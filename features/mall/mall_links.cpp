/*
 * Gives the mall plain functions for state kept elsewhere: some ask a slot of one shared link
 * table and fall back to a neutral answer, others call the star-sky and friend-list code directly.
 */
#include "features/mall/mall_links.h"

#include "features/events/star_system.h"
#include "features/social/friend_list.h"
#include "platform/hook_calls.h"

TMallLinks& MallLinks() {
  // Built at the first call, so slots can be filled during start-up in any order.
  static TMallLinks links;
  return links;
}

uint8_t MallMiniGameType() {
  return links::Ask(MallLinks().MiniGameType, uint8_t(0));
}
bool MallMiniGameRunning() {
  return MallMiniGameType() != 0;
}
uint8_t MallStarSkyState() {
  return StarSkyState();
}
bool MallQuizVisible() {
  return links::Ask(MallLinks().QuizVisible, false);
}
void MallToggleExchangeLock() {
  links::Call(MallLinks().ToggleExchangeLock);
}
std::vector<TGiftName> MallFriendNames() {
  std::vector<TGiftName> names;
  for (auto& [id, name] : FriendIdsAndNames())
    names.push_back({id, std::move(name)});
  return names;
}
std::vector<TGiftName> MallGuildNames() {
  return links::Ask(MallLinks().GuildNames, std::vector<TGiftName>{});
}
bool MallViewModeActive() {
  return links::Ask(MallLinks().ViewModeActive, false);
}
