/*
 * Translates a motion code and its variant between the logic and picture numberings, mirrors codes
 * and gives variant counts, all by fixed rules without stored state. The two translations change
 * the caller's code and variant in place, and the meaning of one often depends on the other, so
 * both must be passed together. They are not exact inverses: logic code 16 becomes picture 10, but
 * picture 10 goes back to logic 11.
 */
#include "data/motion_codes.h"

namespace {

bool MotionCodeIn(uint8_t v, uint8_t lo, uint8_t hi) {
  return v >= lo && v <= hi;
}

// Codes 26..31: the picture of a variant (0 keeps the code), and the variant
// is cleared whatever it was.
void RemapByVariantAndClear(uint8_t& code, uint8_t& variant, const uint8_t (&byVariant)[6]) {
  // The bound is tested first because the table has just six entries. Code 26 with variant 4
  // becomes 49, while with variant 3 it finds a 0 and stays 26.
  if (variant < 6 && byVariant[variant] != 0) code = byVariant[variant];
  variant = 0;
}

// Codes 36..39: the low variants pick a picture and clear the variant.
void RemapAndClear(uint8_t& code, uint8_t& variant, uint8_t to) {
  code = to;
  variant = 0;
}

// The pairs of a code that mirror into each other: a becomes b and b a.
void MirrorSwap(uint8_t& code, uint8_t a, uint8_t b) {
  // Any code other than a turns into a, so callers must have narrowed the code to the pair first.
  code = code == a ? b : a;
}

}  // namespace

void RemapMotionCode(uint8_t& code, uint8_t& variant) {
  // c keeps the incoming code for the tests below, while v is a reference, so writing it changes
  // the caller's variant at once.
  const uint8_t c = code;
  uint8_t& v = variant;
  if (c <= 7) {
    if (v == 4) {
      // Code 3 with variant 4 becomes 67 with variant 0; MotionCodeToLogic turns 67 back into 3
      // with variant 4.
      code = uint8_t(64 + c);
      v = 0;
    }
    return;
  }
  if (c <= 15) {
    // Takes off the 4 that MotionCodeToLogic adds for this block: picture 11 with variant 1 goes
    // out as variant 5 and returns as 1.
    if (c % 2 == 1 && v >= 4) v = uint8_t(v - 4);
    return;
  }
  switch (c) {
    case 16:
      code = 10;
      return;
    case 17:
      code = 14;
      return;
    case 26:
      RemapByVariantAndClear(code, v, {50, 81, 83, 0, 49, 81});
      return;
    case 27:
      RemapByVariantAndClear(code, v, {54, 87, 85, 0, 51, 83});
      return;
    case 28:
      RemapByVariantAndClear(code, v, {34, 0, 0, 0, 53, 85});
      return;
    case 29:
      RemapByVariantAndClear(code, v, {38, 0, 0, 0, 55, 87});
      return;
    case 30:
      RemapByVariantAndClear(code, v, {42, 0, 0, 0, 41, 0});
      return;
    case 31:
      RemapByVariantAndClear(code, v, {46, 0, 0, 0, 43, 0});
      return;
    case 32:
    case 33:
      if (v <= 3) {
        code = c == 32 ? 18 : 22;
      } else if (v <= 7) {
        code = c == 32 ? 45 : 47;
        v = 0;
      }
      return;
    case 34:
    case 35:
    case 36:
    case 37: {
      // 34 and 35 fall back to a standing picture; 36 and 37 pick one for
      // variants 0..3 and keep the rest.
      static constexpr uint8_t kCleared[2][4] = {{67, 66, 75, 76}, {69, 70, 77, 76}};
      static constexpr uint8_t kHalfStep[4] = {17, 19, 21, 23};
      // Tested first because it applies to all four codes. It undoes the halving in
      // MotionCodeToLogic: picture 19 with variant 3 becomes logic 35 with variant 5, and here 35
      // with 5 gives 19 with 3 again.
      if (v == 4 || v == 5) {
        code = kHalfStep[c - 34];
        v = v == 4 ? 1 : 3;
      } else if (c <= 35) {
        code = c == 34 ? 18 : 22;
      } else if (v <= 3) {
        // The table entry is read before the call clears v, so 36 with variant 2 gives 75 and then
        // variant 0.
        RemapAndClear(code, v, kCleared[c - 36][v]);
      }
      return;
    }
    case 38:
    case 39: {
      static constexpr uint8_t kCleared[2][3] = {{50, 65, 74}, {54, 71, 78}};
      if (v <= 2) {
        RemapAndClear(code, v, kCleared[c - 38][v]);
      } else if (v == 3) {
        code = c == 38 ? 18 : 22;
      }
      return;
    }
    case 40:
    case 41:
    case 42:
    case 43: {
      static constexpr uint8_t kLow[4] = {18, 22, 11, 13};
      static constexpr uint8_t kHigh[4] = {9, 11, 13, 15};
      // Low variants are kept and high ones are brought down by 4: code 41 with variant 2 gives 22
      // with 2, with variant 6 it gives 11 with 2. Above 7 nothing changes.
      if (v <= 3) {
        code = kLow[c - 40];
      } else if (v <= 7) {
        code = kHigh[c - 40];
        v = uint8_t(v - 4);
      }
      return;
    }
    case 44:
      code = 26;
      return;
    case 45:
      code = 30;
      return;
    case 62:
    case 63:
    case 64:
    case 65: {
      static constexpr uint8_t kLow[4] = {26, 30, 2, 6};
      static constexpr uint8_t kHigh[4] = {25, 27, 29, 31};
      // Codes 62 and 63 have a low picture for variants 0 and 1 only, 64 and 65 for 0 to 3.
      // MirrorMotionCode uses the same limits.
      const uint8_t lowTop = c <= 63 ? 1 : 3;
      if (v <= lowTop) {
        code = kLow[c - 62];
      } else if (v == 4 || v == 5) {
        code = kHigh[c - 62];
        v = uint8_t(v - 4);
      }
      return;
    }
    default:
      break;
  }
  // Codes 18..25 and 54..61 both land on 8..15, but only the second range loses its variant: 20
  // gives 10, and 57 gives 11 with variant 0.
  if (MotionCodeIn(c, 18, 25)) {
    code = uint8_t(c - 10);
  } else if (MotionCodeIn(c, 46, 53)) {
    code = uint8_t(c + 2);
  } else if (MotionCodeIn(c, 54, 61)) {
    code = uint8_t(c - 46);
    v = 0;
  } else if (MotionCodeIn(c, 66, 73)) {
    code = 94;
    v = 0;
  }
}

void MotionCodeToLogic(uint8_t& code, uint8_t& variant) {
  const uint8_t c = code;
  uint8_t& v = variant;
  if (c <= 7 || c >= 88) return;
  if (c <= 15) {
    // Setting the lowest bit joins each even code with the odd one after it, so 10 and 11 both
    // give 11.
    code = uint8_t(c | 1);
    v = uint8_t(v + 4);
  } else if (c <= 23) {
    // Two picture codes share a logic code and two variants share a value: 18 with variant 3 gives
    // 35 with variant 5.
    code = uint8_t(34 + (c - 16) / 2);
    v = uint8_t(4 + v / 2);
  } else if (c <= 31) {
    code = uint8_t(62 + (c - 24) / 2);
    v = uint8_t(4 + v / 2);
  } else if (c <= 35) {
    code = 28;
  } else if (c <= 39) {
    code = 29;
  } else if (c <= 47) {
    code = uint8_t(30 + (c - 40) / 2);
    v = 4;
  } else if (c <= 55) {
    code = uint8_t(26 + (c - 48) / 2);
    v = 4;
  } else if (c <= 59) {
    code = 38;
  } else if (c <= 63) {
    code = 39;
  } else if (c <= 71) {
    code = uint8_t(c - 64);
    v = 4;
  } else if (c <= 79) {
    // Same result as the block before: 67 and 75 both give 3 with variant 4, and RemapMotionCode
    // turns that into 67.
    code = uint8_t(c - 72);
    v = 4;
  } else {
    code = uint8_t(26 + (c - 80) / 2);
    v = 5;
  }
}

void MirrorMotionCode(uint8_t& code, uint8_t variant) {
  const uint8_t c = code;
  const uint8_t v = variant;
  if (c <= 7) {
    code = uint8_t(8 - c);
  } else if (c <= 15) {
    // Subtracting from a constant reverses the facings around the middle of the block: 9 and 15
    // swap and 12 stays. The other eight-code blocks work alike with their own constants.
    code = uint8_t(24 - c);
  } else if (c <= 17) {
    MirrorSwap(code, 16, 17);
  } else if (c <= 25) {
    code = uint8_t(44 - c);
  } else if (c <= 27) {
    if (v <= 2) {
      MirrorSwap(code, 26, 27);
    } else if (v == 4 || v == 5) {
      // For variants 4 and 5 the partner lies in the neighbouring pair, 26 with 29 and 27 with 28.
      // The branch for 28 and 29 must hold the reverse, or mirroring twice would not restore the
      // code.
      code = c == 26 ? 29 : 28;
    }
  } else if (c <= 29) {
    if (v == 0) {
      MirrorSwap(code, 28, 29);
    } else if (v == 4 || v == 5) {
      code = c == 28 ? 27 : 26;
    }
  } else if (c <= 31) {
    if (v == 0) {
      MirrorSwap(code, 30, 31);
    } else if (v == 4) {
      code = c == 30 ? 33 : 32;
    }
  } else if (c <= 33) {
    if (v <= 3) {
      MirrorSwap(code, 32, 33);
    } else if (v == 4) {
      code = c == 32 ? 31 : 30;
    }
  } else if (c <= 37) {
    if (v <= 3) {
      code = uint8_t(c % 2 == 0 ? c + 1 : c - 1);  // 34 <-> 35, 36 <-> 37
    } else if (v == 4 || v == 5) {
      code = uint8_t(71 - c);  // 34 -> 37, 35 -> 36, 36 -> 35, 37 -> 34
    }
  } else if (c <= 39) {
    MirrorSwap(code, 38, 39);
  } else if (c <= 43) {
    if (v <= 3) {
      code = uint8_t(c % 2 == 0 ? c + 1 : c - 1);  // 40 <-> 41, 42 <-> 43
    } else if (v <= 7) {
      code = uint8_t(83 - c);  // 40 <-> 43, 41 <-> 42
    }
  } else if (c <= 45) {
    MirrorSwap(code, 44, 45);
  } else if (c <= 53) {
    code = uint8_t(100 - c);
  } else if (c <= 61) {
    code = uint8_t(116 - c);
  } else if (c <= 65) {
    const uint8_t sameTop = c <= 63 ? 1 : 3;
    if (v <= sameTop) {
      code = uint8_t(c % 2 == 0 ? c + 1 : c - 1);  // 62 <-> 63, 64 <-> 65
    } else if (v == 4 || v == 5) {
      code = uint8_t(127 - c);  // 62 -> 65, 63 -> 64, 64 -> 63, 65 -> 62
    }
  } else if (c <= 73) {
    code = uint8_t(140 - c);
  }
}

// Only the first code of an eight-code block answers 8: 18 does, 19 gives 0.
uint8_t MotionVariantCount(uint8_t code) {
  switch (code) {
    case 0:
    case 8:
    case 18:
    case 46:
    case 54:
      return 8;
    case 16:
    case 26:
    case 28:
    case 30:
    case 32:
    case 34:
    case 36:
    case 38:
    case 40:
    case 42:
    case 44:
    case 62:
    case 64:
      return 2;
    default:
      return 0;
  }
}
