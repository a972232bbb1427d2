/*
 * Describes the mark record as named offsets for the code that reads it, a field list that covers
 * its bytes, and a layout that ties the list to the file name, record size and version position.
 * The three repeat the same numbers and must be changed together.
 */
#pragma once
#include "data/layout_fields.h"
#include "data/table_file.h"

// The record of "Data\Mark.Dat": 553 bytes, every byte part of a field.
namespace tables {

namespace mark_field {
inline constexpr uint16_t Name = 0;  // string 254
inline constexpr uint16_t TextCapacity = 254;
inline constexpr uint16_t Id = 256;
inline constexpr uint16_t Number = 258;  // the version in record 0
inline constexpr uint16_t Text = 261;    // string 254
inline constexpr uint16_t Byte516 = 516;
inline constexpr uint16_t AlbumSlot = 529;
}  // namespace mark_field

// A string of capacity 254 takes 255 bytes, so the first ends at 254 and the next field starts at
// 255. The last field starts at 549 and ends the record at 553.
inline constexpr FieldDef kMarkFields[] = {
    field_defs::Str(0, 254), field_defs::U8(255),       field_defs::U16(256), field_defs::U16(258),
    field_defs::U8(260),     field_defs::Str(261, 254), field_defs::U8(516),  field_defs::U8(517),
    field_defs::U8(518),     field_defs::U8(519),       field_defs::U8(520),  field_defs::U8(521),
    field_defs::U8(522),     field_defs::U16(523),      field_defs::U16(525), field_defs::U16(527),
    field_defs::U16(529),    field_defs::U16(531),      field_defs::I32(533), field_defs::I32(537),
    field_defs::I32(541),    field_defs::I32(545),      field_defs::I32(549),
};

inline constexpr TableLayout kMarkLayout{
    "Mark.Dat", "tables.mark", 553, 4500, VersionField{258, 2, 4}, kMarkFields, {},
};

}  // namespace tables
