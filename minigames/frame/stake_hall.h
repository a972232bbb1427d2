#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/base/gr_basic.h"

namespace net {
class Reader;
}

// The players present in a stake hall: 1,500 slots of ids (0 free), filled
// by the hall's player lists and never emptied while the game lives.
class THallPlayers {
 public:
  static constexpr int32_t kSlots = 1500;

  // The first slot 1..1500 that holds the id or is free; 0 when every slot
  // holds another id.
  int32_t SlotOf(uint32_t Id) const;
  bool Contains(uint32_t Id) const;
  // Records the ids of a list ([count u16][count ids u32]) read from In;
  // an id without a slot is not recorded. The count is bounded by the body:
  // the reading stops at its end.
  void Add(net::Reader& In);
  // Puts an id into a slot 1..1500 of the server's choice; false (nothing
  // kept) for a slot outside them.
  bool Put(int32_t Slot, uint32_t Id);
  void Clear() { Ids.fill(0); }
  uint32_t operator[](int32_t Slot) const { return Ids[size_t(Slot)]; }

 private:
  std::array<uint32_t, kSlots + 1> Ids{};
};

// One table of a stake hall: two seats, the in-play flag and the stake code
// the local player chose for it.
struct THallTable {
  uint32_t Seat1 = 0;
  uint32_t Seat2 = 0;
  uint8_t InPlay = 0;
  int32_t Stake = 0;  // 0..4: 0, 50, 100, 200, 500 gold
  uint32_t& Seat(uint8_t S) { return S == 1 ? Seat1 : Seat2; }
};

// The stake amounts by code.
constexpr std::array<int32_t, 5> kStakeAmounts = {0, 50, 100, 200, 500};
// The code of an amount, -1 for an amount that has none.
int32_t StakeCodeOf(int32_t Amount);

// A line of text centred in its box, in its colour: the halls' name, stake
// and notice labels.
class THallLabel : public TFq_GrBasic {
 public:
  THallLabel(TFq_GrBasic* Parent, int32_t X, int32_t Y, uint32_t Colour, std::string Text,
             bool Shown);
  std::string Text;
  void Paint() override;
  bool HitTest(int32_t, int32_t) override { return false; }
};

// A right-aligned amount field's number ("     0" is 0); text that is not a
// whole number is 0.
int32_t AmountOf(std::string_view Text);
