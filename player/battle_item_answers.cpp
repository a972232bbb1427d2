/*
 * Turns each answer into a request in two steps: a confirmation sends only the message number, and
 * the builder registered for that number writes the body from the slot kept on the local player.
 * The slot must therefore stay set after a confirmation. Both steps check its range, so a slot
 * that is 0 by then adds no body.
 */
#include "player/battle_item_answers.h"

#include <cstdint>

#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_links.h"

namespace {

constexpr const char* kOwner = "battle item answers";

bool InventorySlot(uint8_t slot) {
  return slot >= 1 && slot <= 50;
}

}  // namespace

void ConfirmLeaveFightItem() {
  if (!LocalPlayer || !InventorySlot(LocalPlayer->BattleUseSlot)) return;
  if (FConnect) FConnect->Send(77, 0, 0);
}

void CancelLeaveFightItem() {
  if (LocalPlayer) LocalPlayer->BattleUseSlot = 0;
}

void ConfirmLeaveFightItem2() {
  if (!LocalPlayer || !InventorySlot(LocalPlayer->BattleUseSlot2)) return;
  // The acting fighter has used its turn on the item.
  links::Call(PlayerPetLinks().SelectNextOwnFighter);
  if (FConnect) FConnect->Send(23, 136, 0);
  LocalPlayer->BattleUseSent = 1;
}

void CancelLeaveFightItem2() {
  if (LocalPlayer) LocalPlayer->BattleUseSlot2 = 0;
}

void RegisterBattleItemRequests(net::Composer& builders) {
  // Slot 12 goes out as 77/12, so the builder has to cover the whole major; below, the same slot
  // is a byte after 23/136.
  builders.onMajor(
      77,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const uint8_t slot = LocalPlayer ? LocalPlayer->BattleUseSlot : 0;
        if (InventorySlot(slot)) out.add(net::Body(77, slot).take());
      },
      kOwner);
  builders.on(
      23, 136,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const uint8_t slot = LocalPlayer ? LocalPlayer->BattleUseSlot2 : 0;
        if (InventorySlot(slot)) out.add(net::Body(23, 136).u8(slot).take());
      },
      kOwner);
}
