#pragma once
#include <array>
#include <cstdint>

// The built-in seat offsets of the ride pictures (Pv_TRidePet's table).
namespace ride_table {

// x and y by body type 0..4 and direction index 0..8; body type 0 and
// direction index 0 are 0.
struct TRideBlock {
  std::array<std::array<int8_t, 9>, 5> X{};
  std::array<std::array<int8_t, 9>, 5> Y{};
};

// The block of a picture; nullptr when it has none.
const TRideBlock* StandBlock(int32_t picture);
const TRideBlock* MoveBlock(int32_t picture);
// The pets ridden seated (action 18, frame set + 28); the move offsets use
// a shorter list.
bool InSeatListA(int32_t picture, bool forMove);
// The pets drawn on their first frame.
bool InFixedListB(int32_t picture);
// The pictures with a stand block (203).
int32_t StandPictureCount();

}  // namespace ride_table
