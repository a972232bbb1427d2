// The buildings' gates as fighters walk through them, their blasts and the
// hovered building's value point, and the joins that give wall and fence
// pieces the picture that fits their neighbours.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "actors/light.h"
#include "battle/field/draw_list.h"
#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "data/npc_table.h"
#include "platform/bytes.h"
#include "world/scene_element.h"

namespace {

// Runs the battle field's building logic on the shared Elements table, whose slots count from 1,
// with 0 meaning no building. UpdateGatesAt opens gates and marks them occupied, and
// CloseFreeGates relies on that mark to close the others. DrawBlasts plays the explosion of
// buildings flagged BlastPending and marks them destroyed when it ends. JoinWalls and JoinFences
// look at the diagonal neighbours of each piece, choose a template number and hand it to
// ReplaceBuildingTemplate, which swaps the picture but keeps the piece's identity, damage and
// place.
constexpr uint16_t kGatePiece = 117;
constexpr uint16_t kFencePiece = 120;
constexpr uint16_t kGateFamily = 23036;

constexpr uint8_t kGateClosed = 1;
constexpr uint8_t kGateOpening = 2;
constexpr uint8_t kGateOpen = 3;
constexpr uint8_t kGateClosing = 4;

// The four diagonal neighbours in the order the joins test them.
enum BuildingJoinSide { kJoinLT = 0, kJoinLB = 1, kJoinRT = 2, kJoinRB = 3 };

// Goes n cells from c in one diagonal direction; any side other than the first three is taken as
// RB.
TBattleCell BuildingJoinStep(TBattleCell c, int32_t side, int32_t n) {
  switch (side) {
    case kJoinLT:
      return BattleCellStepLT(c, n);
    case kJoinLB:
      return BattleCellStepLB(c, n);
    case kJoinRT:
      return BattleCellStepRT(c, n);
    default:
      return BattleCellStepRB(c, n);
  }
}

// The joins measure from this cell. A piece without computed cells falls back to its anchor.
TBattleCell FirstCellOf(const TFieldElement& e) {
  if (e.CellCount == 0) return {e.AnchorX, e.AnchorY};
  return {e.Cells[0][0], e.Cells[0][1]};
}

// The picture a template shows, as its check record gives it; -1 for a
// number without a template.
int32_t TemplatePicture(int32_t number) {
  if (!SwmData) return -1;
  const int32_t index = SwmData->IndexOfNumber(number);
  if (index == 0) return -1;
  rSceCheckInfo info;
  GetSceCheckInfo(SwmData->Template(index), info);
  return info.PicIndex;
}

// IndexOfNumber gives 0 for an unknown number, so index 0 is never a usable template here.
bool TemplateExists(int32_t number) {
  return SwmData && SwmData->IndexOfNumber(number) != 0;
}

// The wall template of a piece from its wall neighbours.
int32_t WallTemplate(const std::array<bool, 4>& wall) {
  const int32_t n = int32_t(wall[kJoinLT]) + wall[kJoinLB] + wall[kJoinRT] + wall[kJoinRB];
  if (n >= 3) return 20300;
  if (n == 0) return 20241;
  if (n == 1) {
    if (wall[kJoinLT]) return 20281;
    if (wall[kJoinRB]) return 20270;
    if (wall[kJoinLB]) return 20271;
    return 20280;
  }
  // The pairs are tested one by one, so the last return is reached only by the sixth pair.
  if (wall[kJoinLT] && wall[kJoinRB]) return 20240;
  if (wall[kJoinLB] && wall[kJoinRT]) return 20241;
  if (wall[kJoinRT] && wall[kJoinRB]) return 20290;
  if (wall[kJoinLB] && wall[kJoinRB]) return 20292;
  if (wall[kJoinLT] && wall[kJoinLB]) return 20291;
  return 20293;  // LT and RT
}

// The fence template of a piece from its fence neighbours.
int32_t FenceTemplate(const std::array<bool, 4>& fence) {
  const int32_t n = int32_t(fence[kJoinLT]) + fence[kJoinLB] + fence[kJoinRT] + fence[kJoinRB];
  if (n >= 3) return 20210;
  if (n == 0) return 20201;
  if (n == 1) return fence[kJoinLT] || fence[kJoinRB] ? 20200 : 20201;
  if (fence[kJoinLT] && fence[kJoinRB]) return 20200;
  if (fence[kJoinLB] && fence[kJoinRT]) return 20201;
  return 20210;  // a corner
}

}  // namespace

// Either mark is enough: the piece's own id or the family of its template.
bool TFightField::IsGate(const TFieldElement& e) {
  return e.BuildingId == kGatePiece || e.BaseTemplate == kGateFamily;
}

bool TFightField::IsBuildingNpc(uint32_t npcId) {
  return NpcTable && NpcTable->IsKind23(npcId);
}

// --- Gates ------------------------------------------------------------------------

void TFightField::UpdateGatesAt(int32_t x, int32_t y) {
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t b = 1; b <= count; ++b) {
    TFieldElement* e = Elements[size_t(b)].get();
    if (!e || !IsGate(*e)) continue;
    e->GateOccupied = 0;
    const int32_t cells = std::min<int32_t>(e->CellCount, TFieldElement::kMaxCells);
    for (int32_t k = 0; k < cells; ++k) {
      if (e->Cells[size_t(k)][0] != x || e->Cells[size_t(k)][1] != y) continue;
      if (e->GateState == kGateClosed) {
        e->GateState = kGateOpening;
      } else if (e->GateState == kGateOpen) {
        e->GateOccupied = 1;
      }
    }
  }
}

// Covers listed gates in any state, open or closed. GateList is counted from 1, and its entries
// are checked against the table before use.
bool TFightField::IsGateCell(int32_t x, int32_t y) const {
  const int32_t listed = std::min<int32_t>(GateCount, int32_t(GateList.size()) - 1);
  for (int32_t i = 1; i <= listed; ++i) {
    const uint8_t b = GateList[size_t(i)];
    const TFieldElement* e = b > 0 && b < kElements ? Elements[b].get() : nullptr;
    if (!e) continue;
    const int32_t cells = std::min<int32_t>(e->CellCount, TFieldElement::kMaxCells);
    for (int32_t k = 0; k < cells; ++k)
      if (e->Cells[size_t(k)][0] == x && e->Cells[size_t(k)][1] == y) return true;
  }
  return false;
}

// Must follow UpdateGatesAt, which sets the mark read here. Only fully open gates start closing,
// so a gate still opening is left to finish.
void TFightField::CloseFreeGates() {
  const int32_t listed = std::min<int32_t>(GateCount, int32_t(GateList.size()) - 1);
  for (int32_t i = 1; i <= listed; ++i) {
    const uint8_t b = GateList[size_t(i)];
    TFieldElement* e = b > 0 && b < kElements ? Elements[b].get() : nullptr;
    if (!e || !IsGate(*e) || e->GateState != kGateOpen || e->GateOccupied) continue;
    e->GateState = kGateClosing;
    e->GateOccupied = 0;
  }
}

// --- Blasts and the hovered building ------------------------------------------------

void TFightField::DrawBlasts() {
  const TPoint shake = ShakeNow();
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t b = 1; b <= count; ++b) {
    TFieldElement* e = Elements[size_t(b)].get();
    // StepBuildingHits raises BlastPending once the damage reaches the maximum. The flag stays set
    // after the blast, which keeps that function from starting a second one.
    if (!e || !e->BlastPending) continue;
    TExplodeLight& light = ElementLight(b);
    // Both conditions are needed: a building already marked destroyed still gets the rest of a
    // running blast.
    if (e->Destroyed && light.IsFinished()) continue;
    const TBattleCell first = FirstCellOf(*e);
    const TFieldPixel p = ::BattleCellToScreen(first.X, first.Y);
    const TPoint at = FieldPixelToScreen(p.X, p.Y, shake);
    light.DrawOnBattleElement(platform::Clamp32(int64_t(at.X) + e->PicW / 2),
                              platform::Clamp32(int64_t(at.Y) + BuildingHeightOffset(b)), b);
    // Destroyed is set only when the light has ended, so BuildDrawList keeps showing the building
    // behind its blast until then.
    if (light.IsFinished()) e->Destroyed = 1;
  }
}

// Returns the slot under the mouse and writes at only when it finds one; on 0 the caller's point
// is untouched. Speaker mode, an invalid cell and a cell of kind 0 all give 0.
int32_t TFightField::HoveredBuildingInfoAt(TPoint& at) {
  if (SpeakerMode || !BattleGround) return 0;
  const TBattleCell c = MouseCell(true);
  const TFightCell* cell = IsValidBattleCell(c) ? CellAt(c.X, c.Y) : nullptr;
  if (!cell || cell->Kind == 0) return 0;
  const uint8_t b = BuildingAt(c.X, c.Y, false);
  const TFieldElement* e = b ? Elements[b].get() : nullptr;
  if (!e) return 0;
  const TFieldPixel p = ::BattleCellToScreen(e->AnchorX, e->AnchorY);
  const TPoint anchor = FieldPixelToScreen(p.X, p.Y, ShakeNow());
  // Subtracting the picture height lifts the point from the anchor's row to the top of the
  // building.
  at = {anchor.X, platform::Clamp32(int64_t(anchor.Y) - e->PicH + BuildingHeightOffset(b))};
  return b;
}

void TFightField::DrawHoveredBuildingInfo() {
  TPoint at;
  const int32_t slot = HoveredBuildingInfoAt(at);
  if (slot == 0) return;
  // The value of a building is its durability bar over it.
  Elements[size_t(slot)]->DrawDurabilityBar(at.X, at.Y, 0, 0, false, 0);
}

// --- Joins --------------------------------------------------------------------------

void TFightField::ReplaceBuildingTemplate(int32_t slot, int32_t number) {
  // A zero or unknown number, a bad slot or an empty one leaves the piece as it was, so callers
  // may pass a number whose template does not exist.
  if (number == 0 || slot < 1 || slot >= kElements || !SwmData) return;
  const int32_t index = SwmData->IndexOfNumber(number);
  TFieldElement* e = Elements[size_t(slot)].get();
  if (index == 0 || !e) return;
  // What the piece keeps through the change of template.
  const uint8_t destroyed = e->Destroyed, side = e->Side, sunk = e->Sunk, shown = e->Shown;
  const uint16_t damage = e->Damage, shownDamage = e->ShownDamage, id = e->BuildingId,
                 maxDurability = e->MaxDurability;
  const int16_t anchorX = e->AnchorX, anchorY = e->AnchorY;
  const std::string name = e->Name;
  const TBattleCell before = FirstCellOf(*e);
  // Assign loads the template over the element, which is why the values above are copied out first
  // and put back after it. The name is a full copy for the same reason.
  e->Assign(SwmData->Template(index));
  e->Destroyed = destroyed;
  e->Damage = damage;
  e->ShownDamage = shownDamage;
  e->BuildingId = id;
  e->AnchorX = anchorX;
  e->AnchorY = anchorY;
  e->Side = side;
  e->MaxDurability = maxDurability;
  e->Sunk = sunk;
  e->Shown = shown;
  // The size comes from the new template, unlike the restored fields. The draw list and the damage
  // numbers read these two values.
  e->WidthCells = e->FootprintW;
  e->HeightCells = e->FootprintH;
  ComputeBuildingCells(*e);
  e->Name = name;
  // The new layout may put the first part elsewhere: the anchor follows so
  // that the piece keeps its grid cell.
  const TBattleCell after = FirstCellOf(*e);
  // If the first cell moved from (10, 20) to (11, 19), the anchor shifts by (-1, +1). The sum is
  // clamped because the anchor is a 16-bit field, and the cells are then computed again from the
  // shifted anchor.
  e->AnchorX = int16_t(std::clamp<int32_t>(e->AnchorX + before.X - after.X, INT16_MIN, INT16_MAX));
  e->AnchorY = int16_t(std::clamp<int32_t>(e->AnchorY + before.Y - after.Y, INT16_MIN, INT16_MAX));
  ComputeBuildingCells(*e);
}

// The first pass looks only at building ids, which a template change keeps, so the order of the
// pieces does not matter. The second pass compares pictures and therefore has to wait until the
// first has set them all.
void TFightField::JoinWalls() {
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  const auto neighbour = [&](const TFieldElement& e, int32_t side) -> TFieldElement* {
    const TBattleCell c = BuildingJoinStep(FirstCellOf(e), side, 1);
    const uint8_t b = BuildingAt(c.X, c.Y, false);
    return b ? Elements[b].get() : nullptr;
  };
  for (int32_t b = 1; b <= count; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    if (!e || e->BuildingId != kWallBuilding) continue;
    std::array<bool, 4> wall{};
    for (int32_t side = 0; side < 4; ++side) {
      const TFieldElement* n = neighbour(*e, side);
      wall[size_t(side)] = n && n->BuildingId == kWallBuilding;
    }
    const int32_t t = WallTemplate(wall);
    if (TemplateExists(t)) ReplaceBuildingTemplate(b, t);
  }

  // End pieces: a wall that meets exactly one junction ends toward it.
  const int32_t junction = TemplatePicture(20300);
  // Without a junction picture, -1 could be compared with the pieces' pictures, so the end pass is
  // skipped.
  if (!TemplateExists(20300) || junction == -1) return;
  std::array<int32_t, 4> corners{};
  {
    const int32_t numbers[] = {20290, 20291, 20293, 20292};
    for (size_t i = 0; i < corners.size(); ++i)
      corners[i] = TemplatePicture(numbers[i]);
  }
  for (int32_t b = 1; b <= count; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    // Junctions and corners keep their picture. Since no junction is replaced in this pass, pieces
    // visited later still find the same junctions beside them.
    if (!e || e->BuildingId != kWallBuilding || e->PicIndex == junction ||
        std::find(corners.begin(), corners.end(), e->PicIndex) != corners.end())
      continue;
    std::array<bool, 4> atJunction{};
    int32_t junctions = 0;
    for (int32_t side = 0; side < 4; ++side) {
      const TFieldElement* n = neighbour(*e, side);
      atJunction[size_t(side)] = n && n->PicIndex == junction;
      junctions += atJunction[size_t(side)];
    }
    // With two or more junctions there is no single direction to end toward, and with none the
    // piece from the first pass stands.
    if (junctions != 1) continue;
    // Exactly one side is set here, so when RB, LB and RT all fail the junction lies at LT and
    // 20250 stays.
    int32_t t = 20250;
    if (atJunction[kJoinRB])
      t = 20261;
    else if (atJunction[kJoinLB])
      t = 20260;
    else if (atJunction[kJoinRT])
      t = 20251;
    ReplaceBuildingTemplate(b, t);
  }
}

void TFightField::JoinFences() {
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  // Gives the id of the building that covers a cell, or 0 for an empty one, which matches neither
  // the gate nor the fence id.
  const auto idAt = [&](TBattleCell c) -> uint16_t {
    const uint8_t b = BuildingAt(c.X, c.Y, false);
    const TFieldElement* n = b ? Elements[b].get() : nullptr;
    return n ? n->BuildingId : 0;
  };
  for (int32_t b = 1; b <= count; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    if (!e || e->BuildingId != kFencePiece) continue;
    const TBattleCell first = FirstCellOf(*e);
    // A post stands beside three gate pieces in a row.
    std::array<bool, 4> besideGate{};
    std::array<bool, 4> fence{};
    for (int32_t side = 0; side < 4; ++side) {
      bool gates = true;
      // The test stops at the first cell that is not a gate: gate, gate, fence fails at n = 3 and
      // the side does not count.
      for (int32_t n = 1; n <= 3 && gates; ++n)
        gates = idAt(BuildingJoinStep(first, side, n)) == kGatePiece;
      besideGate[size_t(side)] = gates;
      fence[size_t(side)] = idAt(BuildingJoinStep(first, side, 1)) == kFencePiece;
    }
    // A gate beside the piece outranks its fence neighbours. If gates lie on several sides, the
    // first match in the order RT, LB, RB, LT decides.
    int32_t t = 0;
    if (besideGate[kJoinRT])
      t = 20191;
    else if (besideGate[kJoinLB])
      t = 20180;
    else if (besideGate[kJoinRB])
      t = 20181;
    else if (besideGate[kJoinLT])
      t = 20190;
    else
      t = FenceTemplate(fence);
    ReplaceBuildingTemplate(b, t);
  }
}
