/*
 * Describes one 451-byte item record twice: as named offsets for code that reads single fields,
 * and as a complete list of fields with their widths. kItemLayout ties that list to the file name
 * and record size, and TFItem builds its file object from it. The offsets carry no type, so a
 * reader has to pick the width that kItemFields gives for the same position. Moving or resizing a
 * field means changing both places.
 */
#pragma once
#include <string_view>

#include "data/layout_fields.h"

// The record of "Data\Item.Dat": 451 bytes, every byte part of a field.
namespace tables {

namespace item_field {
// Offsets of the fields the client reads by name.
inline constexpr uint16_t Name = 0;  // string 14
// Starts at 15, not 14, because a string field takes one byte more than its capacity.
inline constexpr uint16_t Kind = 15;
inline constexpr uint16_t Id = 16;
inline constexpr uint16_t Picture = 18;
inline constexpr uint16_t Word20 = 20;
// Serves as the key when BuildIndex notes the first item of each look, and as the argument for the
// robot class in GetRobotOfItem.
inline constexpr uint16_t LookWord1 = 22;
inline constexpr uint16_t LookWord2 = 24;
inline constexpr uint16_t LookWord3 = 26;
inline constexpr uint16_t LookWord4 = 28;
inline constexpr uint16_t BonusAttr1 = 30;
inline constexpr uint16_t BonusAttr2 = 32;
inline constexpr uint16_t BonusByte1 = 34;
inline constexpr uint16_t BonusByte2 = 35;
inline constexpr uint16_t BonusValue1 = 36;
inline constexpr uint16_t BonusValue2 = 40;
inline constexpr uint16_t Byte44 = 44;
inline constexpr uint16_t Rank = 45;
inline constexpr uint16_t EquipPos = 46;
// One byte that refines Kind; several rules test it against fixed numbers such as 142 or 152.
inline constexpr uint16_t SubKind = 47;
// Sixteen values of four bytes fill 48 to 111, which brings the next field to 112.
inline constexpr uint16_t ValueBlock = 48;  // 16 int32
// Only the value 1 is tested for. ClearByte112 sets it back to 0, and CorrectRecord sets it for
// two ids.
inline constexpr uint16_t HeldBack = 112;
inline constexpr uint16_t RequiredLevel = 113;
inline constexpr uint16_t Price = 114;  // the version in record 0
inline constexpr uint16_t Dword118 = 118;
inline constexpr uint16_t EquipRestriction = 122;
// A bit mask at an odd offset. Like other fields here it is not aligned to its width, so it has to
// be read through a record view and not through a cast pointer.
inline constexpr uint16_t RestrictFlags = 123;
inline constexpr uint16_t Dword125 = 125;
inline constexpr uint16_t SetNumber = 129;
inline constexpr uint16_t Dword130 = 130;
// 0 means the item has no skill; BuildIndex pairs the other values with the item id.
inline constexpr uint16_t SkillId = 134;
inline constexpr uint16_t Material = 136;
// 146 plus 254 characters and the extra byte ends at 401, where PlaceByte1 begins.
inline constexpr uint16_t Description = 146;  // string 254
inline constexpr uint16_t PlaceByte1 = 401;
inline constexpr uint16_t PlaceByte2 = 402;
inline constexpr uint16_t PlaceByte3 = 403;
inline constexpr uint16_t Word404 = 404;
inline constexpr uint16_t Width = 406;
inline constexpr uint16_t Height = 407;
inline constexpr uint16_t UseFlags = 408;
inline constexpr uint16_t PlaceWord1 = 409;
inline constexpr uint16_t PlaceWord2 = 411;
inline constexpr uint16_t ExclusivePartner = 413;
inline constexpr uint16_t FurnitureFlags = 415;
inline constexpr uint16_t AntiSeal = 416;
inline constexpr uint16_t PartVariant = 418;
inline constexpr uint16_t TimeLimit = 421;
inline constexpr uint16_t UseCount = 423;
inline constexpr uint16_t Content = 425;
// Replaces Picture for body types 2 and 4 when it is not 0.
inline constexpr uint16_t AltPicture = 427;
inline constexpr uint16_t UnknownLook = 429;

// Capacities count characters and must match the Str entries of kItemFields.
inline constexpr uint16_t NameCapacity = 14;
inline constexpr uint16_t DescriptionCapacity = 254;
}  // namespace item_field

// Covers the record without gaps, including positions that have no name above, such as 138 to 144
// and 431 to 447. The last field begins at 447 and ends at 451, the record size.
inline constexpr FieldDef kItemFields[] = {
    field_defs::Str(0, 14), field_defs::U8(15),   field_defs::U16(16),       field_defs::U16(18),
    field_defs::U16(20),    field_defs::U16(22),  field_defs::U16(24),       field_defs::U16(26),
    field_defs::U16(28),    field_defs::U16(30),  field_defs::U16(32),       field_defs::U8(34),
    field_defs::U8(35),     field_defs::I32(36),  field_defs::I32(40),       field_defs::U8(44),
    field_defs::U8(45),     field_defs::U8(46),   field_defs::U8(47),        field_defs::I32(48),
    field_defs::I32(52),    field_defs::I32(56),  field_defs::I32(60),       field_defs::I32(64),
    field_defs::I32(68),    field_defs::I32(72),  field_defs::I32(76),       field_defs::I32(80),
    field_defs::I32(84),    field_defs::I32(88),  field_defs::I32(92),       field_defs::I32(96),
    field_defs::I32(100),   field_defs::I32(104), field_defs::I32(108),      field_defs::U8(112),
    field_defs::U8(113),    field_defs::I32(114), field_defs::I32(118),      field_defs::U8(122),
    field_defs::U16(123),   field_defs::I32(125), field_defs::U8(129),       field_defs::I32(130),
    field_defs::U16(134),   field_defs::U16(136), field_defs::U16(138),      field_defs::U16(140),
    field_defs::U16(142),   field_defs::U16(144), field_defs::Str(146, 254), field_defs::U8(401),
    field_defs::U8(402),    field_defs::U8(403),  field_defs::U16(404),      field_defs::U8(406),
    field_defs::U8(407),    field_defs::U8(408),  field_defs::U16(409),      field_defs::U16(411),
    field_defs::U16(413),   field_defs::U8(415),  field_defs::U8(416),       field_defs::U8(417),
    field_defs::U8(418),    field_defs::U8(419),  field_defs::U8(420),       field_defs::U16(421),
    field_defs::U16(423),   field_defs::U16(425), field_defs::U16(427),      field_defs::U16(429),
    field_defs::I32(431),   field_defs::I32(435), field_defs::I32(439),      field_defs::I32(443),
    field_defs::I32(447),
};

// The version field sits at 114, the same offset as Price, because record 0 is a header and not an
// item.
inline constexpr TableLayout kItemLayout{
    "Item.Dat", "tables.item", 451, 9000, VersionField{114, 4, 9}, kItemFields, {},
};

}  // namespace tables
