#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rect.h"

// Small shared helpers of the windows: texts for durations, percentages and
// dates, bit flags, packed nibbles, rectangle tests and string cutting.

// --- Numbers and bits -------------------------------------------------------

// The high four bits as sign and size: bit 3 the sign, bits 0..2 the size
// (0..7 stand for 0..7, 8..15 for 0, -1 .. -7).
int32_t SignedNibble(uint8_t value);
// A tuning byte's value for bonus slot 1 (high four bits) or 2 (low four
// bits); 0 for the byte 0 and for other slots.
int32_t PackedNibble(uint8_t value, int32_t which);

// A point on the quadratic curve from P0 to P2 pulled toward P1, at step I of
// N (P0 for I <= 0, P2 for I >= N); coordinates cut toward zero.
TPoint BezierPoint(TPoint P0, TPoint P2, TPoint P1, int32_t N, int32_t I);
// A / 8 x X; 0 when that has no finite value.
double ScaleByEighths(uint8_t A, double X);

// Byte (from 1) and bit (1..8) of a 1-based bit index; false and both
// untouched for an index below 1.
bool BitPosition(int32_t Index, int32_t& ByteNumber, int32_t& BitNumber);
// Bit 1..8 (1 the lowest) of the byte: Value 0 clears it, any other value
// sets it. False and the byte untouched for other bit numbers.
bool SetBitFlag(int32_t Bit, uint8_t Value, uint8_t& Byte);
// Whether bit 1..8 of the byte is set; false for other bit numbers.
bool TestBitFlag(int32_t Bit, uint8_t Byte);

// The nearest whole number to Value x Percent / 100, halves to even.
// ERangeError when it does not fit 32 bits.
int32_t PercentOf(int32_t Value, int32_t Percent);
// The text's length in bytes times Factor; EIntOverflow beyond 32 bits.
int32_t StrLenTimes(std::string_view Text, int32_t Factor);

// --- Rectangles ---------------------------------------------------------------

// Borders count as inside.
bool PointInRect(TPoint P, const TRect& R);
// The number of columns and rows a rectangle with inclusive borders covers,
// whichever way round its edges lie; EIntOverflow beyond 32 bits.
int32_t RectWidth(const TRect& R);
int32_t RectHeight(const TRect& R);

// --- Texts --------------------------------------------------------------------

// Removes everything up to and including the first Separator; nothing when
// Text does not hold it.
void DeleteUpTo(std::string& Text, std::string_view Separator);
// What stands before the first Separator; empty when Text does not hold it.
std::string TextBefore(std::string_view Text, std::string_view Separator);
// The four bytes of Value in decimal joined by ".", lowest byte first.
std::string DottedIpText(uint32_t Value);
// Whether the text holds a byte that is not 0..9, A..Z or a..z (a Big5 byte
// is such a byte); false for the empty text.
bool HasNonAlnumChar(std::string_view Text);
// "1hr 30min" for 90, "45min" for 45; negatives count as 0.
std::string MinutesText(int32_t Minutes);
// "59sec", "1min0sec", "1hr 2min5sec"; negatives count as 0.
std::string SecondsText(int32_t Seconds);
// The local date of When as eight digits: year, month, day ("20261214").
std::string NowText(std::chrono::system_clock::time_point When = std::chrono::system_clock::now());

// --- Time -----------------------------------------------------------------------

// The tick count (platform/clock.h) minus StartTick is at least Ms.
bool TicksElapsedSince(uint32_t Ms, double StartTick);
