// The drawing half of the city pass: the gathered list back to front
// between the city layer's ground and overlay steps.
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
#include "world/city_pass.h"
#include "world/map.h"
#include "world/scene_element.h"

namespace {

// City records run from 1 to 100 and 0 stands for no record, so the range tests here start at 1.
constexpr int32_t kRecords = 100;
constexpr int32_t kSelections = 10;
constexpr uint16_t kRememberedBuilding = 99;
constexpr int32_t kPlacementLift = 100;

struct TView {
  int32_t X = 0;
  int32_t Y = 0;
};

// Facts that DrawEntry collects while the list is drawn and that the steps after the loop need.
// Each DrawCityList call starts a fresh one, so nothing carries over to the next call.
struct TDrawState {
  TView View;
  bool Drew99 = false;
  bool Selected = false;
  // Already relative to the view, and meaningful only while Selected is true.
  TPoint SelectedPoint;
};

bool Structure(int32_t record, TCityStructure& s) {
  return links::Ask(CityPassLinks().Building, false, record, s);
}

void DrawPlacedPart(const TCityEntry& e, const TView& v) {
  const TCityPassLinks& slots = CityPassLinks();
  TCityStructure placed;
  if (!links::Ask(slots.PlacedBuilding, false, placed) || !placed.Element) return;
  TSceElement& element = *placed.Element;
  int32_t y = placed.Y - v.Y;
  // A building placed onto a building 133 is raised, and bobs with the door
  // light shown over the spot.
  if (BuildingTable && BuildingTable->GetByte333(placed.BuildingId)) {
    // With the hook empty the record is 0, which fails the range test below, so the part is drawn
    // at its plain height.
    const int32_t record = links::Ask(slots.MouseRecord, 0);
    TCityStructure under;
    if (record >= 1 && record <= kRecords && Structure(record, under) &&
        BuildingTable->IsBuilding133(under.BuildingId)) {
      y -= kPlacementLift;
      // The light gets map coordinates, while y is already relative to the view. A frame of 3
      // gives -100 + 15, so the part stands 85 pixels above its plain position.
      const int32_t frame = links::Ask(slots.DoorLight, 0, placed.X + element.PicW / 2,
                                       placed.Y - kPlacementLift + element.PicH + 35);
      y += 5 * frame;
    }
  }
  element.DrawFrame(placed.X - v.X, y, e.Part);
}

void DrawEntry(const TCityEntry& e, TDrawState& state) {
  const TCityPassLinks& slots = CityPassLinks();
  const TView& v = state.View;
  switch (e.Kind) {
    case kCityLocal: {
      // No null test is needed here, because DrawCityList returns before the loop when there is no
      // LocalPlayer.
      TPlayer& local = *LocalPlayer;
      local.UpdateAndDraw();
      local.DrawEmoticon();
      links::Call(slots.MarkCell, local.PosX, local.PosY);
      break;
    }
    case kCityPlayer:
      if (TPlayers* p = PlayerInSlot(e.Id)) {
        p->Draw();
        p->DrawEmoticon();
      }
      break;
    case kCityPet:
      // Ids 1 to kMaxPetSlot are the local player's own pet slots. A higher id is the owner's
      // player slot plus kMaxPetSlot, so kMaxPetSlot + 7 means the pet of the player in slot 7.
      // The widening to int64_t keeps the subtraction signed.
      if (e.Id >= 1 && e.Id <= uint32_t(kMaxPetSlot)) {
        if (TFollowNpc* pet = LocalPlayer->Pets[e.Id].get()) {
          pet->Draw();
          links::Call(slots.MarkCell, pet->PosX, pet->PosY);
        }
      } else if (TPlayers* owner = PlayerInSlot(int64_t(e.Id) - kMaxPetSlot)) {
        if (owner->CurrentPetId != 0)
          if (TFollowNpc* pet = owner->Pets[1].get()) pet->Draw();
      }
      break;
    case kCityBuilding: {
      const int32_t record = int32_t(e.Id);
      TCityStructure s;
      // The building is asked for again at drawing time; when the record has none, its part is
      // skipped.
      if (!Structure(record, s)) break;
      // If either value is 0, the element keeps the frame it already has.
      if (s.Element && s.FrameClock != 0 && s.FrameByte != 0) s.Element->CurrentFrame = s.FrameByte;
      const int32_t x = s.X - v.X, y = s.Y - v.Y;
      links::Call(slots.DrawPart, kCityBuilding, record, int32_t(e.Part), x, y);
      if (s.BuildingId == kRememberedBuilding) {
        state.Drew99 = true;
        links::Call(slots.Remember99, record, s.X, s.Y);
      }
      if (record == links::Ask(slots.SelectedBuilding, 0)) {
        state.Selected = true;
        state.SelectedPoint = {x, y};
      }
      break;
    }
    case kCityPublic: {
      TCityStructure hall;
      if (links::Ask(slots.PublicStructure, false, hall))
        links::Call(slots.DrawPart, kCityPublic, 0, int32_t(e.Part), hall.X, hall.Y);
      break;
    }
    case kCityPlacing:
      DrawPlacedPart(e, v);
      break;
    case kCityWalker:
    case kCityFarmer:
    case kCityAirUnit:
      links::Call(slots.DrawMover, e.Kind, int32_t(e.Id));
      break;
    default:
      break;
  }
}

void DrawSelections(const TDrawState& state) {
  const TCityPassLinks& slots = CityPassLinks();
  for (int32_t k = 1; k <= kSelections; ++k) {
    uint16_t building = 0;
    int32_t record = 0;
    if (!links::Ask(slots.Selection, false, k, building, record)) continue;
    TCityStructure s;
    // A slot holds both a building id and a record. When the record now reports a different
    // building, the slot gets no frame.
    if (building == 0 || record < 1 || record > kRecords || !Structure(record, s) ||
        s.BuildingId != building)
      continue;
    const int32_t ax = s.Element ? s.Element->AnchorX() : 0;
    const int32_t ay = s.Element ? s.Element->AnchorY() : 0;
    links::Call(slots.DrawSelection, k, s.X - state.View.X + ax, s.Y - state.View.Y + ay);
  }
  const int32_t selected = links::Ask(slots.SelectedBuilding, 0);
  // Selected is set only when a part of that building was drawn from the list, so a selected
  // building that was not drawn gets no mark.
  if (selected >= 1 && selected <= kRecords && state.Selected)
    links::Call(slots.DrawSelection, 0, state.SelectedPoint.X, state.SelectedPoint.Y);
}

}  // namespace

void DrawCityList(THumManage& set) {
  if (!LocalPlayer || !IsCityMap(LocalPlayer->SceneNumber)) return;
  const TCityPassLinks& slots = CityPassLinks();
  TDrawState state;
  if (SceneMap) state.View = {SceneMap->ViewX, SceneMap->ViewY};
  links::Call(slots.DrawStep, 1);
  // The list has 4022 entries and entry 0 is not drawn, so a count of 5000 is cut to 4021, the
  // last valid index. A negative count becomes 0 and the loop does not run.
  const int32_t count = std::clamp(set.CityCount, 0, kCityActorLimit);
  for (int32_t i = 1; i <= count; ++i) {
    try {
      DrawEntry(set.CityList[size_t(i)], state);
    } catch (const std::exception&) {
      // A missing object or a range error skips this entry only.
    }
  }
  DrawSelections(state);
  const uint8_t mode = links::Ask(slots.PlacementMode, uint8_t(0));
  if (mode == 2 || mode == 4) links::Call(slots.DrawStep, 2);
  if (state.Drew99) links::Call(slots.DrawStep, 3);
  links::Call(slots.DrawStep, 4);
}
