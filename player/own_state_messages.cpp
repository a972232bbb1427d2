/*
 * Takes server messages about the local player, stores their values in LocalPlayer and calls the
 * window hooks in OwnStateLinks. Each handler reads its payload front to back and does nothing
 * further when there is no local player. Collected NPCs pass through one path: a key is
 * range-checked and marked, then the whole book list is rebuilt from the marks and handed to the
 * window. The round effect is set by its message but runs out in RoundTick, which counts its
 * rounds down.
 */
#include "player/own_state_messages.h"

#include <algorithm>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kOwnStateOwner = "own state messages";
constexpr int32_t kSpaceExtendedMs = 1'500;
constexpr int32_t kMaxCollectionKey = 5'000;
constexpr int32_t kBookPageEntries = 10;
// The NPC record's look word; 0 means the record's own id.
constexpr uint32_t kNpcLookWord = 122;

void MarkCollectionKey(TPlayer& player, int32_t key) {
  // Key 0 is refused too, so a record without a key never marks slot 0.
  if (key < 1 || key > kMaxCollectionKey) throw net::RangeError("collection key outside 1..5000");
  player.CollectedNpcs[size_t(key)] = 1;
}

void RebuildBook(const TPlayer& player) {
  const std::vector<uint16_t> records = CollectionBookEntries(player);
  links::Call(OwnStateLinks().RebuildCollectionBook, records, CollectionPageCount(records.size()));
}

// Both NPCs are in the table and share a look.
bool SameNpcLook(uint32_t a, uint32_t b) {
  // Index 0 stands for an id the table doesn't hold, so two unknown ids never count as alike.
  if (!NpcTable || NpcTable->IndexOf(a) == 0 || NpcTable->IndexOf(b) == 0) return false;
  const auto look = [](uint32_t id) -> uint32_t {
    const uint16_t word = NpcTable->RecordOf(id).U16(kNpcLookWord);
    return word != 0 ? word : id;
  };
  return look(a) == look(b);
}

}  // namespace

TOwnStateLinks& OwnStateLinks() {
  static TOwnStateLinks links;
  return links;
}

void TPlayer::RoundTick() {
  // A set skip flag uses up one tick: with 3 rounds left, the first tick only clears the flag and
  // the next one leaves 2.
  if (RoundEffectSkip != 0) {
    RoundEffectSkip = 0;
    return;
  }
  if (RoundEffectRounds > 0) --RoundEffectRounds;
  if (RoundEffectRounds == 0) RoundEffect = 0;
}

std::vector<uint16_t> CollectionBookEntries(const TPlayer& player) {
  std::vector<uint16_t> records;
  // Without the NPC table each marked key still adds an entry, of record 0, so the page count
  // stays the same.
  for (int32_t key = 1; key <= kMaxCollectionKey; ++key)
    if (player.CollectedNpcs[size_t(key)] != 0)
      records.push_back(NpcTable ? NpcTable->IndexOfKey(uint32_t(key)) : uint16_t(0));
  return records;
}

int32_t CollectionPageCount(size_t entries) {
  return int32_t(entries / kBookPageEntries) + 1;
}

void RecvBagSpace(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t space = r.u8();
  if (!LocalPlayer) return;
  LocalPlayer->BagSpace = space;
  links::Call(OwnStateLinks().RefreshExtraPack);
  ShowTimedMessage("Space extended", kSpaceExtendedMs);
}

void RecvRoundEffect(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t effect = r.u8();
  const uint8_t rounds = r.u8();
  if (!LocalPlayer) return;
  LocalPlayer->RoundEffect = effect;
  // The new effect replaces the old one, but its rounds add to those left, capped to fit the byte:
  // 250 + 10 gives 255, where plain byte arithmetic would wrap to 4.
  LocalPlayer->RoundEffectRounds =
      uint8_t(std::min(255, int32_t(LocalPlayer->RoundEffectRounds) + rounds));
  links::Call(OwnStateLinks().RoundEffectChanged);
}

void RecvChangeMark(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t mark = r.u8();
  // Must come before the Pets lookup, which uses the slot as an index.
  if (slot > kMaxPetSlot) throw net::RangeError("pet slot above 10");
  if (!LocalPlayer) return;
  if (TFollowNpc* pet = LocalPlayer->Pets[slot].get()) pet->ChangeMark = mark;
}

void RecvCollectedNpc(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t npcId = r.u32();
  if (!LocalPlayer) return;
  // Without the table the key is 0, so MarkCollectionKey throws and the book is not rebuilt.
  const uint16_t key = NpcTable ? NpcTable->RecordOf(npcId).U16(tables::npc_field::Key) : 0;
  MarkCollectionKey(*LocalPlayer, key);
  RebuildBook(*LocalPlayer);
}

void RecvCollectedNpcs(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  const size_t pairs = r.remaining() / 2;
  const bool cut = r.remaining() % 2 != 0;
  // The book shows what was marked even when a pair is refused.
  try {
    for (size_t i = 0; i < pairs; ++i) {
      // Each pair covers eight keys: group 3 with bits 0x05 marks 17 and 19. Group is signed so
      // that group 0 yields keys -7..0, which are refused instead of wrapping.
      const int32_t group = r.u8();
      const uint8_t bits = r.u8();
      for (int32_t j = 1; j <= 8; ++j)
        if (bits & (1 << (j - 1))) MarkCollectionKey(*LocalPlayer, (group - 1) * 8 + j);
    }
    // Thrown only after the whole pairs are marked, so a stray last byte doesn't lose them.
    if (cut) throw net::RangeError("pair cut short");
  } catch (...) {
    RebuildBook(*LocalPlayer);
    throw;
  }
  RebuildBook(*LocalPlayer);
}

void RecvStayPetLook(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  TPlayer* p = LocalPlayer;
  if (!p) return;
  TFollowNpc* pet = p->CurrentPet();
  switch (sub) {
    case 1: {
      if (p->LookChangeLock != 0) return;
      p->StayPetId = r.u16();
      // The stay NPC and the current pet look alike, so the pet is hidden and the stay entry
      // dropped.
      if (pet && SameNpcLook(p->StayPetId, pet->CharId)) {
        pet->Visible = 0;
        p->StayPetId = 0;
        p->StayPetMap = 0;
      }
      break;
    }
    case 2: {
      const uint16_t id = r.u16();
      const uint16_t map = r.u16();
      // A zero in either field leaves the earlier id and map untouched.
      if (id == 0 || map == 0) return;
      p->StayPetId = id;
      p->StayPetMap = map;
      // Unlike sub-code 1, a match shows the pet and keeps the stay entry.
      if (pet && SameNpcLook(id, pet->CharId)) pet->Visible = 1;
      break;
    }
    case 3:
      links::Call(OwnStateLinks().HideStageLoading);
      if (p->StayPetMap != p->SceneNumber && pet) pet->Visible = 0;
      break;
    default:
      break;
  }
}

void RegisterOwnStateMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(5, 34, RecvBagSpace, kOwnStateOwner);
  handlers.on(11, 7, RecvRoundEffect, kOwnStateOwner);
  handlers.on(23, 66, RecvChangeMark, kOwnStateOwner);
  handlers.on(53, 9, RecvCollectedNpc, kOwnStateOwner);
  handlers.on(53, 10, RecvCollectedNpcs, kOwnStateOwner);
  handlers.on(88, 5, RecvStayPetLook, kOwnStateOwner);
}
