/*
 * Draws numbers and Latin letters by cutting glyphs out of vertical strip pictures. The load
 * functions look each strip up in PicDB and store its index and glyph size in DigitSets and
 * LetterSets, which the draw functions then read; a set with a negative index draws nothing. The
 * ByName functions turn a picture name into a set number and pass it on. Each glyph is tested
 * against the screen by itself, so a text that is partly outside still shows its other glyphs.
 */
#include "graphics/digit_pictures.h"

#include <charconv>
#include <cmath>
#include <string>

#include "graphics/pic_db.h"
#include "platform/display_globals.h"

std::array<TDigitSet, kDigitSetCount + 1> DigitSets;
std::array<TLetterSet, kLetterSetCount + 1> LetterSets;

namespace {

// The position in this table is the set number callers pass, so reordering entries changes what
// they draw. The last entry is also the one UseBigSet picks.
constexpr std::array<const char*, kDigitSetCount + 1> kDigitNames = {
    "",
    "Num_White3_1",
    "Num_Black1_1",
    "Num_Blue1_1",
    "Num_Red1_1",
    "Num_White1_1",
    "Num_White3_2",
    "Num_Yellow3_1",
    "Num_YellowRed10_1",
    "Num_Blue10_1",
    "Num_YellowRed10_2",
    "Num_Blue10_2",
    "Num_YellowRed10_3",
    "Num_White5_1",
    "Num_MainInfo",
    "Num_white4_1",
    "Num_YellowRed10_4",
    "Num_YellowRed10_5",
};
// The "Num_MainInfo" strip holds two signs below its digits.
constexpr int32_t kMainInfoSet = 14;

// Lower and upper case strips alternate, lower case on odd numbers. LoadLetterPictures and the
// case switch in DrawLetterText both rely on this pairing.
constexpr std::array<const char*, kLetterSetCount + 1> kLetterNames = {
    "",
    "Word_Red_64L",
    "Word_Red_64U",
    "Word_Orange_56L",
    "Word_Orange_56U",
    "Word_Pink_55L",
    "Word_Pink_55U",
};

// The letter screen is fixed, whatever the display's size.
constexpr int64_t kLetterScreenWidth = 800;
constexpr int64_t kLetterScreenHeight = 600;

// Advance, box width, box height and shift per digit of kinds 0 to 10.
struct TDigitBox {
  int32_t Advance, Width, Height, Shift;
};
// Shift is multiplied by the digit count when aligning. For 125 in kind 2 it gives 3 x 12 / 2 =
// 18, so the boxes span X - 18 to X + 18; in kind 7 it is the full 36, and the number ends at X.
constexpr std::array<TDigitBox, 11> kDigitBoxes = {{
    {4, 4, 6, 2},
    {8, 8, 10, 4},
    {12, 12, 14, 6},
    {16, 16, 17, 8},
    {20, 20, 27, 10},
    {26, 26, 35, 13},
    {32, 32, 41, 16},
    {12, 12, 15, 12},
    {20, 20, 28, 20},
    {10, 10, 12, 10},
    {10, 14, 19, 7},
}};

// Looks a strip up; false (and the set stays missing) when it is not there
// or a size does not fit the table's bytes.
bool MeasureStrip(const char* Name, int32_t Glyphs, int32_t& Index, uint8_t& Width,
                  uint8_t& GlyphHeight) {
  // The outputs are reset first, so each early return leaves the set marked missing even if it was
  // loaded before.
  Index = -1;
  Width = GlyphHeight = 0;
  if (!PicDB) return false;
  const int32_t index = PicDB->IndexOfName(Name);
  if (index < 0) return false;
  const int32_t w = PicDB->PicWidth(index);
  // The strip height is shared out evenly and a remainder is dropped: 10 glyphs in 125 rows give
  // 12 rows each.
  const int32_t h = PicDB->PicHeight(index) / Glyphs;
  if (w < 0 || w > 255 || h < 0 || h > 255) return false;
  Index = index;
  Width = uint8_t(w);
  GlyphHeight = uint8_t(h);
  return true;
}

// Whether the picture of a set is named Name; a missing set has no name.
bool PictureNamed(int32_t Index, std::string_view Name) {
  if (!PicDB || Index < 0 || size_t(Index) >= PicDB->Entries.size()) return false;
  return PicDB->Entries[size_t(Index)].Name == Name;
}

// Returns the lowest matching set number. 0 can mean "none" because entry 0 is never filled.
uint8_t FindDigitSet(std::string_view SetName) {
  for (int32_t i = 1; i <= kDigitSetCount; ++i)
    if (PictureNamed(DigitSets[size_t(i)].Index, SetName)) return uint8_t(i);
  return 0;
}

// The decimal digits of |Number|, most significant first. The magnitude of
// the most negative number needs 64 bits.
struct TDigits {
  // The longest 64-bit magnitude has 20 digits, so the buffer always suffices. The text has no
  // terminator and no sign; Len gives its length, and 0 yields the single digit "0".
  char Text[24];
  int32_t Len = 0;
  explicit TDigits(int32_t Number) {
    const int64_t n = Number;
    const uint64_t magnitude = uint64_t(n < 0 ? -n : n);
    Len = int32_t(std::to_chars(Text, Text + sizeof Text, magnitude).ptr - Text);
  }
};

// Right and Bottom are exclusive, so a box may touch the screen edge. The 64-bit arguments keep
// far-off positions from wrapping round into view, and a box that passes can be narrowed to 32
// bits without loss.
bool InsideScreen(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, int64_t Width,
                  int64_t Height) {
  return Left >= 0 && Top >= 0 && Right <= Width && Bottom <= Height;
}

// PicDB is used unchecked here; the draw functions return early when it is null.
void StretchGlyph(int32_t Index, const TRect& Box, const TRect& Source, bool ToBuffer) {
  if (ToBuffer)
    PicDB->StretchRectToBuffer(Index, Box, Source, nullptr);
  else
    PicDB->StretchDraw(Index, Box, Source, true, 0);
}

// Glyph 3 of a strip with 10-row glyphs covers rows 30 to 40, the end being exclusive.
TRect GlyphSource(int32_t Glyph, int32_t Width, int32_t Height) {
  return Rect(0, Glyph * Height, Width, Glyph * Height + Height);
}

}  // namespace

void ResetDigitPictures() {
  DigitSets.fill(TDigitSet{});
  LetterSets.fill(TLetterSet{});
}

void LoadNumberPictures() {
  for (int32_t i = 1; i <= kDigitSetCount; ++i) {
    TDigitSet& set = DigitSets[size_t(i)];
    // The two signs count as glyphs when the height is divided; with 10 instead of 12, every digit
    // would be cut at the wrong rows.
    MeasureStrip(kDigitNames[size_t(i)], i == kMainInfoSet ? 12 : 10, set.Index, set.Width,
                 set.DigitHeight);
  }
}

void LoadLetterPictures() {
  for (int32_t i = 1; i <= kLetterSetCount; ++i) {
    TLetterSet& set = LetterSets[size_t(i)];
    MeasureStrip(kLetterNames[size_t(i)], 26, set.Index, set.Width, set.LetterHeight);
    // Set even when the strip is missing, so DrawLetterText can still find the partner set of the
    // other case.
    set.Upper = i % 2 == 0 ? 1 : 0;
  }
}

void DrawNumberWithSet(int32_t X, int32_t Y, int32_t Number, uint8_t SetIndex, uint8_t Kind,
                       bool Align, bool ToBuffer) {
  // No box is defined for a kind above 11.
  if (!PicDB || SetIndex > kDigitSetCount || Kind >= kDigitBoxKinds) return;
  const TDigitSet& set = DigitSets[SetIndex];
  // This also covers set 0, whose index stays -1.
  if (set.Index < 0) return;
  const TDigits digits(Number);
  const int32_t w = set.Width, h = set.DigitHeight;
  // Kind 11 has no table entry, so its box is built from the glyph's own size.
  const TDigitBox box = Kind < kDigitBoxes.size() ? kDigitBoxes[Kind] : TDigitBox{w, w, h, w};
  const int64_t shift = Align ? int64_t(digits.Len) * box.Shift : 0;
  for (int32_t i = 0; i < digits.Len; ++i) {
    const int64_t left = int64_t(X) + int64_t(i) * box.Advance - shift;
    if (!InsideScreen(left, Y, left + box.Width, int64_t(Y) + box.Height, ScreenWidth,
                      ScreenHeight)) {
      continue;
    }
    const TRect source = GlyphSource(digits.Text[i] - '0', w, h);
    if (Kind < kDigitBoxes.size()) {
      StretchGlyph(set.Index,
                   Rect(int32_t(left), Y, int32_t(left + box.Width), int32_t(Y + box.Height)),
                   source, ToBuffer);
      continue;
    }
    // Natural size: the shift only decided whether the digit shows.
    const int64_t x = int64_t(X) + int64_t(i) * w;
    // The offset added to X is never negative, so the sum can only leave the 32-bit range upwards
    // and one test is enough.
    if (x > INT32_MAX) continue;
    if (ToBuffer)
      PicDB->DrawRectToBuffer(set.Index, int32_t(x), Y, source, nullptr);
    else
      PicDB->DrawRect(set.Index, int32_t(x), Y, source, true, 0);
  }
}

void DrawNumberByName(int32_t X, int32_t Y, int32_t Number, std::string_view SetName, uint8_t Kind,
                      bool Align, bool ToBuffer) {
  if (const uint8_t set = FindDigitSet(SetName); set != 0)
    DrawNumberWithSet(X, Y, Number, set, Kind, Align, ToBuffer);
}

void DrawScaledNumber(int32_t X, int32_t Y, int32_t Number, uint8_t SetIndex, uint16_t Percent,
                      bool RightAlign, bool ToBuffer) {
  if (!PicDB || SetIndex > kDigitSetCount) return;
  const TDigitSet& set = DigitSets[SetIndex];
  if (set.Index < 0) return;
  const TDigits digits(Number);
  const int64_t w = set.Width, h = set.DigitHeight, p = Percent;
  // Products are formed before dividing, so rounding does not add up from digit to digit. With
  // width 15, 50 percent and three digits, the shift is 22 and the boxes are 7 wide, starting at X
  // - 22, X - 15 and X - 7; the last ends exactly at X.
  const int64_t shift = RightAlign ? digits.Len * w * p / 100 : 0;
  const int64_t boxWidth = p * w / 100, boxHeight = p * h / 100;
  // Small percentages can round a side down to nothing: width 15 at 5 percent gives 0.
  if (boxWidth == 0 || boxHeight == 0) return;
  for (int32_t i = 0; i < digits.Len; ++i) {
    const int64_t left = X + i * w * p / 100 - shift;
    const int64_t bottom = Y + boxHeight;
    if (!InsideScreen(left, Y, left + boxWidth, bottom, ScreenWidth, ScreenHeight)) continue;
    StretchGlyph(set.Index, Rect(int32_t(left), Y, int32_t(left + boxWidth), int32_t(bottom)),
                 GlyphSource(digits.Text[i] - '0', int32_t(w), int32_t(h)), ToBuffer);
  }
}

void DrawScaledNumberByName(int32_t X, int32_t Y, int32_t Number, std::string_view SetName,
                            uint16_t Percent, bool UseBigSet, bool RightAlign, bool ToBuffer) {
  // The substituted name still goes through FindDigitSet, so nothing is drawn when that strip was
  // not loaded.
  if (UseBigSet) SetName = kDigitNames[kDigitSetCount];
  if (const uint8_t set = FindDigitSet(SetName); set != 0)
    DrawScaledNumber(X, Y, Number, set, Percent, RightAlign, ToBuffer);
}

uint8_t FindLetterSet(std::string_view SetName) {
  for (int32_t i = 1; i <= kLetterSetCount; ++i)
    if (PictureNamed(LetterSets[size_t(i)].Index, SetName)) return uint8_t(i);
  return 0;
}

void DrawLetterText(int32_t X, int32_t Y, std::string_view Text, uint8_t SetIndex, float Scale,
                    int32_t StepX, int32_t StepY, bool Centre, bool ToBuffer) {
  if (!PicDB || Text.empty()) return;
  if (SetIndex == 0 || SetIndex > kLetterSetCount) SetIndex = 1;
  const int64_t len = int64_t(Text.size());
  // Centring counts bytes and steps, not glyph widths: 4 characters with a step of 10 move back by
  // 20. A double-byte character counts as two steps.
  const int64_t moveX = Centre ? -(len * StepX) / 2 : 0;
  const int64_t moveY = Centre ? -(len * StepY) / 2 : 0;
  // Both bytes of a double-byte character only take their steps.
  std::string single(Text.size(), 0);
  for (size_t i = 0; i < Text.size(); ++i) {
    // The second byte of a pair can have the value of a Latin letter: in 0xB0 0x41 it would
    // otherwise be drawn as an A. A lead byte at the very end has no partner and is left out later
    // because it is no letter.
    const auto c = uint8_t(Text[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < Text.size()) {
      ++i;
      continue;
    }
    single[i] = 1;
  }
  const uint8_t ownCaseUpper = LetterSets[SetIndex].Upper;
  // Runs from last to first so that, where boxes overlap, the earlier letter is drawn later and
  // ends up on top.
  for (int64_t i = len - 1; i >= 0; --i) {
    const char c = Text[size_t(i)];
    const bool upper = c >= 'A' && c <= 'Z';
    if (!single[size_t(i)] || (!upper && !(c >= 'a' && c <= 'z'))) continue;
    int32_t s = SetIndex;
    // A capital with set 1 comes from set 2, and a small letter with set 2 comes from set 1.
    if (upper && ownCaseUpper != 1) ++s;
    if (!upper && ownCaseUpper != 0) --s;
    // Before loading, every Upper is 0, so a capital with set 6 would lead to set 7, past the
    // table.
    if (s < 1 || s > kLetterSetCount) continue;
    const TLetterSet& set = LetterSets[size_t(s)];
    if (set.Index < 0) continue;
    // The sizes stay floating point until the range test has passed, since converting a huge value
    // to an integer is undefined. That test is a negated "all within range", so a NaN from Scale
    // is skipped too.
    const double boxWidth = std::trunc(double(set.Width) * double(Scale));
    const double boxHeight = std::trunc(double(set.LetterHeight) * double(Scale));
    // A box larger than the screen, or turned inside out, never shows.
    if (!(boxWidth >= 0 && boxWidth <= kLetterScreenWidth && boxHeight >= 0 &&
          boxHeight <= kLetterScreenHeight)) {
      continue;
    }
    const int64_t left = X + i * StepX + moveX;
    const int64_t top = Y + i * StepY + moveY;
    const int64_t right = left + int64_t(boxWidth), bottom = top + int64_t(boxHeight);
    if (!InsideScreen(left, top, right, bottom, kLetterScreenWidth, kLetterScreenHeight)) continue;
    StretchGlyph(set.Index, Rect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)),
                 GlyphSource(upper ? c - 'A' : c - 'a', set.Width, set.LetterHeight), ToBuffer);
  }
}

void DrawLetterTextByName(int32_t X, int32_t Y, std::string_view Text, std::string_view SetName,
                          float Scale, int32_t StepX, int32_t StepY, bool Centre, bool ToBuffer) {
  if (const uint8_t set = FindLetterSet(SetName); set != 0)
    DrawLetterText(X, Y, Text, set, Scale, StepX, StepY, Centre, ToBuffer);
}
