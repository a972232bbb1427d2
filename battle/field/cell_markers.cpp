// The marker pass of the battle frame, the developer overlay of the cell
// kinds and the pictures drawn on a cell.
#include <cstdint>

#include "battle/field/field_guard.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/fight_marks.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

namespace {

// The overlay reaches this far past the screen's right and bottom edges.
constexpr int32_t kCellKindMargin = 100;

}  // namespace

void TFightField::DrawMarkerLayers() {
  // Each layer in its own guard: a failing preview leaves the path and the
  // others drawn.
  GuardedStep("battle markers", "cell kinds", [this] { DrawCellKinds(); });
  GuardedStep("battle markers", "condition areas", [this] { DrawConditionAreas(); });
  GuardedStep("battle markers", "move range", [this] { ShowMoveRange(); });
  GuardedStep("battle markers", "skill preview", [this] { ShowSkillPreview(); });
  GuardedStep("battle markers", "item preview", [this] { ShowItemPreview(); });
  GuardedStep("battle markers", "planned path", [this] { DrawPlannedPath(); });
  // The commanded fighter's figure on the picked cell stands over the
  // markers and under everything the draw list brings.
  GuardedStep("battle markers", "move pick", [this] {
    const TFightMarks* marks = FightMarks();
    if (!marks || !marks->MoveRangeActive || (BattleMovePickX == 0 && BattleMovePickY == 0)) return;
    TFightHum* f = CommandedFighter();
    if (f && !f->FHasMoved) f->DrawMovePreview(BattleMovePickX, BattleMovePickY);
  });
}

void TFightField::DrawPictureAtCell(int32_t x, int32_t y, int32_t picture) {
  if (!HoverChip || !IsBattleAreaCell(x, y)) return;
  const TFieldPixel p = BattleCellToScreen(x, y);
  HoverChip->DrawPicture(p.X, p.Y + CellHeightOffset(x, y), picture);
}

void TFightField::DrawCellKinds() {
  if (!HoverChip || links::Ask(FightFieldLinks().GridOverlayHidden, true)) return;
  const int64_t right = int64_t(ScreenWidth) + kCellKindMargin;
  const int64_t bottom = int64_t(ScreenHeight) + kCellKindMargin;
  for (int32_t x = 1; x < kBattleGridWidth; ++x) {
    for (int32_t y = 1; y < kBattleGridHeight; ++y) {
      const TFieldPixel p = BattleCellToScreen(x, y);
      const int64_t sx = int64_t(p.X) - CameraX;
      const int64_t sy = int64_t(p.Y) - CameraY;
      if (sx > right && sy > bottom) break;
      if (sx > right || sy > bottom) continue;
      const TFightCell* cell = CellAt(x, y);
      if (cell) HoverChip->DrawChip(p.X, p.Y, cell->Kind);
    }
  }
}
