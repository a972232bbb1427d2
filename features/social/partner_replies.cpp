// The partner replies of major 15 besides the records: partners leaving,
// other players' followers and partners, riding, names, and the notices
// about partner items and effect time.
#include <string>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "data/companion_rules.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "features/social/partner_records_internal.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/helpers.h"
#include "world/world_players.h"

using namespace partners;

namespace {

constexpr int32_t kStandAction = 8;
// Followers of other players take target ids after the player slots.
constexpr int32_t kFollowerTargetBase = 3459;
// A 15/4 record: 11 bytes to the name, 17 with an empty name; a 15/7 entry:
// 8 bytes to the name and with an empty one.
constexpr size_t kFollowerHead = 11, kFollowerBase = 17;
// An entry is slot 1 + NPC id 4 + ride 1 + state 1 + name length 1, which makes 8. The name ends
// it, so head and base are the same size.
constexpr size_t kEntryBase = 8;
constexpr int32_t kNoticeMs = 2000;

TWorldPlayer* WorldEntry(uint32_t id) {
  return WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
}

void ChatLine(uint32_t sender, const std::string& text) {
  links::Call(WorldListLinks().AddMessage, sender, text, uint8_t(0), uint8_t(255), uint8_t(0));
}

// The result can be null, for instance when no such fighter is found, so callers test it before
// writing the name.
THuman* PetFighter(uint32_t npcId, uint32_t ownerId) {
  return links::Ask(EquipLookLinks().PetFighter, static_cast<THuman*>(nullptr), npcId, ownerId);
}

// A figure can exist in the slot without counting as a partner: LookReady must be set as well. The
// slot is not checked here, so it has to be a valid index already.
bool HoldsPartner(const TBasePlayer& owner, uint8_t slot) {
  const TFollowNpc* pet = owner.Pets[slot].get();
  return pet && pet->LookReady != 0;
}

// The length byte at `lengthAt` bytes into the record that starts at the
// reader's place, which must hold `head` bytes; then the record's `base` +
// that many bytes must be there too. The reader stays at the record start.
size_t WholeRecord(net::Reader& r, size_t head, size_t lengthAt, size_t base) {
  // For a follower with a 5-byte name, 11 bytes must be present, the byte at offset 10 gives n =
  // 5, and then 17 + 5 = 22 bytes must be present. Callers start reading at the first field and
  // skip the length byte, having got n from here.
  const size_t start = r.pos();
  r.need(head);
  r.seek(start + lengthAt);
  const size_t n = r.u8();
  r.seek(start);
  r.need(base + n);
  return n;
}

struct TFollowerRecord {
  uint32_t PlayerId = 0;
  uint32_t NpcId = 0;
  uint8_t Ride = 0;
  uint8_t State = 0;
  std::string Name;
  uint32_t CompanionLook = 0;
  uint16_t LookNpcId = 0;
};

// Other players show a single follower, always in slot 1. The old one is removed first, and the
// reference to the new one is taken only after AddPetToSlot has filled the slot.
void TakeFollower(TPlayers& player, const TFollowerRecord& f) {
  if (HoldsPartner(player, 1)) player.RemovePet(1);
  player.AddPetToSlot(1, f.NpcId);
  if (f.Ride == 1) player.MountPet(f.NpcId);
  TFollowNpc& pet = *player.Pets[1];
  pet.PartnerState = f.State;
  // An empty name in the message means "no name given", so the name the partner got when it was
  // added stays.
  if (!f.Name.empty()) pet.Name = PartnerName(f.Name);
  player.SetCurrentPet(f.NpcId);
  // The target id follows from the owner's place in the player array: an owner in slot 5 gives
  // 3464.
  pet.TargetId = PlayerSlotById(player.CharId) + kFollowerTargetBase;
  pet.LookNpcId = f.LookNpcId;
  // The look value goes to two places: the world entry keeps it as a colour, and the figure gets
  // it as pattern part 1, though only for NPC ids that are companions. The look NPC's parts are
  // applied after that.
  if (TWorldPlayer* entry = WorldEntry(f.PlayerId)) entry->PetColour = int32_t(f.CompanionLook);
  if (CompanionIndexOfId(f.NpcId) != 0)
    SeparatePetPatt(pet.PattDigits, int32_t(f.CompanionLook), 1, 255);
  TFNpcManage::ApplyLookNpc(pet, f.LookNpcId);
}

}  // namespace

void TFNpcManage::RevRemovePartner(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t ownerId = r.u32();
  const uint8_t slot = r.u8();
  const TFollowNpc* leaving = LocalPartner(slot);
  // The name and id are copied now because RemovePet below ends the partner that `leaving` points
  // to, and both are needed afterwards.
  const std::string name = leaving ? leaving->Name : std::string();
  const uint32_t npcId = leaving ? leaving->CharId : 0;
  TBasePlayer* owner = ActorOf(ownerId);
  if (!owner) return;
  const bool local = owner == LocalPlayer;
  // An empty slot has nobody to lose: the count and the notice stay.
  if (slot != 0 && HoldsPartner(*owner, slot)) owner->RemovePet(slot);
  // Of another player's partners only the one in slot 1 matters to the lists, so a change in any
  // other slot ends here.
  if (!local && slot != 1) return;
  if (local) {
    links::Call(PetListLinks().RefreshPartnerMenu);
    try {
      if (AutoBattleSettingsForm) AutoBattleSettingsForm->ForgetPartner(int32_t(npcId));
    } catch (const std::exception&) {
      // The auto-battle records keep the partner; nothing else depends on it.
    }
    // The chat line appears only while the local player is in battle, and an empty slot, which
    // gives an empty name, prints nothing.
    if (LocalPlayer->BattleState != 0 && !name.empty())
      ChatLine(LocalPlayer->CharId, name + " has left");
  }
  links::Call(PartnerLinks().RefreshInnLists);
}

void TFNpcManage::RevFollowers(std::string_view payload) {
  net::Reader r(payload);
  while (!r.atEnd()) {
    const size_t n = WholeRecord(r, kFollowerHead, kFollowerHead - 1, kFollowerBase);
    TFollowerRecord f;
    f.PlayerId = r.u32();
    f.NpcId = r.u32();
    f.Ride = r.u8();
    f.State = r.u8();
    r.skip(1);
    f.Name = r.bytes(n);
    f.CompanionLook = r.u32();
    f.LookNpcId = r.u16();
    // The record has been read to its end before the player is looked up, so `continue` skips a
    // player out of view, or the local player, and leaves the reader at the next record.
    TPlayers* player = OtherPlayerOf(f.PlayerId);
    if (!player) continue;
    try {
      TakeFollower(*player, f);
    } catch (const std::exception&) {
      // A follower that cannot be applied ends the whole list; those before it stay as they are.
      return;
    }
  }
}

void TFNpcManage::RevMount(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint32_t npcId = r.u32();
  TBasePlayer* actor = ActorOf(id);
  if (!actor) return;
  // The action is set to standing before mounting, so a walk or another action in progress does
  // not carry over.
  actor->SetAction(kStandAction);
  actor->MountPet(npcId);
}

void TFNpcManage::RevDismount(std::string_view payload) {
  net::Reader r(payload);
  if (TBasePlayer* actor = ActorOf(r.u32())) actor->Dismount();
}

void TFNpcManage::RevPlayerPartners(std::string_view payload) {
  net::Reader r(payload);
  TPlayers* owner = OtherPlayerOf(r.u32());
  if (!owner) return;
  while (!r.atEnd()) {
    const size_t start = r.pos();
    // The slot is read ahead and checked before the entry's size, and the reader then goes back,
    // because WholeRecord expects to be at the start of the entry. The skip below steps over this
    // byte again.
    const uint8_t slot = r.u8();
    if (slot > kMaxPetSlot) throw ERangeError();
    r.seek(start);
    const size_t n = WholeRecord(r, kEntryBase, kEntryBase - 1, kEntryBase);
    r.skip(1);
    const uint32_t npcId = r.u32();
    const uint8_t ride = r.u8();
    const uint8_t state = r.u8();
    r.skip(1);
    const std::string name = r.bytes(n);
    owner->AddPetToSlot(slot, npcId);
    if (ride == 1) owner->MountPet(npcId);
    TFollowNpc& pet = *owner->Pets[slot];
    pet.PartnerState = state;
    if (n > 0) pet.Name = PartnerName(name);
  }
}

void TFNpcManage::RevPartnerName(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t ownerId = r.u32();
  const uint8_t slot = r.u8();
  const uint32_t npcId = r.u32();
  // This name has no length byte: it is all that remains of the message, so it must be read last.
  const std::string name = r.rest();
  if (TPlayer* local = LocalOwner(ownerId)) {
    local->SetPetName(slot, name);
    if (local->InBattle())
      if (THuman* fighter = PetFighter(npcId, ownerId)) fighter->Name = PartnerName(name);
    return;
  }
  TPlayers* other = OtherPlayerOf(ownerId);
  // For another player the message's slot is ignored. The name is taken only if the partner shown
  // in slot 1 is the NPC it was meant for.
  if (!other || !HoldsPartner(*other, 1) || other->Pets[1]->CharId != npcId) return;
  other->SetPetName(1, name);
  // A partner in battle is a separate figure with its own name, so that one has to be renamed too.
  if (LocalPlayer && LocalPlayer->BattleState != 0)
    if (THuman* fighter = PetFighter(npcId, ownerId)) fighter->Name = PartnerName(name);
}

void TFNpcManage::RevStorageNotice(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  if (!LocalPlayer) return;
  for (uint8_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = LocalPlayer->Pets[slot].get();
    // An id of 0 matches nothing, since empty partners are passed over. The first match prints the
    // line and ends the search, so there is at most one notice.
    if (!pet || pet->CharId == 0 || pet->CharId != id) continue;
    ChatLine(0, pet->Name + ": item moved to House storage");
    return;
  }
}

void TFNpcManage::RevEffectiveTime(std::string_view payload) {
  net::Reader r(payload);
  // Whole hours and days are split off in turn: 1565 minutes are 26 hours and 1 day, which shows
  // as 1Day, 2hr and 5min. Parts that are 0 are left blank, and at 0 minutes the flag is cleared
  // and no notice appears.
  const uint32_t minutes = r.u16();
  const uint32_t hours = minutes / 60;
  const uint32_t days = hours / 24;
  const std::string text =
      JoinWords({days > 0 ? std::to_string(days) + "Day" : "",
                 hours % 24 > 0 ? std::to_string(hours % 24) + "hr" : "",
                 minutes % 60 > 0 ? std::to_string(minutes % 60) + "min" : ""});
  if (LocalPlayer) LocalPlayer->EffectiveTimeFlag = text.empty() ? 0 : 1;
  if (!text.empty()) ShowTimedMessage("Effective time: " + text, kNoticeMs);
}

void TFNpcManage::RevWorldLook(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint32_t value = r.u32();
  // This is the field that TakeFollower also fills, so the later of the two messages wins. Without
  // a world entry for the player the value is dropped.
  if (TWorldPlayer* entry = WorldEntry(id)) entry->PetColour = int32_t(value);
}

void TFNpcManage::RevWorldLook2(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint32_t value = r.u32();
  // The layout is that of RevWorldLook, but the value goes to CompanionColour, and PetColour stays
  // as it is.
  if (TWorldPlayer* entry = WorldEntry(id)) entry->CompanionColour = int32_t(value);
}
