/*
 * Byte offsets and field lists describe the robot and talk records, and each layout joins a field
 * list with the file's name, record size and version position. Accessors use the offsets while the
 * layouts drive the table reader, so a moved field has to change in both places.
 */
#pragma once
#include "data/layout_fields.h"

// The records of "Data\Robot.Dat" (78 bytes) and "Data\Talk.Dat" (292
// bytes); every byte is part of a field.
namespace tables {

namespace robot_field {
inline constexpr uint16_t Name = 0;  // string 14
inline constexpr uint16_t Id = 16;
inline constexpr uint16_t Figure = 18;
// Shares its bytes with the 32-bit field at 23, which in the other records is ordinary data.
inline constexpr uint16_t Version = 23;  // record 0
inline constexpr uint16_t RobotClass = 37;
inline constexpr uint16_t DrawFlag = 43;
inline constexpr uint16_t SecondPart = 48;
inline constexpr uint16_t ThirdPart = 50;
inline constexpr uint16_t SecondShift = 58;
inline constexpr uint16_t ThirdShift = 62;
inline constexpr uint16_t PartHeight = 66;

inline constexpr uint16_t NameCapacity = 14;
}  // namespace robot_field

namespace talk_field {
inline constexpr uint16_t Id = 0;
inline constexpr uint16_t Text = 2;  // string 254

inline constexpr uint16_t TextCapacity = 254;
}  // namespace talk_field

namespace field_defs {
// A string takes one byte more than its capacity: Str(0, 14) covers 0 to 14, so the next field
// starts at 15. The last one, I32(74), ends at 78, the record size.
inline constexpr FieldDef kRobotFields[] = {
    Str(0, 14), U8(15),  U16(16), U16(18), U8(20),  U8(21),  U8(22),  I32(23), I32(27), U16(31),
    U16(33),    U16(35), U16(37), U16(39), U16(41), U8(43),  U8(44),  U8(45),  U8(46),  U8(47),
    U16(48),    U16(50), U16(52), U16(54), U16(56), I32(58), I32(62), I32(66), I32(70), I32(74),
};

inline constexpr FieldDef kTalkFields[] = {
    U16(0),   Str(2, 254), U8(257),  U8(258),  U8(259),  U8(260),  U8(261),  U16(262), U16(264),
    U16(266), U16(268),    U16(270), I32(272), I32(276), I32(280), I32(284), I32(288),
};
}  // namespace field_defs

inline constexpr TableLayout kRobotLayout{
    "Robot.Dat", "tables.robot", 78, 200, VersionField{23, 4, 1}, field_defs::kRobotFields, {},
};

inline constexpr TableLayout kTalkLayout{
    "Talk.Dat", "tables.talk", 292, 20000, VersionField{0, 2, 3}, field_defs::kTalkFields, {},
};

}  // namespace tables
