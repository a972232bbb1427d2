/*
 * Keeps a slot list of the other players the server has described and applies the server's later
 * changes to them. AddWorldPlayer parses a record into a fresh entry, and UpdateWorldPlayer copies
 * that entry, looks included, into a scene actor. The message handlers find a player by id and
 * change the stored entry, the actor in view and, for equipment in battle, the fighter, whichever
 * of them exist. The entries sit in the global WorldPlayers array, not in the manager, so they
 * outlive it until Clear or FreeWorldPlayers resets them. Changes for an id without an entry skip
 * the list, so a record has to arrive before they can be stored there.
 */
#include "world/world_players.h"

#include "actors/base_player.h"
#include "actors/equip_looks_rules.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/server_ini.h"
#include "graphics/pic_db.h"
#include "gui/lists/select_text.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "world/world_players_reader.h"

// The array owns the entries. A pointer from WorldPlayerById or WorldPlayerByName dies when its
// slot is reset or when a new record for the same id replaces the entry, so it must not be kept
// across messages.
std::array<std::unique_ptr<TWorldPlayer>, kMaxWorldSlot + 1> WorldPlayers;
[[maybe_unused]] const bool kTrackedWorldPlayers =
    platform::TrackSingletonSlots("WorldPlayers", WorldPlayers, FreeWorldPlayers);
TWHumManage* WHumManage = nullptr;
[[maybe_unused]] const bool kTrackedWHumManage = platform::TrackSingleton("WHumManage", WHumManage);

// The function-local static is built on the first call, so the links can be filled or read at any
// point of start-up. All callers share the one object.
TWorldListLinks& WorldListLinks() {
  static TWorldListLinks slots;
  return slots;
}

namespace {

constexpr int32_t kTitleBytes = 14;
constexpr uint8_t kHighestWornPos = 6;
// Part slot 12 ends up at equipment index 7 + 12 = 19, the last element of the 20-element Equip
// array, so this limit and the array size must change together.
constexpr uint8_t kHighestPartSlot = 12;
constexpr uint8_t kFirstPartSlot = 7;  // equipment slot = 7 + part slot
constexpr uint8_t kAllGroups = 255;
constexpr uint8_t kWeaponSlot = 2;
constexpr uint8_t kPosOfPartSlotByte = 17;

uint8_t EquipPosOf(uint16_t item) {
  return ItemTable ? ItemTable->GetEquipPos(item) : 0;
}

// Index 0 stands for no record: it is returned without a table and for item 0, and LookNumber
// relies on it to avoid touching a null ItemTable.
uint16_t RecordIndexOf(uint16_t item) {
  return ItemTable && item ? ItemTable->IndexOf(item) : 0;
}

// The picture named by the item's picture number for the body type; loaded
// from the packs when it is not in the database yet.
int32_t PictureFor(uint16_t item, uint8_t bodyType) {
  // The value -1 means no picture, the same mark that ClearSlot leaves.
  if (!PicDB || !ItemTable) return -1;
  const std::string name = std::to_string(ItemPictureNumber(RecordIndexOf(item), bodyType));
  return PicDB->IndexOrLoad(name);
}

// The look number of part 1..4 for body type 1..4 (the item record's value
// block).
int32_t LookNumber(uint16_t item, int32_t part, uint8_t bodyType) {
  const uint16_t n = RecordIndexOf(item);
  if (!n) return 0;
  namespace f = tables::item_field;
  // The block is four parts of four 32-bit columns, one column per body type. Part 2 for body type
  // 3 lies at 16 * 1 + 4 * 2 = 24 bytes into it. Both numbers must be 1..4, which SplitLook
  // ensures.
  return ItemTable->Record(n).I32(uint32_t(f::ValueBlock + 16 * (part - 1) + 4 * (bodyType - 1)));
}

// Splits an item's four look numbers into the digits; body type 0 has no
// column and writes nothing.
void SplitLook(TPattDigits& digits, uint16_t item, uint8_t bodyType, uint8_t group) {
  if (bodyType == 0) return;
  // A body type of 5 would not fail by itself: part 1 would read offset 16, which is the first
  // column of part 2.
  if (bodyType > 4) throw ERangeError();
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(digits, LookNumber(item, part, bodyType), part, group);
}

// The pose is worked out with the local player, even for another player's item. Without a local
// player it is 0, so no item counts as two-handed.
uint8_t LocalWeaponPose(uint16_t item) {
  return LocalPlayer ? WeaponPoseOf(*LocalPlayer, item) : 0;
}

// Gives 0 without a local player, which is why HeadValue tests LocalPlayer before it compares ids.
uint32_t LocalId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

TPlayers* ActorOf(uint32_t id) {
  return PlayerInSlot(PlayerSlotById(id));
}

// The link is asked only while the local player is in battle; otherwise, or with an empty link,
// there is no fighter and callers skip that step.
THuman* FighterOf(uint32_t id) {
  const TWorldListLinks& slots = WorldListLinks();
  if (!LocalPlayer || !LocalPlayer->InBattle()) return nullptr;
  return links::Ask(slots.FighterById, static_cast<THuman*>(nullptr), id);
}

void ClearSlot(TEquip& slot) {
  slot.ItemId = 0;
  slot.LookItemId = 0;
  slot.Slot = 0;
  slot.PictureIndex = -1;
}

// The worn slots and look digits of a world entry, an actor or a fighter, so
// the equipment changes act on all three alike.
struct TLookTarget {
  uint8_t BodyType = 0;
  std::array<TEquip*, kHighestWornPos + 1> Worn{};
  std::array<TEquip*, kHighestPartSlot + 1> Parts{};
  TPattDigits* Digits = nullptr;
};

// Equip indices 0..6 become Worn and 7..19 become Parts 0..12; a THuman keeps the same two groups
// in separate arrays.
TLookTarget TargetOf(TWorldPlayer& e) {
  TLookTarget t;
  t.BodyType = e.Look[kLookBody];
  for (size_t i = 0; i <= kHighestWornPos; ++i)
    t.Worn[i] = &e.Equip[i];
  for (size_t i = 0; i <= kHighestPartSlot; ++i)
    t.Parts[i] = &e.Equip[kFirstPartSlot + i];
  t.Digits = &e.LookDigits;
  return t;
}

TLookTarget TargetOf(THuman& h) {
  TLookTarget t;
  t.BodyType = h.BodyType;
  for (size_t i = 0; i <= kHighestWornPos; ++i)
    t.Worn[i] = &h.EquipLooks[i];
  for (size_t i = 0; i <= kHighestPartSlot; ++i)
    t.Parts[i] = &h.CostumeLooks[i];
  t.Digits = &h.PattDigits;
  return t;
}

// The weapon slot's look, split again (a two-handed pose covered it).
void RestoreWeaponLook(TLookTarget& t) {
  // Slot 2 still records its item while another item's look covers it, so the digits can be
  // rebuilt from there. With slot 2 empty the digits stay as they are.
  const TEquip& weapon = *t.Worn[kWeaponSlot];
  if (weapon.ItemId == 0) return;
  SplitLook(*t.Digits, PickItemByLook(t.BodyType, weapon.ItemId, weapon.LookItemId), t.BodyType,
            kWeaponSlot);
}

void TakeOff(TLookTarget& t, uint8_t slot, uint16_t lookItem) {
  if (LocalWeaponPose(lookItem) == 2) RestoreWeaponLook(t);
  ClearSlot(*t.Worn[slot]);
}

// Records the item in its slot and then writes look digits, which may belong to a different item
// or group. If the sixth slot holds an item whose pose equals this slot, its look keeps covering
// the group. For example, with a pose 2 item in slot 6, a new weapon is stored in slot 2 but the
// digits of group 2 come from slot 6; RestoreWeaponLook can show the weapon later.
void PutOn(TLookTarget& t, uint8_t slot, uint16_t item, uint16_t appearance, uint16_t lookItem) {
  TEquip& target = *t.Worn[slot];
  // This runs before the new digits are written, since it rewrites group 2 and would otherwise
  // overwrite them.
  if (target.ItemId != 0 && LocalWeaponPose(target.ItemId) == 2) RestoreWeaponLook(t);
  uint8_t group = LocalWeaponPose(lookItem) == 2 ? 2 : slot;
  uint16_t lookRecordItem = lookItem;
  const TEquip& sixth = *t.Worn[kHighestWornPos];
  if (sixth.ItemId != 0 && LocalWeaponPose(sixth.ItemId) == slot) {
    group = slot;
    lookRecordItem = PickItemByLook(t.BodyType, sixth.ItemId, sixth.LookItemId);
  }
  target.ItemId = item;
  target.LookItemId = appearance;
  target.Slot = slot;
  target.PictureIndex = PictureFor(lookItem, t.BodyType);
  SplitLook(*t.Digits, lookRecordItem, t.BodyType, group);
}

// Equipment slot of a further part from its position: 11..16 give 1..6, 17
// the slot the message names, 18 slot 12; 0 for anything else.
uint8_t PartSlotFor(uint8_t position, uint8_t namedSlot) {
  return position == kPosOfPartSlotByte ? namedSlot : PartSlotOfPos(position);
}

// On this path Slot holds the item's equipment position, such as 11..18, not the part's index in
// the array. LookItemId is not changed when a part is put on.
void SetPart(TEquip& slot, uint16_t item, uint8_t position, uint8_t bodyType, bool on) {
  if (!on) {
    ClearSlot(slot);
    return;
  }
  slot.ItemId = item;
  slot.Slot = position;
  slot.PictureIndex = PictureFor(item, bodyType);
}

// The head values of 37/1, 37/2 and 37/6: the local player's own and stop;
// else the entry's and the actor's.
template <typename OwnFn, typename EntryFn, typename ActorFn>
void HeadValue(uint32_t id, OwnFn own, EntryFn toEntry, ActorFn toActor) {
  // The own player's values go to LocalPlayer alone. For others the entry and the actor are
  // updated independently, since either can be absent.
  if (LocalPlayer && id == LocalId()) {
    own(*LocalPlayer);
    return;
  }
  if (TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) toEntry(*e);
  if (TPlayers* a = ActorOf(id)) toActor(*a);
}

}  // namespace

TWorldPlayer::TWorldPlayer() {
  LookDigits.fill(4);
  // Numbers worn and part slots separately: index 3 gets 3, index 8 gets 1 and index 19 gets 12.
  for (size_t i = 0; i < Equip.size(); ++i)
    Equip[i].Slot = uint8_t(i < kFirstPartSlot ? i : i - kFirstPartSlot);
  for (size_t kind = 1; kind <= 9; ++kind)
    CompanionColours[kind] = int32_t(kUnshiftedColours);
}

// Can be called again without harm: an existing entry 0 is kept, so each new TWHumManage may call
// it.
void CreateWorldPlayers() {
  if (!WorldPlayers[0]) WorldPlayers[0] = std::make_unique<TWorldPlayer>();
}

// Unlike Clear, this also frees the fixed entry 0.
void FreeWorldPlayers() {
  for (std::unique_ptr<TWorldPlayer>& entry : WorldPlayers)
    entry.reset();
}

TWHumManage::TWHumManage() {
  CreateWorldPlayers();
}

TWHumManage::~TWHumManage() = default;

// The scan cannot stop at the first gap, because the id may sit further on. With slot 2 empty and
// the id in slot 3 the result is 3, which keeps an id from being listed twice. The result may name
// an empty slot, so code that needs an existing entry uses WorldSlotById.
int32_t TWHumManage::FindWorldSlot(uint32_t id) const {
  int32_t firstEmpty = 0;
  for (int32_t s = 1; s <= kMaxWorldSlot; ++s) {
    const TWorldPlayer* e = WorldPlayers[size_t(s)].get();
    if (e && e->Id == id) return s;
    if (!e && firstEmpty == 0) firstEmpty = s;
  }
  return firstEmpty;
}

int32_t TWHumManage::WorldSlotById(uint32_t id) const {
  for (int32_t s = 1; s <= kMaxWorldSlot; ++s) {
    const TWorldPlayer* e = WorldPlayers[size_t(s)].get();
    if (e && e->Id == id) return s;
  }
  return 0;
}

TWorldPlayer* TWHumManage::WorldPlayerById(uint32_t id) const {
  const int32_t s = WorldSlotById(id);
  return s ? WorldPlayers[size_t(s)].get() : nullptr;
}

std::string TWHumManage::NameById(uint32_t id) const {
  const TWorldPlayer* e = WorldPlayerById(id);
  return e ? e->Name : std::string();
}

namespace {

// Compares just the first two bytes, folding ASCII letters only, so "Ab" matches "aBcd". A text
// shorter than two bytes matches nothing, which also passes over empty server names.
bool SameTag(std::string_view a, std::string_view b) {
  if (a.size() < 2 || b.size() < 2) return false;
  for (size_t i = 0; i < 2; ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The home-server number of a "[tag]" on the interserver: the first server
// whose name begins with the tag, then the first home number listed at that
// position; 0 when none.
int16_t HomeServerOfTag(std::string_view tag) {
  const ServerTagTables& tables = GlobalServerTags();
  size_t match = 0;
  for (size_t pos = 1; pos < tables.ServerTags.size(); ++pos) {
    if (SameTag(tag, tables.ServerTags[pos])) {
      match = pos;
      break;
    }
  }
  // Without this return, a home server listed under group 0 would match a tag that was not found.
  if (match == 0) return 0;
  for (size_t j = 1; j < kHomeServerCount; ++j)
    if (tables.GroupOfHomeServer[j] == match) return int16_t(j);
  return 0;
}

}  // namespace

// Off the interserver the whole name is compared. On it, "[Ab]Tom" is split into the tag "Ab" and
// the bare name "Tom", and both the name and the home server must match; a name without a closing
// bracket finds nothing. An unknown tag gives home 0, which equals the value of entries whose home
// server is not set.
int32_t TWHumManage::WorldSlotByName(std::string_view name) const {
  const TWorldListLinks& slots = WorldListLinks();
  const bool interserver = links::Ask(slots.OnInterserver, false);
  std::string_view bare = name;
  int16_t home = 0;
  if (interserver) {
    const size_t close = name.find(']');
    if (close == std::string_view::npos) return 0;
    const size_t open = name.find('[');
    const std::string_view tag = name.substr(open == std::string_view::npos ? 0 : open + 1, 2);
    bare = name.substr(close + 1);
    home = HomeServerOfTag(tag);
  }
  for (int32_t s = 1; s <= kMaxWorldSlot; ++s) {
    const TWorldPlayer* e = WorldPlayers[size_t(s)].get();
    // The comparison is exact and case-sensitive, and AddWorldPlayer stores names cut to
    // kNameBytes, so a longer uncut name does not match its entry.
    if (!e || e->Name != bare) continue;
    if (interserver && e->HomeServer != home) continue;
    return s;
  }
  return 0;
}

TWorldPlayer* TWHumManage::WorldPlayerByName(std::string_view name) const {
  const int32_t s = WorldSlotByName(name);
  return s ? WorldPlayers[size_t(s)].get() : nullptr;
}

// The reads follow the record's layout, so their order must not change, even for values that are
// skipped.
void TWHumManage::AddWorldPlayer(std::string_view record) {
  WorldRecordReader r(record, 1);
  const uint32_t id = r.U32();
  const int32_t slot = FindWorldSlot(id);
  // With all 1500 slots taken and the id unknown, the record is dropped.
  if (slot == 0) return;
  // A known player also gets a new entry. Values the record does not carry, such as the nickname,
  // home server and companion colours, fall back to their defaults, and older pointers to the
  // entry become invalid.
  WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
  TWorldPlayer& e = *WorldPlayers[size_t(slot)];
  e.Id = id;
  e.Look[kLookBody] = r.U8();
  e.Look[kLookType] = r.U8();
  e.Look[kLookLevel] = r.U8();
  e.MapNumber = r.U16();
  r.Skip(4);  // x and y: the dispatcher's
  for (size_t i = 0; i < 3; ++i)
    e.Look[kLookFigure + i] = r.U8();
  // These base digits come before the worn items, whose own digits are then written over them.
  SeparatePatt(e.LookDigits, int32_t(r.U32()), 1, kAllGroups);
  SeparatePatt(e.LookDigits, int32_t(r.U32()), 5, kAllGroups);

  const uint8_t body = e.Look[kLookBody];
  // Clearing also replaces the slot numbers set by the constructor with 0, so an empty slot has
  // item 0, slot 0 and picture -1.
  for (uint8_t s = 1; s <= kHighestWornPos; ++s)
    ClearSlot(e.Equip[s]);
  const uint8_t worn = r.U8();
  for (uint8_t i = 0; i < worn; ++i) {
    const uint16_t item = r.U16();
    const uint16_t appearance = r.U16();
    const uint16_t lookItem = PickItemByLook(body, item, appearance);
    const uint8_t pos = EquipPosOf(lookItem);
    // Tested before the slot is touched: position 7 or above is still inside Equip but belongs to
    // the further parts. The position comes from the look item, not from the item itself.
    if (pos > kHighestWornPos || body > 4) throw ERangeError();
    TEquip& slot = e.Equip[pos];
    slot.ItemId = item;
    slot.LookItemId = appearance;
    slot.Slot = pos;
    slot.PictureIndex = PictureFor(lookItem, body);
    // A two-handed item writes group 2 whatever its own position, so the order of items in the
    // record decides whose digits remain there. UpdateWorldPlayer lays the sixth slot's look on
    // again for that reason's sake.
    SplitLook(e.LookDigits, lookItem, body, LocalWeaponPose(lookItem) == 2 ? 2 : pos);
  }

  for (size_t s = kFirstPartSlot + 1; s < e.Equip.size(); ++s)
    ClearSlot(e.Equip[s]);
  const uint8_t parts = r.U8();
  for (uint8_t i = 0; i < parts; ++i) {
    const uint16_t item = r.U16();
    const uint8_t partSlot = r.U8();
    // Part slot 13 would be index 20, one past the end of Equip.
    if (partSlot > kHighestPartSlot) throw ERangeError();
    SetPart(e.Equip[kFirstPartSlot + partSlot], item, EquipPosOf(item), body, true);
  }

  // The low byte comes first: 0x2C followed by 0x01 is arena number 300.
  e.Look[kLookArenaLow] = r.U8();
  e.Look[kLookArenaLow + 1] = r.U8();
  e.Look[kLookArenaRank] = r.U8();
  e.Presence = r.U8();
  e.Look[kLookArenaGroup] = r.U8();
  const uint8_t job = r.U8();
  e.Look[kLookJob] = job;
  // Not in the record but derived from the job: job 6 gives 0, jobs 7 to 10 give 1, job 11 gives
  // 0.
  e.Look[kLookAdvanced] = job >= 7 && job <= 10 ? 1 : 0;
  e.Look[kLookByte5] = r.U8();
  e.Name = CutBig5Text(r.Text(), kNameBytes);
  e.Title = CutBig5Text(r.Text(), kTitleBytes);
  r.Skip(1);
  e.ValueA = r.I32();
  e.ValueB = r.I32();
  e.GuildNumber = r.I32();
}

// The freed slot can be handed out again by FindWorldSlot, so a slot number does not identify a
// player for long.
void TWHumManage::RemoveWorldPlayer(uint32_t id) {
  const int32_t s = WorldSlotById(id);
  if (s) WorldPlayers[size_t(s)].reset();
}

void TWHumManage::SetWorldPlayerMap(uint32_t id, uint16_t map) {
  if (TWorldPlayer* e = WorldPlayerById(id)) e->MapNumber = map;
}

// Starts at 1 so that the fixed entry 0 survives.
void TWHumManage::Clear() {
  for (int32_t s = 1; s <= kMaxWorldSlot; ++s)
    WorldPlayers[size_t(s)].reset();
}

// An unknown id leaves the actor untouched, LookReady included. The call can also change the
// entry, because the sixth slot's look is split into the entry's digits before they are copied.
void TWHumManage::UpdateWorldPlayer(uint32_t id, THuman& actor) {
  TWorldPlayer* found = WorldPlayerById(id);
  if (!found) return;
  TWorldPlayer& e = *found;
  actor.LookReady = 1;
  actor.CharId = id;
  actor.HomeServer = uint16_t(e.HomeServer);
  const uint8_t body = e.Look[kLookBody];
  actor.BodyType = body;
  actor.SetAttribute(attr::kType, e.Look[kLookType]);
  actor.SetAttribute(attr::kLevel, e.Look[kLookLevel]);
  actor.SetAttribute(attr::kCurve, e.Look[kLookAdvanced]);
  actor.SetAttribute(attr::kJob, e.Look[kLookJob]);
  actor.BodyPicture = e.Look[kLookFigure + 2];
  actor.Nickname = e.Nickname;
  actor.Title = e.Title;
  actor.SecondTitle = e.SecondTitle;
  for (uint8_t s = 1; s <= kHighestWornPos; ++s) {
    TEquip& to = actor.EquipLooks[s];
    const TEquip& from = e.Equip[s];
    to.ItemId = from.ItemId;
    to.Slot = from.Slot;
    to.LookItemId = from.LookItemId;
    to.PictureIndex = from.PictureIndex;
  }
  // The sixth slot's digits go on last, over whatever the other items left in the group. This has
  // to come before PattDigits is copied below, or the actor would get the older digits.
  const TEquip& sixth = e.Equip[kHighestWornPos];
  if (body != 0 && sixth.ItemId != 0) {
    const uint16_t lookItem = PickItemByLook(body, sixth.ItemId, sixth.LookItemId);
    SplitLook(e.LookDigits, lookItem, body, LocalWeaponPose(lookItem) == 2 ? 2 : sixth.Slot);
  }
  for (uint8_t s = 1; s <= kHighestPartSlot; ++s) {
    TEquip& to = actor.CostumeLooks[s];
    const TEquip& from = e.Equip[kFirstPartSlot + s];
    to.ItemId = from.ItemId;
    to.Slot = from.Slot;
    to.LookItemId = from.LookItemId;
    to.PictureIndex = from.PictureIndex;
  }
  actor.PattDigits = e.LookDigits;
  // The actor's fields carry other names than the look bytes: ArenaWins takes the arena group
  // byte, just as RevArenaGroup writes it.
  actor.PvpWins = e.ArenaNumber();
  actor.PvpRank = e.Look[kLookArenaRank];
  actor.ArenaWins = e.Look[kLookArenaGroup];
  actor.Name = e.Name;
}

// Much narrower than UpdateWorldPlayer: of the figure bytes only 38 is taken, and equipment, look
// digits and arena values are not copied.
void CopyWorldEntryToActor(const TWorldPlayer& e, THuman& actor) {
  actor.Name = e.Name;
  actor.SetAttribute(attr::kJob, e.Look[kLookJob]);
  actor.SetAttribute(attr::kCurve, e.Look[kLookAdvanced]);
  actor.BodyPicture = e.Look[kLookFigure + 2];
  actor.Title = e.Title;
  actor.HomeServer = uint16_t(e.HomeServer);
}

void TWHumManage::RevPresence(std::string_view payload) {
  WorldRecordReader r(payload, 2);
  const uint32_t id = r.U32();
  const uint8_t presence = r.U8();
  const TWorldListLinks& slots = WorldListLinks();
  // The friend link acts on the presence itself, so it is called only when the flag is set. If it
  // takes the presence, the world entry keeps its old value.
  if (links::Ask(slots.ServerInfoFlag, false) &&
      links::Ask(slots.SetFriendPresence, false, id, presence))
    return;
  if (TWorldPlayer* e = WorldPlayerById(id)) e->Presence = presence;
}

void TWHumManage::RevEquipChange(std::string_view payload) {
  // Reading starts at the minor because it tells the two messages apart: 2 puts the item on, 1
  // takes it off.
  WorldRecordReader r(payload, 1);
  const bool on = r.U8() == 2;
  const uint32_t id = r.U32();
  const uint16_t item = r.U16();
  const uint16_t appearance = r.U16();
  if (id == LocalId()) return;
  TWorldPlayer* e = WorldPlayerById(id);
  const uint8_t body = e ? e->Look[kLookBody] : 0;
  // The look item and slot are worked out once, from the entry's body type, and used for all three
  // targets. Without an entry the plain item is used.
  const uint16_t lookItem = e ? PickItemByLook(body, item, appearance) : item;
  const uint8_t slot = EquipPosOf(lookItem);
  // The slot indexes TLookTarget::Worn, which ends at 6, so the test must precede the first apply.
  if (slot > kHighestWornPos) throw ERangeError();
  auto apply = [&](TLookTarget t) {
    if (on)
      PutOn(t, slot, item, appearance, lookItem);
    else
      TakeOff(t, slot, lookItem);
  };
  if (e) apply(TargetOf(*e));
  if (TPlayers* a = ActorOf(id)) apply(TargetOf(*a));
  if (THuman* f = FighterOf(id)) apply(TargetOf(*f));
}

void TWHumManage::RevPartChange(std::string_view payload) {
  WorldRecordReader r(payload, 1);
  const bool on = r.U8() == 30;
  const uint32_t id = r.U32();
  const uint16_t item = r.U16();
  if (id == LocalId()) return;
  const uint8_t position = EquipPosOf(item);
  // The extra byte is read only for position 17. For an item at position 13 the slot is 3, which
  // means Equip[10] in the entry and CostumeLooks[3] in the actor and fighter.
  const uint8_t named = position == kPosOfPartSlotByte ? r.U8() : 0;
  const uint8_t slot = PartSlotFor(position, named);
  // A named slot beyond the parts is ignored like slot 0.
  if (slot == 0 || slot > kHighestPartSlot) return;
  if (TWorldPlayer* e = WorldPlayerById(id))
    SetPart(e->Equip[kFirstPartSlot + slot], item, position, e->Look[kLookBody], on);
  if (TPlayers* a = ActorOf(id)) SetPart(a->CostumeLooks[slot], item, position, a->BodyType, on);
  if (THuman* f = FighterOf(id)) SetPart(f->CostumeLooks[slot], item, position, f->BodyType, on);
}

// Carries two pairs of a slot byte and a 32-bit item number, and changes only the actor, not the
// entry or the fighter. Both pairs are read and checked even without an actor. The first is
// applied before the second is checked, so an error in the second leaves the first in place.
void TWHumManage::RevEquipLook(std::string_view payload) {
  WorldRecordReader r(payload, 2);
  const uint32_t id = r.U32();
  if (id == LocalId()) return;
  TPlayers* a = ActorOf(id);
  for (int i = 0; i < 2; ++i) {
    const uint8_t slot = r.U8();
    const uint32_t wide = r.U32();
    if (slot > kHighestPartSlot || wide > 0xFFFF) throw ERangeError();
    if (!a) continue;
    SetPart(a->CostumeLooks[slot], uint16_t(wide), kPosOfPartSlotByte, a->BodyType, true);
  }
}

void TWHumManage::RevArenaNumber(std::string_view payload) {
  WorldRecordReader r(payload, 2);
  const uint32_t id = r.U32();
  const uint16_t number = r.U16();
  HeadValue(
      id, [&](THuman& own) { own.PvpWins = number; },
      [&](TWorldPlayer& e) {
        // Stored low byte first to match TWorldPlayer::ArenaNumber: 300 becomes 44 and 1.
        e.Look[kLookArenaLow] = uint8_t(number);
        e.Look[kLookArenaLow + 1] = uint8_t(number >> 8);
      },
      [&](THuman& a) { a.PvpWins = number; });
}

void TWHumManage::RevArenaRank(std::string_view payload) {
  WorldRecordReader r(payload, 2);
  const uint32_t id = r.U32();
  const uint8_t rank = r.U8();
  HeadValue(
      id, [&](THuman& own) { own.PvpRank = rank; },
      [&](TWorldPlayer& e) { e.Look[kLookArenaRank] = rank; },
      [&](THuman& a) { a.PvpRank = rank; });
}

void TWHumManage::RevArenaGroup(std::string_view payload) {
  WorldRecordReader r(payload, 2);
  const uint32_t id = r.U32();
  const uint8_t group = r.U8();
  HeadValue(
      id, [&](THuman& own) { own.ArenaWins = group; },
      [&](TWorldPlayer& e) { e.Look[kLookArenaGroup] = group; },
      [&](THuman& a) { a.ArenaWins = group; });
}

void TWHumManage::RevServerNumber(std::string_view payload) {
  WorldRecordReader r(payload, 2);
  const uint8_t which = r.U8();
  // Kind 1 carries just the local player's number, kind 2 an id before the number; other kinds are
  // ignored.
  if (which == 1) {
    const uint16_t number = r.U16();
    if (LocalPlayer) LocalPlayer->HomeServer = number;
  } else if (which == 2) {
    const uint32_t id = r.U32();
    const uint16_t number = r.U16();
    if (TWorldPlayer* e = WorldPlayerById(id)) e->HomeServer = int16_t(number);
    if (TPlayers* a = ActorOf(id)) a->HomeServer = number;
  }
}

std::string CutBig5Text(const std::string& text, int32_t n) {
  return text.substr(0, size_t(TFq_SelectText::CutLength(text, n)));
}

namespace {

// Raises rather than narrowing, since a cast would turn 256 into 0. The throw comes before the
// caller's assignment, so the field keeps its old value.
uint8_t CheckedWorldByte(int32_t v) {
  if (v < 0 || v > 0xFF) throw net::RangeError("attribute does not fit a byte");
  return uint8_t(v);
}

uint16_t CheckedWorldWord(int32_t v) {
  if (v < 0 || v > 0xFFFF) throw net::RangeError("attribute does not fit 16 bits");
  return uint16_t(v);
}

}  // namespace

// HP is the one value that is clamped: -5 becomes 0 and 70000 becomes 65535. Setting the job (31)
// does not recompute kLookAdvanced as AddWorldPlayer does; that byte changes only through 39.
void TWorldPlayer::SetAttribute(uint8_t index, int32_t value) {
  switch (index) {
    case 25:
      Hp = value < 0 ? 0 : value > 0xFFFF ? 0xFFFF : value;
      break;
    case 26:
      Sp = CheckedWorldWord(value);
      break;
    case 29:
      Attr29 = CheckedWorldWord(value);
      break;
    case 31:
      Look[kLookJob] = CheckedWorldByte(value);
      break;
    case 33:
      Attr33 = CheckedWorldWord(value);
      break;
    case 35:
      Look[kLookLevel] = CheckedWorldByte(value);
      break;
    case 39:
      Look[kLookAdvanced] = CheckedWorldByte(value);
      break;
    case 48:
      Attr48 = CheckedWorldWord(value);
      break;
    case 49:
      Attr49 = CheckedWorldWord(value);
      break;
    case 55:
      Attr55 = value;
      break;
    case 207:
      Attr207 = value;
      break;
    case 208:
      Attr208 = value;
      break;
    default:
      break;
  }
}

// Must list the same indices as SetAttribute. An index that is not kept gives 0, which a caller
// cannot tell from a stored 0.
int32_t TWorldPlayer::GetAttribute(uint8_t index) const {
  switch (index) {
    case 25:
      return Hp;
    case 26:
      return Sp;
    case 29:
      return Attr29;
    case 31:
      return Look[kLookJob];
    case 33:
      return Attr33;
    case 35:
      return Look[kLookLevel];
    case 39:
      return Look[kLookAdvanced];
    case 48:
      return Attr48;
    case 49:
      return Attr49;
    case 55:
      return Attr55;
    case 207:
      return Attr207;
    case 208:
      return Attr208;
    default:
      return 0;
  }
}
