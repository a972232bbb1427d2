/*
 * Builds the depth list of a city map and draws the texts and name tags that belong to it.
 * GatherCityList has to run first in a frame: it collects actors, then building parts, air units,
 * walkers and farmers, and sorts them by key from back to front. DrawCityTexts and
 * DrawPlayerNameTags then walk that list and look the actors up again by the stored ids, so one
 * that has gone since is skipped. On any map that is not a city map the list is emptied and
 * nothing is drawn.
 */
#include "world/city_pass.h"

#include <algorithm>
#include <exception>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/building_table.h"
#include "data/map_rules.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"

TCityPassLinks& CityPassLinks() {
  static TCityPassLinks slots;
  return slots;
}

namespace {

constexpr int32_t kActorLift = 25;
// Larger than ordinary map coordinates: added to a key it puts an entry in front of the rest,
// subtracted it puts it behind them.
constexpr int32_t kFarAway = 99'999;
constexpr int32_t kMaxFarmers = 16;
constexpr int32_t kMaxWalkers = 25;
constexpr int32_t kLastWalkers = 21;  // the special walkers 21..25 always enter

bool OnCityMap() {
  return LocalPlayer && IsCityMap(LocalPlayer->SceneNumber);
}

// Appends while the list has room below the limit; the rest is dropped.
void Append(THumManage& set, int32_t limit, uint8_t kind, uint32_t id, int32_t key,
            uint8_t part = 0) {
  // Entries are numbered from 1, so a limit of 10 lets in nine of them, the last at index 9.
  if (set.CityCount + 1 >= limit) return;
  ++set.CityCount;
  set.CityList[size_t(set.CityCount)] = TCityEntry{id, part, kind, key};
}

// Needs a local player, which OnCityMap has established for the caller.
void AppendActors(THumManage& set) {
  TPlayer& local = *LocalPlayer;
  // Taken once: the empty slots below refresh HighestSlot, which must not
  // move the bounds of this walk.
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  // Sorts an actor as if it stood 25 lower: at Y 300 its key is 325, so it comes after a building
  // part with key 310 and is drawn over it.
  Append(set, kCityActorLimit, kCityLocal, 1, local.PosY + kActorLift);
  for (int32_t j = 1; j <= kMaxPetSlot; ++j) {
    const TFollowNpc* pet = local.Pets[size_t(j)].get();
    // A pet that is missing or not ready still takes up an entry, of kind 0 and key 0, which
    // counts towards the limit.
    if (pet && pet->LookReady != 0 && pet->CharId != 0)
      Append(set, kCityActorLimit, kCityPet, uint32_t(j), pet->PosY + kActorLift);
    else
      Append(set, kCityActorLimit, 0, 0, 0);
  }
  for (int32_t j = 1; j <= highest; ++j) {
    const TPlayers* p = PlayerInSlot(j);
    if (p && p->CharId != 0) {
      Append(set, kCityActorLimit, kCityPlayer, uint32_t(j), p->PosY + kActorLift);
    } else {
      if (!p) set.UpdateHighestSlot();
      Append(set, kCityActorLimit, 0, 0, 0);
    }
  }
  for (int32_t j = 1; j <= highest; ++j) {
    const TPlayers* p = PlayerInSlot(j);
    // Other players' pets share one kind with the local ones and are told apart by id: the pet of
    // the player in slot 7 gets kMaxPetSlot + 7, which CityPet turns back into slot 7.
    const TFollowNpc* pet =
        p && p->CharId != 0 && p->CurrentPetId != 0 ? p->Pets[1].get() : nullptr;
    if (pet) {
      Append(set, kCityActorLimit, kCityPet, uint32_t(j + kMaxPetSlot), pet->PosY + kActorLift);
    } else {
      if (!p) set.UpdateHighestSlot();
      Append(set, kCityActorLimit, 0, 0, 0);
    }
  }
}

bool PushedBack(uint16_t building) {
  return BuildingTable &&
         (BuildingTable->IsBuilding122(building) || BuildingTable->IsBuilding140(building));
}

void AppendParts(THumManage& set, const TCityStructure& s, uint8_t kind, uint32_t id) {
  // A pushed-back building at Y 400 counts from -99,599, so its parts sort behind whatever stands
  // on the map.
  const int32_t y = PushedBack(s.BuildingId) ? s.Y - kFarAway : s.Y;
  // Part numbers start at 1 and must fit a byte, hence the stop at 255. A part of depth 0 is left
  // out without renumbering the others: the third part remains number 3.
  for (size_t k = 0; k < s.PartDepths.size() && k < 255; ++k)
    if (s.PartDepths[k] != 0)
      Append(set, kCityPartLimit, kind, id, s.PartDepths[k] + y, uint8_t(k + 1));
}

void AppendCity(THumManage& set) {
  const TCityPassLinks& slots = CityPassLinks();
  for (int32_t b = 1; b <= 100; ++b) {
    try {
      // A fresh structure for each building, so no part depths carry over from the one before.
      TCityStructure s;
      if (links::Ask(slots.Building, false, b, s)) AppendParts(set, s, kCityBuilding, uint32_t(b));
    } catch (const std::exception&) {
      // A broken record leaves out that building only.
    }
  }
  const uint8_t mode = links::Ask(slots.PlacementMode, uint8_t(0));
  TCityStructure placed;
  if ((mode == 1 || mode == 3 || mode == 5 || mode == 7) &&
      links::Ask(slots.PlacedBuilding, false, placed))
    AppendParts(set, placed, kCityPlacing, 0);
  int32_t y = 0;
  const int32_t units = std::min(links::Ask(slots.AirUnitCount, 0), 2);
  for (int32_t j = 1; j <= units; ++j) {
    bool inAir = false;
    // At Y 300 a unit in the air gets key 100,299 and lies over everything else, while one on the
    // ground gets 275 and sorts slightly behind its own position.
    if (links::Ask(slots.AirUnit, false, j, y, inAir))
      Append(set, kCityPartLimit, kCityAirUnit, uint32_t(j), inAir ? y + kFarAway : y - kActorLift);
  }
  const auto walker = [&](int32_t j) { return links::Ask(slots.Walker, false, j, y); };
  const int32_t walkers = std::min(links::Ask(slots.WalkerCount, 0), kMaxWalkers);
  for (int32_t j = 1; j <= walkers; ++j)
    if (walker(j)) Append(set, kCityPartLimit, kCityWalker, uint32_t(j), y + kActorLift);
  // The special walkers follow the counted ones (at most 20, so none of
  // them enters twice).
  for (int32_t j = kLastWalkers; j <= kMaxWalkers; ++j)
    if (walker(j)) Append(set, kCityPartLimit, kCityWalker, uint32_t(j), y + kActorLift);
  for (int32_t j = 1; j <= kMaxFarmers; ++j)
    if (links::Ask(slots.Farmer, false, j, y))
      Append(set, kCityPartLimit, kCityFarmer, uint32_t(j), y + kActorLift);
  TCityStructure hall;
  if (links::Ask(slots.PublicStructure, false, hall)) AppendParts(set, hall, kCityPublic, 0);
}

// Answers nullptr for entries that are not players, and also for a player slot emptied since the
// list was gathered.
TBasePlayer* CityActor(const TCityEntry& e) {
  if (e.Kind == kCityLocal) return LocalPlayer;
  if (e.Kind == kCityPlayer) return PlayerInSlot(e.Id);
  return nullptr;
}

THuman* CityPet(const TCityEntry& e) {
  if (e.Id >= 1 && e.Id <= uint32_t(kMaxPetSlot)) return LocalPlayer->Pets[e.Id].get();
  // The signed 64-bit subtraction makes id 0 a negative slot number instead of wrapping round to a
  // huge one.
  const TPlayers* owner = PlayerInSlot(int64_t(e.Id) - kMaxPetSlot);
  return owner ? owner->CurrentPet() : nullptr;
}

// Lives for one text pass. A building has one entry per part, so without the flag its caption
// would be drawn again for each part. A building's caption also suppresses that of a public
// structure met later in the list, but not the other way round.
struct TCaptions {
  bool Building = false;  // the first highlighted building has its caption
  bool Any = false;
};

void CityEntryTexts(const TCityEntry& e, TCaptions& shown) {
  const TCityPassLinks& slots = CityPassLinks();
  switch (e.Kind) {
    case kCityLocal:
    case kCityPlayer:
      if (TBasePlayer* p = CityActor(e)) {
        p->DrawHeadTexts(0, 0, 0);
        p->DrawStallSign();
        p->DrawSpeechBubble();
      }
      break;
    case kCityPet:
      if (THuman* pet = CityPet(e)) pet->DrawHeadTexts(0, 0, 0);
      break;
    case kCityBuilding:
      if (shown.Building || !links::Ask(slots.Highlighted, false, int32_t(e.Id))) break;
      // Set before the call, so a caption that throws is not tried again at the building's next
      // part.
      shown.Building = shown.Any = true;
      links::Call(slots.DrawCaption, int32_t(e.Id));
      break;
    case kCityPublic:
      if (shown.Any || !links::Ask(slots.Highlighted, false, 0)) break;
      shown.Any = true;
      links::Call(slots.DrawCaption, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void GatherCityList(THumManage& set) {
  set.CityCount = 0;
  // The list is cleared before the map check, so leaving a city map leaves no old entries behind.
  set.CityList.fill(TCityEntry{});
  if (!OnCityMap()) return;
  if (set.ShowCityActors) AppendActors(set);
  AppendCity(set);
  // Ties keep the gathering order, as in the ordinary depth list.
  auto first = set.CityList.begin() + 1;
  // Index 0 is unused and stays out of the sort. Since actors were gathered first, a building part
  // with an equal key comes after the actor and covers it.
  std::stable_sort(first, first + set.CityCount,
                   [](const TCityEntry& a, const TCityEntry& b) { return a.Key < b.Key; });
}

void DrawCityTexts(THumManage& set) {
  if (!OnCityMap()) return;
  TCaptions shown;
  // The clamp bounds the walk whatever CityCount holds.
  const int32_t count = std::clamp(set.CityCount, 0, kCityActorLimit);
  for (int32_t i = 1; i <= count; ++i) {
    try {
      CityEntryTexts(set.CityList[size_t(i)], shown);
    } catch (const std::exception&) {
      // One failing entry does not end the pass.
    }
  }
  // Runs after the whole walk, even if entries failed. It stands outside the try block, so an
  // exception from it reaches the caller.
  links::Call(CityPassLinks().CityTextSteps);
}

bool DrawPlayerNameTags(THumManage& set) {
  if (!OnCityMap() || !set.SceneReady) return false;
  const int32_t count = std::clamp(set.CityCount, 0, kCityActorLimit);
  for (int32_t i = 1; i <= count; ++i) {
    try {
      TBasePlayer* p = CityActor(set.CityList[size_t(i)]);
      // Buildings, pets and blank entries have no name tag here and are passed over.
      if (!p) continue;
      p->DrawNameTag();
    } catch (const std::exception&) {
    }
  }
  return false;
}
