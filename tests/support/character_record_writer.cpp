/*
 * Writes the builder's fields in one fixed order, each list behind a one-byte count that wraps at
 * 256 entries.
 */
#include "tests/support/character_record_writer.h"

#include "tests/support/frame_writer.h"

namespace fixtures {

std::string CharacterRecordBuilder::Body() const {
  BodyWriter w(3);
  w.u32(Id).u8(LookVariant).u16(Map).u16(X).u16(Y);
  w.u8(Figure1).u8(Figure2).u8(Figure3).u32(LookNumber1).u32(LookNumber2);
  w.u8(uint8_t(Worn.size()));
  // Each worn item takes four bytes: its id and a zero word.
  for (const uint16_t item : Worn)
    w.u16(item).u16(0);
  w.u8(uint8_t(Looks.size()));
  for (const auto& [item, slot] : Looks)
    w.u16(item).u8(slot);
  w.u16(Value).u8(B1).u8(B2).pstr(Name).pstr(SecondText);
  w.u8(B3).u8(BirthYear).u8(BirthMonth).u8(BirthDay).u8(B4);
  return w.take();
}

}  // namespace fixtures
