#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

// What the stall windows share: the vendor manager and the hooks they reach
// above this floor.

// The vendor manager: the owner of the stall last asked for, which the view
// requests 23/32, 23/62 and 23/67 carry.
struct TVenderManage {
  uint32_t OwnerId = 0;
};
extern TVenderManage VenderManage;

// What the stall windows reach above this floor; an unset slot answers
// neutrally.
struct TStallWindowLinks {
  // TFCtrl.CheckNameText: no banned word (an empty text passes); neutral:
  // true.
  std::function<bool(std::string_view text)> CheckNameText;
  // The item mall keeps the item of a box contents request (75/10, 75/11),
  // which titles the contents window; neutral: nothing.
  std::function<void(uint16_t itemId)> SetMallBoxQueryItem;
};
TStallWindowLinks& StallWindowLinks();

// The name check through the slot.
bool StallNameAccepted(std::string_view text);

// A stall sign of a paired table: odd styles take stem "L_" (style + 1) / 2,
// even ones stem "R_" style / 2; -1 outside 1..Styles or for a missing
// picture.
int32_t PairedStallSign(const char* Stem, int32_t Style, int32_t Styles);
