#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// Numbers and short Latin words drawn from strip pictures of the picture
// database: each strip holds its glyphs one under the other, every glyph as
// wide as the strip (digits 0 to 9, or the letters a to z or A to Z).

// One digit strip. Index -1: the picture is missing (or not loaded yet).
struct TDigitSet {
  int32_t Index = -1;
  uint8_t Width = 0;
  uint8_t DigitHeight = 0;
};

// One letter strip; Upper is 1 for a strip of A to Z, 0 for a to z.
struct TLetterSet {
  int32_t Index = -1;
  uint8_t Width = 0;
  uint8_t LetterHeight = 0;
  uint8_t Upper = 0;
};

inline constexpr int32_t kDigitSetCount = 17;
inline constexpr int32_t kLetterSetCount = 6;

// Entries 1..17 and 1..6; entry 0 is no set and never filled.
extern std::array<TDigitSet, kDigitSetCount + 1> DigitSets;
extern std::array<TLetterSet, kLetterSetCount + 1> LetterSets;

// Fill the tables from the picture database once its packs are open. A
// strip whose width or glyph height does not fit 8 bits is marked missing.
void LoadNumberPictures();
void LoadLetterPictures();
// Empties both tables (as before loading).
void ResetDigitPictures();

// Box kinds of DrawNumberWithSet: 0 to 10 stretch each digit into a fixed
// box; 11 draws it at natural size.
inline constexpr uint8_t kDigitBoxKinds = 12;

// The decimal digits of |Number| with digit set SetIndex in box kind Kind;
// with Align, kinds 0 to 6 and 10 centre the number on X, 7 to 9 end it at X.
// A digit whose box leaves the screen is skipped. ToBuffer draws into the
// frame buffer, otherwise through the picture database's general draws.
void DrawNumberWithSet(int32_t X, int32_t Y, int32_t Number, uint8_t SetIndex, uint8_t Kind,
                       bool Align, bool ToBuffer);
// With the first set whose picture is named SetName (exact case); nothing
// when no set is.
void DrawNumberByName(int32_t X, int32_t Y, int32_t Number, std::string_view SetName, uint8_t Kind,
                      bool Align, bool ToBuffer);
// Every digit scaled by Percent / 100; with RightAlign the number ends at X.
void DrawScaledNumber(int32_t X, int32_t Y, int32_t Number, uint8_t SetIndex, uint16_t Percent,
                      bool RightAlign, bool ToBuffer);
// UseBigSet takes "Num_YellowRed10_5" in place of SetName.
void DrawScaledNumberByName(int32_t X, int32_t Y, int32_t Number, std::string_view SetName,
                            uint16_t Percent, bool UseBigSet, bool RightAlign, bool ToBuffer);

// The letters of Text, character i at (X + i * StepX, Y + i * StepY), each
// glyph stretched by Scale; other characters leave their step empty. A set
// index of 0 or above 6 means set 1; a letter of the other case comes from
// the set's partner. Centre moves every box back by half the steps. Boxes
// that leave the 800 x 600 screen are skipped; earlier letters cover later.
void DrawLetterText(int32_t X, int32_t Y, std::string_view Text, uint8_t SetIndex, float Scale,
                    int32_t StepX, int32_t StepY, bool Centre, bool ToBuffer);
void DrawLetterTextByName(int32_t X, int32_t Y, std::string_view Text, std::string_view SetName,
                          float Scale, int32_t StepX, int32_t StepY, bool Centre, bool ToBuffer);
// The first letter set whose picture is named SetName, else 0.
uint8_t FindLetterSet(std::string_view SetName);
