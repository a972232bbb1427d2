#include "world/scene_pass.h"

#include <algorithm>
#include <stdexcept>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/map_rules.h"
#include "graphics/role_show.h"
#include "player/player.h"
#include "world/ground_obj.h"
#include "world/map.h"

namespace {

TScenePassLinks links;

constexpr int32_t kFlyerLift = 600;

bool Ask(const std::function<bool()>& hook) {
  return hook && hook();
}

uint16_t CurrentMap(const THumManage& set) {
  return LocalPlayer ? LocalPlayer->SceneNumber : set.MapNumber;
}

bool IsAccount105To107(uint32_t id) {
  const uint8_t kind = AccountKind(int32_t(id));
  return kind >= 105 && kind <= 107;
}

bool IsPetMapBlocked(uint16_t map) {
  return map >= 10011 && map <= 10020;
}

bool PetAllowed(const THuman& owner, const THuman& pet) {
  return !links.PetAllowed || links.PetAllowed(owner, pet);
}

bool HiddenPassenger(const THuman& actor) {
  return links.HiddenPassenger && links.HiddenPassenger(actor);
}

void Add(THumManage& set, uint8_t kind, uint32_t id, int32_t key) {
  if (size_t(set.DepthCount) + 1 >= kDepthListSize) throw std::out_of_range("depth list full");
  ++set.DepthCount;
  set.DepthList[set.DepthCount] = TDepthEntry{id, kind, key};
}

// The ranges in their fixed order; each adds its entries.
void GatherRanges(THumManage& set) {
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  const int32_t npcCount = MapNpcLoopCount();
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;

  if (LocalPlayer) {
    const int32_t y = LocalPlayer->ScreenY;
    Add(set, kDepthLocal, uint32_t(LocalPlayer->TargetId),
        RidesFlyer(*LocalPlayer) ? y + kFlyerLift : y);
  }
  for (int32_t s = 1; s <= highest; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (!p) continue;
    Add(set, kDepthPlayer, uint32_t(p->TargetId), p->ScreenY + (RidesFlyer(*p) ? kFlyerLift : 0));
  }
  for (int32_t j = 1; j <= npcCount; ++j) {
    const TMapNpc* npc = MapNpcs[size_t(j)].get();
    if (!npc || npc->AttrType == 10) continue;
    int32_t key = npc->ScreenY + (links.NpcDepthOffset ? links.NpcDepthOffset(j) : 0);
    if (npc->Id >= 18082 && npc->Id <= 18087) key -= 50;
    Add(set, kDepthNpc, uint32_t(j), key);
  }
  if (SceneMap) {
    const int32_t objects = std::min<int32_t>(SceneMap->GroundObjCount, MaxGroundObjs);
    for (int32_t j = 1; j <= objects && size_t(j) < SceneMap->GroundObjs.size(); ++j) {
      const TGroundObj* obj = SceneMap->GroundObjs[size_t(j)].get();
      if (!obj || obj->Level != 3) continue;
      Add(set, kDepthGroundObj, uint32_t(j), obj->Y - viewY + obj->DepthOffset);
    }
    for (int32_t j = 1; j <= SceneMap->TileOverlayCount; ++j) {
      const TTileOverlay& o = SceneMap->TileOverlays[size_t(j)];
      int32_t depth = 0;
      if (o.Row <= MaxTileRows && o.Row < SceneMap->TileSlots.size() && o.Column <= MaxTileRows)
        depth = SceneMap->TileSlots[o.Row][o.Column].OverlayDepth;
      Add(set, kDepthOverlay, uint32_t(uint16_t(o.Order)), depth - viewY);
    }
  }
  int32_t key = 0;
  for (int32_t j = 1; j <= kMaxVehicles; ++j)
    if (links.VehicleEntry && links.VehicleEntry(j, key)) Add(set, kDepthVehicle, uint32_t(j), key);
  if (LocalPlayer) {
    for (int32_t j = 1; j <= kMaxPetSlot; ++j) {
      const TFollowNpc* pet = LocalPlayer->Pets[size_t(j)].get();
      if (!pet || pet->LookReady == 0 || !PetAllowed(*LocalPlayer, *pet)) continue;
      Add(set, kDepthPet, uint32_t(j), pet->ScreenY);
    }
  }
  for (int32_t s = 1; s <= highest; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (!p || p->CurrentPetId == 0 || !p->Pets[1]) continue;
    if (!PetAllowed(*p, *p->Pets[1])) continue;
    Add(set, kDepthPet, uint32_t(s + 10), p->Pets[1]->ScreenY);
  }
  for (int32_t j = 1; j <= kMaxCamps; ++j)
    if (links.CampEntry && links.CampEntry(j, key)) Add(set, kDepthCamp, uint32_t(j), key);
  for (int32_t j = 1; j <= kMaxGroundItems; ++j)
    if (links.GroundItemEntry && links.GroundItemEntry(j, key))
      Add(set, kDepthGroundItem, uint32_t(j), key);
}

void PaintGroundObjects(bool below) {
  if (!SceneMap || Ask(links.MapHasEffect3)) return;
  const int32_t objects = std::min<int32_t>(SceneMap->GroundObjCount, MaxGroundObjs);
  for (int32_t j = 1; j <= objects && size_t(j) < SceneMap->GroundObjs.size(); ++j) {
    TGroundObj* obj = SceneMap->GroundObjs[size_t(j)].get();
    if (!obj || (below ? obj->Level >= 3 : obj->Level <= 3)) continue;
    if (links.PaintGroundObj)
      links.PaintGroundObj(j);
    else
      obj->Paint();
  }
}

void PaintGroundObj(int32_t j) {
  if (!SceneMap || Ask(links.MapHasEffect3) || j < 1 || j > SceneMap->GroundObjCount ||
      size_t(j) >= SceneMap->GroundObjs.size())
    return;
  TGroundObj* obj = SceneMap->GroundObjs[size_t(j)].get();
  if (!obj || obj->Level != 3) return;
  if (links.PaintGroundObj)
    links.PaintGroundObj(j);
  else
    obj->Paint();
}

void DrawOverlay(uint32_t id) {
  if (!SceneMap || id < 1 || id > SceneMap->TileOverlayCount) return;
  const TTileOverlay& o = SceneMap->TileOverlays[id];
  if (links.DrawTileOverlay)
    links.DrawTileOverlay(o.Row, o.Column);
  else
    SceneMap->DrawTileOverlay(o.Row, o.Column);
}

void Call(const std::function<void(int32_t)>& hook, int32_t arg) {
  if (hook) hook(arg);
}

void DrawLocal() {
  if (links.DrawLocalPlayer) links.DrawLocalPlayer();
}

uint32_t CampIdOf(int32_t j) {
  return links.CampId ? links.CampId(j) : 0;
}

// The first loop; answers whether the local player was counted as drawn.
bool DrawList(THumManage& set, uint16_t map) {
  bool localDrawn = false;
  const bool ready = set.SceneReady != 0;
  const bool onlyNpcs = map == 10136;
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  const int32_t npcCount = MapNpcLoopCount();
  for (int32_t i = 1; i <= set.DepthCount; ++i) {
    const TDepthEntry e = set.DepthList[size_t(i)];
    if (onlyNpcs && e.Kind != kDepthNpc) continue;
    switch (e.Kind) {
      case kDepthLocal:
        if (!ready || !LocalPlayer) break;
        localDrawn = true;
        if (IsAccount105To107(LocalPlayer->CharId) || HiddenPassenger(*LocalPlayer) ||
            RidesFlyer(*LocalPlayer))
          break;
        if (LocalPlayer->VehicleState == 2) LocalPlayer->SetRidePose();
        DrawLocal();
        break;
      case kDepthPlayer: {
        if (IsPetMapBlocked(map) || highest == 0 || !ready) break;
        TPlayers* p = PlayerInSlot(e.Id);
        if (!p || IsAccount105To107(p->CharId) || HiddenPassenger(*p) || RidesFlyer(*p)) break;
        if (p->VehicleState == 2) p->SetRidePose();
        Call(links.DrawPlayer, int32_t(e.Id));
        break;
      }
      case kDepthNpc:
        if (ready && e.Id >= 1 && int32_t(e.Id) <= npcCount && MapNpcs[e.Id])
          Call(links.DrawMapNpc, int32_t(e.Id));
        break;
      case kDepthPet:
        if (IsPetMapBlocked(map) || !ready || IsMapNotAvailable(map)) break;
        if (links.DrawPet) links.DrawPet(e.Id);
        break;
      case kDepthGroundObj:
        PaintGroundObj(int32_t(e.Id));
        break;
      case kDepthOverlay:
        DrawOverlay(e.Id);
        break;
      case kDepthVehicle:
        if (ready && !IsMapNotAvailable(map) && e.Id >= 1 && e.Id <= kMaxVehicles)
          Call(links.DrawVehicle, int32_t(e.Id));
        break;
      case kDepthCamp:
        if (ready && !IsMapNotAvailable(map) && e.Id >= 1 && e.Id <= kMaxCamps &&
            CampIdOf(int32_t(e.Id)) == 36003)
          Call(links.DrawCamp, int32_t(e.Id));
        break;
      case kDepthGroundItem:
        if (ready && e.Id >= 1 && e.Id <= kMaxGroundItems)
          Call(links.DrawGroundItem, int32_t(e.Id));
        break;
      default:
        break;
    }
  }
  return localDrawn;
}

void AfterStep(int32_t step) {
  Call(links.AfterStep, step);
}

}  // namespace

TScenePassLinks& ScenePassLinks() {
  return links;
}
void ResetScenePassLinks() {
  links = TScenePassLinks{};
}

bool RidesFlyer(const THuman& actor) {
  return actor.VehicleItemId != 0 && VehicleClass(VehicleKindOfItem(actor.VehicleItemId)) == 3;
}

void SortDepthList(THumManage& set) {
  // A stable sort gives the order of the game's bubble sort (which swaps only
  // on a strictly greater key) without its quadratic cost.
  auto first = set.DepthList.begin() + 1;
  std::stable_sort(first, first + set.DepthCount,
                   [](const TDepthEntry& a, const TDepthEntry& b) { return a.Key < b.Key; });
}

void GatherDepthList(THumManage& set) {
  const uint16_t map = CurrentMap(set);
  if (Ask(links.OnHouseFloor) || IsCityMap(map)) return;
  set.DepthCount = 0;
  try {
    GatherRanges(set);
  } catch (const std::exception&) {
    return;  // the entries made so far stay, unsorted
  }
  SortDepthList(set);
}

void DrawActorsByDepth(THumManage& set) {
  const uint16_t map = CurrentMap(set);
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  if (Ask(links.DrawingStopped)) return;
  PaintGroundObjects(true);
  if (links.BeforeList) links.BeforeList();
  if (Ask(links.OnHouseFloor)) {
    if (links.HousePass) links.HousePass();
    return;
  }
  if (IsCityMap(map)) {
    if (links.CityPass) links.CityPass();
    return;
  }
  if (FindCastleScene(map) && set.ShowCastleActors == 0) set.SceneReady = 0;
  const bool ready = set.SceneReady != 0;
  const bool localDrawn = DrawList(set, map);
  AfterStep(4);
  if (map == 10136) return;
  if (!localDrawn && ready) DrawLocal();
  AfterStep(7);
  PaintGroundObjects(false);
  // Fliers over everything of the first loop.
  for (int32_t i = 1; i <= set.DepthCount; ++i) {
    const TDepthEntry e = set.DepthList[size_t(i)];
    if (e.Kind == kDepthLocal && LocalPlayer && RidesFlyer(*LocalPlayer) &&
        !HiddenPassenger(*LocalPlayer)) {
      DrawLocal();
    } else if (e.Kind == kDepthPlayer) {
      const TPlayers* p = PlayerInSlot(e.Id);
      if (p && RidesFlyer(*p) && !HiddenPassenger(*p)) Call(links.DrawPlayer, int32_t(e.Id));
    }
  }
  // Account kinds 105..107 on top.
  if (LocalPlayer && IsAccount105To107(LocalPlayer->CharId)) DrawLocal();
  for (int32_t s = 1; s <= highest; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (p && IsAccount105To107(p->CharId)) Call(links.DrawPlayer, s);
  }
  AfterStep(12);
  AfterStep(13);
  AfterStep(15);
  for (int32_t i = 1; i <= set.DepthCount; ++i) {
    const TDepthEntry e = set.DepthList[size_t(i)];
    if (e.Kind == kDepthCamp && set.SceneReady && !IsMapNotAvailable(map) && e.Id >= 1 &&
        e.Id <= kMaxCamps && CampIdOf(int32_t(e.Id)) == 36002)
      Call(links.DrawCamp, int32_t(e.Id));
  }
}
