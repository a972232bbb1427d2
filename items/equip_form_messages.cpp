// The status window's talk with the server: the player's free stat points
// moved over the five stats and sent as 8/1, the courier partner's express
// button, and the delivery replies 25/20 and 25/22-25/24.
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_window_links.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player/status_messages.h"
#include "player/usability_checks.h"

namespace {

constexpr const char* kStatusWindowOwner = "status window";
constexpr int32_t kFreeStatPoints = 38;
constexpr int32_t kEffectiveLevel = 40;
// The stat of each row and the code 8/1 carries for it.
constexpr int32_t kRaisedStat[6] = {0, attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi};
// Indexed by stat row like kRaisedStat, so a change to the row order has to be made in both
// tables.
constexpr const char* kMaxedTexts[6] = {
    "", "STR is maxed", "CON is maxed", "INT is maxed", "WIS is maxed", "AGI is maxed"};
// The extra cap of a base stat by the player's potential value 0..10.
constexpr int32_t kCapBonus[11] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 15, 23};
// With the bonus table the cap runs from 590 at potential 0 to 613 at potential 10.
constexpr int32_t kBaseCap = 590;

// Without a player the count reads as 0, which makes RaiseStatPoint return before it changes
// anything.
int32_t FreePoints() {
  return LocalPlayer ? LocalPlayer->GetAttribute(kFreeStatPoints) : 0;
}

void SetFreePoints(int32_t v) {
  if (LocalPlayer) LocalPlayer->SetAttribute(kFreeStatPoints, v);
}

// Slot 0 stands for no partner; it and an empty slot both give an empty name.
std::string PartnerName(uint8_t slot) {
  const TFollowNpc* pet = LocalPlayer && slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
  return pet ? pet->Name : std::string();
}

// The delivery notices keep to their byte limits (a Big5 name may lose half
// a character).
std::string DeliveryCut(std::string text, size_t bytes) {
  // The length test matters because resize on a shorter text would pad it with zero bytes.
  if (text.size() > bytes) text.resize(bytes);
  return text;
}

std::string DeliveredItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

}  // namespace

// --- Stat points -----------------------------------------------------------------------

void TFq_EquipForm2::ShowConfirmButtons(bool Shown) {
  OkButton->Visible = Shown;
  CancelButton->Visible = Shown;
}

// Points move only between the local free counter and PendingPoints; the stat itself stays
// unchanged. While a distribution is open, the free points plus all pending points equal
// PendingTotal. With 5 free, two raises of row 1 leave 3 free, PendingPoints[1] at 2 and
// PendingTotal at 5.
void TFq_EquipForm2::RaiseStatPoint(int32_t K) {
  if (K < 1 || K > 5 || FreePoints() <= 0) return;
  // A zero PendingTotal marks that no distribution is open. The total has to be taken before the
  // first point is subtracted, since CancelStatPoints restores the counter from it.
  if (PendingTotal == 0) {
    PendingPoints.fill(0);
    PendingTotal = uint16_t(FreePoints());
    ShowConfirmButtons(true);
  }
  SetFreePoints(FreePoints() - 1);
  ++PendingPoints[size_t(K)];
  // Lowering every point again hides the buttons but keeps PendingTotal, so the next raise skips
  // the block above and has to show them here.
  if (!OkButton->Visible || !CancelButton->Visible) ShowConfirmButtons(true);
}

void TFq_EquipForm2::LowerStatPoint(int32_t K) {
  if (K < 1 || K > 5) return;
  if (PendingTotal == 0) {
    PendingPoints.fill(0);
    PendingTotal = uint16_t(FreePoints());
  }
  // A row gives back only what was raised in this distribution, so points the stat already had
  // can't be lowered.
  if (PendingPoints[size_t(K)] > 0) {
    SetFreePoints(FreePoints() + 1);
    --PendingPoints[size_t(K)];
  }
  // The counter is back at its starting value, so nothing is pending and there is nothing to
  // confirm.
  if (FreePoints() == PendingTotal) ShowConfirmButtons(false);
}

void TFq_EquipForm2::CancelStatPoints() {
  // With no distribution open PendingTotal is 0, and writing it would wipe the player's free
  // points.
  if (PendingTotal != 0) SetFreePoints(PendingTotal);
  PendingPoints.fill(0);
  ShowConfirmButtons(false);
  CloseButton->Visible = true;
  PendingTotal = 0;
}

// Unlike CancelStatPoints this leaves the free counter as the raises left it: 5 free with 2 raised
// stays at 3.
void TFq_EquipForm2::ClearStatPoints() {
  PendingPoints.fill(0);
  PendingTotal = 0;
  ShowConfirmButtons(false);
}

void TFq_EquipForm2::ShowStatArrows(bool Shown) {
  // Entry 0 of both button arrays is unused and stays null, so the loop starts at 1.
  for (int32_t k = 1; k <= 5; ++k)
    RaiseButtons[size_t(k)]->Visible = LowerButtons[size_t(k)]->Visible = Shown;
}

void TFq_EquipForm2::ConfirmStatPoints() {
  if (PlayerInBattle()) {
    ShowTimedMessage("Can't be set in battle", 2000);
    return;
  }
  if (!LocalPlayer) return;
  const uint8_t potential = LocalPlayer->Potential;
  // Potential 8 gives 590 + 10 = 600; values above 10 use the last bonus, 23, instead of reading
  // past the table.
  const int32_t cap = kBaseCap + (potential <= 10 ? kCapBonus[potential] : kCapBonus[10]);
  // All rows are checked before any state changes, so a refusal keeps the pending points and the
  // player can still lower them. At a cap of 600, a stat of 598 takes 2 more points but not 3.
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t count = PendingPoints[size_t(k)];
    if (count != 0 && LocalPlayer->GetAttribute(kRaisedStat[k]) + count > cap) {
      ShowTimedMessage(kMaxedTexts[k], 1500);
      return;
    }
  }
  ShowConfirmButtons(false);
  CloseButton->Visible = true;
  // Only the total is closed here; PendingPoints must survive until the rows are built from it.
  PendingTotal = 0;
  std::vector<std::pair<uint8_t, uint32_t>> rows;
  for (int32_t k = 1; k <= 5; ++k)
    if (PendingPoints[size_t(k)] != 0)
      rows.emplace_back(uint8_t(kRaisedStat[k]), uint32_t(PendingPoints[size_t(k)]));
  StatPointBody = MakeStatText(0, rows);
  // Send is given only the numbers 8, 1 and 0, so the body has to be in place before the call.
  StatRequestTexts().EquipStatText = StatPointBody;
  if (FConnect) FConnect->Send(8, 1, 0);
  PendingPoints.fill(0);
  ShowStatArrows(false);
}

// --- The courier partner -------------------------------------------------------------------

void TFq_EquipForm2::ExpressClick() {
  // ShownMember has to run before Member is read, because it replaces a partner object that has
  // been freed since.
  if (!LocalPlayer || !ShownMember() || Member == LocalPlayer) return;
  auto* partner = dynamic_cast<TFollowNpc*>(Member);
  if (!partner) return;
  if (partner->GetAttribute(attr::kLoyalty) == 0) {
    ShowTimedMessage("Dead partner can't express", 1200);
    return;
  }
  if (LocalPlayer->GetAttribute(kEffectiveLevel) <= 9) {
    ShowTimedMessage("Have to be LV10 to open!", 2000);
    return;
  }
  if (LocalPlayer->OnlineTimeEnough == 0) {
    ShowTimedMessage("Blocked. Online time not enough", 2000);
    return;
  }
  if (LocalPlayer->CurrentPet() == partner) {
    ShowTimedMessage("Partner in battle", 1200);
    return;
  }
  // A true result ends the click here without a message from this method.
  if (CheckSecurityLock(4, 1)) return;
  // Stays 0 when no slot holds this partner, which skips both the dismount and the trade test.
  uint8_t slot = 0;
  for (uint8_t s = 1; s <= kMaxPetSlot; ++s)
    if (LocalPlayer->Pets[s].get() == partner) slot = s;
  // A courier carries nothing while ridden: the player gets off it first.
  if (slot != 0 && LocalPlayer->RidingPet == 1 && LocalPlayer->RidePetSlot == slot)
    links::Call(PlayerFrameLinks().SetPetState, slot, partner->ListOrder, uint8_t(0));
  // The test for 0 is needed because Ask falls back to 0, which would otherwise match an unfound
  // slot and refuse the click.
  if (slot != 0 && links::Ask(UsabilityLinks().TradedPartnerSlot, uint8_t(0)) == slot) {
    ShowTimedMessage("Can't send during trade", 1200);
    return;
  }
  if (partner->InPetStall != 0) {
    ShowTimedMessage("Partner is on sale", 1200);
    return;
  }
  if (partner->Foraging != 0) {
    ShowTimedMessage("This partner can't deliver", 1200);
    return;
  }
  links::Call(ItemWindowLinks().OpenExpress, *partner);
}

// --- Delivery replies ---------------------------------------------------------------------

namespace {

void RevPartnerDelivery(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t state = r.u8();
  // An id that belongs to none of the player's partners gives 0 and the reply is dropped.
  const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotById(id) : 0;
  if (slot == 0 || !EquipForm) return;
  // The name keeps room for the blank before the word after it.
  const std::string head = DeliveryCut(PartnerName(slot), 17) + " ";
  switch (state) {
    case 1:
      EquipForm->Delivering = 1;
      // At most 17 + 1 + 10 = 28 bytes, so the limit of 30 never cuts the word.
      ShowTimedMessage(DeliveryCut(head + "delivering", 30), 1500);
      EquipForm->ExpressStopRequested = 0;
      links::Call(ItemWindowLinks().ExpressStateChanged, state);
      break;
    case 2:
      EquipForm->Delivering = 0;
      // The stop flag picks the word, so it may be cleared only after this text is built. The
      // longest case, 17 + 1 + 8 for "finished", just fits 26.
      ShowTimedMessage(
          DeliveryCut(head + (EquipForm->ExpressStopRequested ? "stopped" : "finished"), 26), 1500);
      EquipForm->ExpressStopRequested = 0;
      links::Call(ItemWindowLinks().ExpressStateChanged, state);
      break;
    // This state is only passed on; the delivery flags stay as they are.
    case 3:
      links::Call(ItemWindowLinks().ExpressStateChanged, state);
      break;
    default:
      break;
  }
}

void RevDeliveryRefused(std::string_view payload) {
  net::Reader r(payload);
  static constexpr const char* kReasons[8] = {"",
                                              "Delivery canceled",
                                              "Player gone offline",
                                              "No space in target inventory",
                                              "Operation cancelled",
                                              "Cant send in dungeon",
                                              "Can't send, wrong data",
                                              "Target uses mini-game"};
  const uint8_t reason = r.u8();
  // Keeps the index inside kReasons, whose entry 0 is only a filler.
  if (reason < 1 || reason > 7) return;
  std::string text = kReasons[reason];
  // The item id is read from the payload for reason 1 alone.
  if (reason == 1) text = DeliveredItemName(r.u16()) + text;
  ShowTimedMessage(text, 1500);
}

void RevDeliveryDone(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  const uint32_t id = r.u32();
  const uint16_t item = r.u16();
  const uint8_t count = r.u8();
  std::string name;
  // When the name can't be resolved, the notice and the chat line are both left out.
  if (!links::Ask(ItemWindowLinks().WorldPlayerName, false, id, name)) return;
  std::string text;
  if (kind == 1) {
    text = name + " sent " + DeliveredItemName(item) + std::to_string(count) + " pcs";
  } else if (kind == 2) {
    text = "Delivered to " + name + " " + DeliveredItemName(item) + std::to_string(count) + " pcs";
  } else {
    return;
  }
  ShowTimedMessage(text, 1200);
  links::Call(ItemWindowLinks().AddChatLineFrom, id, text);
}

// Gives 25/24 a handler that does nothing with its payload.
void Ignore(std::string_view) {}

}  // namespace

void RegisterEquipFormRequests(net::Composer& builders);

void RegisterEquipFormMessages(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterEquipFormRequests(builders);
  handlers.on(25, 20, RevPartnerDelivery, kStatusWindowOwner);
  handlers.on(25, 22, RevDeliveryRefused, kStatusWindowOwner);
  handlers.on(25, 23, RevDeliveryDone, kStatusWindowOwner);
  handlers.on(25, 24, Ignore, kStatusWindowOwner);
}
