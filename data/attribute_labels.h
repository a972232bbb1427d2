#pragma once
#include <cstdint>

// The short names item texts give bonus attribute codes. Each kind of text
// names its own subset; a code outside that subset has no name there.
enum class AttrLabels : uint8_t {
  Hint,    // hot-key hints and store lines: the worn-bonus codes only
  Equip,   // equipment bonus lines: adds the friendship and trust codes
  Recipe,  // recipe pop-ups: adds experience
  Item,    // item pop-ups: adds the partner-state codes
  Card,    // the mall's item cards and cart rows: as Item, without fatigue and hate
  Stall,   // another player's stall list: as Item, without experience
};

// "" when the code has no name in that kind of text.
const char* AttributeLabel(int32_t code, AttrLabels kind);
