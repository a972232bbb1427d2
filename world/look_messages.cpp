/*
 * Decodes look and state messages and writes them to the actors in view, to the world list, or to
 * both, since a player may be in only one of them. Each handler reads its fields from a reader,
 * finds its targets by id and passes over players it cannot find. Windows and other lists are
 * reached through the link slots, after the data they show has changed. List handlers count their
 * whole entries first, apply them one by one and refuse a cut tail last. Transformation keeps an
 * actor's own look aside, and the pattern and worn-look code depends on where it is kept.
 */
#include "world/look_messages.h"

#include <string>

#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "data/companion_rules.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "items/equip_form.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

// The equipment window's figure copies the local player.
void AssignEquipFigure(const THuman& player) {
  if (EquipForm && EquipForm->Figure) EquipForm->Figure->Assign(player);
}

constexpr const char* kLookOwner = "look messages";
constexpr uint8_t kAllGroups = 255;
constexpr uint8_t kTransformAction = 8;
constexpr uint8_t kLookVariantByte = kLookFigure + 1;
constexpr int32_t kCostumeSlots = 12;

// Whole entries of `size` bytes from the reader's place on: the count, and
// whether bytes of a cut entry follow them.
struct TLookEntries {
  size_t Count = 0;
  bool Cut = false;
};
// Counts from what is still unread, so fields ahead of the list must be read first. With 14 bytes
// left and entries of 6, the count is 2 and the 2 bytes over set Cut.
TLookEntries LookEntriesOf(const net::Reader& r, size_t size) {
  const size_t n = r.remaining();
  return {n / size, n % size != 0};
}

// A cut last entry is refused once the whole ones took effect.
void RefuseCutLookEntry(const TLookEntries& list) {
  if (list.Cut) throw net::RangeError("entry cut short");
}

// Compares addresses, not ids: a copy of the local player does not count as local.
bool IsLocal(const THuman& actor) {
  return LocalPlayer && &actor == LocalPlayer;
}

TWorldPlayer* WorldEntryOf(uint32_t id) {
  return WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
}

TEquipAttrs LookAttrsOfSlot(const TEquip& e) {
  TEquipAttrs a;
  a.Wear = e.Wear;
  a.Attribute1 = e.Attribute1;
  a.ForgeLevel = e.ForgeLevel;
  a.InsertedItemId = e.InsertedItemId;
  a.TimeValue = e.TimeValue;
  a.PlusLevel = e.PlusLevel;
  a.Attribute3 = e.Attribute3;
  a.LookItemId = e.LookItemId;
  a.Attribute4 = e.Attribute4;
  a.Attribute5 = e.Attribute5;
  a.Attribute6 = e.Attribute6;
  a.BagNumber = e.BagNumber;
  return a;
}

// The look rule colours by body type column 1..4 (the saved one while
// transformed); any other type has no column, so the colours stay as they
// are instead of the rule failing half-way.
bool WornLooksColourable(const THuman& actor) {
  const uint8_t type = actor.TransformNpcId != 0 ? actor.SavedBodyType : actor.BodyType;
  return actor.TransformNpcId != 0 ? (type >= 1 && type <= 4) : type <= 4;
}

// Puts one worn item on again from the slot's stored values, needed whenever the digits or body it
// colours were replaced. An empty slot is left alone.
void ReapplyWornLook(THuman& actor, size_t slot) {
  const TEquip& worn = actor.EquipLooks[slot];
  if (worn.ItemId == 0 || !WornLooksColourable(actor)) return;
  SetEquipLook(actor, worn.ItemId, LookAttrsOfSlot(worn), false);
}

void ReapplyWornLooks(THuman& actor) {
  for (size_t slot = 1; slot <= 6; ++slot)
    ReapplyWornLook(actor, slot);
}

// Entries of {id, flag} setting one flag byte of each actor found.
void ApplyFlagList(std::string_view payload, uint8_t THuman::*flag) {
  net::Reader r(payload);
  const TLookEntries list = LookEntriesOf(r, 5);
  for (size_t i = 0; i < list.Count; ++i) {
    const uint32_t id = r.u32();
    const uint8_t on = r.u8();
    if (TBasePlayer* actor = PlayerInViewById(id)) actor->*flag = on != 0 ? 1 : 0;
  }
  RefuseCutLookEntry(list);
}

// 23/53 (part 1, which 1) and 23/103 (part 5, which 2).
void ApplyPatternNumber(std::string_view payload, int32_t part, uint8_t which) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const int32_t number = r.i32();
  const TLookMessageLinks& h = LookMessageLinks();
  links::Call(h.SetLeaveWordPattern, id, which, number);
  links::Call(h.SetGuildMemberPattern, id, which, number);
  if (TBasePlayer* actor = PlayerInViewById(id)) {
    // While transformed, the actor's own digits wait in PattDigits2. The new number goes there, so
    // the transformed look stays and the number appears once ApplyTransform copies the digits
    // back.
    TPattDigits& digits = actor->TransformNpcId != 0 ? actor->PattDigits2 : actor->PattDigits;
    SeparatePatt(digits, number, part, kAllGroups);
    ReapplyWornLook(*actor, 1);
  }
  // The world list and the link slots get the number even when the player is not in view.
  if (TWorldPlayer* entry = WorldEntryOf(id))
    SeparatePatt(entry->LookDigits, number, part, kAllGroups);
  links::Call(h.SetFriendPattern, id, which, number);
}

void SplitPetColour(THuman* figure, uint32_t number) {
  if (figure) SeparatePetPatt(figure->PattDigits, int32_t(number), 0, kAllGroups);
}

}  // namespace

TLookMessageLinks& LookMessageLinks() {
  static TLookMessageLinks links;
  return links;
}

TBasePlayer* PlayerInViewById(uint32_t id) {
  if (LocalPlayer && LocalPlayer->CharId == id) return LocalPlayer;
  return PlayerInSlot(PlayerSlotById(id));
}

std::vector<uint8_t> SparkStarts(std::string_view values) {
  std::vector<uint8_t> starts;
  if (values.size() > 3) return starts;
  for (const char c : values) {
    const uint8_t v = uint8_t(c);
    // The sum wraps at 8 bits: 249 becomes 0 and 254 becomes 5, both below 6, while 248 becomes
    // 255 and 255 becomes 6, so those two are kept. The values 10, 250, 3 give just 10.
    if (uint8_t(v + 7) < 6) break;
    starts.push_back(v);
  }
  return starts;
}

void ApplyTransform(TBasePlayer& a, uint16_t npcId) {
  const TLookMessageLinks& h = LookMessageLinks();
  const bool local = IsLocal(a);
  if (npcId != 0) {
    // A throwaway figure is set up from the NPC's record, and only its body picture and digits are
    // taken over.
    THuman scratch(-1);
    scratch.SetupFromNpcRecord(npcId);
    // A second transformation keeps what was saved before the first.
    if (a.TransformNpcId == 0) {
      a.SavedBodyType = a.BodyType;
      a.SavedBodyPicture = a.BodyPicture;
      a.PattDigits2 = a.PattDigits;
    }
    // Must be set before the worn looks are put on again: WornLooksColourable goes by it to test
    // the saved body type instead of the 0 set below.
    a.TransformNpcId = npcId;
    a.BodyType = 0;
    a.BodyPicture = scratch.BodyPicture;
    a.PattDigits = scratch.PattDigits;
    a.SetAction(kTransformAction);
    a.WalkFacing = a.FrameSet;
    if (local) links::Call(h.ReshowOwnWindows);
    // Without an NPC table the worn looks are put on again as well.
    if (!NpcTable || !NpcTable->HasByte89(npcId)) ReapplyWornLooks(a);
  } else {
    // An actor that is not transformed has nothing saved, so restoring here would overwrite its
    // real body type and picture with cleared values.
    if (a.TransformNpcId != 0) {
      a.PattDigits = a.PattDigits2;
      a.BodyType = a.SavedBodyType;
      a.BodyPicture = a.SavedBodyPicture;
    }
    // Cleared after the restore, which depends on it, and before the worn looks, which must now be
    // judged by the restored body type.
    a.TransformNpcId = 0;
    a.PattDigits2.fill(4);
    a.SavedBodyType = 0;
    a.SavedBodyPicture = 0;
    ReapplyWornLooks(a);
  }
  // Comes last so that the equipment figure copies the finished look. The colour window gets the
  // saved type: a player of body type 2 sends 2 while transformed and 0 after the transformation
  // ends.
  if (local) {
    AssignEquipFigure(a);
    links::Call(h.SetColourFormBodyType, a.SavedBodyType);
  }
}

void RecvTransform(std::string_view payload) {
  net::Reader r(payload);
  const TLookEntries list = LookEntriesOf(r, 6);
  for (size_t i = 0; i < list.Count; ++i) {
    const uint32_t id = r.u32();
    const uint16_t npcId = r.u16();
    if (TBasePlayer* actor = PlayerInViewById(id)) ApplyTransform(*actor, npcId);
  }
  RefuseCutLookEntry(list);
}

void RecvBodyModel(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t code = r.u8();
  uint8_t bodyType = 0;
  uint8_t variant = 0;
  // A non-zero answer drops the message before anything is changed.
  if (CommandCodeParts(code, bodyType, variant) != 0) return;
  if (TBasePlayer* actor = PlayerInViewById(id)) {
    actor->BodyType = bodyType;
    actor->LookVariant = variant;
  }
  if (TWorldPlayer* entry = WorldEntryOf(id)) {
    entry->Look[kLookBody] = bodyType;
    entry->Look[kLookVariantByte] = variant;
  }
  // The rebuild waits until both records hold the new body.
  if (LocalPlayer && LocalPlayer->CharId == id) links::Call(LookMessageLinks().RebuildEquipWindow);
}

void RecvPoseFlags(std::string_view payload) {
  ApplyFlagList(payload, &THuman::PoseFlag8);
}

void RecvCastleFigureFlags(std::string_view payload) {
  ApplyFlagList(payload, &THuman::CastleFigureFlag);
}

void RecvCostumeList(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  if (LocalPlayer && LocalPlayer->CharId == id) return;
  TPlayers* actor = PlayerInSlot(PlayerSlotById(id));
  if (!actor) return;
  // The message replaces the whole set: every slot is emptied first, so one it does not name stays
  // empty, and an empty list clears them all.
  for (int32_t s = 1; s <= kCostumeSlots; ++s) {
    actor->CostumeLooks[size_t(s)].ItemId = 0;
    actor->CostumeLooks[size_t(s)].PictureIndex = -1;
  }
  const TLookEntries list = LookEntriesOf(r, 3);
  for (size_t i = 0; i < list.Count; ++i) {
    const uint16_t item = r.u16();
    const uint8_t slot = r.u8();
    // Tested before the range check, so item 0 with slot 13 is skipped while a real item with slot
    // 13 is refused.
    if (item == 0 || slot == 0) continue;
    if (slot > kCostumeSlots) throw net::RangeError("costume slot above 12");
    TEquip& look = actor->CostumeLooks[slot];
    look.Slot = slot;
    look.ItemId = item;
    // Stays -1 unless both tables exist. The picture number depends on the actor's body type as
    // well as on the item.
    look.PictureIndex = -1;
    if (PicDB && ItemTable)
      look.PictureIndex = PicDB->IndexOfName(
          std::to_string(ItemPictureNumber(ItemTable->IndexOf(item), actor->BodyType)));
  }
  RefuseCutLookEntry(list);
}

void RecvWorldAttribute(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t index = r.u8();
  const uint8_t sign = r.u8();
  // Read unsigned so that the negation below is well defined: sign 2 with 5 gives -5.
  const uint32_t raw = r.u32();
  r.i32();  // the second value: no world-list attribute keeps it
  // Negating the lowest value wraps, as the 32-bit arithmetic does.
  const int32_t value = sign == 2 ? int32_t(0u - raw) : int32_t(raw);
  TWorldPlayer* entry = WorldEntryOf(id);
  if (!entry) return;
  // Stored before the links are called, because they are given what the entry then holds, not the
  // value from the message.
  entry->SetAttribute(index, value);
  const TLookMessageLinks& h = LookMessageLinks();
  if ((index == 25 || index == 26) && LocalPlayer && LocalPlayer->InBattle())
    links::Call(h.SetAllyBattleValue, id, index, entry->GetAttribute(index));
  if (index == 35) {
    const uint8_t level = entry->Look[kLookLevel];
    links::Call(h.SetFriendLevel, id, level);
    links::Call(h.SetGuildMemberLevel, id, level);
  }
}

void RecvWaiting(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t mode = r.u8();
  TBasePlayer* actor = PlayerInViewById(id);
  if (!actor) return;
  // Any other mode leaves the actor as it is.
  if (mode == 1) actor->StartWaiting();
  if (mode == 2) actor->StopWaiting();
}

void RecvPattern1(std::string_view payload) {
  ApplyPatternNumber(payload, 1, 1);
}

void RecvPattern2(std::string_view payload) {
  ApplyPatternNumber(payload, 5, 2);
}

void RecvSparks(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const std::string_view values = r.restView();
  // Checked before the sparks are cleared, so too long a list leaves the running ones alone. An
  // empty list, or one that begins with an ending value, just clears them.
  if (values.size() > 3) return;
  TBasePlayer* actor = PlayerInViewById(id);
  if (!actor) return;
  actor->ClearSparks();
  const std::vector<uint8_t> starts = SparkStarts(values);
  // Sparks are numbered from 1: the values 10, 20 start spark 1 with 10 and spark 2 with 20.
  for (size_t i = 0; i < starts.size(); ++i)
    actor->StartSpark(uint8_t(i + 1), starts[i]);
}

void RecvCompanionColour(std::string_view payload) {
  // One byte for the minor, then 4 + 4 + 4 + 1 + 1 + 1 = 15 for the fields. Checking the length up
  // front keeps a short message from being half applied.
  constexpr size_t kBodyFromMinor = 1 + 15;
  if (payload.size() < kBodyFromMinor) throw net::RangeError("companion colour cut short");
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint32_t number = r.u32();
  const uint32_t npcId = r.u32();
  const uint8_t s = r.u8();
  const uint8_t markA = r.u8();
  const uint8_t markB = r.u8();
  const uint8_t kind = CompanionIndexOfId(npcId);
  if (kind == 0) return;
  if (LocalPlayer && LocalPlayer->CharId == id) {
    LocalPlayer->CompanionColours[kind] = number;
    // The slot comes from the message and indexes Pets, so it is checked first. The colour above
    // is already kept by then.
    if (s < 1 || s > kMaxPetSlot) throw net::RangeError("pet slot outside 1..10");
    SplitPetColour(LocalPlayer->Pets[s].get(), number);
    // The ridden pet has a figure of its own, which needs the digits too.
    if (s == LocalPlayer->RidePetSlot) SplitPetColour(LocalPlayer->RidePetFigure.get(), number);
  } else if (TBasePlayer* actor = PlayerInViewById(id)) {
    // For another player only the pet in slot 1 is looked at, and it must be the companion the
    // message names.
    TFollowNpc* first = actor->Pets[1].get();
    if (first && first->CharId == npcId) SplitPetColour(first, number);
    if (s == actor->RidePetSlot) SplitPetColour(actor->RidePetFigure.get(), number);
  }
  // Also reached for players out of view. The two marks are independent: either colour, both or
  // neither may be stored.
  if (TWorldPlayer* entry = WorldEntryOf(id)) {
    if (markA == 1) entry->PetColour = int32_t(number);
    if (markB == 1) entry->CompanionColour = int32_t(number);
  }
}

void RecvCompanionColours(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  TLookEntries list = LookEntriesOf(r, 4);
  // At most nine colours are used and anything after them is ignored: 38 bytes give nine and no
  // error, while 34 bytes give eight and then a refusal for the 2 left over.
  if (list.Count >= 9) list = {9, false};
  for (size_t i = 1; i <= list.Count; ++i) {
    const uint32_t number = r.u32();
    LocalPlayer->CompanionColours[i] = number;
    // The place in the list names the companion, counted from 1; the first pet with that id takes
    // the colour.
    const uint16_t companion = CompanionIdOfIndex(int32_t(i));
    for (size_t slot = 1; slot <= size_t(kMaxPetSlot); ++slot) {
      TFollowNpc* pet = LocalPlayer->Pets[slot].get();
      if (pet && pet->CharId == companion) {
        SplitPetColour(pet, number);
        break;
      }
    }
  }
  RefuseCutLookEntry(list);
}

void RecvLookWords(std::string_view payload) {
  net::Reader r(payload);
  const TLookEntries list = LookEntriesOf(r, 6);
  // Remembered so that the figures are copied once, after the last word. It can only become true
  // when LocalPlayer exists, which makes the dereference below valid.
  bool local = false;
  for (size_t i = 0; i < list.Count; ++i) {
    const uint32_t id = r.u32();
    const uint16_t word = r.u16();
    if (TBasePlayer* actor = PlayerInViewById(id)) {
      actor->LookWord = word;
      local = local || IsLocal(*actor);
    }
  }
  if (local) {
    AssignEquipFigure(*LocalPlayer);
    links::Call(EquipLookLinks().AssignStatusFigure, *LocalPlayer);
  }
  RefuseCutLookEntry(list);
}

// RecvWorldAttribute is not registered here, as 8/3 arrives through the status links.
void RegisterLookMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(5, 5, RecvTransform, kLookOwner);
  handlers.on(5, 12, RecvBodyModel, kLookOwner);
  handlers.on(5, 19, RecvPoseFlags, kLookOwner);
  handlers.on(5, 20, RecvCastleFigureFlags, kLookOwner);
  handlers.on(5, 31, RecvCostumeList, kLookOwner);
  handlers.on(20, 44, RecvWaiting, kLookOwner);
  handlers.on(23, 53, RecvPattern1, kLookOwner);
  handlers.on(23, 55, RecvSparks, kLookOwner);
  handlers.on(23, 103, RecvPattern2, kLookOwner);
  handlers.on(23, 170, RecvCompanionColour, kLookOwner);
  handlers.on(23, 171, RecvCompanionColours, kLookOwner);
  handlers.on(25, 34, RecvLookWords, kLookOwner);
}
