/*
 * Builds field descriptions at compile time; only strings carry a capacity, while the numeric
 * helpers pass 0 because their kind already fixes the width.
 */
#pragma once
#include <cstdint>

#include "data/table_file.h"

// Shorthands for writing a table's field list.
namespace tables::field_defs {

constexpr FieldDef Str(uint16_t offset, uint16_t capacity) {
  return {offset, FieldKind::String, capacity};
}
constexpr FieldDef U8(uint16_t offset) {
  return {offset, FieldKind::Byte, 0};
}
constexpr FieldDef U16(uint16_t offset) {
  return {offset, FieldKind::Word, 0};
}
constexpr FieldDef I32(uint16_t offset) {
  return {offset, FieldKind::Dword, 0};
}

}  // namespace tables::field_defs
