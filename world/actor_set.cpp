/*
 * Keeps the actors around the local player: which character sits in which numbered slot, which
 * target is hovered or selected, and the per-frame update. Constructing a THumManage publishes it
 * through HumManage and PlayerSlotLookup, after which a character id can be turned into a slot
 * through the id index. PlayersArray owns the actors, while SlotById, HighestSlot and PlayerCount
 * are derived from it, so a change to the slots must update these too or lookups miss players.
 * Clicks read HoverTarget, write SelectedTarget and pick the actor by the range its target id
 * falls in.
 */
#include "world/actor_set.h"

#include <algorithm>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/traffic_tool.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "world/actor_click.h"
#include "world/camp_manage.h"
#include "world/world_links.h"
#include "world/world_players.h"

THumManage* HumManage = nullptr;
// Runs during static initialisation for the effect of the call; nothing reads the constant itself.
[[maybe_unused]] const bool kTrackedHumManage = platform::TrackSingleton("HumManage", HumManage);

namespace {

TActorSetLinks slots;

// Installed as PlayerSlotLookup by the constructor. It answers 0, the "no slot" value, while no
// actor set exists.
int32_t LookUpSlot(uint32_t id) {
  return HumManage ? HumManage->PlayerSlotById(id) : 0;
}

bool InWorld() {
  return links::Ask(world::WorldLinks().InWorld, false);
}

}  // namespace

TActorSetLinks& ActorSetLinks() {
  return slots;
}
void ResetActorSetLinks() {
  // Assigns in place, so references handed out earlier by ActorSetLinks stay valid and see the
  // emptied hooks.
  slots = TActorSetLinks{};
}

int32_t MapNpcLoopCount() {
  // The event manager's count is a signed value: a negative one counts as 0
  // and anything above the table stops at its end.
  const int32_t count = links::Ask(slots.EventNpcCount, int32_t(kMaxMapNpcs));
  return std::clamp(count, 0, int32_t(kMaxMapNpcs));
}

void ClearMapNpcHighlights() {
  const int32_t npcs = MapNpcLoopCount();
  for (int32_t j = 1; j <= npcs; ++j)
    if (MapNpcs[size_t(j)]) MapNpcs[size_t(j)]->Clicked = 0;
}

// Leaves stepX and stepY untouched when it returns false, so the caller's earlier values survive.
bool RideHostStep(uint32_t hostId, int32_t& stepX, int32_t& stepY) {
  const TPlayers* host = HumManage ? PlayerInSlot(HumManage->PlayerSlotById(hostId)) : nullptr;
  if (!host || host->VehicleState != 2) return false;
  stepX = host->StepX;
  stepY = host->StepY;
  return true;
}

void DecodeTarget(int32_t id, TTargetRecord& rec) {
  rec.Id = id;
  rec.Active = 1;
  struct Range {
    int32_t First, Last;
    uint8_t Kind;
    // Index counts from 1 within most ranges: id 1503 gives 1503 - 1500 = 3.
    int32_t Base;  // Index = id - Base; -1: Index unchanged
  };
  // The ranges join without gaps from 0 to 9000, so an id that falls through the loop is above
  // 9000. Own pets (3450..3459) and other players' pets (3460..4959) share Kind 4 and both start
  // at Index 1, so only Id tells 3450 from 3460.
  static constexpr Range kRanges[] = {
      {0, 0, 1, 0},          {1, 1500, 2, 0},        {1501, 1600, 3, 1500},  {1601, 1900, 5, 1600},
      {1901, 2030, 0, -1},   {2031, 3399, 17, 2030}, {3400, 3449, 19, 3399}, {3450, 3459, 4, 3449},
      {3460, 4959, 4, 3459}, {4960, 5259, 20, 4959}, {5260, 8999, 0, -1},    {9000, 9000, 34, 9000},
  };
  // Id already holds the negative value here and Index keeps its old one; readers must test Active
  // before using the record.
  if (id < 0) {
    rec.Active = 0;
    rec.Kind = 0;
    return;
  }
  for (const Range& r : kRanges) {
    if (id < r.First || id > r.Last) continue;
    rec.Kind = r.Kind;
    // Ids in a range with Base -1 leave Active at 1 with Kind 0, so an active record does not by
    // itself mean there is an actor behind it.
    if (r.Base >= 0) rec.Index = id - r.Base;
    return;
  }
  // Here id is at least 9001, so Index starts at 1; 9000 itself was matched above with Kind 34 and
  // Index 0.
  rec.Kind = 33;
  rec.Index = id - 9000;
}

void ClearVehicleAndCampHighlights() {
  if (TrafficManage) TrafficManage->ClearHighlights();
  if (!CampManage) return;
  for (auto& camp : CampManage->Camps)
    if (camp) camp->Clicked = 0;
}

namespace {

// Only asks for what the database already holds; a negative index means absent, which is why sizes
// are read behind a >= 0 test.
int32_t FindPicture(const std::string& name) {
  return PicDB->IndexOfName(name);
}

// The pictures the actors cannot go without come from the packs when the
// database does not hold them yet.
int32_t LoadPicture(const std::string& name) {
  return PicDB->IndexOrLoad(name);
}

// Saturates instead of wrapping: 70000 becomes 65535, where a bare cast would give 4464, and a
// negative size becomes 0.
uint16_t Size16(int32_t v) {
  return uint16_t(std::clamp(v, 0, 65535));
}

}  // namespace

void THumManage::LoadPictures() {
  if (!PicDB) return;
  ShadowPicture = LoadPicture("Shadow_B");
  MonsterShadowPicture = LoadPicture("Monster_Shadow");
  RobotShadowPicture = LoadPicture("Robot_Shadow");
  KillCountPicture = LoadPicture("icon_KillEmyNum");
  Shadow3Picture = LoadPicture("shadow3_b");
  DeadManPicture = LoadPicture("icon_DeadMan");
  BannerPicture = LoadPicture("Banner");
  if (BannerPicture >= 0) {
    // The picture holds six frames on top of each other, so a height of 120 gives frames of 20.
    BannerFrameHeight = Size16(PicDB->PicHeight(BannerPicture) / 6);
    BannerWidth = Size16(PicDB->PicWidth(BannerPicture));
  }
  FanPicture = FindPicture("icon_Fan");
  if (FanPicture >= 0) {
    FanHeight = Size16(PicDB->PicHeight(FanPicture));
    FanWidth = Size16(PicDB->PicWidth(FanPicture));
  }
  HumPicture = FindPicture("Hum1");
  for (size_t n = 1; n <= 7; ++n)
    FacePictures[n] = FindPicture("f00" + std::to_string(n));
  for (size_t n = 1; n <= 7; ++n)
    SecondFacePictures[n] = FindPicture("sf00" + std::to_string(n));
  for (size_t n = 1; n <= 4; ++n)
    HeadPictures[n] = FindPicture("head" + std::to_string(n));
}

THumManage::THumManage() {
  // The global is set first, so code reached from the rest of the constructor can already find the
  // set, though its pictures and ProbeHuman are not there yet.
  HumManage = this;
  PlayerSlotLookup = LookUpSlot;
  LoadPictures();
  // Without a local player the light starts relative to map point 0, 0.
  const int32_t x = LocalPlayer ? LocalPlayer->PosX : 0;
  const int32_t y = LocalPlayer ? LocalPlayer->PosY : 0;
  if (PicDB) CampLight.Start("Camp", 60, 1, 1, 1, 1, x - 10, y + 40, 255, false, 25, 0, 0, 0.36);
  if (PicDB) GuestWarPicture = FindPicture("icon_GuestWar");
  ProbeHuman = std::make_unique<THuman>(-1);
}

void THumManage::EnterWorld() {
  FurnitureShownCount = 0;
  FurnitureShown.fill(0);
}

// Slots may have been filled without going through AddPlayerFromWorld, so both the upper bound and
// the index are rebuilt from PlayersArray. PlayerSlotById needs the two to agree, as it rejects
// slots above HighestSlot.
void THumManage::SceneChanged() {
  LocalDrawOffset = 0;
  UpdateHighestSlot();
  ReindexPlayers();
  LightList.clear();
  ClearBursts();
}

THumManage::~THumManage() {
  // If a newer set has taken over the global, destroying this one must not unhook the newer one.
  if (HumManage == this) {
    HumManage = nullptr;
    PlayerSlotLookup = nullptr;
  }
}

// Two passes are needed: the whole table is searched for the id before an empty slot is accepted.
// With slot 3 empty and the id in slot 8 the answer is 8; taking the first fit would put the same
// character in twice.
int32_t THumManage::FindPlayerSlot(uint32_t id) const {
  for (int32_t slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const TPlayers* p = PlayersArray[size_t(slot)].get();
    if (p && p->CharId == id) return slot;
  }
  for (int32_t slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (!PlayersArray[size_t(slot)]) return slot;
  return 0;
}

int32_t THumManage::PlayerSlotById(uint32_t id) const {
  const auto found = SlotById.find(id);
  if (found == SlotById.end()) return 0;
  const int32_t slot = found->second;
  // The index may be stale, so its answer is checked against the highest slot and then against the
  // id the slot holds now. A failed check reads as "not present".
  if (slot < 1 || slot > std::clamp(HighestSlot, 0, kMaxPlayerSlot)) return 0;
  const TPlayers* p = PlayersArray[size_t(slot)].get();
  return p && p->CharId == id ? slot : 0;
}

int32_t THumManage::ScanPlayerSlotById(uint32_t id) const {
  const int32_t last = std::clamp(HighestSlot, 0, kMaxPlayerSlot);
  for (int32_t slot = 1; slot <= last; ++slot) {
    const TPlayers* p = PlayersArray[size_t(slot)].get();
    if (p && p->CharId == id) return slot;
  }
  return 0;
}

// Does nothing for an empty slot, so the player must be created first. CharId should be changed
// through here, since a direct write leaves the index pointing at the old id.
void THumManage::SetSlotId(int32_t slot, uint32_t id) {
  TPlayers* p = PlayerInSlot(slot);
  if (!p) return;
  const auto old = SlotById.find(p->CharId);
  // The old entry goes only if it points to this slot; another slot holding the same id keeps its
  // entry.
  if (old != SlotById.end() && old->second == slot && p->CharId != id) SlotById.erase(old);
  p->CharId = id;
  // A lower slot that still holds the id keeps answering for it.
  const auto held = SlotById.find(id);
  // With id 77 in slot 4, giving it to slot 9 as well leaves the index at 4, the same answer a
  // scan from slot 1 would find.
  if (held != SlotById.end() && held->second < slot) {
    const TPlayers* lower = PlayerInSlot(held->second);
    if (lower && lower->CharId == id) return;
  }
  SlotById[id] = slot;
}

void THumManage::ReindexPlayers() {
  SlotById.clear();
  // Runs downwards so that the lowest slot writes last and wins when two slots hold one id.
  for (int32_t slot = kMaxPlayerSlot; slot >= 1; --slot)
    if (const TPlayers* p = PlayersArray[size_t(slot)].get()) SlotById[p->CharId] = slot;
}

// Also refreshes a player who is already present: FindPlayerSlot then returns the occupied slot,
// the actor is reused and PlayerCount stays as it is. An id unknown to the world list, or a full
// table, changes nothing.
void THumManage::AddPlayerFromWorld(uint32_t id) {
  const int32_t w = WHumManage ? WHumManage->WorldSlotById(id) : 0;
  if (w == 0) return;
  const int32_t s = FindPlayerSlot(id);
  if (s == 0) return;
  auto& slot = PlayersArray[size_t(s)];
  if (!slot) {
    slot = std::make_unique<TPlayers>(s);
    if (PlayerCount < kMaxPlayerSlot) ++PlayerCount;
    // Must rise with the new slot, otherwise PlayerSlotById would reject the entry that SetSlotId
    // writes below.
    HighestSlot = std::max(HighestSlot, s);
  }
  slot->Visible = 1;
  slot->InWorldList = 1;
  SetSlotId(s, id);
  if (w >= 1 && w <= kMaxWorldSlot)
    if (const TWorldPlayer* entry = WorldPlayers[size_t(w)].get())
      CopyWorldEntryToActor(*entry, *slot);
  if (slot->Name.size() > 17) slot->Name.resize(17);
}

void THumManage::RemovePlayer(uint32_t id) {
  const int32_t s = PlayerSlotById(id);
  if (s == 0) return;
  // Destroys the actor, so pointers to it obtained earlier must not be used after this call.
  PlayersArray[size_t(s)].reset();
  SlotById.erase(id);
  if (PlayerCount > 0) --PlayerCount;
  // Needed when the top slot was freed: with 2 and 9 occupied, removing 9 brings the bound down to
  // 2.
  UpdateHighestSlot();
}

void THumManage::UpdateHighestSlot() {
  HighestSlot = 0;
  for (int32_t slot = kMaxPlayerSlot; slot >= 1; --slot) {
    if (PlayersArray[size_t(slot)]) {
      HighestSlot = slot;
      return;
    }
  }
}

void THumManage::FreeAllPlayers() {
  for (int32_t slot = 1; slot <= kMaxPlayerSlot; ++slot)
    PlayersArray[size_t(slot)].reset();
  SlotById.clear();
  HighestSlot = 0;
  PlayerCount = 0;
}

void THumManage::ClearPlayers() {
  FreeAllPlayers();
  // Target ids name slots, so both targets are dropped once the slots are empty; a later player in
  // the same slot would otherwise inherit the selection.
  SetHoverTarget(-1);
  SetSelectedTarget(-1);
  SceneReady = 0;
  ClearBursts();
}

namespace {

// Clears the highlight of the local player, the players 1..HighestSlot, the
// map NPCs and the local player's pets.
void ClearActorHighlights(int32_t highest) {
  if (LocalPlayer) {
    LocalPlayer->Clicked = 0;
    // The count runs over pets in order, and PetSlotByOrder turns each position into a slot, 0
    // meaning none. A nonzero answer must name an occupied slot, because the pointer is used at
    // once.
    for (int32_t n = 1; n <= LocalPlayer->PetCount && n <= kMaxPetSlot; ++n) {
      const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(n));
      if (slot != 0) LocalPlayer->Pets[slot]->Clicked = 0;
    }
  }
  for (int32_t s = 1; s <= highest; ++s)
    if (TPlayers* p = PlayerInSlot(s)) p->Clicked = 0;
  ClearMapNpcHighlights();
}

// The current pet of the player in a slot, or null.
THuman* CurrentPetOfSlot(int32_t slot) {
  TPlayers* p = PlayerInSlot(slot);
  return p ? p->CurrentPet() : nullptr;
}

}  // namespace

void THumManage::ClickHovered() {
  if (!InWorld()) return;
  // The old selection and highlights go before the hover test, so a click on empty ground
  // deselects.
  SetSelectedTarget(-1);
  ClearActorHighlights(std::clamp(HighestSlot, 0, kMaxPlayerSlot));
  ClearVehicleAndCampHighlights();
  if (!HoverTarget.Active || links::Ask(slots.InMiniGame1, false)) return;
  const int32_t id = HoverTarget.Id;
  SetSelectedTarget(id);
  THuman* actor = nullptr;
  if (id == 0) {
    actor = LocalPlayer;
  } else if (id <= 1500) {
    actor = PlayerInSlot(id);
  } else if (id <= 1600) {
    const int32_t j = id - 1500;
    TMapNpc* npc = MapNpcs[size_t(j)].get();
    if (!npc) return;
    // The selection set above stays, but an NPC whose table index is 0 receives no click.
    if (NpcTable && NpcTable->IndexOf(npc->Id) == 0) return;
    const uint8_t kind = NpcTable ? NpcTable->GetKind(uint16_t(npc->Id)) : npc->NpcType;
    if (kind == 10 && links::Ask(slots.NpcDrawMode, uint8_t(0), j) == 1) {
      // Only Active is cleared; Id, Kind and Index still describe the NPC.
      SelectedTarget.Active = 0;
      return;
    }
    actor = npc;
  } else if (id >= 3400 && id <= 3449) {
    // The vehicle manager boards the vehicle of its selection.
    Pv_TTrafficTool* vehicle = TrafficManage ? TrafficManage->Vehicle(id - 3399) : nullptr;
    if (!vehicle) return ClickTargetActor(true);
    // Set before the click is passed on: id 3405 selects vehicle 6.
    TrafficManage->SelectedIndex = uint8_t(id - 3399);
    actor = vehicle;
  } else if (id >= 3450 && id <= 3459) {
    if (LocalPlayer) actor = LocalPlayer->Pets[size_t(id - 3449)].get();
  } else if (id >= 3460 && id <= 4959) {
    actor = CurrentPetOfSlot(id - 3459);
  } else if ((id >= 4960 && id <= 5259) || (id >= 9000 && id <= 9002)) {
    return ClickTargetActor(true);
  }
  // Targets in the remaining ranges, such as ground objects (1601..1900), stay selected without
  // any click being sent.
  if (actor) ClickTargetActor(*actor, true);
}

void THumManage::DblClickHovered() {
  // Unlike a single click, this leaves the old selection alone while a mini game or quiz is up.
  if (links::Ask(slots.MiniGameRunning, false) || links::Ask(slots.QuizWindowShown, false) ||
      !InWorld())
    return;
  SetSelectedTarget(-1);
  ClearActorHighlights(std::clamp(HighestSlot, 0, kMaxPlayerSlot));
  if (!HoverTarget.Active) return;
  const int32_t id = HoverTarget.Id;
  SetSelectedTarget(id);
  if (id == 0) {
    if (LocalPlayer) LocalPlayer->DblClick();
  } else if (id >= 1 && id <= 1500) {
    if (TPlayers* p = PlayerInSlot(id)) p->DblClick();
  } else if (id >= 1501 && id <= 1600) {
    if (TMapNpc* npc = MapNpcs[size_t(id - 1500)].get()) npc->DblClick();
  }
  // Camps keep the empty base operation.
}

void THumManage::UpdateActors() {
  // A lost connection freezes the whole set, own player included.
  if (links::Ask(world::WorldLinks().ConnectionLost, false)) return;
  if (LocalPlayer) {
    LocalPlayer->Update();
    for (int32_t n = 1; n <= LocalPlayer->PetCount && n <= kMaxPetSlot; ++n) {
      const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(n));
      if (slot != 0) LocalPlayer->Pets[slot]->Update();
    }
  }
  const int32_t highest = std::clamp(HighestSlot, 0, kMaxPlayerSlot);
  for (int32_t s = 1; s <= highest; ++s) {
    // Looks two slots ahead within the bound: with highest 10, the last prefetch is for slot 10,
    // at s = 8.
    if (s + 2 <= highest) PrefetchFrameFields(PlayerInSlot(s + 2));
    TPlayers* p = PlayerInSlot(s);
    if (!p) continue;
    p->Update();
    // Another player's pet is stepped from pet slot 1, and only while CurrentPetId is nonzero.
    if (p->CurrentPetId != 0 && p->Pets[1]) p->Pets[1]->Update();
  }
  const int32_t npcs = MapNpcLoopCount();
  for (int32_t j = 1; j <= npcs; ++j)
    if (MapNpcs[size_t(j)]) MapNpcs[size_t(j)]->Update();
  links::Call(slots.UpdateSiegeFigures, MapNumber);
}
