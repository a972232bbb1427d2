#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The server's inventory replies of major 23: the whole list (23/5, 23/88),
// grants (23/6, 23/68, 23/203, 23/8, 23/100), items taken (23/7), slot
// counts, moves and swaps (23/9, 23/10, 23/29), the warehouse, spare and
// sale lists (23/43..23/49, 23/60..23/62), the item notices (23/26, 23/52,
// 23/89, 23/101, 23/179), the mini-game menu (23/254) with its request
// 23/155, and the two replies that do nothing (23/20, 23/50).
// The owner the items' message rows are registered under.
inline constexpr const char* kItemsOwner = "items";

void RegisterInventoryMessages(net::Dispatcher& handlers, net::Composer& builders);

// The handlers, payload from the minor on. A slot outside its list ends the
// handler with net::RangeError; what it applied before stays.
void RevInventoryList(std::string_view payload);    // 23/5
void RevInventoryReload(std::string_view payload);  // 23/88
// 23/6 and 23/203 (no event light), 23/68 (with it).
void RevItemObtained(std::string_view payload, bool eventLight);
// 23/203: the obtained list collects, the battle field counts, then as 23/6.
void RevItemObtainedInBattle(std::string_view payload);
void RevItemTaken(std::string_view payload);          // 23/7
void RevItemAdded(std::string_view payload);          // 23/8
void RevSlotCount(std::string_view payload);          // 23/9
void RevItemMoved(std::string_view payload);          // 23/10
void RevItemsSwapped(std::string_view payload);       // 23/29
void RevItemRemovedNotice(std::string_view payload);  // 23/26
void RevWarehouseList(std::string_view payload);      // 23/43
void RevWarehouseItem(std::string_view payload);      // 23/44
void RevWarehouseClear(std::string_view payload);     // 23/45
void RevSpareList(std::string_view payload);          // 23/47
void RevSpareItem(std::string_view payload);          // 23/48
void RevSpareClear(std::string_view payload);         // 23/49
void RevItemsUsed(std::string_view payload);          // 23/52
void RevSaleItem(std::string_view payload);           // 23/60
void RevSaleList(std::string_view payload);           // 23/61
void RevSaleClear(std::string_view payload);          // 23/62
void RevNoticeRemoved(std::string_view payload);      // 23/89
void RevItemsGranted(std::string_view payload);       // 23/100
void RevItemsDeferred(std::string_view payload);      // 23/101
void RevRenameResult(std::string_view payload);       // 23/179
void RevMiniGameChoice(std::string_view payload);     // 23/254

// The notice of 23/89 held back during a prize game, shown when the game
// ends; nothing when none waits.
void ShowDeferredNotice();

// The mini-games offered by 23/254, one per owned mark, in this order.
struct TMiniGameRow {
  uint16_t MarkId = 0;
  const char* Label = "";
  uint8_t Game = 0;
};
inline constexpr int32_t kMiniGameRows = 14;
extern const TMiniGameRow kMiniGameRowTable[kMiniGameRows];
// The player's answer to the menu: list position 0..14; a position no row
// took sends nothing. The menu marks the rows it did not list with
// kNotListed in the manager's ChoiceIndex.
inline constexpr int32_t kNotListed = -1;
void ChooseMiniGame(int32_t position);

// The windows and managers above the items that these replies reach; every
// call goes through links::Call or links::Ask.
struct TInventoryMessageLinks {
  // The character is in the game world; grants outside it are dropped.
  // neutral: false
  std::function<bool()> InWorld;
  // The running mini-game, 0 none. neutral: 0
  std::function<uint8_t()> MiniGameNumber;
  // A line of the chat log from the system (sender 0, colour 255) with its
  // flag. neutral: the line is lost
  std::function<void(const std::string& Text, uint8_t Flag)> AddChatLine;
  // 23/203 counts one more item picked up on the battle field, when there
  // is one. neutral: nothing
  std::function<void()> CountBattlePickUp;
  // 23/68: the treasure light over the event NPC the player talks to, when
  // that NPC is on the map. neutral: nothing
  std::function<void(uint16_t ItemId)> ShowTreasureLight;
  // The furniture-stall buyer's window rebuilds its inventory grid while
  // visible. neutral: nothing
  std::function<void()> RefreshStallView;
  // 23/9 on a slot lent to an express delivery: the express window's
  // entries that name the slot are emptied. neutral: nothing
  std::function<void(uint8_t Slot)> ClearExpressSlot;
  // 23/29: the item pop-up builds its text anew. neutral: nothing
  std::function<void()> RebuildItemPopup;
  // 23/179: the rename window opens (1) or tells the name was changed (2).
  // neutral: nothing
  std::function<void()> ShowRenameWindow;
  std::function<void()> ShowNameChanged;
};
TInventoryMessageLinks& InventoryMessageLinks();
