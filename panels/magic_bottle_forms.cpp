/*
 * Turns the use of bottles, potions and memory cards from the bag into requests 94/2, 94/3 and
 * 94/10, and takes in the replies 104/2 and 104/3. For 94/3 and 94/10 a form works as a mailbox: a
 * method fills SupplyText or CardText and calls Send, and the builder registered for that number
 * reads the text back into the body. So the text must be complete before Send. 94/2 has no text
 * and packs its data into the argument of Send. The bottle stores are read here but not changed,
 * while MemoryStore is overwritten by 104/2.
 */
#include "panels/magic_bottle_forms.h"

#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/attribute_codes.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/player.h"

TMagicBottleForm* MagicBottleForm = nullptr;
TMemHddForm* MemHddForm = nullptr;

namespace {
namespace magic_bottle {

constexpr const char* kOwner = "magic bottles and hard drive";
constexpr uint16_t kPricedCard = 34'253;
constexpr uint8_t kNoCard = 255;
constexpr int32_t kBagSlots = 50;

// A kind other than 1 or 2 has no store and reads as 0, the same as an empty one.
int32_t StoreOf(uint8_t kind) {
  if (!LocalPlayer) return 0;
  return kind == 1 ? LocalPlayer->HpBottleStore : kind == 2 ? LocalPlayer->SpBottleStore : 0;
}

// The slot may be taken now: not busy (the player is told why) and not
// locked.
bool Usable(int32_t slot) {
  return ThingManage && ThingManage->SlotBusyState(slot, true, 0) == 0 &&
         ThingManage->CanUseSlot(slot);
}

// What is left in the potion of the slot.
int64_t PotionLeft(const TThing& t) {
  // Both values are widened before the subtraction, so a Value1 above the table's figure gives a
  // negative number instead of wrapping round.
  if (!ItemTable) return 0;
  return int64_t(ItemTable->GetBonus25Value(t.ItemId)) - int64_t(t.Value1);
}

void BuildReplenish(uint8_t, uint32_t, net::BodyList& out) {
  // SupplyText is empty until the first Replenish. With any length but five no body is added.
  if (!MagicBottleForm || MagicBottleForm->SupplyText.size() != 5) return;
  net::Body body(94, 3);
  body.u8(MagicBottleForm->BottleKind).bytes(MagicBottleForm->SupplyText);
  out.add(body);
}

void BuildCards(uint8_t, uint32_t, net::BodyList& out) {
  if (!MemHddForm) return;
  // For slots 5 and 9 the text is the bytes 2, 5, 9: the count 2 plus 1 equals the length 3, so it
  // passes.
  const std::string& text = MemHddForm->CardText;
  // The count byte must match the slots that follow it.
  if (text.empty() || size_t(uint8_t(text[0])) + 1 != text.size()) return;
  net::Body body(94, 10);
  body.bytes(text);
  out.add(body);
}

}  // namespace magic_bottle
}  // namespace

TMagicBottleForm::TMagicBottleForm() {
  ClassTag = "TMagicBottleForm";
  Visible = false;
}

TMagicBottleForm::~TMagicBottleForm() {
  // The global is cleared only while it still points here, so destroying an older form does not
  // drop a newer one.
  if (MagicBottleForm == this) MagicBottleForm = nullptr;
}

void TMagicBottleForm::OpenWithKind(uint8_t Kind) {
  BottleKind = Kind;
  UseBottle();
}

void TMagicBottleForm::UseBottle() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (p.BattleRole != 0) return ShowTimedMessage("Can't use here", 1'500);
  // The member shown in the equipment window is the one treated: 0 is the player, other numbers
  // are pet slots.
  Target = p.PetSlotByOrder(EquipForm ? EquipForm->MemberIndex : 0);
  const THuman* shown = &p;
  if (Target != 0) {
    // The bound of 10 guards the index into Pets. A missing pet, or one with loyalty 0, ends the
    // call with no message.
    const TFollowNpc* pet = Target <= 10 ? p.Pets[Target].get() : nullptr;
    if (!pet || pet->GetAttribute(attr::kLoyalty) == 0) return;
    shown = pet;
  }
  bool needs = false;
  if (BottleKind == 1) {
    needs =
        shown->GetAttribute(attr::kHp) < shown->GetAttribute(attr::kMaxHp) && p.HpBottleStore > 0;
  } else if (BottleKind == 2) {
    // SP is compared as unsigned 16-bit values, so a stored -1 counts as 65535. HP above is
    // compared at full width.
    needs =
        uint16_t(shown->GetAttribute(attr::kSp)) < uint16_t(shown->GetAttribute(attr::kMaxSp)) &&
        p.SpBottleStore > 0;
  }
  // The target sits in the low byte and the kind in the next one: pet 3 with the SP bottle gives 3
  // + 2 * 256 = 515.
  if (needs && FConnect) FConnect->Send(94, 2, uint32_t(Target) | uint32_t(BottleKind) << 8);
}

void TMagicBottleForm::DropPotion(uint8_t Slot, uint8_t Kind) {
  SupplyList = {};
  SupplyList[1] = Slot;
  BottleKind = Kind;
  Replenish();
}

void TMagicBottleForm::Replenish() {
  // Entry 0 is unused and left out, which makes the text five bytes long. The builder reads this
  // copy, so clearing SupplyList below does not touch it.
  SupplyText.assign(SupplyList.begin() + 1, SupplyList.end());
  bool any = false;
  for (size_t i = 1; i <= 5; ++i)
    any = any || SupplyList[i] != 0;
  if (!any) return;
  if (FConnect) FConnect->Send(94, 3, 0);
  SupplyList = {};
}

void TMagicBottleForm::ReplenishAll() {
  using namespace magic_bottle;
  if (!LocalPlayer || !ItemTable) return;
  // The store does not change during the loop, so the sum is kept here. From 49,990,000 a potion
  // with 20,000 left is still sent, then 50,010,000 ends the loop.
  int64_t projected = StoreOf(BottleKind);
  if (projected >= kBottleStoreFull) return ShowTimedMessage("Bottle is full", 1'500);
  bool sent = false;
  for (int32_t slot = 1; slot <= kBagSlots && projected < kBottleStoreFull; ++slot) {
    const TThing& t = LocalPlayer->Inventory[size_t(slot)];
    if (t.ItemId == 0 || ItemTable->GetBonus25Kind(t.ItemId) != BottleKind) continue;
    if (!Usable(slot)) continue;
    SupplyList = {};
    SupplyList[1] = uint8_t(slot);
    Replenish();
    projected += PotionLeft(t);
    sent = true;
  }
  if (!sent) ShowTimedMessage("No supply bottles", 1'500);
}

// Grade 20 gives 1,300 * 20 + 13,000 = 39,000, and a stack of 3 gives 117,000. A count of 0 or 1
// leaves the single value.
int64_t MemoryCardValue(uint8_t Slot) {
  if (!LocalPlayer || !ItemTable || Slot < 1 || Slot > magic_bottle::kBagSlots) return 0;
  const TThing& t = LocalPlayer->Inventory[Slot];
  int64_t value = 0;
  if (t.ItemId == magic_bottle::kPricedCard) {
    value = t.Content;
  } else if (const uint8_t grade = ItemTable->GetParam45Of34356(t.ItemId);
             t.ItemId != 0 && grade != magic_bottle::kNoCard) {
    // The game's (1000 p + 10000) x 1.3, in integers.
    value = 1'300 * int64_t(grade) + 13'000;
  }
  return t.Count > 1 ? value * t.Count : value;
}

TMemHddForm::TMemHddForm() {
  ClassTag = "TMemHddForm";
  Visible = false;
}

TMemHddForm::~TMemHddForm() {
  if (MemHddForm == this) MemHddForm = nullptr;
}

void TMemHddForm::SendCards() {
  if (FConnect) FConnect->Send(94, 10, 0);
}

void TMemHddForm::AddAllCards() {
  using namespace magic_bottle;
  if (!LocalPlayer || !ItemTable) return;
  const int64_t store = LocalPlayer->MemoryStore;
  if (store >= kDriveStoreFull) return ShowTimedMessage("Hard Drive full", 1'500);
  std::string slots;
  int64_t value = 0;
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    const uint16_t id = LocalPlayer->Inventory[size_t(slot)].ItemId;
    const bool card = id != 0 && (id == kPricedCard || ItemTable->GetParam45Of34356(id) != kNoCard);
    if (!card || !Usable(slot)) continue;
    slots.push_back(char(slot));
    // The last card's worth decides, as the game counts it.
    value = MemoryCardValue(uint8_t(slot));
    if (store + value >= kDriveStoreFull) break;
  }
  if (value == 0) return ShowTimedMessage("No memory card available", 1'500);
  // At most 50 slots are gathered, so their number fits the one count byte that BuildCards checks.
  CardText = std::string(1, char(slots.size())) + slots;
  SendCards();
}

void TMemHddForm::RevDriveStore(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.remaining() < 4 || !LocalPlayer) return;
  // The reply carries the whole store, so it replaces the old value. A body under four bytes
  // leaves the old value standing.
  LocalPlayer->MemoryStore = in.u32();
}

// This reply only shows text; the store itself changes through 104/2. Code 1 without its four-byte
// amount is dropped silently.
void TMemHddForm::RevCardsAdded(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.remaining() < 1) return;
  const uint8_t code = in.u8();
  if (code == 2) return ShowTimedMessage("Not enough space", 1'500);
  if (code != 1 || in.remaining() < 4) return;
  ShowTimedMessage("Added to Drive " + std::to_string(in.u32()), 1'500);
}

void RegisterMagicBottleWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMagicBottleForm",
                      registration::WindowClass<TMagicBottleForm>("panels", {&MagicBottleForm}));
  Factories.AddWindow("TMemHddForm",
                      registration::WindowClass<TMemHddForm>("panels", {&MemHddForm}));
}

// Both reply handlers are static, so they work while no form exists.
void RegisterMagicBottleMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(94, 3, magic_bottle::BuildReplenish, magic_bottle::kOwner);
  Builders.on(94, 10, magic_bottle::BuildCards, magic_bottle::kOwner);
  Handlers.on(104, 2, TMemHddForm::RevDriveStore, magic_bottle::kOwner);
  Handlers.on(104, 3, TMemHddForm::RevCardsAdded, magic_bottle::kOwner);
}
