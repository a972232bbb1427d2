/*
 * Describes the 148-byte skill record at compile time, once as named offsets for code that reads
 * single fields and once as a field list with widths for the table layout. The offsets stand in
 * both places and nothing here compares them, so a moved field must be changed in each.
 * kSkillLayout joins the field list and the plain range with the file's name and sizes.
 */
#pragma once
#include "data/layout_fields.h"
#include "data/table_file.h"

// The record of "Data\Skill.Dat": 148 bytes; bytes 32..47 are stored plain.
namespace tables {

namespace skill_field {
// These constants give only where a field starts; its width is in kSkillFields. ShortReach, for
// example, is one byte, and a 16-bit read at 110 would take in byte 111 as well. Some fields have
// no name here, such as those at 26 and 49, so a gap between names is not free space.
inline constexpr uint16_t Name = 0;  // string 20
inline constexpr uint16_t NameCapacity = 20;
inline constexpr uint16_t WeaponClass = 21;  // the version in record 0
inline constexpr uint16_t Id = 22;
inline constexpr uint16_t SpCost = 24;
inline constexpr uint16_t Reach = 27;
inline constexpr uint16_t ActionKind = 29;
inline constexpr uint16_t TargetCount = 31;
inline constexpr uint16_t FirstGradeFlag = 48;
inline constexpr uint16_t WeatherScale = 51;
inline constexpr uint16_t Status = 52;
inline constexpr uint16_t PointsPerLevel = 53;
inline constexpr uint16_t Prerequisite1 = 54;
inline constexpr uint16_t Partner = 56;
inline constexpr uint16_t Banner = 58;
inline constexpr uint16_t PassiveMarker = 64;
inline constexpr uint16_t Description = 66;  // string 30
inline constexpr uint16_t DescriptionCapacity = 30;
inline constexpr uint16_t Key = 97;
inline constexpr uint16_t TargetSide = 99;
inline constexpr uint16_t Icon = 100;
inline constexpr uint16_t Motion = 102;
inline constexpr uint16_t LastingStatus = 104;
inline constexpr uint16_t MaxGrade = 105;
inline constexpr uint16_t Tint = 106;
inline constexpr uint16_t YesNo = 109;
inline constexpr uint16_t ShortReach = 110;
inline constexpr uint16_t GrowthKind = 112;
inline constexpr uint16_t AreaShape = 114;
inline constexpr uint16_t LongReach = 115;
inline constexpr uint16_t TargetMode = 116;
inline constexpr uint16_t SpPercent = 117;
inline constexpr uint16_t Motion2 = 120;
inline constexpr uint16_t Requirement = 122;
inline constexpr uint16_t Prerequisite2 = 124;
inline constexpr uint16_t GradeExp = 128;
inline constexpr uint16_t LearntAt = 132;
}  // namespace skill_field

// Together with the plain range, the entries cover the record without gap or overlap. A string
// takes one byte more than its capacity: Str(0, 20) fills 0 to 20 and the next field starts at 21.
// Some 16-bit fields start at odd offsets, such as 27 and 97, so they are not aligned.
inline constexpr FieldDef kSkillFields[] = {
    field_defs::Str(0, 20),  field_defs::U8(21),   field_defs::U16(22),  field_defs::U16(24),
    field_defs::U8(26),      field_defs::U16(27),  field_defs::U8(29),   field_defs::U8(30),
    field_defs::U8(31),      field_defs::U8(48),   field_defs::U16(49),  field_defs::U8(51),
    field_defs::U8(52),      field_defs::U8(53),   field_defs::U16(54),  field_defs::U16(56),
    field_defs::U16(58),     field_defs::U16(60),  field_defs::U16(62),  field_defs::U16(64),
    field_defs::Str(66, 30), field_defs::U16(97),  field_defs::U8(99),   field_defs::U16(100),
    field_defs::U16(102),    field_defs::U8(104),  field_defs::U8(105),  field_defs::U8(106),
    field_defs::U16(107),    field_defs::U8(109),  field_defs::U8(110),  field_defs::U8(111),
    field_defs::U8(112),     field_defs::U8(113),  field_defs::U8(114),  field_defs::U8(115),
    field_defs::U8(116),     field_defs::U8(117),  field_defs::U16(118), field_defs::U16(120),
    field_defs::U16(122),    field_defs::U16(124), field_defs::U16(126), field_defs::I32(128),
    field_defs::I32(132),    field_defs::I32(136), field_defs::I32(140), field_defs::I32(144),
};

// Start and length: 32 + 16 = 48, where the field list resumes after byte 31.
inline constexpr PlainRange kSkillPlain[] = {{32, 16}};

// The record size must match the field list, whose last entry starts at 144 and takes 4 bytes. The
// version offset 21 is the byte that WeaponClass names in the other records.
inline constexpr TableLayout kSkillLayout{
    "Skill.Dat", "tables.skill", 148, 2000, VersionField{21, 1, 11}, kSkillFields, kSkillPlain,
};

}  // namespace tables
