#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/rect.h"

// Small drawing routines many windows share. The counters use the
// "Num_MainInfo" strip with its glyph height taken as the strip's height
// divided by 11 (the digit table divides by 12; both agree for glyphs up to
// 10 pixels): glyphs 0 to 9 are the digits, 10 a suffix sign and 11 a
// separator.

// The picture index of "Num_MainInfo", -1 until it has been found.
extern int32_t MainInfoPicture;

// Negative numbers draw nothing.
void DrawMainInfoNumber(int32_t X, int32_t Y, int32_t Number, bool WithSuffix);
void DrawMainInfoPair(int32_t X, int32_t Y, int32_t First, int32_t Second);
// Colour 1 red, 2 yellow, 3 the second strip; any other the plain one.
void DrawColouredNumber(uint8_t Colour, int32_t X, int32_t Y, int32_t Number, bool WithSuffix);
void DrawMainInfoDigits(int32_t Number, int32_t X, int32_t Y);
// The same for any strip of 11 rows (the digits, then the per-cent sign),
// by name: digit k at X + k x (strip width - 4). Answers the digits drawn
// (0 for a negative number or a missing strip).
int32_t DrawStripDigits(std::string_view Name, int32_t Number, int32_t X, int32_t Y);
// One row of such a strip; the step between digits (0 when it is missing).
void DrawStripRow(std::string_view Name, int32_t Row, int32_t X, int32_t Y);
int32_t StripDigitStep(std::string_view Name);

// Up to 10 "Icon_Life" pictures, five to a row, 16 pixels apart and the
// second row 14 pixels lower.
void DrawLifeIcon(int32_t Count, int32_t X, int32_t Y);

// Fills Rect, whose right and bottom edges count as inside, with keyed
// copies of the picture, those at the right and bottom cut from its
// top-left.
void TilePicture(const TRect& R, int32_t PictureIndex);

// The part of an item's icon that shows the item: its footprint of 32-pixel
// cells with 2-pixel gaps, centred in the icon and never left of or above
// its corner. PictureIndex -1 looks the icon up by the item's picture
// number. False when no item has the id or its icon is missing.
bool ItemIconRect(uint16_t ItemId, TRect& IconRect, int32_t PictureIndex);

// What the icon rectangle reads of the item table, which lives above.
struct TItemIconLinks {
  // The item's icon picture number and its footprint in grid cells; false
  // when no item has the id. neutral: false
  std::function<bool(uint16_t ItemId, uint16_t& PictureNumber, uint8_t& CellsWide,
                     uint8_t& CellsHigh)>
      ItemFootprint;
};
TItemIconLinks& ItemIconLinks();
