/*
 * Describes where the values of a building record lie and which bytes are stored plain. The named
 * offsets serve code that reads single values, while the field list and the plain ranges feed the
 * layout constant that the table file is built with. Many positions therefore appear twice and
 * must be changed together.
 */
#pragma once
#include "data/layout_fields.h"

// The record of "Data\Building.Dat": 365 bytes; the three doubles, bytes
// 38-40 and the description are stored plain (the description not reversed).
namespace tables {

namespace building_field {
inline constexpr uint16_t Name = 0;  // string 14
inline constexpr uint16_t Id = 15;
inline constexpr uint16_t Resource1 = 17;
inline constexpr uint16_t Resource2 = 19;
inline constexpr uint16_t Resource3 = 21;
inline constexpr uint16_t NotOffered = 23;
inline constexpr uint16_t MaxLevel = 24;
inline constexpr uint16_t LevelBase = 25;    // the version in record 0
inline constexpr uint16_t LevelFactor = 27;  // double
inline constexpr uint16_t Prereq1 = 35;
inline constexpr uint16_t Prereq1Level = 37;
inline constexpr uint16_t Prereq2 = 41;
inline constexpr uint16_t Prereq2Level = 43;
inline constexpr uint16_t Prereq3 = 44;
inline constexpr uint16_t Prereq3Level = 46;
inline constexpr uint16_t CostOre = 47;       // resource kind 2
inline constexpr uint16_t CostGold = 49;      // kind 1
inline constexpr uint16_t CostGrain = 51;     // kind 3
inline constexpr uint16_t CostPeople = 53;    // kind 5
inline constexpr uint16_t Duration = 55;      // kind 4, minutes
inline constexpr uint16_t CostFactor = 57;    // double
inline constexpr uint16_t CostExponent = 65;  // double
inline constexpr uint16_t Soldier = 73;
// The string takes 255 bytes, one more than its capacity, and so ends just before MaxPerCity at
// 330.
inline constexpr uint16_t Description = 75;  // string 254, plain
inline constexpr uint16_t MaxPerCity = 330;
inline constexpr uint16_t Kind = 331;
inline constexpr uint16_t Byte333 = 333;
inline constexpr uint16_t Byte334 = 334;

inline constexpr uint16_t NameCapacity = 14;
inline constexpr uint16_t DescriptionCapacity = 254;
}  // namespace building_field

namespace field_defs {
// Together with the plain ranges these fields cover bytes 0 to 364 exactly once, with no gap or
// overlap; a change to one list must keep that. Bytes that have no named offset, such as 332 and
// 335, are listed too.
inline constexpr FieldDef kBuildingFields[] = {
    Str(0, 14), U16(15),  U16(17),  U16(19),  U16(21),  U8(23),   U8(24),   U16(25),  U16(35),
    U8(37),     U16(41),  U8(43),   U16(44),  U8(46),   U16(47),  U16(49),  U16(51),  U16(53),
    U16(55),    U16(73),  U8(330),  U8(331),  U8(332),  U8(333),  U8(334),  U16(335), U16(337),
    U16(339),   U16(341), U16(343), I32(345), I32(349), I32(353), I32(357), I32(361),
};
// {57, 16} spans two doubles, at 57 and 65.
inline constexpr PlainRange kBuildingPlain[] = {{27, 8}, {38, 3}, {57, 16}, {75, 255}};
}  // namespace field_defs

inline constexpr TableLayout kBuildingLayout{
    "Building.Dat",
    "tables.building",
    365,
    100,
    VersionField{25, 2, 2},
    field_defs::kBuildingFields,
    field_defs::kBuildingPlain,
};

}  // namespace tables
