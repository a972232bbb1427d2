// The buildings the server places on the battle field and the damage it
// reports for them.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/actor_context.h"
#include "battle/field/fight_field.h"
#include "data/map_rules.h"
#include "hud/system_form.h"
#include "world/scene_element.h"

namespace {

constexpr int32_t kMaxBuildingSlot = 200;

// On the interserver two groups of maps show another picture of the same
// building.
uint32_t SceneTemplate(uint32_t number) {
  if (number != 13557 || !PlayingOnInterserver()) return number;
  const uint16_t map = LocalMapNumber();
  if (IsPkMap(map)) return 20870;
  if (IsMapGroup10507(map)) return 21490;
  return number;
}

}  // namespace

// Each part of the template is a cell relative to the anchor, one step
// down-right on the staggered grid; it is placed through the pixel plane so
// odd and even rows meet as the picture does.
void TFightField::ComputeBuildingCells(TFieldElement& e) {
  const TFieldPixel base = BattleCellToScreen(e.AnchorX, e.AnchorY);
  const int32_t parts = std::min<int32_t>(e.PairCount, TFieldElement::kMaxCells);
  for (int32_t k = 0; k < parts; ++k) {
    const TSwmPair& p = e.Pairs[size_t(k + 1)];
    const TBattleCell rel = BattleCellStepRB({p.A, p.B}, 1);
    const TFieldPixel off = BattleCellToScreen(rel.X, rel.Y);
    const TBattleCell c = ScreenToBattleCell(base.X + off.X + BattleFieldOffsetX,
                                             base.Y + off.Y + BattleFieldOffsetY);
    e.Cells[size_t(k)] = {int16_t(std::clamp<int32_t>(c.X, INT16_MIN, INT16_MAX)),
                          int16_t(std::clamp<int32_t>(c.Y, INT16_MIN, INT16_MAX))};
  }
  e.CellCount = uint16_t(parts);
}

void TFightField::PlaceBuilding(int32_t slot, uint32_t number, uint16_t npcId, int32_t x, int32_t y,
                                uint16_t damage, uint8_t side, uint16_t maxDurability,
                                uint16_t buildingId, uint8_t sunk, uint8_t shown) {
  if (slot < 1 || slot > kMaxBuildingSlot || !SwmData) return;
  const uint32_t t = SceneTemplate(number);
  const int32_t index = t > 0x7FFFFFFFu ? 0 : SwmData->IndexOfNumber(int32_t(t));
  if (index == 0) return;
  std::unique_ptr<TFieldElement>& e = Elements[size_t(slot)];
  if (!e) e = std::make_unique<TFieldElement>();
  const uint16_t oldNpc = e->NpcId;
  const uint16_t oldBase = e->BaseTemplate;
  e->Assign(SwmData->Template(index));
  e->Name = std::to_string(t);
  // The entry's word names the NPC the building is called by and, for a
  // gate family, its base template; each keeps a value it already has.
  e->NpcId = oldNpc != 0 ? oldNpc : npcId;
  e->BaseTemplate = oldBase != 0 ? oldBase : npcId;
  e->MaxDurability = maxDurability;
  e->Damage = std::min(damage, maxDurability);
  e->ShownDamage = e->Damage;
  // Cells come from the server as 32-bit numbers; a building stands within
  // the grid's signed 16-bit coordinates.
  e->AnchorX = int16_t(std::clamp<int32_t>(x, INT16_MIN, INT16_MAX));
  e->AnchorY = int16_t(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
  e->Side = side;
  e->WidthCells = e->FootprintW;
  e->HeightCells = e->FootprintH;
  e->BuildingId = buildingId;
  e->Sunk = sunk;
  e->Shown = shown;
  ComputeBuildingCells(*e);
  if (e->Damage >= e->MaxDurability) {
    e->Destroyed = 1;
    e->ShownDamage = e->Damage;
  }
  if (sunk != 1 || shown != 0) return;
  const int32_t cells = std::min<int32_t>(e->CellCount, TFieldElement::kMaxCells);
  for (int32_t k = 0; k < cells; ++k) {
    TFightCell* c = CellAt(e->Cells[size_t(k)][0], e->Cells[size_t(k)][1]);
    if (!c || c->Kind == 0) continue;
    c->SavedKind = c->Kind;
    c->Kind = 0;
    PassMap[size_t(BattleCellIndex(e->Cells[size_t(k)][0], e->Cells[size_t(k)][1]))] = 255;
  }
}

void TFightField::SetBuildingDamage(int32_t slot, uint32_t number, uint16_t damage) {
  if (slot < 1 || slot > kMaxBuildingSlot) return;
  TFieldElement* e = Elements[size_t(slot)].get();
  if (!e || e->Name != std::to_string(SceneTemplate(number))) return;
  const int32_t now = std::min(damage, e->MaxDurability);
  if (e->DamageDisplay && e->DurabilityFlag) e->Change = 0;
  const int32_t delta = now + e->Change - e->Damage;
  e->Change = uint16_t(std::abs(delta));
  e->DamageRose = now + e->Change - e->Damage > 0 ? 1 : 0;
  e->Damage = uint16_t(now);
  e->ShownDamage = uint16_t(now);
}

void TFightField::RebuildElementCells() {
  const int32_t count = std::min<int32_t>(ElementCount, kMaxBuildingSlot);
  for (int32_t i = 1; i <= count; ++i)
    if (TFieldElement* e = Elements[size_t(i)].get()) ComputeBuildingCells(*e);
}

void TFightField::RebuildElementMap() {
  ElementMap.fill(0);
  ElementMapBuilt = 0;
  BuildElementMap();
}
