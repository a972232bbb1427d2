#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"

class TLight;

// The pumpkin game's ghosts, bombs and explosion light.
namespace pumpkin {

// A ghost and a bomb are figures with three flags; the map position is
// where the game moves them.
class TGhost : public THuman {
 public:
  TGhost() : THuman(-1) {}
  uint8_t Active = 0;
  uint8_t Hit = 0;
  uint8_t Returning = 0;
};

class TBomb : public THuman {
 public:
  TBomb() : THuman(-1) {}
  uint8_t Active = 0;
  uint8_t Hit = 0;
  uint8_t Returning = 0;
};

class TobjManage {
 public:
  static constexpr int32_t kGhosts = 11;  // 1..10 play; 0 exists unused
  static constexpr int32_t kBombs = 4;    // 1 is the one in play
  static constexpr uint16_t kGhostNpc = 15544;
  static constexpr int32_t kBottom = 600;
  static constexpr int32_t kGhostW = 30, kGhostH = 60;

  TobjManage();
  ~TobjManage();

  std::array<std::unique_ptr<TGhost>, kGhosts> Ghosts;
  std::array<std::unique_ptr<TBomb>, kBombs> Bombs;
  std::unique_ptr<TLight> Light;
  // The bomb picture's size, taken each drawing for the hit test.
  int32_t BombW = 0, BombH = 0;

  TGhost& Ghost(int32_t I) { return *Ghosts[size_t(I)]; }
  TBomb& Bomb() { return *Bombs[1]; }
  // Ghosts 1..10 anew, every ghost on its start place, new bombs.
  void SetupGhosts();
  void NewBombs();
  // Whether the bomb touches the ghost's box widened by M.
  bool HitTest(const TGhost& G, const TBomb& B, int32_t M) const;
};

}  // namespace pumpkin
