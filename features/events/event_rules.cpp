/*
 * Turns a stored event body into its runtime condition or result by looking it up in a constant
 * table. ConvertCondition and ConvertResult reset their output, wrap the body together with the
 * caller's mark test, and let FindRow return the first row whose category, spans and guard all
 * fit. Each Arg of that row then goes through Pick, which computes in 64 bits, and the converter
 * narrows the answer to the width of the target field. The tables are constexpr and nothing is
 * kept between calls, so behaviour is changed by editing rows, and a new way of deriving a field
 * needs both a Src value and its case in Pick.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "features/events/event_objects.h"

// A condition or result body names its rule by category, A and B; the rule
// then picks each runtime field from the body (or a constant). One row per
// rule, first match wins, so the order of the rows of one category matters
// where their selectors overlap. A body that matches no row converts to the
// empty rule.

namespace {

// Where a runtime field comes from. Lit is the row's constant; APlus adds the
// row's constant to A.
enum class Src : uint8_t {
  Lit,
  A,
  B,
  C,
  D,
  E,
  F,
  APlus,
  MappedA,     // MapEventSubKind(A)
  AbsE,        // |E|
  SignOfE,     // 2 when E is negative, else 1
  EAtLeast0,   // E, negatives as 0
  CMinus1,     // C - 1
  COr1,        // C, 0 as 1
  COneOrTwo,   // C when 1 or 2, else 0
  BOneOrTwo,   // B when 1 or 2, else 0
  FUpTo50Or0,  // F when 1..50, else 0
  FUpTo50Or1,  // F when 1..50, else 1
  FUpTo254,    // F when at most 254, else 0
  FTimes100E,  // F * 100 + E
  FPair,       // 1 and 2 of F as the row's constant and the one after it, else 0
  Counted,     // the row's constant when the mark table counts mark A, else the one after it
};

// N matters only to Lit, APlus, FPair and Counted; the other sources ignore it, which is why the
// tables can write {Src::COneOrTwo} and leave it at 0.
struct Arg {
  Src S = Src::Lit;
  int16_t N = 0;
};

constexpr Arg L(int16_t n) {
  return {Src::Lit, n};
}
constexpr Arg kA{Src::A}, kB{Src::B}, kC{Src::C}, kD{Src::D}, kE{Src::E}, kF{Src::F};
// Lets one row cover a run of A values that map to consecutive numbers. With APlus(12), A 8 gives
// 20 and A 12 gives 24.
constexpr Arg APlus(int16_t n) {
  return {Src::APlus, n};
}

// Inclusive bounds of a selector; the default takes every value.
struct Span {
  uint16_t Lo = 0;
  // The largest uint16_t, so a default span needs no special case in Holds.
  uint16_t Hi = 0xFFFF;
};
constexpr Span kAny{};
constexpr Span Is(uint16_t v) {
  return {v, v};
}
// Both ends belong to the span: Within(12, 14) takes 12, 13 and 14. With lo above hi it would
// match nothing.
constexpr Span Within(uint16_t lo, uint16_t hi) {
  return {lo, hi};
}

// A rule's extra test beyond its selectors.
enum class Guard : uint8_t { None, CFrom1To3, CountedA };

// Holds references only, so it must not outlive the arguments of the converter that builds it on
// its stack.
struct Body {
  const TResultData& Data;
  const CountedMarkTest& CountedTest;
  // A test that is unset is not called and the mark is taken as not counted. The CountedA guard
  // then fails and Src::Counted yields the second number of its pair.
  bool IsCounted() const { return CountedTest && CountedTest(Data.A); }
};

// Works on 64-bit copies so that F * 100 + E, |E| and C - 1 are computed without wrapping; C 0
// gives -1 even where the field is unsigned. The result is not range-checked here, since the
// target width is known only to the converters.
int64_t Pick(Arg arg, const Body& body) {
  const TResultData& b = body.Data;
  const int64_t A = b.A, B = b.B, C = b.C, E = b.E, F = b.F;
  switch (arg.S) {
    case Src::Lit:
      return arg.N;
    case Src::A:
      return A;
    case Src::B:
      return B;
    case Src::C:
      return C;
    case Src::D:
      return b.D;
    case Src::E:
      return E;
    case Src::F:
      return F;
    case Src::APlus:
      return A + arg.N;
    case Src::MappedA:
      return MapEventSubKind(b.A);
    case Src::AbsE:
      return std::llabs(E);
    case Src::SignOfE:
      // Zero falls on the positive side and gives 1. Paired with AbsE, it splits a signed amount
      // into a direction and a size.
      return E < 0 ? 2 : 1;
    case Src::EAtLeast0:
      // The explicit int64_t is needed because std::max cannot deduce one type from an int64_t and
      // an int.
      return std::max<int64_t>(E, 0);
    case Src::CMinus1:
      return C - 1;
    case Src::COr1:
      return C == 0 ? 1 : C;
    case Src::COneOrTwo:
      return C == 1 || C == 2 ? C : 0;
    case Src::BOneOrTwo:
      return B == 1 || B == 2 ? B : 0;
    case Src::FUpTo50Or0:
      return F >= 1 && F <= 50 ? F : 0;
    case Src::FUpTo50Or1:
      return F >= 1 && F <= 50 ? F : 1;
    // Category 19 puts this into the one-byte Mode, where an F of 300 would otherwise be cut down
    // to 44; here it becomes 0.
    case Src::FUpTo254:
      return F <= 254 ? F : 0;
    case Src::FTimes100E:
      // F 2 and E 35 give 235.
      return F * 100 + E;
    case Src::FPair:
      // With the constant 11, F 1 gives 11, F 2 gives 12 and any other F gives 0.
      return F == 1 ? arg.N : F == 2 ? arg.N + 1 : 0;
    case Src::Counted:
      // With the constant 4, a counted mark gives 4 and an uncounted one 5.
      return body.IsCounted() ? arg.N : arg.N + 1;
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new Src lacks its case.
  return 0;
}

// Runs after the selectors have matched. A refusal does not end the search: FindRow goes on to the
// later rows, so a guarded row can be followed by a general one.
bool Passes(Guard guard, const Body& body) {
  switch (guard) {
    case Guard::None:
      return true;
    case Guard::CFrom1To3:
      return body.Data.C >= 1 && body.Data.C <= 3;
    case Guard::CountedA:
      return body.IsCounted();
  }
  return false;
}

bool Holds(Span s, uint16_t v) {
  return v >= s.Lo && v <= s.Hi;
}

// ---- Conditions: kind, then sub-kind, mode and W; operand and value come
// from D and E unless the row says otherwise.

using ConditionStep = void (*)(const TResultData&, TCondition&);

// Category 18 keeps fourteen bytes of its body, in the stored order below,
// as three words and a tail.
void PackBody(const TResultData& b, TCondition& c) {
  // Positions in Raw, the highest being 21, so Raw must hold at least 22 bytes. Neighbouring bytes
  // are taken in swapped pairs: with Raw[2] 0x12 and Raw[3] 0x34, the low half of Packed[0]
  // becomes 0x1234.
  static constexpr uint8_t kOrder[14] = {3, 2, 5, 4, 7, 6, 17, 16, 15, 14, 21, 20, 19, 18};
  uint8_t s[14];
  for (int i = 0; i < 14; ++i)
    s[i] = b.Raw[kOrder[i]];
  // Shifts put the first byte lowest whatever the byte order of the machine. The cast comes before
  // the shift because a byte of 0x80 or more moved up by 24 as an int would run into the sign bit.
  for (int w = 0; w < 3; ++w)
    c.Packed[w] = uint32_t(s[4 * w]) | (uint32_t(s[4 * w + 1]) << 8) |
                  (uint32_t(s[4 * w + 2]) << 16) | (uint32_t(s[4 * w + 3]) << 24);
  // The three words use up s[0] to s[11], which leaves the last two bytes for the tail.
  c.PackedTail = uint16_t(s[12] | (s[13] << 8));
}

// Rows are filled by position, so inserting or reordering fields shifts the meaning of the whole
// table. A row that needs Then must also spell out Operand and Value, as category 18 does.
struct ConditionRow {
  uint8_t Category;
  Span A, B;
  uint8_t Kind;
  Arg Sub, Mode, W;
  Arg Operand = kD;
  Arg Value = kE;
  ConditionStep Then = nullptr;
  // FindRow is one template for both tables and reads Only from either row type, so the field has
  // to exist here too.
  Guard Only = Guard::None;
};

// A plain zero, not a marker for "unset": the field is still written, with 0.
constexpr Arg kNone = L(0);

// The selectors of one category do not overlap here, so row order is free as long as that stays
// true. For example, category 2 with A 2, B 4 and C 30 finds the row of kind 9 and converts to
// sub-kind 0, mode 1, W 0, operand 8 and value 30; D and E are not used.
constexpr ConditionRow kConditionRows[] = {
    {1, kAny, kAny, 0, L(0), L(0), L(0), kNone, kNone},
    // 2.1: the player's own state.
    {2, Is(1), Is(1), 1, kC, L(1), L(0)},
    {2, Is(1), Is(2), 5, L(0), L(1), L(0)},
    {2, Is(1), Is(3), 7, L(0), L(1), L(3)},
    {2, Is(1), Is(4), 25, kC, L(1), L(0)},
    {2, Is(1), Is(5), 26, L(0), L(0), L(0)},
    {2, Is(1), Is(6), 35, kC, L(1), L(0)},
    {2, Is(1), Is(7), 38, kC, L(1), L(0)},
    {2, Is(1), Is(8), 7, L(0), L(3), L(0), kD, L(0)},
    {2, Is(1), Is(9), 7, L(0), L(4), L(0)},
    {2, Is(1), Is(10), 7, L(0), L(5), L(0)},
    // 2.2: numbers compared with C, the operand named by B.
    {2, Is(2), Is(1), 9, L(0), L(1), L(0), L(5), kC},
    {2, Is(2), Is(2), 9, L(0), L(1), L(0), L(6), kC},
    {2, Is(2), Is(3), 9, L(0), L(1), L(0), L(7), kC},
    {2, Is(2), Is(4), 9, L(0), L(1), L(0), L(8), kC},
    {2, Is(2), Is(8), 9, L(0), L(1), L(0), L(9), kC},
    {2, Is(2), Is(9), 9, L(0), L(1), L(0), L(10), kC},
    {2, Is(2), Is(5), 7, L(5), L(1), L(0)},
    {2, Is(2), Is(6), 7, L(5), L(2), L(0)},
    {2, Is(2), Is(11), 7, L(5), L(5), L(0)},
    {2, Is(2), Is(7), 7, L(5), L(3), kC},
    {2, Is(2), Is(10), 7, L(5), L(4), kC},
    {2, Is(2), Is(12), 29, kF, L(1), kC},
    {2, Is(2), Is(13), 36, L(0), L(1), kC, kD, L(0)},
    {2, Is(2), Is(14), 37, kF, L(1), kC, kNone, kNone},
    {2, Is(3), kAny, 7, L(7), kB, L(0), kNone, kNone},
    {2, Is(4), kAny, 7, L(9), L(0), L(0), kD, kB},
    {2, Is(5), kAny, 7, L(10), L(0), L(0), kD, kB},
    {3, kAny, Is(3), 3, kA, L(4), L(0)},
    {4, Is(1), Within(1, 2), 8, L(0), kB, L(0), kNone, kNone},
    // 5: marks.
    {5, kAny, Is(1), 2, kA, {Src::Counted, 4}, {Src::COneOrTwo}},
    {5, kAny, Is(2), 2, kA, L(6), {Src::COneOrTwo}, kNone, kNone},
    {5, kAny, Is(3), 2, kA, L(9), {Src::COneOrTwo}},
    {5, kAny, Is(4), 2, kA, L(10), {Src::COneOrTwo}},
    {5, kAny, Is(5), 2, kA, {Src::FPair, 11}, kC},
    {5, kAny, Is(6), 2, kA, L(16), {Src::COneOrTwo}},
    {6, kAny, kAny, 16, kA, L(0), L(0), kNone, kNone},
    {7, kAny, kAny, 10, kA, kB, L(0), kNone, kNone},
    {8, kAny, kAny, 17, {Src::MappedA}, L(0), L(0)},
    {9, kAny, kAny, 18, kA, kB, L(0)},
    {10, kAny, kAny, 4, kA, L(1), L(0)},
    {11, kAny, kAny, 7, L(0), L(3), L(0)},
    {12, kAny, kAny, 19, kA, kB, kC},
    {13, Is(1), kAny, 12, L(0), L(1), L(0)},
    {13, Within(2, 3), kAny, 12, APlus(3), L(0), L(0), kNone, kNone},
    {13, Within(4, 6), kAny, 12, APlus(3), L(0), L(0), kD, L(0)},
    {14, kAny, kAny, 20, kA, kB, L(0)},
    {15, kAny, kAny, 21, kB, kA, L(0)},
    {16, kAny, kAny, 22, kB, kA, L(0), kD, L(0)},
    {17, kAny, kAny, 23, kA, kB, kF, kD, kC},
    {18, kAny, kAny, 24, L(0), L(0), L(0), kNone, kNone, PackBody},
    {19, kAny, kAny, 27, kA, kB, L(0)},
    {20, kAny, kAny, 28, kA, kB, L(0)},
    {21, kAny, kAny, 30, kA, L(0), L(0), kD, L(0)},
    {22, kAny, kAny, 31, kA, kB, L(0)},
    {23, kAny, kAny, 32, kB, kA, L(0), kD, L(0)},
    {24, kAny, kAny, 33, kB, kA, L(0), kD, L(0)},
    {25, Is(1), kAny, 34, kB, kA, L(0), kD, L(0)},
    {25, Is(2), kAny, 34, kB, kA, L(0)},
};

// ---- Results: kind, then mode, X, Y, Z, W and Q.

struct ResultRow {
  uint8_t Category;
  Span A, B;
  uint8_t Kind;
  Arg Mode, X, Y, Z, W;
  // A row that sets a guard must write Q first, even when it is 0.
  Arg Q = L(0);
  Guard Only = Guard::None;
};

// Order matters in categories 5, 9, 10 and 19, whose rows overlap. In 5 the guarded row comes
// first, so a counted mark ignores B and gets Y 1; in the others the rows for single A values must
// stay above the kAny row, or they would never be reached. Category 7 shifts A by a different
// constant per run: A 16 gives Y 28, A 36 gives Y 44. Its A values 24 and 40 fit no row.
constexpr ResultRow kResultRows[] = {
    // 1.1: the player's numbers.
    {1, Is(1), Is(1), 0, L(1), kC, L(1), kE, kF},
    {1, Is(1), Is(2), 0, L(5), L(0), {Src::SignOfE}, {Src::AbsE}, L(0)},
    {1, Is(1), Is(3), 0, L(7), L(1), L(5), kE, kC},
    {1, Is(1), Is(4), 0, L(7), L(1), L(6), kE, kC},
    {1, Is(1), Is(5), 0, L(7), L(1), L(8), kE, kC},
    {1, Is(1), Is(6), 0, L(7), L(1), L(9), kE, kC},
    {1, Is(1), Is(7), 0, L(1), kC, L(2), kE, L(0)},
    {1, Is(1), Is(8), 10, L(7), L(3), L(0), L(0), kC},
    {1, Is(1), Is(9), 0, L(7), L(1), L(10), kE, kC},
    {1, Is(2), kAny, 1, L(7), kF, kC, L(0), kB},
    {1, Is(3), kAny, 2, L(7), kB, L(0), L(0), L(0)},
    {1, Is(4), kAny, 6, L(7), L(0), L(0), kC, kB},
    {1, Is(5), kAny, 0, L(12), kB, L(0), L(0), L(0)},
    {1, Is(6), kAny, 14, kB, kC, L(0), L(0), L(0)},
    {1, Is(7), kAny, 9, L(1), L(0), L(1), kB, kC},
    {1, Is(8), kAny, 18, {Src::FUpTo50Or0}, L(0), {Src::BOneOrTwo}, kE, kC},
    {1, Is(9), kAny, 17, L(0), kB, L(0), kE, kC},
    {1, Is(10), kAny, 20, kF, kB, kC, kE, L(0)},
    {1, Is(11), kAny, 23, L(0), kB, L(0), kE, L(0)},
    {1, Within(12, 14), kAny, 27, kA, L(0), kC, L(1), kB},
    {1, Is(15), kAny, 30, L(0), L(0), L(0), L(0), kB},
    // 2: a member of the party, A.
    {2, kAny, Is(1), 1, L(3), kA, kF, L(0), kC},
    {2, kAny, Is(2), 0, L(3), kA, L(3), kE, kC},
    {2, kAny, Is(3), 0, L(3), kA, L(4), kE, kC},
    {2, kAny, Is(5), 0, L(3), kA, L(5), kE, kC},
    {2, kAny, Is(4), 9, L(3), kA, L(2), kC, kF},
    {2, kAny, Is(8), 9, L(3), kA, L(1), kC, kF},
    {2, kAny, Is(6), 6, L(3), kA, L(0), kF, kC},
    {2, kAny, Is(7), 9, L(3), kA, L(3), kC, {Src::FTimes100E}},
    {2, kAny, Is(9), 4, L(3), kA, kC, kE, L(0), L(0), Guard::CFrom1To3},
    {2, kAny, Is(10), 11, kA, kB, kC, kF, L(0), L(0), Guard::CFrom1To3},
    {2, kAny, Is(11), 13, kC, kA, kF, kE, L(0)},
    // 3: the pets.
    {3, Is(1), kAny, 0, L(8), kB, kA, kE, {Src::COr1}, kF},
    {3, Is(3), kAny, 0, L(8), kB, kA, kE, {Src::COr1}, kF},
    {3, Is(2), kAny, 0, L(8), kB, kA, L(0), L(0)},
    {3, Is(4), kAny, 0, L(8), kB, kA, L(0), L(0)},
    {3, Is(5), kAny, 0, L(8), kB, kA, {Src::EAtLeast0}, L(0)},
    {3, Within(6, 7), kAny, 27, kA, kB, kF, L(3), kC},
    {3, Is(8), kAny, 0, L(8), kB, kA, L(0), kC},
    {3, Within(9, 10), kAny, 0, L(8), kB, kA, {Src::EAtLeast0}, kC},
    {4, Is(1), kAny, 3, kF, L(0), kC, L(0), kB},
    // 5: marks.
    {5, kAny, kAny, 0, L(2), kA, L(1), kE, kC, L(0), Guard::CountedA},
    {5, kAny, Is(1), 0, L(2), kA, L(1), kE, kC},
    {5, kAny, Is(2), 0, L(2), kA, L(3), L(0), kC},
    {5, kAny, Is(3), 0, L(2), kA, {Src::FPair, 6}, kE, kC},
    // 7: switches of the scene, the kind of switch by A.
    {7, Is(13), kAny, 19, {Src::FUpTo50Or1}, kB, L(25), kE, kC},
    {7, Is(25), kAny, 29, L(0), kF, kB, kE, kC},
    {7, Is(26), kAny, 7, L(7), L(26), L(36), L(0), L(0)},
    {7, Is(27), kAny, 7, L(7), kB, L(37), L(0), L(0)},
    {7, Is(30), kAny, 7, L(7), kB, L(40), L(0), L(0)},
    {7, Is(33), kAny, 33, L(0), kB, kA, L(0), kC},
    {7, Is(34), kAny, 34, L(0), kB, kA, L(0), kC},
    {7, Is(1), kAny, 7, L(7), L(0), L(18), L(0), L(0)},
    {7, Is(2), kAny, 7, L(7), L(0), L(3), L(0), L(0)},
    {7, Is(3), kAny, 7, L(7), L(0), L(19), L(0), L(0)},
    {7, Is(4), kAny, 7, L(7), L(0), L(1), L(0), L(0)},
    {7, Is(5), kAny, 7, L(7), L(0), L(4), L(0), L(0)},
    {7, Is(6), kAny, 7, L(7), L(0), L(2), L(0), L(0)},
    {7, Is(7), kAny, 7, L(7), L(0), L(5), L(0), L(0)},
    {7, Within(8, 12), kAny, 7, L(7), L(0), APlus(12), L(0), L(0)},
    {7, Within(14, 23), kAny, 7, L(7), L(0), APlus(12), L(0), L(0)},
    {7, Within(28, 29), kAny, 7, L(7), L(0), APlus(10), L(0), L(0)},
    {7, Within(31, 32), kAny, 7, L(7), L(0), APlus(10), L(0), L(0)},
    {7, Within(35, 39), kAny, 7, L(7), L(0), APlus(8), L(0), L(0)},
    {7, Within(41, 53), kAny, 7, L(7), L(0), APlus(7), L(0), L(0)},
    {8, kAny, kAny, 5, L(0), L(0), kA, kE, L(0)},
    {9, Is(19), kAny, 32, L(0), L(0), L(24), kE, kB},
    {9, kAny, kAny, 10, L(7), L(2), {Src::MappedA}, kB, kC},
    {10, Is(1), kAny, 10, L(1), L(1), kB, L(0), L(0)},
    {10, Is(2), kAny, 10, L(2), L(2), kB, kC, L(0)},
    {10, Is(10), kAny, 10, L(1), L(10), kB, kC, L(0)},
    {10, kAny, kAny, 10, L(1), kA, L(0), L(0), L(0)},
    {11, kAny, Is(1), 0, L(4), kA, L(1), kE, L(0)},
    {12, Within(1, 3), kAny, 0, L(7), L(1), L(7), kB, kA},
    {13, kAny, kAny, 0, L(13), kB, kA, {Src::CMinus1}, L(0)},
    {14, kAny, kAny, 12, kB, kA, L(0), kE, L(0)},
    {15, Is(1), kAny, 15, kB, L(0), L(0), kE, L(0)},
    {16, Within(1, 4), kAny, 16, kB, kA, L(0), kE, kC},
    {16, Is(5), kAny, 16, kC, kA, L(0), kE, kB},
    {17, kAny, kAny, 21, L(0), kA, kB, kE, L(0)},
    {18, kAny, kAny, 22, L(0), kA, kB, kE, kC},
    {19, Is(6), kAny, 25, kF, kA, kC, kE, kB},
    {19, Is(11), kAny, 25, kF, kA, kC, kE, kB},
    {19, Is(7), kAny, 25, kC, kA, kB, kE, kF},
    {19, kAny, kAny, 25, {Src::FUpTo254}, kA, kB, kE, kC},
    {20, kAny, kAny, 24, kA, kB, {Src::FUpTo254}, L(0), kC},
    {21, kAny, kAny, 26, kA, kB, L(0), kE, kC},
    {22, kAny, kAny, 28, kA, kC, kB, L(0), L(0)},
    {23, kAny, kAny, 31, L(0), L(0), kA, kE, L(0)},
};

// The array size is deduced, so rows can be added without keeping a count. The guard is tested
// last, so the caller's mark test runs only for rows whose selectors already fit. The pointer
// refers to a constant table and stays valid; null means no row fits.
template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], const Body& body) {
  const TResultData& b = body.Data;
  for (const Row& row : rows)
    if (row.Category == b.Category && Holds(row.A, b.A) && Holds(row.B, b.B) &&
        Passes(row.Only, body))
      return &row;
  return nullptr;
}

}  // namespace

// Overwrites c completely. Even an unmatched body leaves its Ord and one Results entry in place,
// with the other fields at their defaults.
void ConvertCondition(const TResultData& b, TCondition& c, const CountedMarkTest& counted) {
  c = TCondition{};
  // Must follow the reset, which would otherwise throw the entry away.
  c.Results.resize(1);
  c.Ord = b.Ord;
  const Body body{b, counted};
  const ConditionRow* row = FindRow(kConditionRows, body);
  if (!row) return;
  c.Kind = row->Kind;
  c.SubKind = int16_t(Pick(row->Sub, body));
  c.Mode = uint8_t(Pick(row->Mode, body));
  c.W = int16_t(Pick(row->W, body));
  c.Operand = uint8_t(Pick(row->Operand, body));
  // The cast keeps the low 32 bits, so a negative E is stored as its unsigned pattern: -1 becomes
  // 0xFFFFFFFF.
  c.Value = uint32_t(Pick(row->Value, body));
  // Runs last, so a step may overwrite what the row has just set.
  if (row->Then) row->Then(b, c);
}

// Follows the same path as ConvertCondition. For example, category 1 with A 1, B 2 and E -50 gives
// kind 0, mode 5, X 0, Y 2 (negative) and Z 50.
void ConvertResult(const TResultData& b, TResult& r, const CountedMarkTest& counted) {
  r = TResult{};
  // Link and Ord are stored before the search, so a body that matches no row still keeps them.
  r.Link = int16_t(b.Link);
  r.Ord = b.Ord;
  const Body body{b, counted};
  const ResultRow* row = FindRow(kResultRows, body);
  if (!row) return;
  r.Kind = row->Kind;
  r.Mode = uint8_t(Pick(row->Mode, body));
  r.X = int16_t(Pick(row->X, body));
  r.Y = int16_t(Pick(row->Y, body));
  r.Z = int32_t(Pick(row->Z, body));
  r.W = int16_t(Pick(row->W, body));
  r.Q = uint8_t(Pick(row->Q, body));
}
