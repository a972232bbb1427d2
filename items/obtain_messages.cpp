// Items granted by the server (23/6, 23/68, 23/203): into the inventory,
// collected silently while the obtained list is open, otherwise announced
// with the gain sound unless the item or the moment keeps it quiet.
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/boxes/timed_msg_box.h"
#include "items/inventory_messages.h"
#include "items/inventory_records.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

constexpr int32_t kObtainMs = 1'300;

// Grants that are announced even for a partner's own item.
bool AlwaysAnnounced(uint16_t id) {
  return (id >= 21'156 && id <= 21'161) || id == 23'101 || id == 23'102 ||
         (id >= 24'137 && id <= 24'142);
}

// The mini-games that play their own prizes: grants during them stay quiet.
bool QuietMiniGame(uint8_t game) {
  switch (game) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 19:
    case 20:
    case 30:
    case 37:
      return true;
    default:
      return false;
  }
}

// The rules run in their order, so the one-shot quiet flag is used up by
// the grant it meets whatever the rules before it decided.
bool Suppressed(TPlayer& player, uint16_t id) {
  bool quiet = false;
  // An unknown id has no record: record 0 is the table's header.
  const uint16_t record = ItemTable ? ItemTable->IndexOf(id) : 0;
  const uint16_t partner =
      record != 0 ? ItemTable->Record(record).U16(tables::item_field::ExclusivePartner) : 0;
  if (partner != 0 && !(ItemTable && ItemTable->IsItem34278Set(id)) &&
      player.PetSlotById(partner) != 0)
    quiet = true;
  if (AlwaysAnnounced(id)) quiet = false;
  if (ItemTable && ItemTable->GetWord429(id) != 0) quiet = true;
  if (QuietMiniGame(links::Ask(InventoryMessageLinks().MiniGameNumber, uint8_t(0)))) quiet = true;
  if (player.QuietObtain != 0) {
    quiet = true;
    player.QuietObtain = 0;
  }
  return quiet;
}

}  // namespace

std::string ObtainText(uint16_t id, uint32_t count, uint8_t plusLevel) {
  std::string name = ItemTable ? ItemTable->GetName(id) : std::string();
  const uint8_t pos = ItemTable ? ItemTable->GetEquipPos(id) : 0;
  if (pos >= 1 && pos <= 5 && plusLevel != 0) name += "+" + std::to_string(plusLevel);
  const bool convert = id == 34'237 || id == 34'253;
  return std::string(convert ? "Convert " : "Obtain ") + std::to_string(count) + " pcs " + name;
}

void PlayGainSound() {
  PlaySoundByName(ExeDir + "sound\\wav0152.wav");
}

void RevItemObtained(std::string_view payload, bool eventLight) {
  net::Reader r(payload);
  TThing grant;
  uint16_t count = 0;
  ReadGrantRecord(r, grant, count);
  if (!links::Ask(InventoryMessageLinks().InWorld, false) || !LocalPlayer) return;
  TPlayer& player = *LocalPlayer;
  AddGrantToInventory(player, grant, count, 0);
  if (player.ObtainedPending != 0) {
    for (size_t i = 0; i < player.ObtainedIds.size(); ++i) {
      if (player.ObtainedIds[i] != 0) continue;
      player.ObtainedIds[i] = grant.ItemId;
      player.ObtainedCounts[i] = count;
      return;
    }
  }
  if (!Suppressed(player, grant.ItemId)) {
    if (TimedMsgBox2)
      TimedMsgBox2->ShowMessage(ObtainText(grant.ItemId, count, grant.PlusLevel), kObtainMs, false,
                                false);
    PlayGainSound();
  }
  if (eventLight) links::Call(InventoryMessageLinks().ShowTreasureLight, grant.ItemId);
  links::Call(InventoryMessageLinks().RefreshStallView);
}

void RevItemObtainedInBattle(std::string_view payload) {
  if (LocalPlayer) LocalPlayer->ObtainedPending = 1;
  links::Call(InventoryMessageLinks().CountBattlePickUp);
  RevItemObtained(payload, false);
}
