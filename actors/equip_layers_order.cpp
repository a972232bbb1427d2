/*
 * Decides which layer lies at each drawing position and how far a costume piece is shifted on a
 * robot body. The row functions reduce the frame set, frame, body type, class byte and look key to
 * a row of a fixed table, with -1 for no row, and the position functions read one entry from it.
 * The offset functions work the same way, choosing a block first and then an entry by frame set
 * and frame. Apart from the offset table, which callers can modify, no state is kept.
 */
#include <initializer_list>

#include "actors/equip_layers.h"
#include "actors/equip_looks_rules.h"
#include "actors/human.h"
#include "data/item_table.h"

namespace {

// Layer at positions 1..7 of each row.
constexpr int32_t kRows[29][7] = {
    {3, 1, 0, 2, 4, 5, 6}, {3, 1, 0, 4, 2, 5, 6}, {3, 1, 0, 5, 2, 4, 6}, {3, 1, 0, 4, 5, 2, 6},
    {3, 6, 1, 0, 2, 4, 5}, {3, 6, 1, 0, 4, 2, 5}, {3, 6, 1, 0, 5, 2, 4}, {3, 6, 1, 0, 4, 5, 2},
    {3, 1, 0, 6, 2, 4, 5}, {3, 1, 0, 6, 4, 2, 5}, {3, 1, 0, 6, 5, 2, 4}, {3, 1, 0, 6, 4, 5, 2},
    {3, 1, 0, 6, 2, 5, 4}, {3, 1, 2, 6, 0, 4, 5}, {3, 1, 4, 2, 6, 0, 5}, {3, 1, 5, 2, 6, 0, 4},
    {3, 1, 4, 5, 2, 6, 0}, {3, 1, 0, 6, 2, 4, 5}, {3, 1, 0, 6, 4, 2, 5}, {3, 1, 0, 6, 5, 2, 4},
    {3, 1, 0, 6, 4, 5, 2}, {6, 3, 1, 0, 2, 4, 5}, {6, 3, 1, 0, 4, 2, 5}, {6, 3, 1, 0, 5, 2, 4},
    {6, 3, 1, 0, 4, 5, 2}, {3, 1, 0, 2, 4, 5, 6}, {3, 1, 0, 4, 2, 5, 6}, {3, 1, 0, 5, 2, 4, 6},
    {3, 1, 0, 4, 5, 2, 6},
};

// Each row holds 11..16 and 18 exactly once, so a full walk visits every piece and the body once;
// a repeated code would draw one twice and lose another.
constexpr int32_t kCostumeRows[9][7] = {
    {16, 15, 13, 11, 12, 18, 14}, {13, 11, 12, 14, 18, 16, 15}, {14, 11, 12, 13, 18, 16, 15},
    {16, 15, 11, 12, 18, 13, 14}, {15, 13, 11, 12, 18, 16, 14}, {13, 11, 12, 14, 16, 18, 15},
    {14, 11, 12, 13, 16, 18, 15}, {15, 11, 12, 18, 13, 16, 14}, {16, 13, 11, 12, 14, 18, 15},
};

bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (x == v) return true;
  return false;
}

bool Between(int32_t v, int32_t lo, int32_t hi) {
  return v >= lo && v <= hi;
}

bool IsBack(int32_t fs) {
  return In(fs, {0, 1, 7, 8, 9, 15, 18, 19, 25, 46, 47, 53, 54, 55, 61});
}
// Sets 0 and 8 are left out because LayerRow gives them a row of their own for class 10.
bool IsBackWithout0(int32_t fs) {
  return IsBack(fs) && fs != 0 && fs != 8;
}
bool IsBackWithout9(int32_t fs) {
  return IsBack(fs) && fs != 9 && fs != 15;
}
bool IsSide(int32_t fs) {
  return In(fs, {2, 6, 10, 14, 26, 27, 38, 39, 48, 52, 64, 65});
}
bool IsSideWide(int32_t fs) {
  return IsSide(fs) || fs == 56 || fs == 60;
}
// Attack frames; wide keeps frame 3 of frame sets 36..37 as well.
bool IsSwing(int32_t fs, int32_t fi, bool wide) {
  if (Between(fs, 32, 33)) return fi == 3;
  if (Between(fs, 34, 35)) return fi != 0;
  if (Between(fs, 36, 37)) return fi == 2 || (wide && fi == 3);
  if (Between(fs, 40, 41)) return fi != 0;
  return false;
}

bool Odd13(uint8_t bt) {
  return bt == 1 || bt == 3;
}
bool Even24(uint8_t bt) {
  return bt == 2 || bt == 4;
}

// The hair shape's offset 0..2 within a group of three rows, or -1 when the
// class picks the single row (a, the "plain" answer) or none.
enum class Shape { None, Plain, Triple };
struct ClassShape {
  Shape Kind = Shape::None;
  int32_t Offset = 0;
};
// Classes 5..7 belong to body types 1 and 3, 9..11 to 2 and 4, 13..15 to
// every body type; the others of 5..11 take the plain row.
ClassShape ShapeOf(uint8_t c, uint8_t bt) {
  if (c == 0) return {Shape::Plain, 0};
  if (Between(c, 5, 7))
    return Odd13(bt) ? ClassShape{Shape::Triple, c - 5} : ClassShape{Shape::Plain, 0};
  // Class 10 gives offset 1 on body type 4 but the plain row on body type 3.
  if (Between(c, 9, 11))
    return Even24(bt) ? ClassShape{Shape::Triple, c - 9} : ClassShape{Shape::Plain, 0};
  if (Between(c, 13, 15)) return {Shape::Triple, c - 13};
  // Classes such as 8 or 12 have no shape; the row functions turn this into -1.
  return {};
}

bool HeldHasClass28(const THuman& h) {
  const TEquip& held = h.EquipLooks[6];
  return ItemClassByte(held.ItemId) == 28 || ItemClassByte(held.LookItemId) == 28;
}

}  // namespace

int32_t LayerRowWide(const THuman& h, uint8_t c) {
  const ClassShape s = ShapeOf(c, h.BodyType);
  if (s.Kind == Shape::None) return -1;
  const int32_t fs = h.FrameSet;
  // Class 0 counts the wide side frames and frame 3 of 36..37 as well.
  const bool wide = c == 0;
  const bool side = wide ? IsSideWide(fs) : IsSide(fs);
  // The IsBack sets are tested first and win over a side or swing match. Class 14 in frame set 10
  // takes column 1 and offset 1, so row 18 + 1 = 19.
  const int32_t column = IsBack(fs) ? 0 : (side || IsSwing(fs, h.FrameIndex, wide)) ? 1 : 2;
  static constexpr int32_t kPlain[3] = {8, 17, 13};
  static constexpr int32_t kTriple[3] = {9, 18, 14};
  return s.Kind == Shape::Plain ? kPlain[column] : kTriple[column] + s.Offset;
}

int32_t LayerRow(const THuman& h, uint8_t c, int32_t k) {
  const int32_t fs = h.FrameSet;
  const bool back = IsBack(fs);
  const uint8_t bt = LookBodyType(h);
  // These keys fix row 4 before the class is examined, so even a class without a shape gets a real
  // row.
  if (In(k, {2232, 2331, 3232, 3331, 4232, 4331, 5232, 5331})) return 4;
  const bool wideHeld = Between(k, 2332, 2335) || Between(k, 3332, 3335) || k == 4256 ||
                        Between(k, 4332, 4335) || Between(k, 5332, 5335);
  if (wideHeld) {
    const ClassShape s = ShapeOf(c, bt);
    if (s.Kind == Shape::None) return -1;
    if (s.Kind == Shape::Plain) return back ? 8 : 4;
    // Rows 4..7 place layer 6 above layer 1, rows 8..11 place it below the head. Class 6 on body
    // type 3 in frame set 1 gives 9 + 1 = 10.
    return (back ? 9 : 5) + s.Offset;
  }
  if (In(k, {2347, 3347, 4347, 5347})) return LayerRowWide(h, c);
  if (In(k, {2760, 3760, 4760, 4807, 4844, 4860, 5760, 5807, 5844, 5860})) {
    const ClassShape s = ShapeOf(c, h.BodyType);
    if (s.Kind == Shape::None) return -1;
    // Rows 21..24 put layer 6 on top of everything and rows 25..28 at the very bottom. Only class
    // 0 also takes the top row in frame sets 40 and 41, except at frame 1.
    if (c == 0) return back || (Between(fs, 40, 41) && h.FrameIndex != 1) ? 21 : 25;
    if (s.Kind == Shape::Plain) return back ? 21 : 25;
    return (back ? 22 : 26) + s.Offset;
  }
  if (!HeldHasClass28(h)) {
    // Row 2 is also what the general rule below gives for class 10; only the listed sets differ,
    // taking row 0.
    if (c == 10 && Even24(bt)) return IsBackWithout9(fs) ? 0 : 2;
    const ClassShape s = ShapeOf(c, bt);
    if (s.Kind == Shape::None) return -1;
    if (s.Kind == Shape::Plain) return 0;
    return 1 + s.Offset;
  }
  // Without this branch class 10 would get row 10 in sets 0 and 8 as well, instead of row 12.
  if (c == 10 && Even24(bt)) {
    if (IsBackWithout0(fs)) return 10;
    return fs == 0 || fs == 8 ? 12 : 6;
  }
  const ClassShape s = ShapeOf(c, bt);
  if (s.Kind == Shape::None) return -1;
  if (s.Kind == Shape::Plain) return back ? 8 : 4;
  return (back ? 9 : 5) + s.Offset;
}

// Position 2 of row 4 gives layer 6. A missing row or a position outside 1..7 gives 0, the same
// value as the head layer.
int32_t LayerAtPosition(const THuman& h, uint8_t classByte, int32_t position, int32_t key) {
  const int32_t row = LayerRow(h, classByte, key);
  if (row < 0 || position < 1 || position > 7) return 0;
  return kRows[row][position - 1];
}

int32_t LayerAtPositionWide(const THuman& h, uint8_t classByte, int32_t position) {
  const int32_t row = LayerRowWide(h, classByte);
  if (row < 0 || position < 1 || position > 7) return 0;
  return kRows[row][position - 1];
}

int32_t CostumeRow(const THuman& h, int32_t k) {
  const int32_t fs = h.FrameSet;
  const bool front = Between(fs, 3, 5) || Between(fs, 11, 13) || Between(fs, 19, 21) ||
                     In(fs, {26, 27, 29, 30, 35, 36, 42, 43, 45, 46}) || Between(fs, 51, 53) ||
                     Between(fs, 59, 61) || Between(fs, 67, 69) || Between(fs, 75, 77) ||
                     Between(fs, 83, 85);
  if (Between(k, 3100, 3199)) {
    if (In(fs, {0, 24, 40})) return 2;
    // Has to precede the front test, which also accepts frame set 20 and would return row 0.
    if (fs == 20 && h.FrameIndex == 4) return 4;
    if (front || fs == 37) return 0;
    if (In(fs, {8, 16, 32, 48, 56, 64, 72, 80, 81})) return 6;
    if (In(fs, {18, 22, 23, 25, 33}) || fs >= 88) return 1;
    if (In(fs, {28, 44})) return 7;
    if (In(fs, {58, 66, 70})) return 8;
    return 5;
  }
  if (k == 4000) return -1;
  // Multiples of 8 count up to 80 only; frame set 88 falls through to row 1.
  if (fs % 8 == 0 && fs <= 80) return 2;
  if (front) return 0;
  if (In(fs, {28, 44})) return 3;
  return 1;
}

int32_t CostumeLayerAtPosition(const THuman& h, int32_t position, int32_t key) {
  const int32_t row = CostumeRow(h, key);
  if (row < 0 || position < 1 || position > 7) return 0;
  return kCostumeRows[row][position - 1];
}

std::array<TLayerOffsetBlock, 7>& LayerOffsetTable() {
  static std::array<TLayerOffsetBlock, 7> table = [] {
    std::array<TLayerOffsetBlock, 7> t{};
    // Blocks count from 1 and the table from 0, so t[0] is block 1. Entries are indexed by frame
    // set * 4 + frame: 47 * 4 is frame 0 of set 47.
    t[0][0] = {-3, -3};
    t[3][0] = {3, 9};
    t[5][47 * 4] = {-2, 10};
    return t;
  }();
  return table;
}

namespace {

// Block 1..7 of a body and a piece, 0 when they are placed as they are.
int32_t OffsetBlock(uint16_t body, uint16_t piece, int32_t fs, int32_t frame) {
  // Keeps the index within 0..351; frame set 87 with frame 3 is the last entry. Anything beyond
  // gets no offset.
  if (fs < 0 || fs >= 88 || frame < 0 || frame >= 4) return 0;
  if (body == 0 || piece == 0 || body == piece || !ItemTable) return 0;
  if (ItemTable->GetEquipPos(body) != 18) return 0;
  const uint8_t pos = ItemTable->GetEquipPos(piece);
  if (pos < 13 || pos > 16) return 0;
  const uint8_t bodyVariant = ItemTable->GetPartVariant(body);
  const uint8_t pieceVariant = ItemTable->GetPartVariant(piece);
  // Equal variants need no shift. Position 16 has a block only for a variant 1 piece on a variant
  // 0 body, block 7.
  if (bodyVariant == 1 && pieceVariant == 0)
    return pos == 15 ? 1 : pos == 13 ? 2 : pos == 14 ? 3 : 0;
  if (bodyVariant == 0 && pieceVariant == 1)
    return pos == 15 ? 4 : pos == 14 ? 5 : pos == 13 ? 6 : 7;
  return 0;
}

}  // namespace

// With block 4, frame set 0 and frame 0 this reads table entry [3][0] and returns 3; LayerOffsetY
// returns 9 for the same arguments.
int32_t LayerOffsetX(uint16_t body, uint16_t piece, int32_t fs, int32_t frame) {
  const int32_t block = OffsetBlock(body, piece, fs, frame);
  return block ? LayerOffsetTable()[size_t(block - 1)][size_t(fs * 4 + frame)][0] : 0;
}

int32_t LayerOffsetY(uint16_t body, uint16_t piece, int32_t fs, int32_t frame) {
  const int32_t block = OffsetBlock(body, piece, fs, frame);
  return block ? LayerOffsetTable()[size_t(block - 1)][size_t(fs * 4 + frame)][1] : 0;
}
