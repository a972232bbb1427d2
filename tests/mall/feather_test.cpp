// Feather message items: the receiver list by category, the choice's
// refusals, the request's bytes and its lock, the server's answers with the
// chat line and the feather light over the receiver.
#include "features/mall/god_feather_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/looks_effects.h"
#include "actors/players_array.h"
#include "features/mall/mall_links.h"
#include "fixtures/feather_writers.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/friend_table.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace feather_cases {
namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;
using Names = std::vector<std::string>;

constexpr uint32_t kSelfId = 500;
// Four different bytes make the byte order visible: the request must carry the id as 4, 3, 2, 1,
// low byte first.
constexpr uint32_t kBenId = 0x01020304;
constexpr uint32_t kCidId = 77;
constexpr uint32_t kDanId = 88;  // a friend who is offline
constexpr uint32_t kEveId = 99;  // online, on another map
constexpr uint8_t kSlot = 5;

// Stands the two windows on a small world: Ben on this map and in the world list, Cid and Eve in
// the world list alone, Dan in neither. Where a person is known decides whether a message can go
// to him and whether the light can appear.
class FeatherTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    player_.CharId = kSelfId;
    player_.Name = "Me";
    player_.Inventory[kSlot].ItemId = feather::kFeatherItem;
    LocalPlayer = &player_;
    TalkMsgForm = &chat_;
    // Has to exist before Online runs, which asks it for a world slot. It is owned by the fixture
    // and deleted in TearDown.
    WHumManage = new TWHumManage();
    for (const auto& [id, name] :
         {std::pair{kSelfId, "Me"}, {kBenId, "Ben"}, {kCidId, "Cid"}, {kEveId, "Eve"}})
      Online(id, name);
    MallLinks().GuildNames = [this] { return guild_; };
    feather_ = std::make_unique<TGodFeatherForm>();
    GodFeatherForm = feather_.get();
    message_ = std::make_unique<TEnterMsgForm>();
    EnterMsgForm = message_.get();
    // Ben stands on this map.
    PlayersArray[7] = std::make_unique<TPlayers>(7);
    PlayersArray[7]->CharId = kBenId;
    PlayersArray[7]->Name = "Ben";
  }
  void TearDown() override {
    PlayersArray[7].reset();
    EnterMsgForm = nullptr;
    message_.reset();
    GodFeatherForm = nullptr;
    feather_.reset();
    MallLinks() = {};
    ResetChatLinks();
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    TalkMsgForm = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  static void Online(uint32_t id, const char* name) {
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  Names Listed() const { return feather_->PlayerList->Lines; }
  Names ChatLines() const {
    Names lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  // The item opened, the receiver chosen by name and the text typed.
  void Compose(const std::string& receiver, const std::string& text) {
    // The order matters: opening needs the feather in the slot, choosing a receiver brings up the
    // message window, and the memo is cleared because a refused or held send may have left its
    // text there.
    feather_->OpenForItem(kSlot);
    feather_->SelectTarget(receiver);
    message_->Memo->Clear(false);
    message_->Memo->TypeText(text);
  }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }

  TPlayer player_;
  TTalkMsgForm chat_;
  fixtures::FriendTableFill<TGiftName> friends_;
  std::vector<TGiftName> guild_;
  std::unique_ptr<TGodFeatherForm> feather_;
  std::unique_ptr<TEnterMsgForm> message_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{RegisterFeatherMessages};
};

TEST_F(FeatherTest, TheListJoinsTeamFriendsAndGuildOnceByCategory) {
  // Worked through: the team gives Ben, the friends add Dan, and the guild adds Cid. Ben's later
  // entries are dropped as duplicates, the guild's entry with id 0 is left out, though friends
  // with id 0 are listed, and the player does not appear.
  player_.TeamMembers[1].CharId = kBenId;
  player_.TeamMembers[2].CharId = kSelfId;  // the player's own slot is skipped
  player_.TeamMembers[3].CharId = 4444;     // not in the world list: no name
  friends_ = {{0, "Ben"}, {0, "Dan"}};
  guild_ = {{kCidId, "Cid"}, {0, "Gone"}, {kSelfId, "Me"}, {kBenId, "Ben"}};
  feather_->OpenForItem(kSlot);
  EXPECT_TRUE(feather_->Visible);
  EXPECT_EQ(Listed(), (Names{"Ben", "Dan", "Cid"}));

  feather_->ToggleCategory(1);
  EXPECT_EQ(feather_->CategoryBoxes[1]->PictureName, "btn_UnCheck_1");
  EXPECT_EQ(Listed(), (Names{"Ben", "Dan", "Cid"}));  // Ben is a friend too
  // Without team and friends the guild's own entry for Ben counts again, so he moves behind Cid:
  // the list is rebuilt in category order rather than having lines removed.
  feather_->ToggleCategory(2);
  EXPECT_EQ(Listed(), (Names{"Cid", "Ben"}));
  feather_->ToggleCategory(3);
  EXPECT_TRUE(Listed().empty());
  feather_->ToggleCategory(3);
  EXPECT_EQ(feather_->CategoryBoxes[3]->PictureName, "btn_Check_1");
  EXPECT_EQ(Listed(), (Names{"Cid", "Ben"}));
}

TEST_F(FeatherTest, OnlyABagSlotOpensTheWindow) {
  for (const uint8_t slot : {uint8_t(0), uint8_t(51)}) {
    feather_->OpenForItem(slot);
    EXPECT_FALSE(feather_->Visible) << int(slot);
    EXPECT_EQ(feather_->FeatherSlot, 0);
  }
}

// Choosing a line of the list: who is refused and how, and the message
// window that comes up for a receiver.
TEST_F(FeatherTest, ChoosingAReceiver) {
  struct Case {
    const char* name;
    const char* line;
    bool battle;
    // Put into the slot after the window opened, so the check made at the choice is tested and not
    // the one at opening.
    uint16_t item;
    Shown told;
    uint32_t target;
  } cases[] = {
      {"an online friend", "Ben", false, feather::kFeatherItem, {}, kBenId},
      {"the second feather item", "Cid", false, feather::kFeatherItem2, {}, kCidId},
      {"oneself", "Me", false, feather::kFeatherItem, {{"Can't use", 2000}}, 0},
      {"gone offline", "Dan", false, feather::kFeatherItem, {{"This player offline", 1500}}, 0},
      {"in battle", "Ben", true, feather::kFeatherItem, {}, 0},
      {"the item gone from its slot", "Ben", false, 1, {}, 0},
  };
  // The friends carry id 0, so the TargetId of a successful case has to come from looking the name
  // up in the world list.
  friends_ = {{0, "Ben"}, {0, "Cid"}, {0, "Me"}, {0, "Dan"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    feather_->TargetId = 0;
    message_->Hide();
    player_.BattleState = c.battle ? 1 : 0;
    player_.Inventory[kSlot].ItemId = feather::kFeatherItem;
    feather_->OpenForItem(kSlot);
    player_.Inventory[kSlot].ItemId = c.item;
    feather_->SelectPlayer(feather_->PlayerList->IndexOf(c.line));
    EXPECT_EQ(shown_, c.told);
    EXPECT_EQ(feather_->TargetId, c.target);
    EXPECT_EQ(message_->Visible, c.target != 0);
    EXPECT_EQ(feather_->Visible, c.target == 0);
  }
  player_.BattleState = 0;
  player_.Inventory[kSlot].ItemId = feather::kFeatherItem;
  // Names handed over directly, without a line of the list, have texts of their own for empty and
  // unknown. The last case above told nothing, so shown_ holds just these two messages.
  feather_->SelectTarget("");
  feather_->SelectTarget("Nobody");
  EXPECT_EQ(shown_, (Shown{{"Enter obj name", 2000}, {"No player with such name online", 2000}}));
}

TEST_F(FeatherTest, SendingCarriesTheTrimmedLengthAndTheLinesWithCrLf) {
  Compose("Ben", "abc");
  message_->SendClick();
  // The bytes are 23 and 156 for the message, the slot, Ben's id low byte first, the length 3, the
  // text and a CR LF that the length does not count.
  EXPECT_EQ(net_.Sent(), (Names{B({23, 156, kSlot, 4, 3, 2, 1, 3, 'a', 'b', 'c', 13, 10})}));
  EXPECT_EQ(player_.FeatherActive, 1);
  EXPECT_FALSE(message_->Visible);
  EXPECT_EQ(message_->Memo->Text, "");
  // The lock holds until the server answers; a send does not light the
  // feather.
  Compose("Ben", "again");
  message_->SendClick();
  EXPECT_EQ(net_.Sent().size(), 1u);
  DrawGodFeather(player_);
  EXPECT_EQ(player_.FeatherShown, 0);
  EXPECT_EQ(player_.FeatherActive, 1);

  ASSERT_TRUE(Receive(fixtures::FeatherSentBody(kSelfId, kBenId, "again\r\n")));
  EXPECT_EQ(player_.FeatherActive, 0);
  EXPECT_EQ(feather_->FeatherSlot, 0);
  net_.ClearSent();
  // Trimming affects the length alone: it is 2 for "hi", yet all five typed characters follow,
  // blanks included.
  Compose("Ben", "  hi ");
  message_->SendClick();
  EXPECT_EQ(net_.Sent(),
            (Names{B({23, 156, kSlot, 4, 3, 2, 1, 2, ' ', ' ', 'h', 'i', ' ', 13, 10})}));
}

TEST_F(FeatherTest, NothingIsSentWithoutAReceiverOrWithASwearWord) {
  feather_->OpenForItem(kSlot);
  message_->Show();
  message_->Memo->TypeText("abc");
  message_->SendClick();
  EXPECT_TRUE(net_.Sent().empty());

  ChatLinks().IsTextClean = [](const std::string& text) {
    return text.find("bad") == std::string::npos;
  };
  Compose("Ben", "bad");
  message_->SendClick();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"Don't swear!", 2000}}));
  EXPECT_EQ(player_.FeatherActive, 0);
  EXPECT_EQ(message_->Memo->Text, "bad");
}

TEST_F(FeatherTest, TheMemoHoldsTwentyBytesAndCompletesABig5Character) {
  message_->Show();
  message_->Memo->TypeText(std::string(25, 'x'));
  EXPECT_EQ(message_->Memo->Text, std::string(20, 'x'));
  message_->Memo->Clear(false);
  const std::string big5 = "\xA4\x40";
  // The first Big5 character starts at byte 20 and is let through to byte 21, so that it is not
  // cut in half; the second finds the memo full and is dropped.
  message_->Memo->TypeText(std::string(19, 'x') + big5 + big5);
  EXPECT_EQ(message_->Memo->Text, std::string(19, 'x') + big5);
}

TEST_F(FeatherTest, TheServersRefusalsUnlockAndForgetTheItem) {
  const Names texts = {"",
                       "You've been blacklisted",
                       "Can't use in battle",
                       "Player is off",
                       "Illegal words in message",
                       ""};
  // The code is the index into texts. Codes 0 and 5 show nothing but still unlock the player and
  // forget the slot, so both are set afresh for each code.
  for (uint8_t code = 0; code < texts.size(); ++code) {
    SCOPED_TRACE(int(code));
    shown_.clear();
    feather_->FeatherSlot = kSlot;
    player_.FeatherActive = 1;
    ASSERT_TRUE(Receive(fixtures::FeatherRefusedBody(code)));
    const Shown expected = texts[code].empty() ? Shown{} : Shown{{texts[code], 2000}};
    EXPECT_EQ(shown_, expected);
    EXPECT_EQ(player_.FeatherActive, 0);
    EXPECT_EQ(feather_->FeatherSlot, 0);
  }
}

TEST_F(FeatherTest, TheSenderGetsTheChatLine) {
  // Set by hand to show that these answers release the lock. The first body, from Ben to Cid,
  // gives a chat line although the player is neither of them, and its CR LF stays in the line.
  player_.FeatherActive = 1;
  // Ben's name comes from the map, Cid's from the world list.
  ASSERT_TRUE(Receive(fixtures::FeatherSentBody(kBenId, kCidId, "hi\r\n")));
  ASSERT_TRUE(Receive(fixtures::FeatherSentBody(kSelfId, kBenId, "yo")));
  EXPECT_EQ(ChatLines(),
            (Names{"(System):Ben says to Cid: hi\r\n", "(System):Me says to Ben: yo"}));
  EXPECT_EQ(player_.FeatherActive, 0);
  EXPECT_EQ(player_.FeatherShown, 0);
}

// Delivery lights the feather over the receiver on this map for ten
// seconds; the player's own light holds back a send meanwhile.
TEST_F(FeatherTest, DeliveryLightsTheReceiverForTenSeconds) {
  ASSERT_TRUE(Receive(fixtures::FeatherDeliveredBody(kBenId, kSelfId, "hey")));
  EXPECT_EQ(ChatLines(), (Names{"(System):Ben says to Me: hey"}));
  EXPECT_EQ(player_.FeatherShown, 1);
  EXPECT_EQ(player_.FeatherActive, 1);

  Compose("Ben", "abc");
  message_->SendClick();
  EXPECT_TRUE(net_.Sent().empty());
  // 9,999 ms leave the light on and one more ends it at 10,000. DrawGodFeather is called before
  // each check to let the light run out.
  clock_.Advance(9'999);
  DrawGodFeather(player_);
  EXPECT_EQ(player_.FeatherShown, 1);
  clock_.Advance(1);
  DrawGodFeather(player_);
  EXPECT_EQ(player_.FeatherShown, 0);
  EXPECT_EQ(player_.FeatherActive, 0);
  // The held send kept text and receiver, so pressing again is enough now that the lock is gone.
  message_->SendClick();
  EXPECT_EQ(net_.Sent().size(), 1u);

  // Ben on this map gets the light; Eve, online elsewhere, changes nothing.
  ASSERT_TRUE(Receive(fixtures::FeatherDeliveredBody(kSelfId, kBenId, "x")));
  EXPECT_EQ(PlayersArray[7]->FeatherShown, 1);
  EXPECT_EQ(PlayersArray[7]->FeatherActive, 1);
  // Eve has no entry in PlayersArray and so nothing to light. The chat count stays 1 because
  // neither of these two deliveries is addressed to the player.
  ASSERT_TRUE(Receive(fixtures::FeatherDeliveredBody(kCidId, kEveId, "x")));
  EXPECT_EQ(ChatLines().size(), 1u);
  EXPECT_EQ(player_.FeatherShown, 0);
}

TEST_F(FeatherTest, AShortAnswerIsDroppedWithoutAChange) {
  player_.FeatherActive = 1;
  feather_->FeatherSlot = kSlot;
  // The bodies break off after two, three, eight and five bytes. The handler has to read
  // everything it needs before it changes the lock, the slot or the chat.
  for (const std::string& body :
       {B({23, 255}), B({23, 255, 0}), B({23, 255, 1, 4, 3, 2, 1, 5}), B({23, 255, 2, 4, 3})}) {
    EXPECT_FALSE(Receive(body));
  }
  EXPECT_EQ(player_.FeatherActive, 1);
  EXPECT_EQ(feather_->FeatherSlot, kSlot);
  EXPECT_TRUE(ChatLines().empty());
}

TEST_F(FeatherTest, ClosingForgetsTheItem) {
  Compose("Ben", "abc");
  message_->CloseClick();
  EXPECT_FALSE(message_->Visible);
  EXPECT_EQ(message_->Memo->Text, "");
  EXPECT_EQ(feather_->FeatherSlot, 0);
  feather_->OpenForItem(kSlot);
  feather_->CloseClick();
  EXPECT_FALSE(feather_->Visible);
  EXPECT_EQ(feather_->FeatherSlot, 0);
}

// The flower is a loose picture of the program's "default" folder, which
// no picture search looks in: the window draws it from there.
TEST_F(FeatherTest, TheWindowShowsTheFlowerOfTheDefaultFolder) {
  WriteBmp("default/Flower.bmp", Solid(76, 34, {240, 120, 170}));
  // SetUp built its form before the picture existed, so a new one is made once the file is
  // written. GodFeatherForm still holds the old form's address until the next line moves it.
  feather_ = std::make_unique<TGodFeatherForm>();
  GodFeatherForm = feather_.get();
  ASSERT_GE(feather_->FlowerPicture, 0);
  feather_->Visible = true;
  feather_->Paint();
  const TPoint at = feather_->AbsolutePos();
  EXPECT_EQ(Fb(at.X + 74, at.Y + 11), P565(240, 120, 170));
  // The picture starts at (74, 11) and is 76 by 34, so this is its last pixel, 75 right and 33
  // down: both corners together show place and size.
  EXPECT_EQ(Fb(at.X + 74 + 75, at.Y + 11 + 33), P565(240, 120, 170));
}

}  // namespace
}  // namespace feather_cases
