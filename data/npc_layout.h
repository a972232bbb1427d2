/*
 * Describes the NPC record as named offsets, a full field list and the layout handed to the table
 * file. TFNpc reads and corrects records through the named offsets, while the field list also
 * covers bytes that have no name here. An offset that moves has to move in both places, and the
 * record size and version position in the layout must follow.
 */
#pragma once
#include "data/layout_fields.h"
#include "data/table_file.h"

// The record of "Data\Npc.Dat": 179 bytes, every byte part of a field.
namespace tables {

namespace npc_field {
inline constexpr uint16_t Name = 0;  // string 10
// The string takes 11 bytes for 10 characters, which is why Kind follows at 11.
inline constexpr uint16_t NameCapacity = 10;
inline constexpr uint16_t Kind = 11;
inline constexpr uint16_t Id = 12;
// TFNpc tests ranges of this word, 2000..2999 and 9500..9999, to sort NPCs into classes.
inline constexpr uint16_t Figure = 14;
inline constexpr uint16_t SmallFigure = 16;
inline constexpr uint16_t Look1 = 18;
inline constexpr uint16_t Look2 = 22;
inline constexpr uint16_t Look3 = 26;
inline constexpr uint16_t Look4 = 30;
inline constexpr uint16_t Byte34 = 34;
inline constexpr uint16_t BodyType = 35;
inline constexpr uint16_t Byte37 = 37;
// Other records have an ordinary four-byte field at the same place.
inline constexpr uint16_t Version = 38;  // record 0 only
inline constexpr uint16_t Str = 46;
inline constexpr uint16_t Con = 48;
inline constexpr uint16_t Int = 50;
inline constexpr uint16_t Wis = 52;
inline constexpr uint16_t Agi = 54;
inline constexpr uint16_t Byte56 = 56;
inline constexpr uint16_t AttributeType = 57;
// Slot s, counted from 0, is at 58 + 2 * s, so the last of the six is at 68. The words from 70 to
// 78 are in the field list but are not skill slots.
inline constexpr uint16_t Skills = 58;  // six words
inline constexpr uint16_t Byte80 = 80;
// An odd offset for a word: the record is packed, so a plain struct with natural alignment would
// not match it.
inline constexpr uint16_t ClassWord = 81;
inline constexpr uint16_t PartnerForm = 89;       // the attack style: 1 unarmed
inline constexpr uint16_t InnateAttackKind = 92;  // an unarmed form's attack: 0 or 1..2
inline constexpr uint16_t Portrait = 94;
inline constexpr uint16_t Key = 96;
// After loading this can differ from the file, because TFNpc::Correct fills in 10013 for some
// records that hold 0.
inline constexpr uint16_t FixedAttackSkill = 102;  // replaces every basic action, 0 none
inline constexpr uint16_t Byte105 = 105;
inline constexpr uint16_t Byte106 = 106;
inline constexpr uint16_t Byte109 = 109;
inline constexpr uint16_t Byte110 = 110;
inline constexpr uint16_t Mercenary = 116;
inline constexpr uint16_t Dword132 = 132;
inline constexpr uint16_t CompanionRow = 136;
inline constexpr uint16_t MarkWord = 149;
}  // namespace npc_field

// Each offset is the previous one plus that field's size: the four bytes at 38 are followed by 42,
// and the last field at 175 ends the record at 179. A changed width shifts everything after it.
inline constexpr FieldDef kNpcFields[] = {
    field_defs::Str(0, 10), field_defs::U8(11),   field_defs::U16(12),  field_defs::U16(14),
    field_defs::U16(16),    field_defs::I32(18),  field_defs::I32(22),  field_defs::I32(26),
    field_defs::I32(30),    field_defs::U8(34),   field_defs::U8(35),   field_defs::U8(36),
    field_defs::U8(37),     field_defs::I32(38),  field_defs::I32(42),  field_defs::U16(46),
    field_defs::U16(48),    field_defs::U16(50),  field_defs::U16(52),  field_defs::U16(54),
    field_defs::U8(56),     field_defs::U8(57),   field_defs::U16(58),  field_defs::U16(60),
    field_defs::U16(62),    field_defs::U16(64),  field_defs::U16(66),  field_defs::U16(68),
    field_defs::U16(70),    field_defs::U16(72),  field_defs::U16(74),  field_defs::U16(76),
    field_defs::U16(78),    field_defs::U8(80),   field_defs::U16(81),  field_defs::U16(83),
    field_defs::U16(85),    field_defs::U16(87),  field_defs::U8(89),   field_defs::U16(90),
    field_defs::U8(92),     field_defs::U8(93),   field_defs::U16(94),  field_defs::U16(96),
    field_defs::U16(98),    field_defs::U16(100), field_defs::U16(102), field_defs::U8(104),
    field_defs::U8(105),    field_defs::U8(106),  field_defs::U16(107), field_defs::U8(109),
    field_defs::U8(110),    field_defs::U8(111),  field_defs::U8(112),  field_defs::U8(113),
    field_defs::U16(114),   field_defs::U16(116), field_defs::U16(118), field_defs::U16(120),
    field_defs::U16(122),   field_defs::I32(124), field_defs::I32(128), field_defs::I32(132),
    field_defs::I32(136),   field_defs::I32(140), field_defs::U8(144),  field_defs::U8(145),
    field_defs::U8(146),    field_defs::U8(147),  field_defs::U8(148),  field_defs::U16(149),
    field_defs::U16(151),   field_defs::U16(153), field_defs::U16(155), field_defs::U16(157),
    field_defs::I32(159),   field_defs::I32(163), field_defs::I32(167), field_defs::I32(171),
    field_defs::I32(175),
};

// The first number of VersionField must stay equal to npc_field::Version.
inline constexpr TableLayout kNpcLayout{
    "Npc.Dat", "tables.npc", 179, 5000, VersionField{38, 4, 14}, kNpcFields, {},
};

}  // namespace tables
