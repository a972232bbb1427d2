#pragma once
#include <array>
#include <cstdint>

#include "net/composer.h"

// The prepared fields of the stake games' requests: the hall's seat byte and
// the value of each seat (the stake code), a move's cell and the water
// duel's placement. The games set them before sending; the composer reads
// them, so a request can be composed again as it was.
struct TStakeFields {
  static constexpr int32_t kSeats = 17;  // 0..16
  uint8_t Seat = 0;
  std::array<int32_t, kSeats> SeatValue{};
  uint8_t Cell = 0;                     // five in a row: the cell choice 0..224
  uint32_t PlaceRow = 0, PlaceCol = 0;  // water duel: the placed cell
  // Jewel duel: the swapped cells, rows and columns 1..7.
  uint32_t FirstRow = 0, FirstCol = 0, SecondRow = 0, SecondCol = 0;
  void Clear() { *this = TStakeFields(); }
};

// Five in a row (57/11) and the water duel (106/11).
TStakeFields& GobangFields();
TStakeFields& WaterFields();
TStakeFields& JewelFields();

// 57/11: [sub-command] for 0, 1, 2, 4 and 6; 3 adds the table byte and the
// low byte of its stake code, 5 the cell byte. Other arguments send nothing.
net::Builder GobangRequest();
// 106/11: [action] for 0..7; 3 adds the seat byte and the low byte of its
// value (a seat above 16 sends nothing), 5 the two u32 of the placement.
net::Builder WaterRequest();
// 106/10: [action] for 0..8; 3 adds the seat byte and the low byte of its
// value (a seat above 16 sends nothing), 5 the four u32 of the swap.
net::Builder JewelRequest();
