// The item notices that change no slot, and the mini-game menu with the
// request it sends, through the real dispatcher and composer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "gui/lists/select_text.h"
#include "tests/items/inventory_messages_fixture.h"

namespace itemtest {
namespace {

using fixtures::BodyWriter;
using nettest::B;

using ItemNoticesTest = InventoryMessagesTest;

TEST_F(ItemNoticesTest, RemovedNoticeShowsOnlyWithFlagOne) {
  Receive(BodyWriter(23, 26).u16(kHerb).u8(1).take());
  Receive(BodyWriter(23, 26).u16(kHerb).u8(2).take());
  Receive(BodyWriter(23, 26).u16(kHerb).u8(0).take());
  EXPECT_EQ(shown_, (ShownList{{"Herb removed", 1'200}}));
}

// Who 0 is the player, 1..4 a partner; other values write nothing. The
// user's name and the word after it are cut to 21 bytes on a character
// boundary.
TEST_F(ItemNoticesTest, UsedItemsBecomeChatLinesPerUser) {
  player_->Pets[2]->Name = "Lulu";
  const std::string used = "\xA8\xCF\xA5\xCE";
  Receive(BodyWriter(23, 52)
              .u8(0)
              .u16(kHerb)
              .u8(3)
              .u8(2)
              .u16(kStone)
              .u8(1)
              .u8(5)
              .u16(kHerb)
              .u8(9)
              .u8(0)
              .u16(kSword)  // a short record at the end is not read
              .take());
  const std::vector<std::pair<std::string, uint8_t>> want{{"Hero" + used + " Herb 3pcs", 10},
                                                          {"Lulu" + used + " Stone 1pcs", 10}};
  EXPECT_EQ(chat_, want);

  chat_.clear();
  player_->Name = std::string(19, 'n');  // 19 + 4 bytes: the word is cut whole
  Receive(BodyWriter(23, 52).u8(0).u16(kHerb).u8(1).take());
  ASSERT_EQ(chat_.size(), 1u);
  EXPECT_EQ(chat_[0].first, std::string(19, 'n') + "\xA8\xCF" + " Herb 1pcs");
}

TEST_F(ItemNoticesTest, DeferredItemsAreListedInOneText) {
  Receive(BodyWriter(23, 101).u16(kHerb).u8(2).u16(kStone).u8(1).u16(kHerb).take());
  EXPECT_EQ(shown_, (ShownList{{"Reissue tomorrow: Herb 2pcs Stone 1pcs", 2'000}}));
}

// During a prize game the notice waits for its end.
TEST_F(ItemNoticesTest, NoticeRemovalWaitsForThePrizeGame) {
  const std::string want =
      "Eraser\xAE\xF8\xA5\x68\xA4\x46\xA4\x40\xA6\xB8\xA4\xBD\xA7\x69\xAA\xBA\xB0\x54\xAE\xA7";
  game_ = 19;
  Receive(B({23, 89}));
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(chat_.empty());
  game_ = 0;
  ShowDeferredNotice();
  EXPECT_EQ(shown_, (ShownList{{want, 1'500}}));
  ASSERT_EQ(chat_.size(), 1u);
  EXPECT_EQ(chat_[0], std::make_pair(want, uint8_t(0)));
  ShowDeferredNotice();  // nothing waits any more
  EXPECT_EQ(shown_.size(), 1u);

  Receive(B({23, 89}));  // outside a prize game: at once
  EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(ItemNoticesTest, RenameResultOpensOrConfirms) {
  std::vector<std::string> calls;
  InventoryMessageLinks().ShowRenameWindow = [&] { calls.push_back("window"); };
  InventoryMessageLinks().ShowNameChanged = [&] { calls.push_back("changed"); };
  for (const int result : {1, 2, 3, 0})
    Receive(B({23, 179, result}));
  EXPECT_EQ(calls, (std::vector<std::string>{"window", "changed"}));
}

// Owning only the marks of rows 2 and 5: two lines; position 0 sends 22,
// position 1 sends 23, position 2 and a position past the list send
// nothing.
TEST_F(ItemNoticesTest, MiniGameMenuListsOwnedGamesAndSendsTheChoice) {
  LoadMarks({{50'023, 0}, {12'003, 101}, {13'075, 102}, {13'077, 103}});
  SetFlagBit(101);
  SetFlagBit(103);
  Receive(B({23, 254}));
  ASSERT_NE(question_.ChoiceList, nullptr);
  EXPECT_EQ(question_.ChoiceList->Lines,
            (std::vector<std::string>{"\xBD\xE6\xA6\x42\xB2\x4E\xB2\x4F",
                                      "\xAE\x67\xC0\xBB\xAB\xC7\xAA\xBA\xBD\x6D\xB2\xDF"}));
  struct Case {
    int32_t Position;
    std::vector<std::string> Sent;
  };
  for (const Case& c : {Case{0, {B({23, 155, 22})}}, Case{1, {B({23, 155, 23})}}, Case{2, {}},
                        Case{15, {}}, Case{-1, {}}}) {
    net_.ClearSent();
    ChooseMiniGame(c.Position);
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Position;
  }
  // The box's own answer goes the same road.
  net_.ClearSent();
  question_.ChoiceClick(1);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({23, 155, 23})}));
}

TEST_F(ItemNoticesTest, MiniGameMenuWithoutMarksOffersNothingToSend) {
  Receive(B({23, 254}));
  ChooseMiniGame(0);
  EXPECT_TRUE(net_.Sent().empty());
}

}  // namespace
}  // namespace itemtest
