#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TPlayer;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Values of the local player the server sets: the extra bag space (5/34),
// the round effect (11/7), a pet's change mark (23/66), the collected NPCs
// (53/9, 53/10) and the display NPC kept against the current pet (88/5).
void RegisterOwnStateMessages(net::Dispatcher& handlers, net::Composer& builders);

// The handlers, payload from the minor on.
void RecvBagSpace(std::string_view payload);       // 5/34
void RecvRoundEffect(std::string_view payload);    // 11/7
void RecvChangeMark(std::string_view payload);     // 23/66
void RecvCollectedNpc(std::string_view payload);   // 53/9
void RecvCollectedNpcs(std::string_view payload);  // 53/10
void RecvStayPetLook(std::string_view payload);    // 88/5

// The collection book's list: the NPC record of every marked key 1..5000,
// keys ascending.
std::vector<uint16_t> CollectionBookEntries(const TPlayer& player);
// Ten entries a page, and a page even for none.
int32_t CollectionPageCount(size_t entries);

// The windows these messages refresh; each slot does nothing while empty.
struct TOwnStateLinks {
  // The extra-pack window shows the new space (5/34).
  std::function<void()> RefreshExtraPack;
  // While a battle is shown the battle field notes the new round effect and
  // the chat input bar is reset (11/7).
  std::function<void()> RoundEffectChanged;
  // The collection book takes its list and page count anew (53/9, 53/10).
  std::function<void(const std::vector<uint16_t>& records, int32_t pages)> RebuildCollectionBook;
  // The stage loading window is hidden when visible (88/5 sub-code 3).
  std::function<void()> HideStageLoading;
};
TOwnStateLinks& OwnStateLinks();
