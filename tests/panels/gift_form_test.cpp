// The event gift window: the name list of friends and guild members of the
// other gender and its pages, the sending checks in their order with their
// texts, the request body, and the replies (a short body does nothing).
#include "panels/gift_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/map_npc.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/guild/guild_members.h"
#include "features/social/friend_list.h"
#include "fixtures/table_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace gift_form_test {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Told = std::vector<std::string>;

constexpr uint16_t kWishBit = 40;
constexpr uint16_t kSentBit = 41;
constexpr uint8_t kMale = 3;
constexpr uint8_t kFemale = 4;

class GiftFormTest : public ::testing::Test {
 protected:
  GiftFormTest() {
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter w(tables::kMarkLayout);
    w.Add().U16(mf::Id, TGiftForm::kWishMark).U16(mf::Number, kWishBit);
    w.Add().U16(mf::Id, TGiftForm::kSentMark).U16(mf::Number, kSentBit);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
    player_.Name = "Ann";
    player_.Id = 7;
    player_.BodyType = kMale;
    player_.WriteFlagBit(kWishBit, 1);
    LocalPlayer = &player_;
    WHumManage = &world_;
    GiftForm = &form_;
  }
  ~GiftFormTest() override {
    GiftForm = nullptr;
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    MarkTable = nullptr;
    FreeWorldPlayers();
    ResetGuildMembers();
    FriendTable = {};
    FriendCount = 0;
    MapNpcs[3].reset();
  }

  void Friend(uint32_t id, const std::string& name, uint8_t body) {
    ++FriendCount;
    FriendTable[size_t(FriendCount)].Id = id;
    FriendTable[size_t(FriendCount)].Name = name;
    FriendTable[size_t(FriendCount)].BodyType = body;
  }
  void Member(uint32_t id, const std::string& name, uint8_t body) {
    ++GuildMemberCount;
    GuildMembers[size_t(GuildMemberCount)].Id = id;
    GuildMembers[size_t(GuildMemberCount)].Name = name;
    GuildMembers[size_t(GuildMemberCount)].Look2 = body;
  }
  void Online(int32_t slot, uint32_t id, const std::string& name, uint8_t body, uint8_t level,
              uint8_t tier = 0) {
    auto& e = WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
    e->Id = id;
    e->Name = name;
    e->Look[kLookBody] = body;
    e->Look[kLookLevel] = level;
    e->Look[kLookAdvanced] = tier;
  }
  std::vector<std::string> Lines() const { return form_.NameList->Lines; }
  void Send(const std::string& name) {
    form_.NameEditor->SetText(name);
    form_.SendGift();
  }
  Told Said() { return std::exchange(told_, {}); }

  TFMark marks_;
  TPlayer player_;
  TWHumManage world_;
  TGiftForm form_;
  nettest::NetSession net_{RegisterGiftMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(GiftFormTest, TheListHoldsEachNameOfTheOtherGenderOnceWithoutThePlayer) {
  Friend(11, "Mia", kFemale);
  Friend(12, "Tom", kMale);
  Friend(13, "Eve", kFemale);
  Member(7, "Ann", kFemale);  // the player's own id is never listed
  Member(13, "Eve", kFemale);
  Member(14, "Zoe", kFemale);
  Member(0, "Gap", kFemale);
  form_.Show();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Mia", "Eve", "Zoe"}));

  form_.FriendsBox->Press();
  EXPECT_EQ(form_.ShowFriends, 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Eve", "Zoe"}));
  form_.GuildBox->Press();
  EXPECT_EQ(Lines(), std::vector<std::string>{});
  EXPECT_EQ(form_.Page, 1);
  EXPECT_EQ(form_.PageCount, 1);
}

TEST_F(GiftFormTest, FifteenNamesMakeThreePagesAndTheArrowsStopAtTheEnds) {
  for (uint32_t i = 1; i <= 15; ++i)
    Friend(100 + i, "F" + std::to_string(i), kFemale);
  form_.Show();
  EXPECT_EQ(form_.PageCount, 3);
  const std::pair<TFq_FixedButton*, int> steps[] = {{form_.PrevButton, 1},
                                                    {form_.NextButton, 2},
                                                    {form_.NextButton, 3},
                                                    {form_.NextButton, 3},
                                                    {form_.PrevButton, 2}};
  for (const auto& [button, page] : steps) {
    button->Press();
    EXPECT_EQ(form_.Page, page);
    EXPECT_EQ(form_.NameList->TopIndex, (page - 1) * 7);
  }
}

TEST_F(GiftFormTest, PickingANameFillsTheFieldOnlyForAnOnlinePlayer) {
  Friend(11, "Mia", kFemale);
  Friend(13, "Eve", kFemale);
  Online(4, 11, "Mia", kFemale, 35);
  form_.Show();
  form_.PickName(1);
  EXPECT_EQ(form_.NameEditor->Text, "");
  EXPECT_EQ(Said(), Told{"Check same server and online/1500"});
  form_.PickName(0);
  EXPECT_EQ(form_.NameEditor->Text, "Mia");
}

TEST_F(GiftFormTest, SendingChecksInOrderAndSendsTheIdAndKind) {
  Online(4, 11, "Mia", kFemale, 35);
  Online(5, 12, "Tom", kMale, 40);
  Online(6, 13, "Kit", kFemale, 29);
  Online(7, 14, "Ivy", kFemale, 25, 1);  // effective level 145
  form_.GiftKind = 1;
  const std::pair<std::string, Told> refusals[] = {
      {"", {}},
      {"Ann", {}},
      {"Bob", {"Check same server and online/2000"}},
      {"Kit", {"Cant gift, target below LV30/2000"}},
      {"Tom", {"Can't send to same gender/2000"}},
  };
  for (const auto& [name, want] : refusals) {
    Send(name);
    EXPECT_EQ(Said(), want) << name;
  }
  EXPECT_EQ(net_.Sent(), Bodies{});

  // The event flags: the wish flag must be set and the sent flag clear.
  player_.WriteFlagBit(kSentBit, 1);
  Send("Mia");
  player_.WriteFlagBit(kSentBit, 0);
  player_.WriteFlagBit(kWishBit, 0);
  Send("Mia");
  EXPECT_EQ(net_.Sent(), Bodies{});
  player_.WriteFlagBit(kWishBit, 1);

  auto cupid = std::make_unique<TMapNpc>(1503);
  cupid->Id = TGiftForm::kCupidNpc;
  cupid->SignNumber = 5;
  MapNpcs[3] = std::move(cupid);
  form_.Show();
  Send("Ivy");
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 27, 14, 0, 0, 0, 1})});
  EXPECT_EQ(form_.TargetId, 14u);
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(MapNpcs[3]->SignNumber, 0);
}

TEST_F(GiftFormTest, BeforeTheServerOpensItOkSendsNothing) {
  Online(4, 11, "Mia", kFemale, 35);
  Online(6, 13, "Kit", kFemale, 29);
  Send("Kit");
  EXPECT_EQ(Said(), Told{"Cant gift, target below LV30/2000"});
  Send("Mia");
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(GiftFormTest, RepliesOpenTheWindowAndTellTheResults) {
  Online(4, 11, "Mia", kFemale, 35);
  const std::pair<std::string, Told> cases[] = {
      {B({104, 23, 2, 11, 0, 0, 0}), {"Cupid sent Valentine wishes to [Mia]/1500"}},
      {B({104, 23, 4, 1}), {"Check same server and online/2000"}},
      {B({104, 23, 4, 3}), {"Check same server and online/2000"}},
      {B({104, 23, 4, 6}), {"Cant gift, target below LV30/2000"}},
      {B({104, 23, 4, 7}), {"Can't send to same gender/2000"}},
      {B({104, 23, 4, 9}), {"Send failed/1500"}},
      // Cut short: nothing is read past the end.
      {B({104, 23, 2, 11, 0}), {}},
      {B({104, 23, 3, 11}), {}},
      {B({104, 23, 4}), {}},
      {B({104, 23}), {}},
      {B({104, 23, 9, 1}), {}},
  };
  for (const auto& [body, want] : cases) {
    EXPECT_TRUE(net_.Connect.DispatchBody(body));
    EXPECT_EQ(Said(), want);
  }
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(form_.GiftKind, 0);
  EXPECT_TRUE(net_.Connect.DispatchBody(B({104, 23, 1})));
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(form_.GiftKind, 1);
}

}  // namespace
}  // namespace gift_form_test
