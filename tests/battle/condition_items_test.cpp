// The mission messages' condition item lists: items read by their list's
// sub-code, a list cut short, the lines of reach, area and count conditions,
// and the target area drawn on the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/condition_items.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/frame_writer.h"
#include "platform/clipboard.h"
#include "tests/support/battle_field_test.h"

namespace {

using fixtures::BodyWriter;

// The 13-byte item.
BodyWriter& Item(BodyWriter& w, const TConditionItem& i) {
  return w.u8(i.Kind).u16(i.Sub).u16(i.P1).u16(i.P2).u8(i.Flag).u32(i.P3).u8(i.Group);
}

std::vector<TConditionRead> ReadAll(const std::string& body) {
  std::vector<TConditionRead> out;
  ReadConditionItems(std::string_view(body).substr(1),
                     [&out](const TConditionRead& r) { out.push_back(r); });
  return out;
}

TEST(ConditionItems, TheBig5WordsReadBackAsTheirChinese) {
  const auto utf8 = [](std::string_view big5) {
    return platform::CodePageToUtf8(std::string(big5), "BIG5");
  };
  EXPECT_EQ(utf8(big5::kPlayer), "玩家");
  EXPECT_EQ(utf8(big5::kReached), "到達");
  EXPECT_EQ(utf8(big5::kRedTargetArea), "紅色目標區");
  EXPECT_EQ(utf8(big5::kNeutral), "中立");
}

TEST(ConditionItems, EachSubCodeReadsItsItemsAndACutItemEndsTheList) {
  const TConditionItem win{2, 4, 14, 0, 1, 0x01020304, 5};
  const TConditionItem lose{3, 3, 8, 2, 0, 7, 0};
  // Sub-code 2: a reach item of kind 2, sub 4, P2 0 carries the player id
  // (21 bytes); another reach item has 17.
  BodyWriter reach(86, 3);
  reach.u8(2).u8(3);
  Item(reach, win).u8(14).u8(42).u8(2).u8(3).u32(900);
  Item(reach, lose).u8(1).u8(2).u8(0).u8(4);
  Item(reach, lose).u8(1);  // cut inside the third
  const std::vector<TConditionRead> r = ReadAll(reach.take());
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].PlayerId, 900u);
  EXPECT_EQ(r[0].Item.P3, 0x01020304u);
  EXPECT_EQ(r[0].Item.Group, 5);
  EXPECT_EQ((std::vector<int>{r[0].X, r[0].Y, r[0].AreaRows, r[0].AreaColumns}),
            (std::vector<int>{14, 42, 2, 3}));
  EXPECT_EQ(r[1].PlayerId, 0u);
  EXPECT_EQ(r[1].AreaColumns, 4);
  // The source record holds the item's bytes after a zero byte.
  EXPECT_EQ(r[1].Source[0], 0);
  EXPECT_EQ(r[1].Source[1], 3);
  EXPECT_EQ(r[1].Source[4], 8);
  EXPECT_EQ(r[1].Source[13], 0);

  // Sub-codes 4 and 5 put the NPC and side before the item.
  BodyWriter area(86, 7);
  area.u8(4).u8(1).u16(3001).u8(2);
  Item(area, lose).u8(9).u8(8).u8(1).u8(1);
  const std::vector<TConditionRead> a = ReadAll(area.take());
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].NpcId, 3001);
  EXPECT_EQ(a[0].Side, 2);
  EXPECT_EQ(a[0].Item.Kind, 3);
  EXPECT_EQ(a[0].X, 9);

  BodyWriter count(86, 3);
  count.u8(5).u8(2).u16(3002).u8(3);
  Item(count, win);
  const std::vector<TConditionRead> c = ReadAll(count.take());
  ASSERT_EQ(c.size(), 1u) << "the count claims two";
  EXPECT_EQ(c[0].NpcId, 3002);

  BodyWriter fighter(86, 3);
  fighter.u8(3).u8(1);
  Item(fighter, win).u16(3003).u8(1);
  ASSERT_EQ(ReadAll(fighter.take()).size(), 1u);
  // Unknown sub-codes and a missing count read nothing.
  EXPECT_TRUE(ReadAll(BodyWriter(86, 3).u8(200).u8(1).take()).empty());
  EXPECT_TRUE(ReadAll(BodyWriter(86, 3).u8(1).take()).empty());
}

class ConditionLines : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, 3001).Str(tables::npc_field::Name, 10, "Orc");
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  TFNpc npcs_;
};

TEST_F(ConditionLines, ReachAreaAndCountLinesNameTheirTargets) {
  TFightField& field = b_.Open();
  TFightHum& hero = b_.Place({.Slot = 1, .Id = 900, .Kind = 2, .Side = 1, .X = 5, .Y = 6});
  hero.Name = "Mira";
  TConditionRead reach;
  reach.Item = {2, 4, 0, 0, 0, 0, 0};
  reach.PlayerId = 900;
  const std::string line = std::string(big5::kPlayer) + "Mira" + std::string(big5::kReached) +
                           std::string(big5::kRedTargetArea);
  EXPECT_EQ(ReachConditionLine(reach, field), line);
  // A long name is cut first to 21 bytes, never inside a Big5 character.
  hero.Name = std::string(15, 'n') + "\xa4\xa4\xa4\xa4";
  EXPECT_EQ(ReachConditionLine(reach, field).substr(0, 21),
            std::string(big5::kPlayer) + std::string(15, 'n') + "\xa4\xa4");
  EXPECT_EQ(ReachConditionLine(reach, field).size(), 35u);
  reach.PlayerId = 901;  // not on the field
  EXPECT_EQ(ReachConditionLine(reach, field), "Player reached target");

  TConditionRead area;
  area.NpcId = 3001;
  area.Side = 2;
  area.Item = {2, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(AreaConditionLine(area, 0), "Enemy Orc Reach Target Area");
  EXPECT_EQ(AreaConditionLine(area, 11374002), "Enemy Orc Reach CaptainTarget Area");
  area.Item = {3, 3, 8, 0, 0, 0, 0};
  area.Side = 3;
  EXPECT_EQ(AreaConditionLine(area, 0), "Neutral Reach Target Area");

  TConditionRead count;
  count.NpcId = 3001;
  count.Side = 3;
  count.Item = {2, 1, 0, 0, 0, 4, 0};
  EXPECT_EQ(CountConditionLine(count), std::string(big5::kNeutral) + "OrcQtydown to4Next ");
  count.Side = 2;
  count.Item.Kind = 3;
  EXPECT_EQ(CountConditionLine(count), "Enemy OrcQtyReinf. 4Prev");
  count.Item.Kind = 11;
  EXPECT_EQ(CountConditionLine(count), "Enemy ");
  EXPECT_EQ(ConditionLineCut(std::string(39, 'a') + "\xa4\xa4"), std::string(39, 'a'));
}

TEST_F(ConditionLines, ATargetAreaMarksItsRowsAndColumnsFromTheFirstCell) {
  TFightField& field = b_.Open();
  for (TFightCell& c : field.Cells)
    c.Kind = 1;
  std::vector<TBattleCell> marked;
  field.MarkTrace = &marked;
  const TBattleCell first{20, 40};
  field.DrawTargetArea(first.X, first.Y, 3, 2);
  const TBattleCell up = BattleCellStepRT(first, 1);
  const std::vector<TBattleCell> expected = {
      first, BattleCellStepRB(first, 1), BattleCellStepRB(first, 2),
      up,    BattleCellStepRB(up, 1),    BattleCellStepRB(up, 2)};
  EXPECT_EQ(marked, expected);
  // One column and one row: the first cell alone.
  marked.clear();
  field.DrawTargetArea(first.X, first.Y, 1, 0);
  EXPECT_EQ(marked, std::vector<TBattleCell>{first});
  field.MarkTrace = nullptr;
}

}  // namespace
