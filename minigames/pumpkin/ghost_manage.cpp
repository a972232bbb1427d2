// The pumpkin game's ghosts and bombs: their start places and the hit test.
#include "minigames/pumpkin/ghost_manage.h"

#include <utility>

#include "actors/light.h"

namespace pumpkin {

// Owns the ghosts, bombs and light, sets them up for a game and tests a bomb against a ghost. The
// constructor fills every slot, so Ghost and Bomb can be dereferenced before SetupGhosts replaces
// ghosts 1 to 10.
TobjManage::TobjManage() : Light(std::make_unique<TLight>()) {
  for (auto& g : Ghosts)
    g = std::make_unique<TGhost>();
  NewBombs();
}

TobjManage::~TobjManage() = default;

void TobjManage::SetupGhosts() {
  for (int32_t i = 1; i < kGhosts; ++i) {
    auto g = std::make_unique<TGhost>();
    g->SetupFromNpcRecord(kGhostNpc);
    g->FrameSet = 4;
    g->FrameIndex = 1;
    g->ScreenX = g->ScreenY = -100;
    g->BodyType = 0;
    Ghosts[size_t(i)] = std::move(g);
  }
  for (int32_t i = 0; i < kGhosts; ++i) {
    TGhost& g = Ghost(i);
    g.Active = g.Hit = g.Returning = 0;
    // Two groups with a gap in the middle: ghosts 1 to 5 stand at 55 to 275, ghosts 6 to 10 at 722
    // down to 502.
    g.PosX = i <= 5 ? 55 * i : 1052 - 55 * i;
    g.PosY = kBottom;
  }
}

void TobjManage::NewBombs() {
  for (auto& b : Bombs) {
    b = std::make_unique<TBomb>();
    // Position 1 lies outside the range HitTest accepts, so a new bomb hits nothing until it is
    // moved.
    b->PosX = b->PosY = 1;
  }
}

bool TobjManage::HitTest(const TGhost& G, const TBomb& B, int32_t M) const {
  const int32_t bx = B.PosX, by = B.PosY;
  if (B.Hit || !(10 < bx && bx < 800 && by < kBottom)) return false;
  const int32_t gx = G.PosX, gy = G.PosY;
  // M moves the ghost's box right and down: with M 20, a ghost at x 55 is tested from 75 to 105.
  return bx + 10 <= gx + kGhostW + M && bx + BombW - 10 >= gx + M && by + 10 <= gy + kGhostH + M &&
         by + BombH - 10 >= gy + M;
}

}  // namespace pumpkin
