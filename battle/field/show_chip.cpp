// The marker pictures of the battle field's cells: one picture per marker
// kind, drawn at a field pixel less the camera, and the rules that keep
// markers off cells the commanded fighter may not use.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "battle/field/field_parts.h"
#include "battle/field/field_view.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "data/building_table.h"
#include "graphics/pic_db.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

// By marker kind; nullptr: the kind has no picture.
constexpr const char* kChipNames[TShowChip::kKinds] = {
    "none",  "move",  "MeEnter",   "EnemyEnter", "CenterEnter", "Escape", "river",      nullptr,
    nullptr, "Erase", "NpcBottom", "Target",     nullptr,       "Pilot",  "TargetGrid",
};

constexpr uint16_t kProtectionBuilding = 130;

bool StandingElement(const TFieldElement* e) {
  return e && e->Shown && !e->Destroyed;
}

// The odd-row picture of a marker kind: its slot in OddRowChips, or -1.
int32_t OddRowSlot(uint8_t kind) {
  switch (kind) {
    case 5:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 14:
      return 3;
    default:
      return -1;
  }
}

}  // namespace

// While a target is chosen, a strong enough protection building or a
// standing scene gate keeps the markers on the cells the commanded fighter
// can reach.
bool TFightField::MarkerOnlyWhereReachable() const {
  const TFightHum* c = CommandedFighter();
  if (!c || c->FSide == 2) return false;
  if (BattleKind == 5 || BattleKind == 12 || BattleKind == 17 || BattleKind == 18) {
    int32_t strongest = 0;
    for (size_t b = 1; b < kElements; ++b) {
      const TFieldElement* e = Elements[b].get();
      if (StandingElement(e) && e->BuildingId == kProtectionBuilding)
        strongest = std::max<int32_t>(strongest, e->MaxDurability);
    }
    if (BuildingTable && strongest >= BuildingTable->GetLevelValue(kProtectionBuilding, 4))
      return true;
  }
  const uint16_t map = LocalPlayer ? LocalPlayer->MapNo : 0;
  for (size_t b = 1; b < kElements; ++b) {
    const TFieldElement* e = Elements[b].get();
    if (StandingElement(e) && IsSceneGate(map, e->Name)) return true;
  }
  return false;
}

void TFightField::MarkCell(int32_t x, int32_t y, uint8_t kind) {
  if (MarkTrace) MarkTrace->push_back({x, y});
  if (MarkKindTrace) MarkKindTrace->push_back({x, y, kind});
  if (!IsBattleAreaCell(x, y) || HasTrap(x, y)) return;
  if (IsChoosingTarget() && MarkerOnlyWhereReachable()) {
    const uint8_t v = CommandedFighter()->FMoveMap[BattleCellIndex(x, y)];
    if (v == 0 || v == 255) return;
  }
  const TFightCell* cell = CellAt(x, y);
  if (!cell) return;
  if (kind == 5 && cell->FighterSlot != 0)
    if (TFightHum* f = Fighter(cell->FighterSlot)) f->FTargetMarkFrame = 0;
  if (cell->Kind == 8 || !HoverChip) return;
  const TFieldPixel p = BattleCellToScreen(x, y);
  const int32_t top = p.Y + CellHeightOffset(x, y);
  const int32_t odd = (y & 1) != 0 ? OddRowSlot(kind) : -1;
  if (odd >= 0)
    HoverChip->DrawPicture(p.X, top, OddRowChips[size_t(odd)]);
  else
    HoverChip->DrawChip(p.X, top, kind);
}

TShowChip::TShowChip() {
  Pictures.fill(-1);
  if (!PicDB) return;
  for (size_t kind = 0; kind < Pictures.size(); ++kind) {
    const char* name = kChipNames[kind];
    if (!name) continue;
    Pictures[kind] = PicDB->IndexOrLoad(name);
  }
}

void TShowChip::DrawPicture(int32_t x, int32_t y, int32_t picture) const {
  const TFieldView* field = FightFieldView();
  if (!field || picture < 0 || !PicDB) return;
  PicDB->DrawToBuffer(picture, platform::Clamp32(int64_t(x) - field->CameraX),
                      platform::Clamp32(int64_t(y) - field->CameraY), FrameBuffer);
}

void TShowChip::DrawBlankChip(int32_t x, int32_t y) const {
  if (links::Ask(FightFieldLinks().GridOverlayHidden, true)) return;
  DrawPicture(x, y, Picture(0));
}

void TShowChip::DrawChip(int32_t x, int32_t y, uint8_t kind) const {
  DrawPicture(x, y, Picture(kind));
}
