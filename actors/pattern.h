#pragma once
#include <array>
#include <cstdint>

// Splitting 9-digit pattern numbers into a figure's colour digits: three
// groups of three digits (top, middle, low), each written to the triplets
// that the part and the group selector choose. Both keep no state; a
// negative number writes digits up to the first negative one, then reports
// one line to the developer log and stops.
using TPattDigits = std::array<uint8_t, 45>;

// Every colour digit 4: the colours unshifted.
inline constexpr uint32_t kUnshiftedColours = 444444444;

// part 1..6 (any other writes nothing); group 255 every triplet of the part,
// 1..6 the subsets they own.
void SeparatePatt(TPattDigits& digits, int32_t number, int32_t part, uint8_t group);
// Group 255: triplet 13 from the top group, 1 from the middle, 2 from the
// low one; any other group writes nothing. The part is not used.
void SeparatePetPatt(TPattDigits& digits, int32_t number, int32_t part, uint8_t group);
