// The local player's own attribute record (5/3): the fields in order, the
// skill entries by key, the cut record and the steps after it; and the gold
// the server sets (26/4).
#include "player/player_state_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "player/money_messages.h"
#include "player/status_messages.h"
#include "tests/player/player_net.h"

namespace {

using fixtures::BodyWriter;
using Strings = std::vector<std::string>;

constexpr tables::TableKeys kStateKeys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};
constexpr uint16_t kStrike = 10001;          // key 7
constexpr uint16_t kHeal = 10002;            // key 500
constexpr uint16_t kKeyBeyondTable = 10003;  // key 501: beyond the table
constexpr uint16_t kNoSkill = 4242;

struct SkillEntry {
  uint16_t Id;
  uint8_t Grade;
  int32_t Exp;
};

// The record up to and including the skill entries; the count as given.
BodyWriter RecordHead(uint16_t count, const std::vector<SkillEntry>& skills) {
  BodyWriter w(5, 3);
  w.u8(3);  // AttrType
  for (uint16_t v : {900, 80, 11, 12, 13, 14, 15})
    w.u16(v);                            // Hp, Sp, Str, Con, Int, Wis, Agi
  w.u8(99).i32(40);                      // the level byte, Exp
  w.u16(37).u16(5).u16(1'000).u16(200);  // Attr37, StatPoints, MaxHp, MaxSp
  for (int32_t v : {210, 211, 215, 214, 207, 208})
    w.i32(v);                                      // the six bonuses, each its own index
  w.u8(68).u8(67).u16(66).u8(4).u32(69).i32(777);  // .. Lives, Attr69, GuildId
  w.u16(count);
  for (const SkillEntry& s : skills)
    w.u16(s.Id).u8(s.Grade).i32(s.Exp);
  return w;
}

std::string Record(uint16_t count, const std::vector<SkillEntry>& skills) {
  BodyWriter w = RecordHead(count, skills);
  w.u16(48).u16(49).u8(0).u8(8).u8(6);        // HpGrowth, SpGrowth, ExpCurve 0, Job, Potential
  w.u16(0x1234).u32(555'666).u16(321).u8(9);  // StateWord .. StateByte
  return w.take();
}

class OwnAttributes : public ::testing::Test {
 protected:
  OwnAttributes() {
    if (w_.Connect.Handlers.ownerOf(5, std::string(1, '\3')).empty()) {
      RegisterPlayerStateMessages(w_.Connect.Handlers);
      RegisterMoneyMessages(w_.Connect.Handlers);
    }
    fixtures::TableFileWriter skills(tables::kSkillLayout, kStateKeys);
    namespace sf = tables::skill_field;
    for (auto [id, key] : {std::pair{kStrike, 7}, {kHeal, 500}, {kKeyBeyondTable, 501}})
      skills.Add().U16(sf::Id, id).U16(sf::Key, uint16_t(key)).U8(sf::MaxGrade, 10);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), kStateKeys, notices);
    SkillTable = &skills_;
    OwnAttributeLinks().IndexOfEnsign = [](uint32_t guild) { return guild == 777 ? 4 : -1; };
    OwnAttributeLinks().SetElementIcon = [this](uint8_t e) {
      calls_.push_back("element " + std::to_string(e));
    };
    StatusLinks().SetExtraButtonShown = [this](bool) { calls_.push_back("button"); };
    for (int32_t index : {51, 52, 53, 54, 55, 57})
      w_.Player.StoreAttribute(index, 5);
    w_.Player.InputBarBattleByte = 1;
  }
  ~OwnAttributes() override {
    SkillTable = nullptr;
    OwnAttributeLinks() = {};
    StatusLinks() = {};
  }

  int32_t At(int32_t index) const { return w_.Player.StoredAttribute(index); }

  PlayerNet w_;
  TFSkill skills_;
  Strings calls_;
};

TEST_F(OwnAttributes, StoresTheRecordAndTakesTheLevelFromTheExp) {
  ASSERT_TRUE(w_.Connect.DispatchBody(Record(0, {})));
  const TPlayer& p = w_.Player;
  // Every field lands in its own attribute (the bonuses and unnamed values
  // were written as their index).
  struct Field {
    int32_t Index, Value;
  };
  const Field fields[] = {
      {24, 3},    {25, 900},  {26, 80},   {28, 11},   {29, 12},    {27, 13},   {33, 14},
      {30, 15},   {36, 40},   {37, 37},   {38, 5},    {205, 1000}, {206, 200}, {210, 210},
      {211, 211}, {215, 215}, {214, 214}, {207, 207}, {208, 208},  {68, 68},   {67, 67},
      {66, 66},   {65, 4},    {69, 69},   {48, 48},   {49, 49},    {39, 0},    {31, 8},
  };
  for (const Field& f : fields)
    EXPECT_EQ(At(f.Index), f.Value) << "index " << f.Index;
  EXPECT_EQ(p.GuildId, 777u);
  EXPECT_EQ(p.EnsignIndex, 4);
  EXPECT_EQ(p.Potential, 6);
  EXPECT_EQ(p.StateWord, 0x1234);
  EXPECT_EQ(p.StoredSilver, 555'666u);
  EXPECT_EQ(p.ExpShare, 321);
  EXPECT_EQ(p.StateByte, 9);
  // The extras are cleared and byte 15 (99) gives way to the level of 40
  // EXP on curve 0 (each level one EXP without a formula table).
  for (int32_t index : {51, 52, 53, 54, 55, 57})
    EXPECT_EQ(At(index), 0) << "index " << index;
  EXPECT_EQ(At(35), 40);
  EXPECT_EQ(p.InputBarBattleByte, 0);
  EXPECT_EQ(calls_, (Strings{"element 3", "button"}));
}

TEST_F(OwnAttributes, SkillEntriesGoToTheirKeysAndOnlyTheCountsLowByteCounts) {
  // 0x0102 counts 2 entries: the tail starts right after them.
  ASSERT_TRUE(w_.Connect.DispatchBody(Record(0x0102, {{kStrike, 3, 1'234}, {kHeal, 9, -5}})));
  EXPECT_EQ(w_.Player.SkillGrades[7], 3);
  EXPECT_EQ(w_.Player.SkillExps[7], 1'234);
  EXPECT_EQ(w_.Player.SkillGrades[500], 9);
  EXPECT_EQ(w_.Player.SkillExps[500], -5);
  EXPECT_EQ(At(48), 48);
  EXPECT_EQ(w_.Player.StateByte, 9);
}

TEST_F(OwnAttributes, ABadSkillEndsTheRecordWithTheEarlierFieldsKept) {
  for (const uint16_t bad : {kNoSkill, kKeyBeyondTable}) {
    SCOPED_TRACE(bad);
    calls_.clear();
    w_.Player.SkillGrades = {};
    w_.Player.StoreAttribute(48, 1);
    EXPECT_FALSE(w_.Connect.DispatchBody(Record(2, {{kStrike, 3, 1}, {bad, 4, 2}})));
    EXPECT_EQ(w_.Player.SkillGrades[7], 3);
    EXPECT_EQ(At(25), 900);
    EXPECT_EQ(At(48), 1);  // the tail was not reached
    EXPECT_EQ(At(35), 99);
    EXPECT_EQ(calls_, Strings{});
  }
}

TEST_F(OwnAttributes, ARecordCutInItsTailKeepsTheFieldsUpToTheCut) {
  // Cut inside StoredSilver: growths, curve, job, potential and the state
  // word are in; the level stays the byte of the record, the extras stay.
  const std::string whole = Record(0, {});
  const std::string cut = whole.substr(0, whole.size() - 6);
  w_.Player.StoredSilver = 1;
  EXPECT_FALSE(w_.Connect.DispatchBody(cut));
  EXPECT_EQ(At(48), 48);
  EXPECT_EQ(At(31), 8);
  EXPECT_EQ(w_.Player.StateWord, 0x1234);
  EXPECT_EQ(w_.Player.StoredSilver, 1u);
  EXPECT_EQ(At(35), 99);
  EXPECT_EQ(At(57), 5);
  EXPECT_EQ(calls_, Strings{});

  // A record ending inside the skill entries stops there too.
  const std::string head = RecordHead(1, {{kStrike, 3, 1}}).take();
  EXPECT_FALSE(w_.Connect.DispatchBody(head.substr(0, head.size() - 1)));
  EXPECT_EQ(w_.Player.SkillGrades[7], 0);
}

TEST_F(OwnAttributes, TheEntryOfAListCharacterGivesTheFiguresItsListShowed) {
  using fixtures::ListFigures;
  for (const std::string& body : fixtures::ListCharacterStateBodies(10))
    ASSERT_TRUE(w_.Connect.DispatchBody(body));
  EXPECT_EQ(At(35), 10);
  EXPECT_EQ(At(25), int32_t(ListFigures::Hp));
  EXPECT_EQ(At(205), int32_t(ListFigures::MaxHp));
  EXPECT_EQ(At(26), int32_t(ListFigures::Sp));
  EXPECT_EQ(At(206), int32_t(ListFigures::MaxSp));
  EXPECT_EQ(w_.Player.Gold, int32_t(ListFigures::Gold));
  // Gold with its amount cut off keeps the gold there was.
  EXPECT_FALSE(w_.Connect.DispatchBody(BodyWriter(26, 4).u8(1).take()));
  EXPECT_EQ(w_.Player.Gold, int32_t(ListFigures::Gold));
}

TEST_F(OwnAttributes, MinorZeroIsReadAndIgnored) {
  EXPECT_TRUE(w_.Connect.DispatchBody(BodyWriter(5, 0).u32(1).take()));
  EXPECT_EQ(calls_, Strings{});
}

}  // namespace
