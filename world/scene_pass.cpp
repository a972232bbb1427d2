#include "world/scene_pass.h"
#include "items/drag_item.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/role_show.h"
#include "actors/traffic_tool.h"
#include "actors/two_entry_table.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "items/ground_items.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "world/camp_manage.h"
#include "world/city_pass.h"
#include "world/ground_obj.h"
#include "world/house_pass.h"
#include "world/map.h"
#include "world/slanted_view.h"
#include "world/weather.h"

namespace {

TScenePassLinks slots;

constexpr int32_t kFlyerLift = 600;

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

// The two placement bytes of a furniture item (0 for an unknown item).
void PlaceBytes(uint16_t item, int32_t& b401, int32_t& b402) {
  b401 = b402 = 0;
  if (!ItemTable || ItemTable->IndexOf(item) == 0) return;
  TFItem::TItemRecord rec{};
  ItemTable->GetRecord(item, rec);
  b401 = rec[tables::item_field::PlaceByte1];
  b402 = rec[tables::item_field::PlaceByte2];
}

// The local player stands in front of the furniture it uses.
int32_t LocalKey(const TPlayer& local, int32_t viewY) {
  if (RidesFlyer(local)) return local.ScreenY + kFlyerLift;
  int32_t y = 0;
  uint16_t item = 0;
  if (local.FurnitureInUse != 0 &&
      links::Ask(slots.FurnitureOfRecord, false, local.FurnitureInUse, y, item)) {
    int32_t b401 = 0, b402 = 0;
    PlaceBytes(item, b401, b402);
    return y + 15 * b401 + (15 * b402) / 2 - viewY + 1;
  }
  return local.ScreenY;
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

  const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : set.MapNumber;
  if (LocalPlayer)
    Add(set, kDepthLocal, uint32_t(LocalPlayer->TargetId), LocalKey(*LocalPlayer, viewY));
  for (int32_t s = 1; s <= highest; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (!p) continue;
    Add(set, kDepthPlayer, uint32_t(p->TargetId), p->ScreenY + (RidesFlyer(*p) ? kFlyerLift : 0));
  }
  for (int32_t j = 1; j <= npcCount; ++j) {
    const TMapNpc* npc = MapNpcs[size_t(j)].get();
    if (!npc || npc->NpcType == 10) continue;
    int32_t key = npc->ScreenY + links::Ask(slots.NpcDepthOffset, 0, j);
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
  }
  // Furniture enters only for the text pass and the house floors; it is not
  // drawn on this branch.
  const int32_t furniture = std::clamp(links::Ask(slots.FurnitureCount, 0), 0, 130);
  for (int32_t j = 1; j <= furniture; ++j) {
    const int32_t slot = links::Ask(slots.FurnitureSlot, 0, j);
    if (slot == 0) continue;
    if (links::Ask(slots.FurnitureState, uint8_t(0), slot) >= 100) continue;
    Add(set, kDepthFurniture, uint32_t(slot), 0);
  }
  if (SceneMap) {
    for (int32_t j = 1; j <= SceneMap->TileOverlayCount; ++j) {
      const TTileOverlay& o = SceneMap->TileOverlays[size_t(j)];
      int32_t depth = 0;
      if (o.Row <= MaxTileRows && o.Row < SceneMap->TileSlots.size() && o.Column <= MaxTileRows)
        depth = SceneMap->TileSlots[o.Row][o.Column].OverlayDepth;
      Add(set, kDepthOverlay, uint32_t(uint16_t(o.Order)), depth - viewY);
    }
  }
  // Parked vehicles by their map y.
  for (int32_t j = 1; j <= kMaxVehicles && TrafficManage; ++j) {
    const Pv_TTrafficTool* vehicle = TrafficManage->Vehicle(j);
    if (vehicle && vehicle->Deployed == 1)
      Add(set, kDepthVehicle, uint32_t(j), platform::Clamp32(int64_t(vehicle->MapY) - viewY));
  }
  int32_t key = 0;
  if (LocalPlayer) {
    for (int32_t j = 1; j <= kMaxPetSlot; ++j) {
      const TFollowNpc* pet = LocalPlayer->Pets[size_t(j)].get();
      if (!pet || pet->LookReady == 0 || !PetAllowedInFlight(*LocalPlayer, *pet, map)) continue;
      Add(set, kDepthPet, uint32_t(j), pet->ScreenY);
    }
  }
  for (int32_t s = 1; s <= highest; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (!p || p->CurrentPetId == 0 || !p->Pets[1]) continue;
    if (!PetAllowedInFlight(*p, *p->Pets[1], map)) continue;
    Add(set, kDepthPet, uint32_t(s + 10), p->Pets[1]->ScreenY);
  }
  for (int32_t j = 1; j <= kMaxCamps; ++j)
    if (CampDepthEntry(j, key)) Add(set, kDepthCamp, uint32_t(j), key);
  for (int32_t j = 1; j <= kMaxGroundItems; ++j)
    if (GdThingManage && GdThingManage->DepthEntry(j, key))
      Add(set, kDepthGroundItem, uint32_t(j), key);
}

// Weather effect 3 hides the ground objects.
bool MapHasEffect3() {
  return TKq_EffectManage::MapHasEffect(3, LocalPlayer ? LocalPlayer->SceneNumber : 0u);
}

void PaintGroundObjects(bool below) {
  if (!SceneMap || MapHasEffect3()) return;
  const int32_t objects = std::min<int32_t>(SceneMap->GroundObjCount, MaxGroundObjs);
  for (int32_t j = 1; j <= objects && size_t(j) < SceneMap->GroundObjs.size(); ++j) {
    TGroundObj* obj = SceneMap->GroundObjs[size_t(j)].get();
    if (!obj || (below ? obj->Level >= 3 : obj->Level <= 3)) continue;
    obj->Paint();
  }
}

void PaintGroundObj(int32_t j) {
  if (!SceneMap || MapHasEffect3() || j < 1 || j > SceneMap->GroundObjCount ||
      size_t(j) >= SceneMap->GroundObjs.size())
    return;
  TGroundObj* obj = SceneMap->GroundObjs[size_t(j)].get();
  if (!obj || obj->Level != 3) return;
  obj->Paint();
}

void DrawOverlay(uint32_t id) {
  if (!SceneMap || id < 1 || id > SceneMap->TileOverlayCount) return;
  const TTileOverlay& o = SceneMap->TileOverlays[id];
  SceneMap->DrawTileOverlay(o.Row, o.Column);
  links::Call(slots.MarkMiniMapOverlay, o.Column, o.Row);
}

// The local player is drawn by its own frame update.
void DrawLocal() {
  if (LocalPlayer) LocalPlayer->UpdateAndDraw();
}

uint32_t CampIdOf(int32_t j) {
  return CampItemAt(j);
}

bool Rides(const THuman& actor) {
  return actor.VehicleState == 2;
}

// The furnished floors of a house, walked cell by cell.
bool OnHouseFloor(uint16_t map) {
  return IsHouseMap(map) && LocalPlayer && IsKind0156(LocalPlayer->FloorKind);
}

bool OnHouseFloor7(uint16_t map) {
  return IsHouseMap(map) && LocalPlayer && LocalPlayer->FloorKind == 7;
}

void DrawListedPet(uint32_t id, uint16_t map) {
  if (!LocalPlayer || OnHouseFloor7(map)) return;
  // Ids 1..10 are the local player's pet slots; above that the current pet
  // of the player in slot id - 10.
  if (id >= 1 && id <= uint32_t(kMaxPetSlot)) {
    TFollowNpc* pet = LocalPlayer->Pets[id].get();
    if (LocalPlayer->PetCount == 0 || !pet || pet->LookReady == 0 || Rides(*LocalPlayer)) return;
    pet->Draw();
  } else {
    const TPlayers* owner = PlayerInSlot(int64_t(id) - kMaxPetSlot);
    if (!owner || owner->CurrentPetId == 0 || !owner->Pets[1] || Rides(*owner)) return;
    if (IsHouseMap(map) && MapOfKind(LocalPlayer->FloorKind) != 0 &&
        owner->FloorKind != LocalPlayer->FloorKind)
      return;
    owner->Pets[1]->Draw();
  }
}

bool FliesInRobotStyle(uint16_t map) {
  return LocalPlayer && IsFlyingOnMap(map, true, false) && LocalPlayer->IsRobotStyle();
}

// A map NPC seen in the slanted view: moved there, scaled for the depth D of
// its saved screen y (R(R(D / depth x 300 + 299) / 29 x 100 / 29)), lifted,
// stepped and drawn while it stands low enough, then put back. Only D in
// lowest..1000 is drawn; a depth of 0 or a scale beyond a byte is a range
// error, with the screen point put back first.
void DrawSlantedNpc(THuman& probe, TMapNpc& npc, int32_t lift, int32_t depth, int32_t lowest) {
  probe.ScreenX = npc.ScreenX;
  probe.ScreenY = npc.ScreenY;
  const int32_t d = probe.ScreenY;
  if (d < lowest || d > 1000) return;
  // Never divide by 0: inf has no integer.
  if (depth == 0) throw ERangeError();
  const int32_t band = NearestEven(double(d) / depth * 300 + 299);
  npc.FigureScaleX = CheckedByte(NearestEven(double(band) / 29 * 100 / 29));
  const TPoint seen = SlantedViewPoint(TPoint{probe.ScreenX, probe.ScreenY});
  npc.ScreenX = seen.X;
  npc.ScreenY = seen.Y + lift;
  struct PutBack {
    TMapNpc& Npc;
    const THuman& Probe;
    ~PutBack() {
      Npc.ScreenX = Probe.ScreenX;
      Npc.ScreenY = Probe.ScreenY;
    }
  } putBack{npc, probe};
  if (npc.ScreenY > lift + 120) npc.StepAndDraw();
}

// The depth pass's slanted NPC: lifted by 20 over half the screen's depth.
void DrawDepthSlantedNpc(THumManage& set, TMapNpc& npc) {
  try {
    DrawSlantedNpc(*set.ProbeHuman, npc, -20, std::max<int32_t>(ScreenHeight / 2, 1), 0);
  } catch (const ERangeError&) {
    // A scale beyond a byte: the NPC is not drawn this frame.
  }
}

// The first loop; answers whether the local player was counted as drawn.
bool DrawList(THumManage& set, uint16_t map, int32_t& castleNpc) {
  bool localDrawn = false;
  const bool ready = set.SceneReady != 0;
  const bool onlyNpcs = map == 10136;
  const bool slanted = FliesInRobotStyle(map);
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  const int32_t npcCount = MapNpcLoopCount();
  for (int32_t i = 1; i <= set.DepthCount; ++i) {
    if (i + 2 <= set.DepthCount && set.DepthList[size_t(i + 2)].Kind == kDepthPlayer)
      PrefetchFrameFields(PlayerInSlot(set.DepthList[size_t(i + 2)].Id));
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
        LocalPlayer->UpdateWaterPose(0);
        DrawLocal();
        LocalPlayer->DrawEmoticon();
        break;
      case kDepthPlayer: {
        if (IsPetMapBlocked(map) || highest == 0 || !ready) break;
        TPlayers* p = PlayerInSlot(e.Id);
        if (!p || IsAccount105To107(p->CharId) || HiddenPassenger(*p) || RidesFlyer(*p)) break;
        if (p->VehicleState == 2) p->SetRidePose();
        if (LocalPlayer) LocalPlayer->UpdateWaterPose(int32_t(e.Id));
        p->Draw();
        p->DrawEmoticon();
        break;
      }
      case kDepthNpc: {
        if (!ready || e.Id < 1 || int32_t(e.Id) > npcCount || !MapNpcs[e.Id]) break;
        TMapNpc& npc = *MapNpcs[e.Id];
        if (slanted) {
          DrawDepthSlantedNpc(set, npc);
        } else {
          npc.StepAndDraw();
          npc.DrawEmoticon();
          if (map == 10146 && e.Id == 1)
            links::Call(slots.RevivalFigure, 1, npc.ScreenX, npc.ScreenY + 100);
        }
        if (npc.Id == 12085) castleNpc = int32_t(e.Id);
        break;
      }
      case kDepthPet:
        if (IsPetMapBlocked(map) || !ready || IsMapNotAvailable(map)) break;
        DrawListedPet(e.Id, map);
        break;
      case kDepthGroundObj:
        PaintGroundObj(int32_t(e.Id));
        break;
      case kDepthOverlay:
        DrawOverlay(e.Id);
        break;
      case kDepthVehicle:
        if (ready && !IsMapNotAvailable(map) && TrafficManage) {
          if (Pv_TTrafficTool* vehicle = TrafficManage->Vehicle(int32_t(e.Id)))
            vehicle->DrawParked(SlantedViewDepth);
        }
        break;
      case kDepthCamp:
        if (ready && !IsMapNotAvailable(map) && e.Id >= 1 && e.Id <= kMaxCamps &&
            CampIdOf(int32_t(e.Id)) == 36003)
          DrawCampAt(int32_t(e.Id));
        break;
      case kDepthGroundItem:
        if (ready && GdThingManage) GdThingManage->DrawItem(int32_t(e.Id));
        break;
      default:
        break;
    }
  }
  return localDrawn;
}

// Players in a fight are drawn once more over the scenery of castles and
// fighting maps.
void RedrawFighters(int32_t highest) {
  for (int32_t s = 1; s <= highest; ++s) {
    TPlayers* p = PlayerInSlot(s);
    if (p && p->BattleState != 0 && p->BattleState != 4) p->Draw();
  }
}

void CastleRedraw(uint16_t map, int32_t castleNpc, int32_t highest) {
  if (links::Ask(slots.OnCastleScene, false)) {
    if (links::Ask(slots.CastleStateActive, false)) {
      const int32_t npcCount = MapNpcLoopCount();
      auto drawNpc = [&](int32_t j) {
        if (j >= 1 && j <= npcCount && MapNpcs[size_t(j)]) MapNpcs[size_t(j)]->StepAndDraw();
      };
      drawNpc(castleNpc);
      for (int32_t j : links::Ask(slots.CastleNpcs, std::array<int32_t, 4>{}))
        drawNpc(j);
    }
    RedrawFighters(highest);
  }
  if (map == 10210 || map == 10208 || map == 10065 || map == 10066 || map == 10068 ||
      IsPkMap(map) || IsMapGroup10507(map))
    RedrawFighters(highest);
}

void DrawSky() {
  if (!PicDB) return;
  const int32_t sky = PicDB->IndexOfName("Sky_2");
  if (sky >= 0) PicDB->DrawAddRect(sky, 0, 0, 20, TRect{0, 0, int32_t(ScreenWidth), 200});
}

void AfterStep(int32_t step) {
  if (step == 4) links::Call(slots.DrawCastleEnsign);
  links::Call(slots.AfterStep, step);
  if (step == 15 && GdThingManage) GdThingManage->UpdateLights();
}

}  // namespace

TScenePassLinks& ScenePassLinks() {
  return slots;
}
void ResetScenePassLinks() {
  slots = TScenePassLinks{};
}

bool RidesFlyer(const THuman& actor) {
  return actor.VehicleItemId != 0 && VehicleClass(VehicleKindOfItem(actor.VehicleItemId)) == 3;
}

namespace {

// One stable counting pass over the byte of (Key - lowest) at Shift.
void CountingPass(const TDepthEntry* from, TDepthEntry* to, size_t n, int64_t lowest, int Shift) {
  std::array<uint32_t, 257> start{};
  const auto digit = [&](const TDepthEntry& e) {
    return size_t(uint64_t(int64_t(e.Key) - lowest) >> Shift) & 0xFF;
  };
  for (size_t i = 0; i < n; ++i)
    ++start[digit(from[i]) + 1];
  for (size_t d = 1; d < start.size(); ++d)
    start[d] += start[d - 1];
  for (size_t i = 0; i < n; ++i)
    to[start[digit(from[i])]++] = from[i];
}

}  // namespace

void SortDepthList(THumManage& set) {
  // A stable sort gives the order of the game's bubble sort (which swaps only
  // on a strictly greater key) without its quadratic cost.
  TDepthEntry* const first = set.DepthList.data() + 1;
  const size_t n = set.DepthCount;
  const auto byKey = [](const TDepthEntry& a, const TDepthEntry& b) { return a.Key < b.Key; };
  if (n < 2) return;
  const auto [low, high] = std::minmax_element(first, first + n, byKey);
  const int64_t lowest = low->Key, span = int64_t(high->Key) - lowest;
  // Depth keys of a scene lie within a few thousand pixels: two counting
  // passes over the bytes of (Key - lowest), each stable, order them in
  // linear time. Wider spans and short lists take the comparison sort.
  static thread_local std::vector<TDepthEntry> scratch;
  bool counted = false;
  if (n >= 32 && span < 65'536) {
    try {
      scratch.resize(n);
      counted = true;
    } catch (const std::bad_alloc&) {
    }
  }
  if (!counted) {
    std::stable_sort(first, first + n, byKey);
    return;
  }
  CountingPass(first, scratch.data(), n, lowest, 0);
  CountingPass(scratch.data(), first, n, lowest, 8);
}

void GatherDepthList(THumManage& set) {
  const uint16_t map = CurrentMap(set);
  if (OnHouseFloor(map) || IsCityMap(map)) return;
  set.DepthCount = 0;
  try {
    GatherRanges(set);
  } catch (const std::exception&) {
    return;  // the entries made so far stay, unsorted
  }
  SortDepthList(set);
}

bool PetAllowedInFlight(const THuman& owner, const THuman& pet, uint16_t map) {
  if (IsMainCompanion(pet.CharId)) return true;
  if (IsFlyingOnMap(map, false, false) && owner.IsRobotStyle() && !owner.HasRobotCostume() &&
      owner.EquipLooks[6].ItemId != 25002)
    return false;
  if (links::Ask(slots.SecondStyle, false, owner) && IsFlyingOnMap(map, false, true)) return false;
  return true;
}

namespace {

bool IsPassenger(const THuman& actor) {
  return actor.VehicleState == 2 && actor.VehicleSeat >= 2 && actor.VehicleSeat <= 4;
}

}  // namespace

bool HiddenPassenger(const THuman& actor) {
  if (!IsPassenger(actor)) return false;
  const auto* rider = dynamic_cast<const TBasePlayer*>(&actor);
  if (!rider) return false;
  const int32_t hostSlot = HumManage ? HumManage->PlayerSlotById(rider->TeamLeaderId) : 0;
  const THuman* host = hostSlot != 0 ? static_cast<const THuman*>(PlayerInSlot(hostSlot))
                                     : static_cast<const THuman*>(LocalPlayer);
  if (!host || host == &actor || host->VehicleState != 2 || host->VehicleSeat != 1) return false;
  return Pv_TTrafficTool::SeatOccupant(*host, actor.VehicleSeat) == actor.CharId;
}

void DrawActorsByDepth(THumManage& set) {
  const uint16_t map = CurrentMap(set);
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  for (int32_t s = 1; s <= highest; ++s) {
    TPlayers* p = PlayerInSlot(s);
    if (p && (p->BattleState == 0 || p->BattleState == 4)) p->FightShown = 0;
  }
  links::Call(slots.RefreshCastleState);
  if (links::Ask(slots.DrawingStopped, false)) return;
  PaintGroundObjects(true);
  links::Call(slots.BeforeList);
  links::Call(slots.DrawSiegeFigures, map);
  if (OnHouseFloor(map)) {
    BinHouseActors(set);
    DrawHouseFloor(set);
    // The running crafting job's time over the player; it also keeps the
    // job's total and remaining seconds up to date.
    if (LocalPlayer) LocalPlayer->DrawCraftPanel();
    return;
  }
  if (IsCityMap(map)) {
    GatherCityList(set);
    DrawCityList(set);
    return;
  }
  if (FindCastleScene(map) && set.ShowCastleActors == 0) set.SceneReady = 0;
  if (DragItem) DragItem->PlacementStep();
  const bool ready = set.SceneReady != 0;
  int32_t castleNpc = 0;
  const bool localDrawn = DrawList(set, map, castleNpc);
  if (TrafficManage) TrafficManage->DrawWrecks();
  AfterStep(4);
  if (map == 10136) return;
  if (!localDrawn && ready) DrawLocal();
  set.PointLightTick();
  AfterStep(7);
  PaintGroundObjects(false);
  if (FliesInRobotStyle(map)) DrawSky();
  // Fliers over everything of the first loop.
  for (int32_t i = 1; i <= set.DepthCount; ++i) {
    const TDepthEntry e = set.DepthList[size_t(i)];
    if (e.Kind == kDepthLocal && LocalPlayer && RidesFlyer(*LocalPlayer) &&
        !IsPassenger(*LocalPlayer)) {
      DrawLocal();
    } else if (e.Kind == kDepthPlayer) {
      TPlayers* p = PlayerInSlot(e.Id);
      if (p && RidesFlyer(*p) && !IsPassenger(*p)) p->Draw();
    }
  }
  // Account kinds 105..107 on top.
  if (LocalPlayer && IsAccount105To107(LocalPlayer->CharId)) DrawLocal();
  for (int32_t s = 1; s <= highest; ++s) {
    TPlayers* p = PlayerInSlot(s);
    if (p && IsAccount105To107(p->CharId)) p->Draw();
  }
  set.DrawBursts();
  set.DrawCampLight();
  AfterStep(12);
  if (TrafficManage) TrafficManage->DrawDeployLights();
  if (set.SecondPlayerLight) set.SecondPlayerLight->Draw(false);
  CastleRedraw(map, castleNpc, highest);
  if (LocalPlayer && LocalPlayer->CountdownOn) LocalPlayer->DrawCountdown();
  if (LocalPlayer) LocalPlayer->DrawCraftPanel();
  AfterStep(15);
  for (int32_t i = 1; i <= set.DepthCount; ++i) {
    const TDepthEntry e = set.DepthList[size_t(i)];
    if (e.Kind == kDepthCamp && set.SceneReady && !IsMapNotAvailable(map) && e.Id >= 1 &&
        e.Id <= kMaxCamps && CampIdOf(int32_t(e.Id)) == 36002)
      DrawCampAt(int32_t(e.Id));
  }
}

namespace {

// The lift of a map NPC in the slanted view by its record byte 93: 0 none,
// 1 raised 36 and drawn in figure style 2; another value keeps the lift of
// the NPC before.
void ApplySlantedLift(TMapNpc& npc, int32_t& lift) {
  const uint8_t kind =
      NpcTable && NpcTable->IndexOf(npc.Id) != 0 ? NpcTable->RecordOf(npc.Id).U8(93) : 0;
  if (kind == 0) {
    lift = 0;
  } else if (kind == 1) {
    lift = -36;
    npc.FigureStyle = 2;
  }
}

TMapNpc& PassNpc(uint8_t n) {
  if (n < 1 || n > kMaxMapNpcs || !MapNpcs[n]) throw ERangeError();
  return *MapNpcs[n];
}

}  // namespace

void THumManage::DrawMapNpcPass(const std::array<uint8_t, 100>& list) {
  std::array<uint8_t, 100> order = list;
  const auto end = std::find(order.begin(), order.end(), uint8_t(0));
  try {
    // Stable, as the game's bubble sort that swaps only on a smaller y.
    std::stable_sort(order.begin(), end,
                     [](uint8_t a, uint8_t b) { return PassNpc(a).PosY < PassNpc(b).PosY; });
    const bool slanted = LocalPlayer && IsInTwoEntryTable(LocalPlayer->MapNo, true, false) &&
                         LocalPlayer->IsRobotStyle();
    int32_t lift = 0;
    for (auto it = order.begin(); it != end; ++it) {
      TMapNpc& npc = PassNpc(*it);
      if (slanted) {
        ApplySlantedLift(npc, lift);
        DrawSlantedNpc(*ProbeHuman, npc, lift, SlantedViewDepth, -300);
      } else {
        npc.StepAndDraw();
        npc.DrawEmoticon();
      }
    }
  } catch (const ERangeError&) {
    // The rest of the band waits for the next frame.
  }
}
