// Dropping a bag item on the map, placing it in the own house, destroying it
// after a question, and the answers of those questions. The checks run in a
// fixed order; the first that refuses says why, and nothing is sent then.
#include <string>

#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/ground_items.h"
#include "items/inventory_messages.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {
namespace drop {

constexpr uint8_t kLastBagSlot = 50;
constexpr int32_t kDiscardLockAction = 5;
constexpr uint16_t kAskBeforeLossFlag = 1;
constexpr uint16_t kNoDiscardFlag = 128;
constexpr int32_t kMaxFloorItems = 256;
constexpr uint16_t kPurse = 34232;
constexpr uint16_t kLookKeepingItem = 34194;
constexpr uint16_t kNoSecondFloorItem = 39111;
constexpr uint8_t kSecondFloor = 6;
constexpr size_t kFloorTextChars = 34;

// Without an item table no flag is set, so neither the discard ban nor the question before a loss
// applies.
uint16_t RestrictFlags(uint16_t id) {
  return ItemTable ? ItemTable->GetRestrictFlags(id) : uint16_t(0);
}

std::string NameOf(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// The destroy question; its first part holds at most 22 characters, and an
// item the table lacks has none.
std::string DestroyQuestion(uint16_t id) {
  if (!ItemTable || ItemTable->IndexOf(id) == 0) return {};
  // "Want #R" takes 7 of the 22 characters, which leaves 15 for the name. The cut comes before
  // "/#R" is added, so a long name cannot cut off the closing mark.
  return ("Want #R" + NameOf(id)).substr(0, 22) + "/#R" + " to be destroyed?";
}

void TellOnMsgBox(const std::string& text) {
  if (MsgBox) MsgBox->ShowMessage(text, 1500, false, false);
}

bool InHotSpring(const TPlayer& p) {
  return p.Bathing != 0 && p.BathFurniture != 0;
}

bool IsPitchedTent(uint16_t id) {
  // A link that is not set answers 0, and 0 means no tent is pitched; the test for 0 keeps an
  // empty id from matching it.
  const uint16_t tent = links::Ask(ItemWindowLinks().PitchedTentItem, uint16_t(0));
  return tent != 0 && tent == id;
}

void SendHouseRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(62, minor, 0);
}

void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

}  // namespace drop
}  // namespace

// Ends in one of four ways: a refusal, a question, a house request (62) or the drop request 23/3
// sent at once. A question only stores the slot and count; ConfirmDrop sends the request later. An
// empty slot or a count of 0 ends it without a word.
void TThingManage::DropItem(uint8_t Slot, uint8_t Count, int32_t Mode, uint16_t Value) {
  if (Slot > drop::kLastBagSlot || !LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const TThing& thing = p.Inventory[Slot];
  const uint16_t id = thing.ItemId;
  if (id == 0 || Count == 0) return;
  const bool house = IsHouseMap(p.MapNo);
  const bool furniture = ItemTable && ItemTable->IsFurniture(id);
  // The lock is asked only for a plain item outside a house. Placing things in a house and the
  // furniture branch below go on without it.
  if (!house && !furniture && CheckSecurityLock(drop::kDiscardLockAction, 0)) return;
  if (drop::InHotSpring(p)) {
    ShowTimedMessage("Keep hot springs clean and tidy!", 2000);
    return;
  }
  if (SlotBusyState(Slot, true, 0) != 0) return;
  if (!CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  if (id == drop::kPurse && thing.Content != 0) {
    ShowTimedMessage("Can't trade this", 2000);
    return;
  }
  if (const TSlotState* state = StateOf(Slot); state && state->VehicleState != 0) {
    ShowTimedMessage("Can't do during transport", 2000);
    return;
  }
  const int32_t onGround = GdThingManage ? GdThingManage->Count : 0;
  // The limit counts single items, not piles, and only in Mode 0. With 250 on the ground a drop of
  // 5 passes, while a drop of 6 reaches 256 and is refused.
  if (Mode == 0 && onGround + Count >= drop::kMaxFloorItems) {
    ShowTimedMessage("Max number of items on floor", 1500);
    return;
  }
  // The answer comes after DropItem has returned, so the slot and count are kept in the manager,
  // where ConfirmDrop reads them. There is one pending pair, shared with DiscardItem, and a new
  // question overwrites it.
  const auto ask = [this, Slot, Count](const std::string& question) {
    PendingSlot = Slot;
    PendingCount = Count;
    if (MsgBox)
      MsgBox->ShowMessageBox(
          question, false, [this] { ConfirmDrop(); }, [this] { CancelConfirm(); }, false);
  };
  const uint16_t flags = drop::RestrictFlags(id);
  // Furniture outside a house never gets to the checks below: it is either destroyed after the
  // question or refused.
  if (!house && furniture) {
    if ((flags & drop::kAskBeforeLossFlag) != 0) {
      ask("Want to destroy this item?");
    } else {
      ShowTimedMessage("Can't drop furniture", 1500);
    }
    return;
  }
  if (house && ItemTable) {
    const uint8_t sub = ItemTable->GetSubKind(id);
    const uint8_t place = ItemTable->GetFurniturePlaceKind(id);
    // For these two sub kinds the place kinds 1, 2 and 3 refuse with their own text. Other place
    // kinds send the request, minor 10 for sub kind 152 and minor 11 for 153.
    if (sub == 152 || sub == 153) {
      switch (place) {
        case 1:
          ShowTimedMessage("Not allowed inside of House", 3000);
          return;
        case 2:
          ShowTimedMessage(
              (drop::NameOf(id) + ": put on Work Platform").substr(0, drop::kFloorTextChars), 3000);
          return;
        case 3:
          ShowTimedMessage("Can't place on the floor", 3000);
          return;
        default:
          break;
      }
      drop::SendHouseRequest(sub == 152 ? 10 : 11);
      return;
    }
    // Place kind 0 is set down in the house with 62/1. An item with another place kind leaves this
    // block and is treated below like an item outside, down to the drop itself.
    if (place == 0) {
      if (id == drop::kNoSecondFloorItem && p.FloorKind == drop::kSecondFloor) {
        ShowTimedMessage(
            (drop::NameOf(id) + ": can't place on 2nd floor").substr(0, drop::kFloorTextChars),
            1500);
      } else {
        drop::SendHouseRequest(1);
      }
      return;
    }
  }
  if ((flags & drop::kNoDiscardFlag) != 0) {
    drop::TellOnMsgBox("Can't discard");
    return;
  }
  if (drop::IsPitchedTent(id)) {
    drop::TellOnMsgBox("Tent is open");
    return;
  }
  const std::string question = drop::DestroyQuestion(id);
  // The first reason that fits picks the question, so the order decides the text. A forged item of
  // a level 9 player gets the level warning; at level 10 the same item gets the plain question,
  // provided its AmmoItemId is 0.
  if (p.GetAttribute(attr::kEffectiveLevel) <= 9) {
    ask("Player LV below 10!" + question);
  } else if ((thing.ForgeLevel != 0 || thing.InsertedItemId != 0) && thing.AmmoItemId == 0) {
    // AmmoItemId must be 0 for this branch; a forged item that has one is still tested by the
    // branches below.
    ask(question);
  } else if (thing.LookItemId != 0 && thing.LookItemId != id && id != drop::kLookKeepingItem) {
    ask(question);
  } else if (p.OnlineTimeEnough == 0) {
    ask("Lacking online time" + question);
  } else if ((flags & drop::kAskBeforeLossFlag) != 0) {
    ask(question);
  } else {
    // With no reason to ask, the drop goes out at once. It joins the drop queue first, and the
    // request fields are set before Send because the 23/3 builder reads them from the manager.
    p.QueueDrop(id, Count);
    ReqSlot = Slot;
    ReqCount = Count;
    // Mode is reduced to 0 or 1 for the wire, and Value counts only with a Mode other than 0. Mode
    // 3 with Value 500 gives 1 and 500; Mode 0 with Value 500 gives 0 and 0.
    DropMode = Mode != 0 ? 1 : 0;
    DropValue = Mode != 0 ? Value : 0;
    drop::Send(23, 3);
    links::Call(InventoryMessageLinks().RefreshStallView);
  }
}

// Destroys items without laying them down. It differs from DropItem in asking the security lock in
// a house too and in putting the question every time; ConfirmDiscard then sends 23/124.
void TThingManage::DiscardItem(int32_t Slot, int32_t Count) {
  if (!LocalPlayer || CheckSecurityLock(drop::kDiscardLockAction, 0)) return;
  TPlayer& p = *LocalPlayer;
  if (drop::InHotSpring(p)) {
    ShowTimedMessage("Keep hot springs clean and tidy!", 2000);
    return;
  }
  if (SlotBusyState(Slot, true, 0) != 0) return;  // also a slot outside 1..50
  if (!CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  // The count travels as one byte and is narrowed below, so a value outside 1..255 has to end
  // here.
  if (Count < 1 || Count > 255) return;
  if (const TSlotState* state = StateOf(uint8_t(Slot)); state && state->VehicleState != 0) {
    ShowTimedMessage("Can't do during transport", 2000);
    return;
  }
  const TThing& thing = p.Inventory[size_t(Slot)];
  const uint16_t id = thing.ItemId;
  if (id == 0) return;
  if ((drop::RestrictFlags(id) & drop::kNoDiscardFlag) != 0) {
    drop::TellOnMsgBox("Can't discard");
    return;
  }
  // A bag item whose ContentFlag is set must be emptied and closed before it can be destroyed.
  if (TFItem::IsBagItem(id) && thing.ContentFlag != 0) {
    drop::TellOnMsgBox("Clear and close " + drop::NameOf(id));
    return;
  }
  if (drop::IsPitchedTent(id)) {
    drop::TellOnMsgBox("Tent is open");
    return;
  }
  PendingSlot = uint8_t(Slot);
  PendingCount = uint8_t(Count);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        drop::DestroyQuestion(id), false, [this] { ConfirmDiscard(); }, [this] { CancelConfirm(); },
        false);
}

// The bag may have changed while the question stood open, so the slot is read again. If 5 were to
// go and only 3 are left, nothing is sent.
void TThingManage::ConfirmDrop() {
  if (!LocalPlayer || PendingSlot > drop::kLastBagSlot) return;
  const TThing& thing = LocalPlayer->Inventory[PendingSlot];
  if (thing.ItemId == 0 || thing.Count < PendingCount) return;
  // An item that asks before its loss is destroyed, not laid down: nothing
  // of it will land.
  if ((drop::RestrictFlags(thing.ItemId) & drop::kAskBeforeLossFlag) == 0)
    LocalPlayer->QueueDrop(thing.ItemId, PendingCount);
  ReqSlot = PendingSlot;
  ReqCount = PendingCount;
  drop::Send(23, 3);
}

// Makes the same second look at the slot as ConfirmDrop, then sends 23/124, whose body carries
// only slot and count.
void TThingManage::ConfirmDiscard() {
  if (!LocalPlayer || PendingSlot > drop::kLastBagSlot) return;
  const TThing& thing = LocalPlayer->Inventory[PendingSlot];
  if (thing.ItemId == 0 || thing.Count < PendingCount) return;
  // A destroyed item never lands, so it joins no drop queue: a stale entry
  // at the head would keep every later drop from being matched.
  ReqSlot = PendingSlot;
  ReqCount = PendingCount;
  drop::Send(23, 124);
}

// Takes the slot from the item's own SlotNo, so that field must be right. Mode 0 puts the drop
// under the floor limit.
void DropOne(const TThing& Thing) {
  if (ThingManage) ThingManage->DropItem(Thing.SlotNo, 1, 0, 0);
}

// Registers the bodies of the drop (23/3), destroy (23/124), purse (23/140) and house (62/1,
// 62/10, 62/11) requests. They are filled from the manager or a window link when they are built,
// so a sender has to set its fields before calling Send. Without a manager the 23 requests add no
// body.
void RegisterItemDropRequests(net::Composer& builders) {
  builders.on(
      23, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!ThingManage) return;
        const TThingManage& m = *ThingManage;
        net::Body body(23, 3);
        // Dropping 3 from slot 12 in Mode 0 writes 12, 3, 0 and a 16-bit 0.
        out.add(body.u8(m.ReqSlot).u8(m.ReqCount).u8(m.DropMode).u16(uint16_t(m.DropValue)));
      },
      kItemsOwner);
  builders.on(
      23, 124,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!ThingManage) return;
        net::Body body(23, 124);
        out.add(body.u8(ThingManage->ReqSlot).u8(ThingManage->ReqCount));
      },
      kItemsOwner);
  builders.on(
      23, 140,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!ThingManage) return;
        net::Body body(23, 140);
        out.add(body.bytes(ThingManage->PurseRequest));
      },
      kItemsOwner);
  const auto house = [](uint8_t minor, uint32_t, net::BodyList& out) {
    const std::string placement =
        links::Ask(ItemWindowLinks().FurniturePlacement, std::string(), minor);
    // An empty placement, which is also what an unset link answers, adds no body.
    if (placement.empty()) return;
    net::Body body(62, minor);
    out.add(body.bytes(placement));
  };
  builders.on(62, {1, 10, 11}, house, kItemsOwner);
}
