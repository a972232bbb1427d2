// The mark table: its record, the album built at load and the number search.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "tests/data/npc_skill_fixture.h"

namespace {

namespace MF = tables::mark_field;
using fixtures::Bytes;

fixtures::TableFileWriter MarkWriter() {
  return fixtures::TableFileWriter(tables::kMarkLayout, kTableKeys);
}

// Slot 0 keeps the mark out of the album. The record is returned so that a test can chain further
// fields onto it.
fixtures::TableRecord& AddMark(fixtures::TableFileWriter& w, uint16_t id, uint16_t slot = 0) {
  return w.Add().Str(MF::Name, MF::TextCapacity, "Mark").U16(MF::Id, id).U16(MF::AlbumSlot, slot);
}

// Hand-computed with kTableKeys (C3, 3CC3, 0F1E2D3C, constant 2).
TEST(MarkTable, GoldenScrambledBytes) {
  auto w = MarkWriter();
  // Numbers are stored as value plus 2, xored with the key of their width, low byte first. Slot 7
  // becomes 9 and then 3CCA, and -3 becomes -1, which is all ones before the xor.
  w.Add().Str(MF::Text, 254, "Q").U16(MF::AlbumSlot, 7).I32(549, -3);
  const Bytes bytes = w.Write();
  ASSERT_EQ(bytes.size(), 2u * 553);
  // Record 0 is the header, so the first mark starts one record size, 553 bytes, into the file.
  const uint8_t* r = bytes.data() + 553;
  EXPECT_EQ(r[529], 0xCA);  // 0009 ^ 3CC3
  EXPECT_EQ(r[530], 0x3C);
  const uint8_t dword[] = {0xC3, 0xD2, 0xE1, 0xF0};  // FFFFFFFF ^ 0F1E2D3C
  EXPECT_TRUE(std::equal(dword, dword + 4, r + 549));
  EXPECT_EQ(r[261], 1);
  // Text is stored back to front behind a length byte. The length is at 261 and the 254 characters
  // fill 262 to 515, so the first one lands on the last byte. Neither is scrambled.
  EXPECT_EQ(r[515], 'Q');
  EXPECT_EQ(r[516], 0xC1);   // an empty byte: 2 ^ C3
  EXPECT_EQ(bytes[258], 4);  // the header's version, plain
}

TEST(MarkTable, NamesAndTexts) {
  auto w = MarkWriter();
  AddMark(w, 3).Str(MF::Name, MF::TextCapacity, "Old Well").Str(MF::Text, MF::TextCapacity, "Deep");
  tables::ListNoticeSink notices;
  auto marks = LoadTable<TFMark>(w, notices);
  EXPECT_EQ(marks->GetName(3), "Old Well");
  EXPECT_EQ(marks->RecordOf(3).Str(MF::Text, MF::TextCapacity), "Deep");
  EXPECT_EQ(marks->GetName(4), "");
  EXPECT_TRUE(notices.Notices.empty());
}

TEST(MarkTable, AlbumTakesTheLastMarkOfASlotAndCountsEveryOne) {
  auto w = MarkWriter();
  AddMark(w, 10, 1);
  AddMark(w, 11, 2);
  AddMark(w, 12, 0);
  AddMark(w, 13, 2);
  AddMark(w, 14, 200);
  tables::ListNoticeSink notices;
  auto marks = LoadTable<TFMark>(w, notices);
  EXPECT_EQ(marks->Album()[1], 10);
  EXPECT_EQ(marks->Album()[2], 13);
  EXPECT_EQ(marks->Album()[200], 14);
  EXPECT_EQ(marks->Album()[0], 0);
  // Marks 10, 11, 13 and 14 are counted. Mark 11 still counts although 13 replaced it in slot 2,
  // and mark 12 does not, because slot 0 is no place in the album.
  EXPECT_EQ(marks->AlbumCount(), 4);
  EXPECT_EQ(std::count(marks->Album().begin(), marks->Album().end(), 12), 0);
  EXPECT_TRUE(notices.Notices.empty());
}

// 200 is the highest slot. What was loaded before the failing record stays usable, while that
// record and those after it are missing from both the index and the album.
TEST(MarkTable, AlbumSlotAbove200FailsTheLoadAtThatRecord) {
  auto w = MarkWriter();
  AddMark(w, 10, 1);
  AddMark(w, 11, 201);
  AddMark(w, 12, 3);
  tables::ListNoticeSink notices;
  auto marks = LoadTable<TFMark>(w, notices);
  EXPECT_EQ(notices.Notices, std::vector<std::string>{"Range check error<Eror Mark.Dat>"});
  EXPECT_EQ(marks->IndexOf(10), 1);
  EXPECT_EQ(marks->IndexOf(11), 0);
  EXPECT_EQ(marks->IndexOf(12), 0);
  EXPECT_EQ(marks->Album()[1], 10);
  EXPECT_EQ(marks->Album()[3], 0);
  EXPECT_EQ(marks->AlbumCount(), 1);
  // The record after the failure stays as stored.
  EXPECT_NE(marks->Record(3).U16(MF::Id), 12);
}

TEST(MarkTable, IndexOfWord258) {
  auto w = MarkWriter();
  AddMark(w, 1).U16(MF::Number, 7);
  AddMark(w, 2).U16(MF::Number, 9);
  AddMark(w, 3).U16(MF::Number, 9);
  tables::ListNoticeSink notices;
  auto marks = LoadTable<TFMark>(w, notices);
  // The answer is a record number. Records 2 and 3 both hold 9, and the first match wins.
  EXPECT_EQ(marks->IndexOfWord258(9), 2);
  EXPECT_EQ(marks->IndexOfWord258(7), 1);
  EXPECT_EQ(marks->IndexOfWord258(8), 0);
  // Record 0 reads 0 after the load (its version cleared) and answers 0.
  EXPECT_EQ(marks->IndexOfWord258(0), 0);
  // 4 is the version that the header carried in this same word.
  EXPECT_EQ(marks->IndexOfWord258(4), 0);
}

}  // namespace
