#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Small helpers that code everywhere uses. Time comes from platform/clock.h:
// date-time values are days since 1899-12-30 (local), tick values the 32-bit
// millisecond tick count.

// True when at least `minimum` ms have passed since the date-time `since`.
// The elapsed time is rounded to whole milliseconds, halves to even, so
// 999.5 ms counts as 1,000. A `since` in the future gives false (unless
// `minimum` is 0 and the rounding gives 0).
bool TimePassed(uint32_t minimum, double since);

// True when at least `minimum` ms of tick count have passed since the tick
// value `since`. No wrap-around: a stored value above the current tick count
// (the future, or before a wrap) gives false.
bool TicksPassed(uint32_t minimum, double since);

// True when at least `amount` units have passed since the date-time `since`:
// unit 1 seconds, 2 minutes, 3 hours, 4 days, any other value milliseconds.
// Not rounded.
bool ElapsedAtLeast(uint32_t amount, uint8_t unit, double since);

// Rounds halves up for positive values (2.5 -> 3, 2.49 -> 2) but sends every
// negative value that is not whole down (-2.2 -> -3, -0.5 -> -1); callers'
// formulas depend on this. Results beyond the int32 range saturate; NaN gives 0.
int32_t RoundHalfUp(double x);

// Field n (from 1 at the least significant end) of `width` bits of value.
// A field that starts at bit 32 or beyond, or n = 0, is 0.
uint32_t BitField(uint32_t value, uint8_t width, uint8_t n);

// The platform's directory test, on a game path (see platform/files.h).
bool DirExists(std::string_view path);

// "%*s": the text right-aligned in a field of `width` bytes, never cut; a
// width at or below the text's length (negative included) pads nothing.
std::string PadLeft(std::string_view text, int32_t width);

// The pieces of a composed line with one blank between two of them (none
// added where a piece already ends or begins with one); empty pieces drop
// out. JoinWords({"Sold", "Apple", "2pcs"}) is "Sold Apple 2pcs".
std::string JoinWords(std::initializer_list<std::string_view> pieces);
