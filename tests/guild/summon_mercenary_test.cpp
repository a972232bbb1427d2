// The siege's summon window: the battles of 70/9 and 70/10 in its boxes,
// the summon checks and the 70/13 body, the summoned list of 70/13-70/16
// with its limit and compaction, and what Show asks for.
#include "features/guild/summon_mercenary_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {

using fixtures::BodyWriter;
using nettest::B;
using Bodies = std::vector<std::string>;

constexpr uint32_t kSummoner = 4001;

// The fixture stands for a member who may summon and has mercenaries hired. Tests send server
// bodies through Dispatch and take away one precondition at a time to see which check answers.
class SummonMercenary : public ::testing::Test {
 protected:
  void SetUp() override {
    SummonMercenaryForm = &form_;
    OrganManage = &organ_;
    me_.CharId = kSummoner;
    LocalPlayer = &me_;
    ResetGuildMembers();
    GuildMemberCount = 5;
    GuildMembers[1].Id = kSummoner;
    // Summon looks for this right in the player's own row of the member table; at 0 it does
    // nothing, without a message.
    GuildMembers[1].Rights[7] = 1;
    // Hired mercenaries by kind, 1 and 2; element 0 is unused.
    organ_.MercenaryCounts = {0, 10, 10};
  }
  // These globals point at members of the fixture, so they are cleared before the members are
  // destroyed.
  void TearDown() override {
    SummonMercenaryForm = nullptr;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ResetGuildMembers();
  }
  void Dispatch(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Castles of 3, 2 and 1 battles; the second battle of castle 1 closed.
  void ThreeCastles() {
    // The number of castles comes first, then for each castle its number of battles and one open
    // flag per battle. Castle 1 is therefore 3, 1, 0, 1, castle 2 is 2, 1, 1 and castle 3 is 1, 1.
    Dispatch(BodyWriter(70, 9).u8(3).u8(3).u8(1).u8(0).u8(1).u8(2).u8(1).u8(1).u8(1).u8(1).take());
  }
  static std::string Record(uint16_t key, uint8_t kind, int32_t guild, uint8_t index) {
    // The writer starts each body with family and minor. Cutting those two bytes leaves the bare
    // 8-byte record, which can then be placed inside another body.
    return BodyWriter(0, 0).u16(key).u8(kind).i32(guild).u8(index).take().substr(2);
  }
  std::string Added(uint16_t key, uint8_t index = 1) {
    return BodyWriter(70, 14).bytes(Record(key, 1, 900, index)).take();
  }
  std::vector<uint16_t> Keys() const {
    std::vector<uint16_t> keys;
    // Records count from 1, so the last one in use has the index SummonedCount.
    for (size_t n = 1; n <= form_.SummonedCount; ++n)
      keys.push_back(form_.Mercenaries[n].Key);
    return keys;
  }
  // Setting the text does not check it here; the clamp is called by hand to do so.
  void Type(uint8_t castle, const std::string& text) {
    form_.BattleBoxes[castle]->SetText(text);
    form_.ClampBattleEntries();
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterSummonMercenaryMessages(h, b); }}};
  TSummonMercenaryForm form_;
  TWk_OrganManage organ_;
  TPlayer me_;
  std::vector<std::string> shown_;
  std::vector<int32_t> durations_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& t, int32_t ms) {
    shown_.push_back(t);
    durations_.push_back(ms);
  }};
};

TEST_F(SummonMercenary, BattleDataFillsTheBoxesAndColoursClosedBattles) {
  ThreeCastles();
  ASSERT_TRUE(form_.BattleDataLoaded);
  EXPECT_EQ(form_.CastleCount, 3);
  EXPECT_EQ(form_.BattleCounts[1], 3);
  EXPECT_EQ(form_.BattleCounts[3], 1);
  EXPECT_EQ(form_.BattleBoxes[1]->List->Count(), 3);
  EXPECT_EQ(form_.BattleBoxes[2]->List->Count(), 2);
  EXPECT_FALSE(form_.BattleOpen[1][2]);
  EXPECT_EQ(form_.BattleBoxes[1]->List->LineColors.at(1), RGB565ToColor(255));
  // 70/10 opens the second battle of the castle of scene 10065.
  Dispatch(BodyWriter(70, 10).u16(10065).u8(1).u8(2).take());
  EXPECT_TRUE(form_.BattleOpen[1][2]);
  EXPECT_EQ(form_.BattleBoxes[1]->List->LineColors.at(1), RGB565ToColor(0xFFFF));
  Dispatch(BodyWriter(70, 10).u16(10068).u8(0).u8(1).take());
  EXPECT_FALSE(form_.BattleOpen[3][1]);
  // Other scenes and battles past the count change nothing.
  Dispatch(BodyWriter(70, 10).u16(10067).u8(0).u8(1).take());
  // Scene 10066 is castle 2, which has two battles, so battle 3 is past its count. Scene 10067
  // above belongs to no castle, and castle 3 is 10068: the scene numbers have a gap.
  Dispatch(BodyWriter(70, 10).u16(10066).u8(0).u8(3).take());
  EXPECT_TRUE(form_.BattleOpen[2][1]);
  EXPECT_TRUE(form_.BattleOpen[2][2]);
}

TEST_F(SummonMercenary, AFourthCastleIsNotReadAndACutBodyLeavesNoData) {
  // The fourth castle's two bytes, 9 and 9, are left unread and do no harm at the end of the body.
  Dispatch(BodyWriter(70, 9).u8(4).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(9).u8(9).take());
  EXPECT_TRUE(form_.BattleDataLoaded);
  EXPECT_EQ(form_.BattleCounts[3], 1);
  // Castle 1 announces three battles but only one flag follows, so reading the second one throws.
  EXPECT_THROW(Dispatch(BodyWriter(70, 9).u8(2).u8(3).u8(1).take()), net::RangeError);
  // The flag was true from the body before. It has to be cleared before reading starts and set
  // only at the end, or a cut body would leave half-read data marked as loaded.
  EXPECT_FALSE(form_.BattleDataLoaded);
  // Without battle data 70/10 is ignored.
  Dispatch(BodyWriter(70, 10).u16(10065).u8(0).u8(1).take());
  EXPECT_TRUE(form_.BattleOpen[1][1]) << "read before the cut";
}

TEST_F(SummonMercenary, TheBattleBoxesKeepANumberWithinTheCount) {
  ThreeCastles();
  // Numbers above the count become the count, so 9 turns into 3 in castle 1 and 45 into 2 in
  // castle 2. A 0 empties the box, and a text that is no number is left alone.
  const struct {
    uint8_t Castle;
    const char* Typed;
    const char* Kept;
  } cases[] = {{1, "0", ""},   {1, "2", "2"}, {1, "9", "3"},
               {2, "45", "2"}, {3, "", ""},   {1, "a", "a"}};
  for (const auto& c : cases) {
    Type(c.Castle, c.Typed);
    EXPECT_EQ(form_.BattleBoxes[c.Castle]->Text, c.Kept) << c.Typed;
  }
  EXPECT_EQ(form_.BattleBoxes[1]->MaxLength, 2);
}

TEST_F(SummonMercenary, SummonChecksInOrderAndSendsKindCastleAndBattle) {
  ThreeCastles();
  Type(1, "2");
  // The six buttons run through the castles once per kind: 1 to 3 are kind 1 for castles 1 to 3,
  // and 4 to 6 are kind 2 for the same castles.
  form_.Buttons[4]->OnLeftUp();  // kind 2 into castle 1
  EXPECT_EQ(net_.Sent(), Bodies{B({70, 13, 2, 1, 2})});
  EXPECT_TRUE(form_.RequestBody.empty());
  net_.ClearSent();
  // Written straight to the text without the clamp, so that the 7 reaches Summon's own check
  // against the two battles of castle 2.
  form_.BattleBoxes[2]->Text = "7";
  form_.Summon(2);
  form_.BattleBoxes[3]->Text = "";
  form_.Summon(3);
  // Box 1 still holds a valid 2, so the missing mercenaries are the only reason left to refuse.
  organ_.MercenaryCounts[1] = 0;
  form_.Summon(1);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Enter (Choose) 1to2's fight no.",
                                              "Select fight or enter no", "Not enough mercs"}));
  EXPECT_EQ(durations_, (std::vector<int32_t>{1'500, 1'000, 1'000}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(SummonMercenary, SummonDoesNothingWithoutDataRightOrCastle) {
  form_.BattleBoxes[1]->Text = "1";
  form_.Summon(1);  // no battle data
  // Two castles with one open battle each, which leaves the third without any.
  Dispatch(BodyWriter(70, 9).u8(2).u8(1).u8(1).u8(1).u8(1).take());
  form_.BattleBoxes[3]->Text = "1";
  form_.Summon(3);  // the third castle of two
  // Button 6 is kind 2 for castle 3, which does not exist here either.
  form_.Summon(6);
  GuildMembers[1].Rights[7] = 0;
  form_.Summon(1);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(net_.Sent().empty());
  // The hired count is asked before the castle.
  GuildMembers[1].Rights[7] = 1;
  organ_.MercenaryCounts[2] = 0;
  form_.Summon(6);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Not enough mercs"}));
}

TEST_F(SummonMercenary, ShowAsksForTheBattleDataOnlyUntilItCame) {
  form_.Show();
  // 70/12 asks for the battle data, and 39/23 goes out at each Show, whether the data is there or
  // not.
  EXPECT_EQ(net_.Sent(), (Bodies{B({70, 12}), B({39, 23})}));
  EXPECT_TRUE(form_.Visible);
  form_.Hide();
  ThreeCastles();
  net_.ClearSent();
  form_.Show();
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 23})});
}

TEST_F(SummonMercenary, TheSummonResultsAreTimedTexts) {
  const char* texts[] = {"Can't summon, battle is full",
                         "Guild has not reached level to summon",
                         "Can't summon, no space in battle",
                         "Can't summon, max mercenaries",
                         "Can't summon. Guild or Ally started battle",
                         "Go to branch 1 for Guild War"};
  // Eight codes but six texts: 0 and 7 show nothing.
  for (uint8_t code = 0; code <= 7; ++code)
    Dispatch(BodyWriter(70, 12).u8(code).take());
  EXPECT_EQ(shown_, std::vector<std::string>(std::begin(texts), std::end(texts)));
  EXPECT_EQ(durations_, std::vector<int32_t>(6, 1'500));
}

TEST_F(SummonMercenary, RemovingARecordCompactsTheList) {
  for (uint16_t key : {11, 12, 13, 14})
    Dispatch(Added(key));
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{11, 12, 13, 14}));
  // 70/13 carries a whole record, and all its fields have to match for the removal. Below, key 13
  // with kind 2 leaves the stored record of kind 1 in place.
  Dispatch(BodyWriter(70, 13).bytes(Record(12, 1, 900, 1)).take());
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{11, 13, 14}));
  EXPECT_EQ(form_.SummonedCount, 3);
  // A record that matches none changes nothing; 70/16 removes by key.
  Dispatch(BodyWriter(70, 13).bytes(Record(13, 2, 900, 1)).take());
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{11, 13, 14}));
  Dispatch(Added(13, 2));
  // Only the key counts here: no record of 13 remains, whatever its index.
  Dispatch(BodyWriter(70, 16).u16(13).take());
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{11, 14}));
  uint32_t key = 0;
  uint8_t index = 0;
  EXPECT_TRUE(form_.FindMercenary(14, key, index));
  EXPECT_EQ(key, 14u);
  EXPECT_FALSE(form_.FindMercenary(13, key, index));
  EXPECT_FALSE(form_.FindMercenary(0, key, index)) << "an empty record is no mercenary";
}

TEST_F(SummonMercenary, ARecordWithAZeroFieldIsOverwrittenByTheNextAdd) {
  // The guild field is 0. The record is counted, but its slot still passes for a free one, so the
  // next add takes slot 1 again and the count stays at 1.
  Dispatch(BodyWriter(70, 14).bytes(Record(5, 1, 0, 1)).take());
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{5}));
  Dispatch(Added(6));
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{6}));
}

TEST_F(SummonMercenary, TheListOfACastleKeepsItsLimitAndTheBodysEnd) {
  Dispatch(BodyWriter(70, 15).u8(1).u32(1).bytes(Record(1, 1, 900, 1)).take());
  EXPECT_EQ(form_.SummonedCount, 0) << "no battle data: ignored";
  // A single add needs no battle data, unlike the list. The list of castle 3 below then replaces
  // this record.
  Dispatch(Added(9));
  ThreeCastles();
  // Castle 3 has one battle: 15 records at most.
  BodyWriter list(70, 15);
  list.u8(3).u32(20);
  for (uint16_t k = 1; k <= 20; ++k)
    list.bytes(Record(k, 1, 900, 1));
  Dispatch(list.take());
  // The limit is 15 for each battle of the castle: 15 for castle 3 with its one battle, 45 for
  // castle 1 with three. Of the 20 records sent, the last five are dropped.
  EXPECT_EQ(form_.SummonedLimit, 15);
  EXPECT_EQ(form_.SummonedCount, 15);
  EXPECT_EQ(form_.Mercenaries[15].Key, 15);
  // A count far larger than the body stops at its end.
  Dispatch(
      BodyWriter(70, 15).u8(1).u32(0xFFFF'FFF0u).bytes(Record(7, 1, 900, 1)).bytes("xyz").take());
  // After the first record only three bytes are left, too few for another 8-byte record. Reading
  // stops there without an exception.
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{7}));
  EXPECT_EQ(form_.SummonedLimit, 45);
  // Castle 0 empties the list and sets the limit back.
  Dispatch(BodyWriter(70, 15).u8(0).take());
  EXPECT_EQ(form_.SummonedCount, 0);
  EXPECT_EQ(form_.SummonedLimit, 150);
  EXPECT_TRUE(form_.Mercenaries[1].Empty());
}

TEST_F(SummonMercenary, NoRecordIsWrittenPastTheLast) {
  // Ten battles a castle would allow 150; the list has no more records.
  BodyWriter data(70, 9);
  data.u8(1).u8(11);
  for (int b = 0; b < 11; ++b)
    data.u8(1);
  Dispatch(data.take());
  BodyWriter list(70, 15);
  list.u8(1).u32(160);
  for (uint16_t k = 1; k <= 160; ++k)
    list.bytes(Record(k, 2, 900, 3));
  Dispatch(list.take());
  // 11 battles times 15 make 165, more than the 150 records there are. The limit alone would let
  // the list run past its array, so the size of the array has to be checked as well.
  EXPECT_EQ(form_.SummonedLimit, 165);
  EXPECT_EQ(form_.SummonedCount, 150);
  EXPECT_EQ(form_.Mercenaries[150].Key, 150);
  // With the array full a further add is dropped and the count stays.
  Dispatch(Added(999));
  EXPECT_EQ(form_.SummonedCount, 150);
}

}  // namespace

namespace {

TEST_F(SummonMercenary, TheWarsEndForgetsTheBattlesButKeepsTheList) {
  ThreeCastles();
  Dispatch(Added(4));
  TCastleManage castle;
  castle.SetWarActive(true);
  EXPECT_TRUE(form_.BattleDataLoaded);
  // Only the end of the war clears the battle data; its start leaves it as it is.
  castle.SetWarActive(false);
  EXPECT_FALSE(form_.BattleDataLoaded);
  EXPECT_EQ(form_.CastleCount, 0);
  EXPECT_EQ(Keys(), (std::vector<uint16_t>{4}));
  // SummonedAt counts from 1 and gives null outside 1 to 150.
  EXPECT_EQ(form_.SummonedAt(1)->Key, 4);
  EXPECT_EQ(form_.SummonedAt(0), nullptr);
  EXPECT_EQ(form_.SummonedAt(151), nullptr);
}

}  // namespace
