// The inventory reply records as the writers lay them out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixtures/item_record_writers.h"

namespace {

// The cast is needed because plain char may be signed, and a byte of 0x80 or more would then
// compare as a negative number. An offset past the end throws and fails the test.
uint8_t At(const std::string& s, size_t i) {
  return uint8_t(s.at(i));
}

// Copying the bytes avoids reading a double through an unaligned pointer, as offset 15 would
// require. There is no bounds check, so the caller has to confirm the size first.
double DoubleAt(const std::string& s, size_t i) {
  double v = 0;
  std::memcpy(&v, s.data() + i, sizeof v);
  return v;
}

// Nearly every field has its own value, so two swapped fields cannot cancel out. The count has a
// nonzero high byte to show where it is cut: 0x0105 becomes 5 in a one-byte field.
const fixtures::ItemRecord kRecord{.Slot = 7,
                                   .ItemId = 0x1234,
                                   .Count = 0x0105,
                                   .Wear = 8,
                                   .Attribute1 = 9,
                                   .ForgeLevel = 10,
                                   .Value1 = 0x0A0B0C0D,
                                   .Content = 0x2021,
                                   .InsertedItemId = 0x3031,
                                   .TimeValue = 45000.25,
                                   .PlusLevel = 11,
                                   .Attribute3 = 12,
                                   .LookItemId = 0x4041,
                                   .AmmoItemId = 0x5051,
                                   .Attribute4 = 13,
                                   .Attribute5 = 14,
                                   .ContentFlag = 15,
                                   .Attribute6 = 16};

TEST(ItemRecordWriters, InventoryRecordsPutEachFieldAtItsOffset) {
  const std::string r = fixtures::InventoryRecordBytes(kRecord);
  ASSERT_EQ(r.size(), 33u);
  EXPECT_EQ(At(r, 0), 7);
  EXPECT_EQ(At(r, 1) | At(r, 2) << 8, 0x1234);
  EXPECT_EQ(At(r, 3), 5) << "the count is one byte";
  EXPECT_EQ(At(r, 4), 8);
  EXPECT_EQ(At(r, 6), 10);
  // The lowest byte of Value1 comes first, at 7, and the highest, 0x0A, comes last, at 10.
  EXPECT_EQ(At(r, 7), 0x0D);
  EXPECT_EQ(At(r, 10), 0x0A);
  EXPECT_EQ(At(r, 11), 0x21);
  EXPECT_EQ(At(r, 13), 0x31);
  EXPECT_EQ(DoubleAt(r, 15), 45000.25);
  EXPECT_EQ(At(r, 23), 11);
  EXPECT_EQ(At(r, 24), 12);
  EXPECT_EQ(At(r, 25), 0x41);
  EXPECT_EQ(At(r, 27), 0x51);
  EXPECT_EQ(At(r, 29), 13);
  EXPECT_EQ(At(r, 30), 14);
  EXPECT_EQ(At(r, 31), 15);
  EXPECT_EQ(At(r, 32), 16);
  // The shorter record is the same layout cut before the last two bytes, ContentFlag and
  // Attribute6.
  EXPECT_EQ(fixtures::AddedItemRecordBytes(kRecord), r.substr(0, 31));
}

TEST(ItemRecordWriters, GrantAndShortListRecords) {
  const std::string g = fixtures::GrantRecordBytes(kRecord);
  ASSERT_EQ(g.size(), 31u);
  EXPECT_EQ(At(g, 0) | At(g, 1) << 8, 0x1234);
  EXPECT_EQ(At(g, 2) | At(g, 3) << 8, 0x0105);
  // The grant record drops the slot and uses the room for a two-byte count, so from offset 4 on
  // both layouts agree again.
  EXPECT_EQ(g.substr(4), fixtures::InventoryRecordBytes(kRecord).substr(4, 27));
  const std::string s = fixtures::ShortListRecordBytes(kRecord);
  EXPECT_EQ(s, std::string("\x07\x34\x12\x05\x08\x09\x0A", 7));
}

}  // namespace
