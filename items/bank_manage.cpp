// The item bank replies and requests of major 30 over the local player's
// bank cells.
#include "items/bank_manage.h"

#include <string>

#include "gui/boxes/talk_msg_form.h"
#include "items/inventory_messages.h"
#include "items/item_window_links.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"

TBankThingManage* BankThingManage = nullptr;

namespace {

// One record of the full list is slot 1, id 2, count 1, the shared attributes 17, Value 4, Word4
// 2, Word3 2 and Attr6 1 byte, 30 together. It must change along with the reads in RevBankList, or
// the record count comes out wrong.
constexpr size_t kListRecordSize = 30;
constexpr int32_t kSelectMs = 2'000;
constexpr const char* kSelectItems = "Select items to store";

// Slots come from the server and index BankItems directly, so a bad one has to throw before a cell
// is touched. Cell numbers start at 1, so 0 throws just as 51 does.
uint8_t CheckedCell(uint8_t slot) {
  if (slot < 1 || slot > TBankThingManage::kCells) throw net::RangeError("bank slot outside 1..50");
  return slot;
}

// Takes 17 bytes in wire order, so no two reads may be swapped. Value, Word3 and Word4 are left to
// the callers because the replies order them differently: RevAddItems reads Word3 first, the list
// and slot replies Value.
TBankThing::TAttributes ReadAttributes(net::Reader& r) {
  TBankThing::TAttributes a;
  a.Attr1 = r.u8();
  a.Attr2 = r.u8();
  a.Attr3 = r.u8();
  a.Word1 = r.u16();
  a.TimeValue = r.f64();
  a.Attr4 = r.u8();
  a.Attr5 = r.u8();
  a.Word2 = r.u16();
  return a;
}

// The requests' bodies: the marked numbers in ascending order.
std::string MarkedNumbers(const std::array<bool, TBankThingManage::kCells + 1>& marks) {
  // Each mark becomes one raw byte, not a digit: marks on 3 and 12 give the two bytes 03 and 0C.
  // Index 0 of the marks is not looked at.
  std::string out;
  for (uint8_t s = 1; s <= TBankThingManage::kCells; ++s)
    if (marks[s]) out.push_back(char(s));
  return out;
}

void SendBankRequest(uint8_t minor) {
  // No body is passed here. The builder registered for the same major and minor reads the marks
  // from the manager, so they must still be set when it runs.
  if (FConnect) FConnect->Send(30, minor, 0);
}

}  // namespace

uint8_t TBankThingManage::FindItemSlot(uint16_t id, bool onlyNotFull) const {
  return LocalPlayer ? LocalPlayer->FindBankItemSlot(id, onlyNotFull) : 0;
}

uint8_t TBankThingManage::FindFreeSlot(uint16_t id) const {
  return LocalPlayer ? LocalPlayer->FindFreeBankSlot(id) : 0;
}

void TBankThingManage::RevBankList(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  // The list replaces the bank as a whole, so a cell it does not name ends up empty, and an empty
  // payload empties the bank.
  for (uint8_t s = 1; s <= kCells; ++s)
    p.BankItems[s].Clear();
  net::Reader r(payload);
  // The minor takes the first byte, so 61 bytes give 2 records and 75 still give 2, the rest being
  // ignored. The empty case is split off because size() - 1 would wrap round to a huge count.
  const size_t records = payload.empty() ? 0 : (payload.size() - 1) / kListRecordSize;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t slot = CheckedCell(r.u8());
    const uint16_t id = r.u16();
    const uint8_t count = r.u8();
    TBankThing::TAttributes a = ReadAttributes(r);
    a.Value = r.u32();
    a.Word4 = r.u16();
    a.Word3 = r.u16();
    a.Attr6 = r.u8();
    if (p.BankItems[slot].AddItems(id, count, a) > 0) p.MarkBankCells(slot, id, slot);
  }
}

void TBankThingManage::RevAddItems(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  // 28 is the sum of the reads that follow: id 2, count 1, attributes 17, Word3 2, Value 4 and
  // Word4 2. A field added below has to raise it.
  r.need(28);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  TBankThing::TAttributes a = ReadAttributes(r);
  a.Word3 = r.u16();
  a.Value = r.u32();
  a.Word4 = r.u16();
  LocalPlayer->AddBankItems(id, count, a);
}

void TBankThingManage::RevRemoveItems(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  r.need(3);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  LocalPlayer->RemoveBankItems(id, count);
}

void TBankThingManage::RevAddAtSlot(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  r.need(29);
  const uint8_t slot = CheckedCell(r.u8());
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  TBankThing::TAttributes a = ReadAttributes(r);
  a.Value = r.u32();
  a.Word4 = r.u16();
  a.Word3 = r.u16();
  // The anchors are set only when the whole count went in. A count of 0 would pass the equality as
  // 0 == 0, so it is excluded on its own.
  if (LocalPlayer->BankItems[slot].AddItems(id, count, a) == count && count > 0)
    LocalPlayer->MarkBankCells(slot, id, slot);
}

void TBankThingManage::RevTakeFromSlot(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  r.need(2);
  const uint8_t slot = CheckedCell(r.u8());
  const uint8_t count = r.u8();
  TBankThing& cell = LocalPlayer->BankItems[slot];
  const uint16_t id = cell.ItemId;  // the footprint before the cell empties
  if (cell.TakeItems(count) == count) LocalPlayer->MarkBankCells(slot, id, 0);
}

void TBankThingManage::RevWithdrawDone() {
  // Flag and marks are cleared before the window is called, so its handler already finds this
  // request closed.
  WithdrawPending = false;
  WithdrawMarks.fill(false);
  links::Call(ItemWindowLinks().BankWithdrawDone);
}

void TBankThingManage::RevDepositDone() {
  DepositPending = false;
  DepositMarks.fill(false);
  links::Call(ItemWindowLinks().BankDepositDone);
}

void TBankThingManage::EmptyAll() {
  if (!LocalPlayer) return;
  // The anchors go with the items: kept, they would leave every cell an item
  // covered closed to new items until the next full list.
  for (uint8_t s = 1; s <= kCells; ++s) {
    LocalPlayer->BankItems[s].TakeItems(50);
    LocalPlayer->BankItems[s].Anchor = 0;
  }
}

bool TBankThingManage::Withdraw() {
  if (WithdrawPending || DepositPending) return false;
  if (MarkedNumbers(WithdrawMarks).empty()) {
    ShowTimedMessage(kSelectItems, kSelectMs);
    return false;
  }
  WithdrawPending = true;
  SendBankRequest(1);
  return true;
}

bool TBankThingManage::Deposit() {
  if (MarkedNumbers(DepositMarks).empty()) {
    ShowTimedMessage(kSelectItems, kSelectMs);
    return false;
  }
  DepositPending = true;
  SendBankRequest(2);
  return true;
}

void RegisterBankMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // Without the manager (before start-up made it) the replies are dropped.
  auto call = [](void (TBankThingManage::*handler)(std::string_view)) {
    // The manager is looked up at each reply instead of being captured, so registration may run
    // before it exists.
    return [handler](std::string_view p) {
      if (BankThingManage) (BankThingManage->*handler)(p);
    };
  };
  handlers.on(30, 1, call(&TBankThingManage::RevBankList), kItemsOwner);
  handlers.on(30, 2, call(&TBankThingManage::RevAddItems), kItemsOwner);
  handlers.on(30, 3, call(&TBankThingManage::RevRemoveItems), kItemsOwner);
  handlers.on(30, 4, call(&TBankThingManage::RevAddAtSlot), kItemsOwner);
  handlers.on(30, 5, call(&TBankThingManage::RevTakeFromSlot), kItemsOwner);
  handlers.on(
      30, 6,
      [](std::string_view) {
        if (BankThingManage) BankThingManage->RevWithdrawDone();
      },
      kItemsOwner);
  handlers.on(
      30, 7,
      [](std::string_view) {
        if (BankThingManage) BankThingManage->RevDepositDone();
      },
      kItemsOwner);
  handlers.on(
      30, 8,
      [](std::string_view) {
        if (BankThingManage) BankThingManage->EmptyAll();
      },
      kItemsOwner);
  builders.on(
      30, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!BankThingManage) return;
        net::Body body(30, 1);
        out.add(body.bytes(MarkedNumbers(BankThingManage->WithdrawMarks)));
      },
      kItemsOwner);
  builders.on(
      30, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!BankThingManage) return;
        net::Body body(30, 2);
        out.add(body.bytes(MarkedNumbers(BankThingManage->DepositMarks)));
      },
      kItemsOwner);
}

void RegisterStartup_bank(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TBankThingManage", [] {
    // A second run keeps the existing manager with its marks and pending flags.
    if (!BankThingManage) BankThingManage = new TBankThingManage();
  });
  registration::RegisterDeleteOnFree(tables, "TBankThingManage", BankThingManage);
}
