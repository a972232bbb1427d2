/*
 * Describes two record formats in two ways: as named byte offsets for reading single fields, and
 * as typed field lists that go into the table layouts with the record size and version position.
 * The compiler does not tie the two together, so a field that moves has to change in both. The
 * names cover only some of the listed fields.
 */
#pragma once
#include "data/layout_fields.h"

// The records of "Data\Compound2.Dat" (65 bytes; 8-10 stored plain) and
// "Data\SkMenu.Dat" (53 bytes, every byte part of a field).
namespace tables {

namespace compound_field {
inline constexpr uint16_t RecipeId = 0;  // the version in record 0
inline constexpr uint16_t SecondId = 2;
inline constexpr uint16_t Product = 5;
inline constexpr uint16_t Quantity = 7;
// Ingredient i (0..4): item word at Ingredient + 3i, count byte after it.
inline constexpr uint16_t Ingredient = 11;
inline constexpr uint16_t SlotsInUse = 26;
inline constexpr uint16_t CraftTime = 27;
inline constexpr uint16_t Word35 = 35;

// For the last ingredient, i = 4, the item word is at 23 and the count at 25, just before
// SlotsInUse. The index is not checked, so 5 would run into that field.
constexpr uint16_t IngredientItem(int i) {
  return uint16_t(Ingredient + 3 * i);
}
constexpr uint16_t IngredientCount(int i) {
  return uint16_t(Ingredient + 3 * i + 2);
}
}  // namespace compound_field

namespace skill_menu_field {
inline constexpr uint16_t SkillId = 0;
inline constexpr uint16_t Row = 2;
inline constexpr uint16_t Column = 3;
inline constexpr uint16_t Page = 4;  // the version in record 0
inline constexpr uint16_t CharType = 5;
inline constexpr uint16_t NotShown = 6;
inline constexpr uint16_t Prereq1 = 8;
inline constexpr uint16_t Prereq2 = 10;
inline constexpr uint16_t Row2 = 12;
inline constexpr uint16_t Column2 = 13;
inline constexpr uint16_t Page2 = 14;
inline constexpr uint16_t TreeKind = 15;
inline constexpr uint16_t RangePicture = 16;
inline constexpr uint16_t Hidden = 18;
inline constexpr uint16_t MenuValue = 23;
}  // namespace skill_menu_field

namespace field_defs {
// The fields and the plain range together fill the 65 bytes without gap or overlap; the last one,
// I32(61), ends at byte 64.
inline constexpr FieldDef kCompoundFields[] = {
    U16(0),  U16(2),  U8(4),   U16(5),  U8(7),   U16(11), U8(13),  U16(14), U8(16),
    U16(17), U8(19),  U16(20), U8(22),  U16(23), U8(25),  U8(26),  U16(27), U8(29),
    U8(30),  U8(31),  U8(32),  U8(33),  U8(34),  U16(35), U16(37), U16(39), U16(41),
    U16(43), I32(45), I32(49), I32(53), I32(57), I32(61),
};
inline constexpr PlainRange kCompoundPlain[] = {{8, 3}};

inline constexpr FieldDef kSkillMenuFields[] = {
    U16(0),  U8(2),   U8(3),   U8(4),   U8(5),   U16(6),  U16(8),  U16(10), U8(12),  U8(13),
    U8(14),  U8(15),  U16(16), U8(18),  U8(19),  U8(20),  U8(21),  U8(22),  U16(23), U16(25),
    U16(27), U16(29), U16(31), I32(33), I32(37), I32(41), I32(45), I32(49),
};
}  // namespace field_defs

inline constexpr TableLayout kCompoundLayout{
    "Compound2.Dat",
    "tables.compound2",
    65,
    1000,
    VersionField{0, 2, 6},
    field_defs::kCompoundFields,
    field_defs::kCompoundPlain,
};

// The version position, 4, is the same byte as Page.
inline constexpr TableLayout kSkillMenuLayout{
    "SkMenu.Dat", "tables.skmenu", 53, 400, VersionField{4, 1, 1}, field_defs::kSkillMenuFields, {},
};

}  // namespace tables
