/*
 * Draws numbers, life icons and tiled pictures from PicDB, and works out which part of an item
 * icon shows the item. The counter routines first look up a strip, by name or through the index
 * cached in MainInfoPicture, then pass it to DrawDigits and DrawGlyph, which cut one glyph at a
 * time out of it. Positions are computed in 64 bits and narrowed only once they fit. A missing
 * picture database or picture makes a call draw nothing or answer 0 or false.
 */
#include "graphics/small_pictures.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphics/pic_db.h"
#include "platform/hook_calls.h"

int32_t MainInfoPicture = -1;

// One shared instance, made on first use; ItemIconRect asks it for the footprint.
TItemIconLinks& ItemIconLinks() {
  static TItemIconLinks links;
  return links;
}

namespace {

constexpr std::string_view kMainInfo = "Num_MainInfo";
constexpr int32_t kSuffixGlyph = 10;
constexpr int32_t kSeparatorGlyph = 11;
constexpr int32_t kLifeIconsPerRow = 5;
constexpr int32_t kMostLifeIcons = 10;
constexpr int32_t kGridCell = 32;
constexpr int32_t kGridGap = 2;
// Farther than any display reaches from a tiled rectangle's origin; tiles
// beyond it are never seen.
constexpr int64_t kTileReach = 4096;

// A "Num_MainInfo" strip: its picture, width and glyph height.
struct TCounterStrip {
  int32_t Index = -1;
  int32_t Width = 0;
  int32_t Glyph = 0;
};

bool StripAt(int32_t Index, TCounterStrip& Strip) {
  if (!PicDB || Index < 0) return false;
  // The division by 11 rounds down: a strip 120 pixels high gives glyphs of 10, with glyph 11 in
  // rows 110 to 119. On failure Strip is left as it was.
  Strip = {Index, PicDB->PicWidth(Index), PicDB->PicHeight(Index) / 11};
  return true;
}

bool StripNamed(std::string_view Name, TCounterStrip& Strip) {
  return PicDB && StripAt(PicDB->IndexOfName(Name), Strip);
}

bool CachedMainInfoStrip(TCounterStrip& Strip) {
  // The search is repeated while the index is -1; after that the stored index is used.
  if (MainInfoPicture == -1 && PicDB) MainInfoPicture = PicDB->IndexOfName(kMainInfo);
  return StripAt(MainInfoPicture, Strip);
}

// Needs a strip that StripAt has filled, because PicDB is used here without a test.
void DrawGlyph(const TCounterStrip& Strip, int32_t Glyph, int64_t X, int32_t Y) {
  // A position outside 32 bits is dropped, as narrowing it would put the glyph somewhere else.
  if (X < INT32_MIN || X > INT32_MAX) return;
  const int32_t top = Glyph * Strip.Glyph;
  PicDB->DrawRect(Strip.Index, int32_t(X), Y, Rect(0, top, Strip.Width, top + Strip.Glyph), true,
                  0);
}

// The digits of a number that is not negative, digit k (from 0) at
// X + (FirstStep + k) * Advance; answers how many there are.
int32_t DrawDigits(const TCounterStrip& Strip, int32_t Number, int64_t X, int32_t Y,
                   int64_t Advance, int64_t FirstStep) {
  // The largest int32_t has 10 digits. to_chars writes no terminating zero, so the length comes
  // from the end pointer.
  char text[16];
  const int32_t len = int32_t(std::to_chars(text, text + sizeof text, Number).ptr - text);
  for (int32_t k = 0; k < len; ++k)
    DrawGlyph(Strip, text[k] - '0', X + (FirstStep + k) * Advance, Y);
  return len;
}

// The number with glyph-height steps, and the suffix one empty step after it.
void DrawCounter(const TCounterStrip& Strip, int32_t X, int32_t Y, int32_t Number,
                 bool WithSuffix) {
  // The step comes from the glyph height, while DrawMainInfoPair and DrawStripDigits take theirs
  // from the strip width.
  const int64_t advance = int64_t(Strip.Glyph) - 4;
  const int32_t len = DrawDigits(Strip, Number, X, Y, advance, 0);
  // With X 100 and a step of 16, 250 puts digits at 100, 116 and 132, leaves 148 empty and puts
  // the suffix at 164.
  if (WithSuffix) DrawGlyph(Strip, kSuffixGlyph, X + (len + 1) * advance, Y);
}

}  // namespace

// A minus sign is no digit: a negative number draws nothing.
void DrawMainInfoNumber(int32_t X, int32_t Y, int32_t Number, bool WithSuffix) {
  TCounterStrip strip;
  if (Number < 0 || !CachedMainInfoStrip(strip)) return;
  DrawCounter(strip, X, Y, Number, WithSuffix);
}

void DrawMainInfoPair(int32_t X, int32_t Y, int32_t First, int32_t Second) {
  TCounterStrip strip;
  if (First < 0 || Second < 0 || !CachedMainInfoStrip(strip)) return;
  const int64_t advance = int64_t(strip.Width) - 4;
  // With a step of 16, the pair 12 and 5 puts digits at X and X + 16, the separator at X + 32 and
  // the 5 at X + 48.
  const int32_t len = DrawDigits(strip, First, X, Y, advance, 0);
  DrawGlyph(strip, kSeparatorGlyph, X + len * advance, Y);
  DrawDigits(strip, Second, X, Y, advance, len + 1);
}

void DrawColouredNumber(uint8_t Colour, int32_t X, int32_t Y, int32_t Number, bool WithSuffix) {
  if (Number < 0) return;
  // The name is looked up on each call; the cached index serves only the plain strip of the two
  // routines above.
  std::string name(kMainInfo);
  if (Colour == 1) name += "_Red";
  if (Colour == 2) name += "_yellow";
  if (Colour == 3) name += "_2";
  TCounterStrip strip;
  if (StripNamed(name, strip)) DrawCounter(strip, X, Y, Number, WithSuffix);
}

void DrawMainInfoDigits(int32_t Number, int32_t X, int32_t Y) {
  // Steps by strip width, so the spacing can differ from DrawMainInfoNumber.
  DrawStripDigits(kMainInfo, Number, X, Y);
}

int32_t DrawStripDigits(std::string_view Name, int32_t Number, int32_t X, int32_t Y) {
  TCounterStrip strip;
  if (Number < 0 || !StripNamed(Name, strip)) return 0;
  // Zero is drawn as one digit and answers 1.
  return DrawDigits(strip, Number, X, Y, int64_t(strip.Width) - 4, 0);
}

void DrawStripRow(std::string_view Name, int32_t Row, int32_t X, int32_t Y) {
  TCounterStrip strip;
  // Row 10, the suffix, is the last one accepted; the separator row is refused.
  if (Row < 0 || Row > kSuffixGlyph || !StripNamed(Name, strip)) return;
  DrawGlyph(strip, Row, X, Y);
}

int32_t StripDigitStep(std::string_view Name) {
  TCounterStrip strip;
  // The same step as DrawStripDigits uses, so a caller can place a row after the number at X +
  // digits * step.
  return StripNamed(Name, strip) ? strip.Width - 4 : 0;
}

void DrawLifeIcon(int32_t Count, int32_t X, int32_t Y) {
  if (Count <= 0 || !PicDB) return;
  const int32_t icon = PicDB->IndexOfName("Icon_Life");
  if (icon < 0) return;
  for (int32_t i = 0; i < std::min(Count, kMostLifeIcons); ++i) {
    // Icon 7 falls in column 2 of the second row: X + 32, Y + 14.
    const int64_t x = X + int64_t(i % kLifeIconsPerRow) * 16;
    const int64_t y = Y + int64_t(i / kLifeIconsPerRow) * 14;
    // The offsets are never negative, so only the upper limit can be passed.
    if (x > INT32_MAX || y > INT32_MAX) continue;
    PicDB->Draw(icon, int32_t(x), int32_t(y), true, 0);
  }
}

void TilePicture(const TRect& R, int32_t PictureIndex) {
  if (!PicDB || PictureIndex < 0) return;
  const int64_t w = PicDB->PicWidth(PictureIndex), h = PicDB->PicHeight(PictureIndex);
  // trim divides by the tile size, so an empty picture must stop here.
  if (w <= 0 || h <= 0) return;
  // The edges count as inside, in whichever order they come.
  int64_t left = R.Left, top = R.Top;
  // The added 1 counts the far edge: 10 to 41 spans 32 pixels.
  int64_t spanX = std::abs(int64_t(R.Right) - R.Left) + 1;
  int64_t spanY = std::abs(int64_t(R.Bottom) - R.Top) + 1;
  // Whole tiles left of or above the screen are skipped, and the span ends
  // where no display reaches: the same pixels, in bounded work.
  const auto trim = [](int64_t& origin, int64_t& span, int64_t tile) {
    if (origin < 0) {
      // Skipping whole tiles keeps the pattern in place. Origin -100, span 300 and tile 32 skip
      // 96, leaving origin -4 and span 204.
      const int64_t skip = std::min(-origin / tile, span / tile) * tile;
      origin += skip;
      span -= skip;
    }
    // An origin of 4000 keeps at most 96 pixels; one at 4096 or beyond keeps none, and the test
    // below returns.
    span = std::min(span, kTileReach - std::min(origin, kTileReach));
  };
  trim(left, spanX, w);
  trim(top, spanY, h);
  if (spanX <= 0 || spanY <= 0) return;
  PicDB->DrawTiledRect(PictureIndex, int32_t(left), int32_t(top),
                       Rect(0, 0, int32_t(w), int32_t(h)), int32_t(spanX), int32_t(spanY));
}

bool ItemIconRect(uint16_t ItemId, TRect& IconRect, int32_t PictureIndex) {
  uint16_t pictureNumber = 0;
  uint8_t cellsWide = 0, cellsHigh = 0;
  if (!links::Ask(ItemIconLinks().ItemFootprint, false, ItemId, pictureNumber, cellsWide,
                  cellsHigh) ||
      !PicDB) {
    return false;
  }
  // Only -1 asks for the lookup, which may itself find nothing; the range test below covers both
  // that and a bad index from the caller.
  if (PictureIndex == -1) PictureIndex = PicDB->IndexOfName(std::to_string(pictureNumber));
  if (PictureIndex < 0 || size_t(PictureIndex) >= PicDB->Entries.size()) return false;
  const int32_t midX = (PicDB->PicWidth(PictureIndex) - 2) / 2;
  const int32_t midY = (PicDB->PicHeight(PictureIndex) - 2) / 2;
  // Two cells take 2 * 32 + 2 = 66 pixels.
  const int32_t boxWidth = cellsWide * kGridCell + (cellsWide - 1) * kGridGap;
  const int32_t boxHeight = cellsHigh * kGridCell + (cellsHigh - 1) * kGridGap;
  // In an icon 100 wide, midX is 49 and a box of 66 starts at 16. A box wider than the icon starts
  // at 0 and runs past its right edge.
  IconRect.Left = std::max(midX - boxWidth / 2, 0);
  IconRect.Top = std::max(midY - boxHeight / 2, 0);
  IconRect.Right = IconRect.Left + boxWidth;
  IconRect.Bottom = IconRect.Top + boxHeight;
  return true;
}
