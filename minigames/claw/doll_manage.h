#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/human.h"

// The ten dolls lying in the first claw machine: their random kinds, looks,
// facings and places, kept in depth order.
namespace catch_doll {

// NPC ids of the seven doll kinds (index 1..7).
constexpr std::array<uint16_t, 8> kDollNpcIds = {0,     17162, 11006, 11000,
                                                 11003, 17042, 17046, 17165};
constexpr uint8_t kFacingLeft = 11, kFacingRight = 13;  // the two frame sets
constexpr uint8_t kHeldLeft = 30, kHeldRight = 31;      // the held poses

class TNpcDoll : public THuman {
 public:
  explicit TNpcDoll(uint16_t NpcId);
  // The doll kind 1..7 (THuman::Kind stays the figure's own).
  int32_t DollKind = 1;
};

// The dolls of a claw machine's case, kept in depth order (index order is
// front to back): both machines place, grab, move and draw them alike.
class TDollSet {
 public:
  virtual ~TDollSet() = default;

  std::vector<std::unique_ptr<TNpcDoll>> Dolls;

  int32_t Count() const { return int32_t(Dolls.size()); }
  TNpcDoll* Doll(int32_t I) const {
    return I >= 0 && I < Count() ? Dolls[size_t(I)].get() : nullptr;
  }
  void Place();
  void SortByDepth();
  // The doll's grab zone; 0 for no doll.
  int32_t GrabLeft(int32_t I) const;
  int32_t GrabRight(int32_t I) const;
  void MoveLeft(int32_t I, int32_t D);
  void MoveUp(int32_t I, int32_t D);
  void SlideDown(int32_t I, int32_t RestY);
  void DrawAll();
};

// The first machine's ten dolls of seven kinds, refilled when all are won.
class TDollManage : public TDollSet {
 public:
  static constexpr int32_t kDolls = 10;

  TDollManage();

  void Reshuffle();

 private:
  void Choose(TNpcDoll& D, int32_t Kind);
};

// The doll's picture size in its current frame.
int32_t DollWidth(TNpcDoll& D);
int32_t DollHeight(TNpcDoll& D);

}  // namespace catch_doll

extern catch_doll::TDollManage* DollManage;
