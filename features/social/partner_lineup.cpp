// The partner replies of major 19: the current follower, the partners out of
// action and the battle line-up of four positions.
#include <functional>
#include <string>

#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "data/companion_rules.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "features/social/partner_records_internal.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

using namespace partners;

namespace {

constexpr uint8_t kLineupPositions = 4;
constexpr int32_t kFullMs = 2000;

// While the local player fights and the command being chosen is that of the
// fighter asked about, the command passes to the next own fighter first.
void PassCommand(const std::function<bool()>& actingFighterIs) {
  if (!LocalPlayer || !LocalPlayer->InBattle()) return;
  if (links::Ask(actingFighterIs, false)) links::Call(PlayerPetLinks().SelectNextOwnFighter);
}

// The first free line-up position takes the slot; false when all four are
// taken.
bool TakeFreePosition(TPlayer& p, uint8_t slot) {
  for (uint8_t position = 1; position <= kLineupPositions; ++position) {
    if (p.BattleParty[position] != 0) continue;
    p.BattleParty[position] = slot;
    return true;
  }
  return false;
}

}  // namespace

void TFNpcManage::RevSetFollower(std::string_view payload) {
  PassCommand(PlayerPetLinks().ActingFighterIsPet);
  net::Reader r(payload);
  const uint32_t npcId = r.u32();
  TPlayer* p = LocalPlayer;
  if (!p) return;
  p->SetCurrentPet(npcId);
  const TPartnerLinks& hooks = PartnerLinks();
  links::Call(hooks.ShowStatusBarPet);
  links::Call(hooks.ClearFollowerChoice);
  const uint8_t slot = p->PetSlotById(npcId);
  const uint8_t companion = CompanionIndexOfId(npcId);
  if (slot != 0 && companion != 0)
    SeparatePetPatt(p->Pets[slot]->PattDigits, int32_t(p->CompanionColours[companion]), 1, 255);
}

void TFNpcManage::RevCurrentPartner(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t npcId = r.u32();
  TPlayer* p = LocalPlayer;
  if (!p) return;
  // The id stays even when the partner refuses below.
  p->CurrentPetId = npcId;
  if (const uint8_t slot = p->PetSlotById(npcId); slot != 0) {
    if (p->CheckPetLoyalty(slot, false)) {
      if (FConnect) FConnect->Send(19, 2, 0);
      return;
    }
    p->CurrentPetSlot = slot;
  }
  p->ShowCurrentPetOnly();
  // Shown even in a battle or a team, unlike the list's own rule.
  if (TFollowNpc* pet = p->CurrentPet()) pet->Visible = 1;
}

void TFNpcManage::RevDeadFlag(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t flag = r.u8();
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return;
  LocalPlayer->PetDeadFlags[slot] = flag == 1 ? 1 : 0;
}

void TFNpcManage::RevFollowerDismissed(std::string_view payload) {
  net::Reader r(payload);
  TPlayers* player = OtherPlayerOf(r.u32());
  if (!player) return;
  player->SetCurrentPet(0);
  if (player->Pets[1] && player->Pets[1]->LookReady != 0) player->RemovePet(1);
}

void TFNpcManage::RevLineupAdd(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t npcId = r.u16();
  TPlayer* p = LocalPlayer;
  if (!p) return;
  const uint8_t slot = p->PetSlotById(npcId);
  if (slot == 0 || p->BattlePetPosition(slot) != 0) return;
  TakeFreePosition(*p, slot);
}

void TFNpcManage::RevBattleLineup(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    // An id cut short is refused once the whole ones took their places.
    r.need(2);
    const uint16_t npcId = r.u16();
    if (!LocalPlayer) continue;
    if (const uint8_t slot = LocalPlayer->PetSlotById(npcId); slot != 0)
      TakeFreePosition(*LocalPlayer, slot);
  }
}

void TFNpcManage::RevLineupRemove(std::string_view payload) {
  PassCommand(PartnerLinks().ActingFighterIsPlayer);
  net::Reader r(payload);
  const uint16_t npcId = r.u16();
  TPlayer* p = LocalPlayer;
  if (!p) return;
  const uint8_t slot = p->PetSlotById(npcId);
  if (slot == 0) return;
  if (const uint8_t position = p->BattlePetPosition(slot); position != 0)
    p->BattleParty[position] = 0;
}

void TFNpcManage::RevLineupFull(std::string_view) {
  ShowTimedMessage("Attack area is full, unable to add partner", kFullMs);
}
