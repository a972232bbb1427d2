#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/item_records.h"
#include "items/slot_state.h"
#include "player/inventory_links.h"
#include "player/item_use_request.h"

class TGY_ItemGrid;
namespace net {
class Composer;
}

// The inventory's service object: the request fields the composer reads for
// the item requests, and the gate every item feature asks before it touches
// a slot (may it be used now, where an item lies, where there is room). It
// owns no items: they are the local player's; what a slot is being used for
// lives on the status window's inventory icons.
class TThingManage {
 public:
  // --- Request fields (kept after each request) ------------------------------
  uint8_t ReqSlot = 0;
  uint8_t ReqCount = 0;
  uint8_t DropMode = 0;
  uint8_t MoveFrom = 0;
  uint8_t MoveCount = 0;
  uint8_t MoveTo = 0;
  // The use fields are the use request's own, so every sender of 23/15
  // and 23/82 fills one set.
  uint8_t& UseSlot = ItemUseRequest.Slot;
  uint8_t& UseArg1 = ItemUseRequest.Amount;
  uint8_t& UseArg2 = ItemUseRequest.TargetA;
  uint8_t& UseArg3 = ItemUseRequest.TargetB;
  uint8_t PendingSlot = 0;
  uint8_t PendingCount = 0;
  uint8_t UseTargetKind = 0;
  std::string ChoiceCode;
  std::array<int32_t, 14> ChoiceIndex{};
  bool SkipNextMouseUp = false;
  uint32_t DropValue = 0;
  bool UseSent = false;
  std::array<uint8_t, 4> PendingUse{};
  bool NoticePending = false;
  uint8_t AwaitingSlot = 0;

  // --- The status window's side of the inventory -----------------------------
  // Its inventory grid and the slot states of its icons 1..50; the window
  // sets both when it is created. Without a grid there is no free place;
  // without icons every slot state is free.
  TGY_ItemGrid* InventoryGrid = nullptr;
  std::function<TSlotState*(uint8_t slot)> IconState;
  // The member the window shows: 0 the player, 1..10 partners by list
  // position; without the window, the player.
  std::function<uint8_t()> ShownMember;

  // --- The gate ---------------------------------------------------------------
  // False for a slot outside 1..50, a locked or busy-aux slot, or an item
  // used up for the week ("Can't use this week").
  bool CanUseSlot(int32_t slot) const;
  // 0 free (or held by `allowed`), 255 outside 1..50, else the busy kind,
  // whose text is shown when `show` is set.
  uint8_t SlotBusyState(int32_t slot, bool show, int32_t allowed) const;
  // The fishing rod's slot loses its in-use mark (busy kind 9) when fishing
  // ends; another busy kind stays.
  static constexpr uint8_t kRodBusy = 9;
  void ClearRodBusy(uint8_t slot) const;
  // The first slot holding the item: where 0 everything, 1 the inventory
  // (1..50), 2..4 one extra bag (51..75, 76..100, 101..125); 0 when none.
  uint8_t FindItemSlot(int32_t id, bool onlyOpen, uint8_t where) const;
  uint8_t FindFreeGridSlot(uint16_t id) const;
  uint8_t CountFreeSlots() const;
  uint8_t FindSlotBySubKind(uint8_t subKind, bool onlyOpen) const;
  // The tactics-bag number the item of inventory slot 1..50 carries; -1 for
  // any other slot or without a player.
  static int32_t ItemBagNumber(int32_t slot);
  // How many pieces of a one-cell item the inventory still takes; 0 for a
  // larger item.
  uint16_t RoomForItem(uint16_t id) const;
  // Whether the EXP item of the slot may be used on the partner shown: the
  // gain must leave the partner within the player's level cap. A partner at
  // level 255 has no next level and never takes one.
  bool CanUseExpItemOnPartner(uint8_t slot) const;
  static bool PartnerExpFits(int32_t level, int32_t curve, int64_t gain, uint32_t exp,
                             int32_t partnerLevel);

  // --- Moving within the bag (item_move.cpp) -----------------------------------
  // Count pieces of the slot onto the target cell: a swap (23/8) when both
  // items take one cell and the count does not fit there, else the count
  // placed at the cell or, with Neighbours, at the first of the eight cells
  // around it that takes it (23/10). Busy and locked slots refuse.
  void MoveItem(uint8_t Source, uint8_t Count, uint8_t Target, bool Neighbours);
  // The purse window's request text, sent after 23/140 to pour money items
  // into the purse.
  std::string PurseRequest;

  // --- Dropping and destroying (item_drop.cpp) -----------------------------------
  // Throws count pieces of bag slot 1..50 away: refusals, a question where
  // the loss needs one, or the drop request (23/3), in the own house the
  // furniture requests (62/1, 62/10, 62/11). The player passes mode 0 and
  // value 0; the automatic drop mode -1 and its item id.
  void DropItem(uint8_t Slot, uint8_t Count, int32_t Mode, uint16_t Value);
  // Destroys count pieces of the slot after a question (23/124).
  void DiscardItem(int32_t Slot, int32_t Count);
  // The answers of the drop and destroy questions: the slot must still hold
  // the pending count.
  void ConfirmDrop();
  void ConfirmDiscard();
  void CancelConfirm() {}

  // --- Using an item (item_use.cpp) ---------------------------------------------
  // The item id of a slot: inventory 0..50, the extra bags 51..125, else 0.
  uint16_t ItemIdOfSlot(uint8_t slot) const;
  // Uses the item of a slot (1..50, or 51..125 in the extra bags) on the
  // member at position (0 the player, 1..10 a partner by list order): the
  // item's rules refuse, open the window that knows it, ask, or send one
  // request. extra is the request's fourth byte (1 from the partner choice,
  // 3 and 4 from the automatic use); alternate sends 23/82 instead of 23/15.
  void UseItem(uint8_t slot, uint8_t count, uint8_t position, uint8_t extra, uint8_t alternate);
  // The answers of the use questions: send 23/15 with the fields set, clear
  // them, send the stat pill's 23/171; and the answers that send the
  // pending use (ConfirmUse also marks that a confirmed use went out).
  void SendUseRequest();
  void CancelUseRequest();
  void SendStatPillRequest();
  void ConfirmUse();
  void ConfirmUseNoMark();

  // --- The other lists of the local player -------------------------------------
  uint8_t FirstFreeWarehouseSlot() const;
  uint8_t FirstFreeSpareSlot() const;
  uint8_t FirstFreeSaleSlot() const;
  uint8_t FindWarehouseStack(uint16_t id, bool onlyOpen) const;
  uint8_t FindSpareStack(uint16_t id, bool onlyOpen) const;
  uint8_t FindSaleStack(uint16_t id, bool onlyOpen) const;

 private:
  const TSlotState* StateOf(uint8_t slot) const;
};

extern TThingManage* ThingManage;

namespace registration {
class StartupRegistry;
}
// Fills the creation and free rows of the inventory manager.
void RegisterStartup_items(registration::StartupRegistry& tables);

// A busy kind's refusal: the text and how long it shows; no text for kind 28.
struct TBusyText {
  std::string_view Text;
  int32_t Ms = 0;
};
TBusyText BusyKindText(uint8_t kind);

// The extra bag windows, which hold their items on their own icons; until
// they exist the bags are empty.
struct TExtraBagLinks {
  // The size byte of bag 1..3: cells 1..(size + 1) * 5 are open; neutral: 0.
  std::function<uint8_t(uint8_t bag)> BagSize;
  // Cell 1..25 of bag 1..3; neutral: empty.
  std::function<TBagCell(uint8_t bag, uint8_t cell)> Cell;
  // Whether the cell's item may be used now; neutral: false.
  std::function<bool(uint8_t bag, uint8_t cell)> CanUseItem;
  // Sets the cell's count (0 empties it) and refreshes it; neutral: nothing.
  std::function<void(uint8_t bag, uint8_t cell, uint8_t count)> SetCellCount;
  // The bag's requests from the inventory's drops, the count dialog and the
  // expansion items: put inventory slot into a cell, take a cell to an
  // inventory slot, move between cells, grow the bag with the item of an
  // inventory slot; neutral: nothing is sent.
  std::function<void(uint8_t bag, uint8_t slot, uint8_t cell, uint8_t count)> PutItem;
  std::function<void(uint8_t bag, uint8_t cell, uint8_t slot, uint8_t count)> TakeItemTo;
  std::function<void(uint8_t bag, uint8_t from, uint8_t to, uint8_t count)> MoveItem;
  std::function<void(uint8_t bag, uint8_t slot)> RequestExpand;
};
TExtraBagLinks& ExtraBagLinks();

// Drops one piece of the bag slot the item lies in.
void DropOne(const TThing& Thing);
// The requests of the drops, destroys and the purse pour.
void RegisterItemDropRequests(net::Composer& builders);

// The extra bags by item position 51..125 (first bag 51..75, second 76..100,
// third 101..125); any other position is an empty, unusable entry.
TBagCell BagEntryAt(uint8_t position);
bool BagCanUseItemAt(uint8_t position);
void SetBagCountAt(uint8_t position, uint8_t count);
