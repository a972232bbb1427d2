#pragma once
// The small rules of the mall's try-on and preview panel, shared by their
// files and the tests.
#include <array>
#include <cstdint>
#include <string>

// The bonus attributes the preview follows, in the order of the window's
// TryOnDiffs: maximum HP, maximum SP, ATK, DEF, MATK, MDEF, SPD.
inline constexpr std::array<int32_t, 7> kPreviewBonusAttributes{207, 208, 210, 211, 215, 216, 214};

// The place of an attribute in kPreviewBonusAttributes; -1 for any other.
int32_t PreviewBonusIndex(int32_t attribute);

// Adds both bonus slots of an item (value - 100 each, only for the followed
// attributes) to the differences, or takes them away for sign -1. Nothing for
// an unknown item or without an item table.
void AddPreviewItemBonus(std::array<int32_t, 7>& diffs, uint16_t item, int32_t sign);

// The columns of a bar `width` wide filled to part / whole: the ceiling of
// width x share, within 0..width; a whole of 0 or less fills nothing.
int32_t PreviewBarWidth(int32_t width, double part, double whole);

// The EXP share as the panel writes it: trunc(100 x part / whole) and "%",
// not capped; "0%" for a whole of 0 or less.
std::string PreviewExpPercentText(int64_t part, int64_t whole);

// The left text of a stat row: the stat, then a difference other than 0 with
// its sign, in red (colour value 255); the stat alone in white.
struct TPreviewStatText {
  std::string Text;
  uint32_t Colour = 0xFFFFFF;
};
TPreviewStatText PreviewStatText(int32_t stat, int32_t diff);

// A click on an item cell of the egg and pack contents window: an item the
// player could wear is tried on whatever tab is shown, and a riding partner
// item (sub-kind 146) seats the figure on the partner its record names.
// Nothing without the mall window.
void MallTryContentItem(uint16_t item);
