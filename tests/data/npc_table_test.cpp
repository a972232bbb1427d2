// The NPC table: its record, corrections, both indexes and accessors.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "tests/data/npc_skill_fixture.h"

namespace {

namespace nf = tables::npc_field;
using fixtures::Bytes;

fixtures::TableFileWriter NpcWriter() {
  return fixtures::TableFileWriter(tables::kNpcLayout, kTableKeys);
}

// Key 0 means that the NPC has no key, so many records can share it without a duplicate notice.
fixtures::TableRecord& AddNpc(fixtures::TableFileWriter& w, uint16_t id, uint16_t key = 0) {
  return w.Add().Str(nf::Name, nf::NameCapacity, "Npc").U16(nf::Id, id).U16(nf::Key, key);
}

// Hand-computed with kTableKeys (C3, 3CC3, 0F1E2D3C, constant 2).
TEST(NpcTable, GoldenScrambledBytes) {
  auto w = NpcWriter();
  // Each number gets 2 added before the xor with the key of its width. Key 100 becomes 102, hex
  // 0066, and 300 becomes 302, hex 012E. The low byte is stored first.
  w.Add().Str(nf::Name, 10, "Ab").U8(nf::Kind, 2).U16(nf::Key, 100).I32(nf::Dword132, 300);
  const Bytes bytes = w.Write();
  ASSERT_EQ(bytes.size(), 2u * 179);
  const uint8_t* r = bytes.data() + 179;
  EXPECT_EQ(r[11], 0xC7);  // 4 ^ C3
  EXPECT_EQ(r[96], 0xA5);  // 0066 ^ 3CC3 = 3CA5
  EXPECT_EQ(r[97], 0x3C);
  const uint8_t dword[] = {0x12, 0x2C, 0x1E, 0x0F};  // 0000012E ^ 0F1E2D3C
  EXPECT_TRUE(std::equal(dword, dword + 4, r + 132));
  // The name's length is at 0 and its ten characters fill bytes 1 to 10 from the back, so the
  // first letter is at 10 and the second at 9. They are not scrambled.
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[10], 'A');
  EXPECT_EQ(r[9], 'b');
  EXPECT_EQ(bytes[38], 14);  // the header's version, plain
}

TEST(NpcTable, FieldsReadBackByName) {
  auto w = NpcWriter();
  // The values differ from field to field, so an accessor that reads the wrong place gives a wrong
  // number. Several accessors have other names than their fields: GetVoiceNumber reads BodyType,
  // GetByte57 reads AttributeType and GetDword136 reads CompanionRow.
  AddNpc(w, 40000)
      .Str(nf::Name, nf::NameCapacity, "Guard")
      .U8(nf::Kind, 11)
      .U8(nf::BodyType, 3)
      .U8(nf::Byte37, 37)
      .U8(nf::Byte56, 56)
      .U8(nf::AttributeType, 4)
      .U8(nf::Byte80, 80)
      .U8(nf::Byte105, 105)
      .U8(nf::Byte109, 2)
      .U16(nf::Mercenary, 116)
      .I32(nf::Dword132, 255)
      .I32(nf::CompanionRow, 17);
  tables::ListNoticeSink notices;
  auto npcs = LoadTable<TFNpc>(w, notices);
  EXPECT_EQ(npcs->GetName(40000), "Guard");
  EXPECT_EQ(npcs->GetKind(40000), 11);
  EXPECT_EQ(npcs->GetVoiceNumber(40000), 3);
  EXPECT_EQ(npcs->GetByte37(40000), 37);
  EXPECT_EQ(npcs->GetByte56(40000), 56);
  EXPECT_EQ(npcs->GetByte57(40000), 4);
  EXPECT_EQ(npcs->GetByte80(40000), 80);
  EXPECT_EQ(npcs->GetByte105(40000), 105);
  EXPECT_EQ(npcs->GetByte109(40000), 2);
  EXPECT_EQ(npcs->GetMercenaryFlag(40000), 116);
  EXPECT_EQ(npcs->GetDword132(40000), 255);
  EXPECT_EQ(npcs->GetDword136(40000), 17);
  EXPECT_TRUE(npcs->IsKind11(40000));
  // The figure word is 0 here, so this answer comes from the kind alone.
  EXPECT_TRUE(npcs->IsKind11OrClass2000(40000));
  EXPECT_TRUE(notices.Notices.empty());

  // An unknown id: the header for GetRecord (its version cleared), neutral
  // answers elsewhere, 1 for byte 109.
  TFNpc::TNpcRecord record{};
  // The filler shows that GetRecord overwrites the buffer for an unknown id and does not leave it
  // untouched.
  record.fill(0xEE);
  npcs->GetRecord(123, record);
  EXPECT_EQ(tables::RecordView({record.data(), 179}).I32(nf::Version), 0);
  EXPECT_EQ(npcs->GetName(123), "");
  EXPECT_EQ(npcs->GetKind(123), 0);
  EXPECT_EQ(npcs->GetByte109(123), 1);
  EXPECT_FALSE(npcs->GetByte34(123));
  // Cut to 16 bits this number would be 40000, an id that exists, so the check must be made on the
  // full width.
  EXPECT_EQ(npcs->IndexOf(65536 + 40000), 0);
  EXPECT_EQ(npcs->IndexOf(40000), 1);
}

TEST(NpcTable, Corrections) {
  auto w = NpcWriter();
  // Skill slots are two bytes wide, so offsets 4 and 10 are slots 3 and 6. Both hold 12704, which
  // shows that the correction does not stop at the first hit.
  AddNpc(w, 1).U16(nf::Skills, 10001).U16(nf::Skills + 4, 12704).U16(nf::Skills + 10, 12704);
  AddNpc(w, 2).U8(nf::Byte109, 3);                                // word 102 becomes 10013
  AddNpc(w, 3).U8(nf::Byte109, 2);                                // not above 2
  AddNpc(w, 4).U8(nf::Byte109, 9).U16(nf::FixedAttackSkill, 55);  // already set
  tables::ListNoticeSink notices;
  auto npcs = LoadTable<TFNpc>(w, notices);
  EXPECT_EQ(npcs->RecordOf(1).U16(nf::Skills + 4), 13705);
  EXPECT_EQ(npcs->RecordOf(1).U16(nf::Skills + 10), 13705);
  // The load has already rewritten 12704 to 13705, so a search for the new id finds slot 3 first
  // and the old id is gone.
  EXPECT_EQ(npcs->IndexOfSkill(1, 13705), 3);
  EXPECT_EQ(npcs->IndexOfSkill(1, 12704), 0);
  // A Byte109 above 2 fills the fixed attack skill with 10013, provided the word is still 0.
  // Record 4 has 9 there but keeps its own 55.
  EXPECT_EQ(npcs->RecordOf(2).U16(nf::FixedAttackSkill), 10013);
  EXPECT_EQ(npcs->RecordOf(3).U16(nf::FixedAttackSkill), 0);
  EXPECT_EQ(npcs->RecordOf(4).U16(nf::FixedAttackSkill), 55);
}

// Keys 1 to 5000 are indexed beside the ids. A key above that range costs one notice per load and
// leaves the record reachable by id, but a repeated key ends the indexing.
TEST(NpcTable, KeyIndex) {
  auto w = NpcWriter();
  AddNpc(w, 0, 40);  // id 0: neither index names it
  AddNpc(w, 11, 41);
  AddNpc(w, 12, 5001);  // outside the key index: told once, not entered
  AddNpc(w, 13, 6000);
  AddNpc(w, 14, 5000);
  AddNpc(w, 15, 41);  // a repeated key: its id is entered, later records not
  AddNpc(w, 16, 42);
  tables::ListNoticeSink notices;
  auto npcs = LoadTable<TFNpc>(w, notices);
  // The record has a valid key, yet its id of 0 keeps it out of the key index as well.
  EXPECT_EQ(npcs->IndexOfKey(40), 0);
  EXPECT_EQ(npcs->IndexOfKey(41), 2);
  EXPECT_EQ(npcs->IndexOfKey(5000), 5);
  EXPECT_EQ(npcs->IndexOfKey(5001), 0);
  EXPECT_EQ(npcs->IndexOfKey(6000), 0);
  EXPECT_EQ(npcs->IndexOf(13), 4);
  // The id goes into its index before the key is checked, so 15 is found although its key 41 is a
  // repeat. Id 16 in the next record is not.
  EXPECT_EQ(npcs->IndexOf(15), 6);
  EXPECT_EQ(npcs->IndexOf(16), 0);
  EXPECT_EQ(npcs->IndexOfKey(42), 0);
  // The numbers are record numbers: 3 holds key 5001 and 6 the repeated 41. Key 6000 in record 4
  // gives no second notice.
  EXPECT_EQ(notices.Notices, (std::vector<std::string>{
                                 "Failed to read Npc.Dat, dupe in Key 3Fix this!",
                                 "Failed to read Npc.Dat, dupe in Key 6Fix this!",
                             }));
}

TEST(NpcTable, ByteValuedDwordsAnswerZeroOutsideAByte) {
  struct Case {
    int32_t Stored;
    uint8_t Expected;
  };
  // The fields are 32 bits wide but the accessors return a byte. Cutting would turn 300 into 44
  // and -1 into 255; both must give 0 instead.
  const Case cases[] = {{0, 0}, {200, 200}, {255, 255}, {256, 0}, {300, 0}, {-1, 0}};
  for (const Case& c : cases) {
    auto w = NpcWriter();
    AddNpc(w, 7).I32(nf::Dword132, c.Stored).I32(nf::CompanionRow, c.Stored);
    tables::ListNoticeSink notices;
    auto npcs = LoadTable<TFNpc>(w, notices);
    EXPECT_EQ(npcs->GetDword132(7), c.Expected) << c.Stored;
    EXPECT_EQ(npcs->GetDword136(7), c.Expected) << c.Stored;
  }
}

TEST(NpcTable, Predicates) {
  auto w = NpcWriter();
  // GetByte34 is true for a known NPC whose byte is 0, so this record with a 1 answers false, as
  // does an unknown id.
  AddNpc(w, 1).U8(nf::Kind, 2).U8(nf::Byte34, 1).U8(nf::PartnerForm, 8);
  // 1999 is one below the 2000 range. The figures 2000, 2999, 9500, 9999 and 10000 in the next
  // records mark the other range ends in the same way.
  AddNpc(w, 2).U8(nf::Kind, 9).U8(nf::PartnerForm, 1).U16(nf::Figure, 1999);
  AddNpc(w, 3).U8(nf::Kind, 10).U16(nf::Figure, 2000).U16(nf::MarkWord, 1);
  AddNpc(w, 4).U8(nf::Kind, 23).U16(nf::Figure, 2999).U16(nf::MarkWord, 2);
  AddNpc(w, 5).U8(nf::Kind, 6).U16(nf::Figure, 9500);
  AddNpc(w, 6).U16(nf::Figure, 9999);
  AddNpc(w, 7).U16(nf::Figure, 10000);
  // This record and the three after it matter for their ids alone, since some predicates go by
  // fixed id lists.
  AddNpc(w, 20499);
  AddNpc(w, 14108);
  AddNpc(w, 12052);
  AddNpc(w, 14276);
  tables::ListNoticeSink notices;
  auto npcs = LoadTable<TFNpc>(w, notices);
  struct Case {
    const char* What;
    // The captureless lambdas convert to this pointer type, which lets calls to different member
    // functions share one loop.
    bool (*Test)(const TFNpc&, uint16_t);
    std::vector<uint16_t> True, False;
  };
  const Case cases[] = {
      {"IsPartner", [](const TFNpc& t, uint16_t id) { return t.IsPartner(id); }, {1}, {2, 99}},
      {"IsKind9", [](const TFNpc& t, uint16_t id) { return t.IsKind9(id); }, {2}, {1}},
      {"IsKind23", [](const TFNpc& t, uint16_t id) { return t.IsKind23(id); }, {4}, {1}},
      {"IsKind6Or9To10",
       [](const TFNpc& t, uint16_t id) { return t.IsKind6Or9To10(id); },
       {2, 3, 5},
       {1, 4, 6}},
      {"IsKind11OrClass2000",
       [](const TFNpc& t, uint16_t id) { return t.IsKind11OrClass2000(id); },
       {3, 4},
       {2, 5}},
      {"IsClass9500",
       [](const TFNpc& t, uint16_t id) { return t.IsClass9500(id); },
       {5, 6},
       {4, 7}},
      {"GetByte34", [](const TFNpc& t, uint16_t id) { return t.GetByte34(id); }, {2, 3}, {1, 99}},
      {"HasByte89", [](const TFNpc& t, uint16_t id) { return t.HasByte89(id); }, {2}, {1, 3}},
      {"IsFlag149",
       [](const TFNpc& t, uint16_t id) { return t.IsFlag149(id); },
       {3, 20499},
       {4, 20500}},
      {"IsNpcSet14108",
       [](const TFNpc& t, uint16_t id) { return t.IsNpcSet14108(id); },
       {14108},
       {17252, 1}},
      {"IsNpc14272Or14276",
       [](const TFNpc& t, uint16_t id) { return t.IsNpc14272Or14276(id); },
       {14276},
       {14272}},
      {"IsSpecialNpc",
       [](const TFNpc& t, uint16_t id) { return t.IsSpecialNpc(id); },
       {14108, 14276},
       {12052, 12053}},
      {"IsUntrainable",
       [](const TFNpc& t, uint16_t id) { return t.IsUntrainable(id); },
       {12052, 14108},
       {1}},
  };
  // 20500, 17252, 14272 and 12053 are listed but not in the table.
  for (const Case& c : cases) {
    for (uint16_t id : c.True)
      EXPECT_TRUE(c.Test(*npcs, id)) << c.What << " " << id;
    for (uint16_t id : c.False)
      EXPECT_FALSE(c.Test(*npcs, id)) << c.What << " " << id;
  }
  // 65537 cut to 16 bits would be 1, which is a partner.
  EXPECT_FALSE(npcs->IsPartner(65536 + 1));
}

TEST(NpcTable, IndexOfSkillWantsAnIdAbove10000) {
  auto w = NpcWriter();
  // Slot 1 holds 10000 itself, so the 0 expected for it comes from the limit and not from a
  // missing entry. 10001 is in slots 2 and 5, and the first is returned.
  AddNpc(w, 1).U16(nf::Skills, 10000).U16(nf::Skills + 2, 10001).U16(nf::Skills + 8, 10001);
  tables::ListNoticeSink notices;
  auto npcs = LoadTable<TFNpc>(w, notices);
  EXPECT_EQ(npcs->IndexOfSkill(1, 10000), 0);
  EXPECT_EQ(npcs->IndexOfSkill(1, 10001), 2);
  EXPECT_EQ(npcs->IndexOfSkill(1, 10002), 0);
  EXPECT_EQ(npcs->IndexOfSkill(2, 10001), 0);
}

TEST(NpcTable, CompanionNames) {
  EXPECT_EQ(TFNpc::CompanionIdOfName("TangLin"), 12009);
  EXPECT_EQ(TFNpc::CompanionIdOfName("Lulu"), 12052);
  // The comparison is case-sensitive, so a name has to be spelled exactly as listed.
  EXPECT_EQ(TFNpc::CompanionIdOfName("lulu"), 0);
  EXPECT_EQ(TFNpc::CompanionIdOfName(""), 0);
  EXPECT_EQ(TFNpc::CompanionNameOfId(12028), "Camilla");
  // An id above 16 bits must not wrap round to 12028 and return its name.
  EXPECT_EQ(TFNpc::CompanionNameOfId(12028 + 65536), "");
  EXPECT_EQ(TFNpc::CompanionNameOfId(1), "");
}

TEST(NpcTable, InnateSkillsAreSlotsOneToSixOfTheLoadedTable) {
  auto w = NpcWriter();
  // The last word lies directly behind the sixth skill slot. It is filled so that a read past the
  // end would return 777 instead of 0.
  AddNpc(w, 1).U16(nf::Skills, 10011).U16(nf::Skills + 10, 10066).U16(nf::Skills + 12, 777);
  tables::ListNoticeSink notices;
  auto npcs = LoadTable<TFNpc>(w, notices);
  // InnateSkillOfNpc reads the global table. The old pointer is kept and put back at the end,
  // because the table loaded here is freed when the test returns.
  TFNpc* saved = NpcTable;
  NpcTable = nullptr;
  EXPECT_EQ(InnateSkillOfNpc(1, 1), 0);  // no table
  NpcTable = npcs.get();
  EXPECT_EQ(InnateSkillOfNpc(1, 1), 10011);
  EXPECT_EQ(InnateSkillOfNpc(1, 6), 10066);
  EXPECT_EQ(InnateSkillOfNpc(1, 2), 0);
  // The word behind slot 6 and the one before slot 1 are no innate skills.
  EXPECT_EQ(InnateSkillOfNpc(1, 7), 0);
  EXPECT_EQ(InnateSkillOfNpc(1, 0), 0);
  EXPECT_EQ(InnateSkillOfNpc(2, 1), 0);
  NpcTable = saved;
}

}  // namespace
