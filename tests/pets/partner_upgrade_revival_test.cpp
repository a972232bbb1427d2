// The partner upgrade window and the revival by prayer: the upgrade lists a
// candidate for each token and partner of its kind at level 30 and
// friendship 60, wraps its arrows and sends the shown partner's slot
// (44/1); the revival keeps its two lists (66/11-66/14, 66/21), prices a
// Star revival by the partner's NPC record and sends the choice (66/11),
// the end of the prayer light (66/23) and the confirmed revival (66/24).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/light.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/npc_upgrade_form.h"
#include "features/pets/reborn_form.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;
namespace nf = tables::npc_field;

constexpr uint16_t kUrWolf = 3101, kUrFox = 3102, kUrBigWolf = 3110;
constexpr uint16_t kUrToken = 34600, kUrFoxToken = 34601, kUrStar = 30025, kUrCandle = 34203;
// Byte 105 values and the Stars they cost: 4 costs 5.
constexpr uint16_t kUrCostFive = 3120, kUrNoRevival = 3121;

class PartnerUpgradeRevivalTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, kUrWolf).Str(nf::Name, nf::NameCapacity, "Wolf");
    npcs.Add().U16(nf::Id, kUrFox).Str(nf::Name, nf::NameCapacity, "Fox");
    npcs.Add().U16(nf::Id, kUrBigWolf).U16(46, 30).U16(48, 31);
    npcs.Add().U16(nf::Id, kUrCostFive).U8(105, 4);
    npcs.Add().U16(nf::Id, kUrNoRevival).U8(105, 9);
    for (uint16_t slot = 1; slot <= 10; ++slot)
      npcs.Add().U16(nf::Id, uint16_t(kUrNoRevival + 100 + slot));
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    for (const auto& [id, from] : {std::pair{kUrToken, kUrWolf}, {kUrFoxToken, kUrFox}})
      AddItem(items, id).U8(15, 37).U16(30, 65).U16(32, 65).I32(36, from).I32(40, kUrBigWolf);
    AddItem(items, kUrStar, "Star");
    AddItem(items, kUrCandle, "Candle");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    LocalPlayer = player_.get();
    MsgBox = &msgBox_;
    MsgBox4 = &listBox_;
    NPCUpgradeForm = &upgrade_;
    RebornForm = &reborn_;
  }
  void TearDown() override {
    RebornForm = nullptr;
    NPCUpgradeForm = nullptr;
    MsgBox4 = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }
  // A partner of the kind in the slot; two of one kind are carried as
  // another kind first, since a second one would be refused.
  TFollowNpc& Carry(uint8_t slot, uint16_t npc, int32_t level, int32_t friendship) {
    EXPECT_TRUE(player_->AddPetToSlot(slot, uint16_t(kUrNoRevival + 100 + slot)) ||
                player_->AddPetToSlot(slot, npc));
    TFollowNpc& pet = *player_->Pets[slot];
    pet.CharId = npc;
    pet.SetAttribute(35, level);
    pet.StoreAttribute(64, friendship);
    return pet;
  }
  void Hold(uint8_t slot, uint16_t item, uint8_t count = 1) {
    player_->Inventory[slot].ItemId = item;
    player_->Inventory[slot].Count = count;
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_{RegisterPartnerUpgradeMessages, RegisterRevivalMessages};
  TFNpc npcTable_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TPlayer> player_ = std::make_unique<TPlayer>(-1);
  TFq_TalkMsgFormPlus msgBox_;
  TFq_TalkMsgFormPlus listBox_;
  TFq_NPCUpgradeForm upgrade_;
  TGy_RebornForm reborn_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PartnerUpgradeRevivalTest, TheCandidatesAreTheQualifyingPartnersOfEachToken) {
  Carry(1, kUrWolf, 29, 80);  // a level short
  Carry(2, kUrFox, 30, 59);   // a point of friendship short
  Carry(3, kUrFox, 30, 60);
  Carry(4, kUrWolf, 45, 60);
  Hold(2, kUrFoxToken);
  Hold(6, kUrToken);
  Hold(8, kUrToken);
  Receive(B({44, 2}));
  ASSERT_TRUE(upgrade_.Visible);
  std::vector<std::pair<int, int>> found;
  for (const auto& c : upgrade_.Candidates)
    found.emplace_back(c.ItemSlot, c.PartnerSlot);
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{2, 3}, {6, 4}, {8, 4}}));
  // The preview: the kind after the upgrade at level 1 and friendship 60.
  EXPECT_EQ(upgrade_.Figures[1]->CharId, kUrBigWolf);
  EXPECT_EQ(upgrade_.Figures[1]->GetAttribute(35), 1);
  EXPECT_EQ(upgrade_.Figures[1]->StoredAttribute(64), 60);
  EXPECT_EQ(upgrade_.Figures[1]->GetAttribute(28), 30);
  // Three candidates: the arrows wrap both ways.
  upgrade_.PrevClick();
  EXPECT_EQ(upgrade_.Current, 2);
  upgrade_.NextClick();
  EXPECT_EQ(upgrade_.Current, 0);
  upgrade_.NextClick();
  upgrade_.OkClick();
  // The partner shown goes out, not the first of its kind.
  EXPECT_EQ(net_.Sent(), Lines{B({44, 1, 4})});
  EXPECT_FALSE(upgrade_.Visible);
}

TEST_F(PartnerUpgradeRevivalTest, WithoutACandidateOkSaysSoAndTheResultsHaveTheirTexts) {
  Carry(1, kUrWolf, 30, 60);
  upgrade_.Show();
  upgrade_.NextClick();
  upgrade_.OkClick();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(Shown(), Lines{"Conditions not met/1200"});
  for (const auto& [code, text] : {std::pair{0, "Reborn!"},
                                   {3, "Applicant LV is below 30"},
                                   {8, "Remove all partner equipment"},
                                   {255, "Exception"}}) {
    Receive(B({44, 1, code}));
    EXPECT_EQ(Shown(), Lines{std::string(text) + "/2000"}) << code;
  }
  Receive(B({44, 1, 9}));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PartnerUpgradeRevivalTest, TheStarListKeepsItsPagesAndMovesUpOnARemoval) {
  // Counts 0 and 11: one page and two; more than fifty are cut.
  Receive(B({66, 11, 0}));
  EXPECT_EQ(reborn_.PageCount, 1);
  std::string eleven = B({66, 11, 11});
  for (int i = 0; i < 11; ++i)
    eleven += B({1, 5, 0, 10, 0, 0, 0, 20, 0, 0, 0});
  Receive(eleven);
  EXPECT_EQ(reborn_.PageCount, 2);
  EXPECT_EQ(reborn_.StarList[11].Level, 5);
  std::string many = B({66, 11, 60});
  for (int i = 0; i < 60; ++i)
    many += B({1, 7, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  Receive(many);
  EXPECT_EQ(reborn_.PageCount, 5);
  // 66/14 leaves the page count.
  Receive(B({66, 14, 2, 1, 1}));
  EXPECT_EQ(reborn_.PageCount, 5);
  // Removing entry 3 of 5 moves 4 and 5 up; only while shown.
  for (uint16_t i = 1; i <= 5; ++i)
    reborn_.StarList[i].NpcId = uint16_t(4000 + i);
  Receive(B({66, 13, 0xA3, 0x0F}));  // 4003
  EXPECT_EQ(reborn_.StarList[3].NpcId, 4003);
  reborn_.Show();
  Receive(B({66, 13, 0xA3, 0x0F}));
  EXPECT_EQ(reborn_.StarList[3].NpcId, 4004);
  EXPECT_EQ(reborn_.StarList[4].NpcId, 4005);
  EXPECT_EQ(reborn_.StarList[5].NpcId, 0);
  EXPECT_EQ(reborn_.PageCount, 1);
  EXPECT_TRUE(reborn_.ListChanged);
  // Eleven prayer ids keep ten.
  std::string prayers = B({66, 21, 11});
  for (int i = 1; i <= 11; ++i)
    prayers += B({i, 0x10});
  Receive(prayers);
  EXPECT_EQ(reborn_.PrayerList[10], 0x100A);
  // A count of 255 over a short body ends with the body.
  Receive(B({66, 21, 255, 1, 0x10}));
  EXPECT_EQ(reborn_.PrayerList[1], 0x1001);
  EXPECT_EQ(reborn_.PrayerList[2], 0);
  // The byte lists raise at their end, what was read kept.
  EXPECT_THROW(Receive(B({66, 14, 255, 1})), net::RangeError);
  EXPECT_THROW(Receive(B({66, 11, 255, 1, 5, 0, 10, 0, 0, 0, 20, 0, 0, 0})), net::RangeError);
  EXPECT_EQ(reborn_.StarList[1].Level, 5);
}

TEST_F(PartnerUpgradeRevivalTest, AStarRevivalIsPricedByTheRecordAndCountedOverTheBag) {
  EXPECT_EQ(RevivalCost(1), 2);
  EXPECT_EQ(RevivalCost(4), 5);
  EXPECT_EQ(RevivalCost(0), 0);
  EXPECT_EQ(RevivalCost(7), 0);
  EXPECT_EQ(RevivalCost(51), 0);
  reborn_.StarList[1].NpcId = kUrCostFive;
  // Stars 3 and 4 pay a cost of 5.
  Hold(4, kUrStar, 3);
  Hold(9, kUrStar, 4);
  reborn_.ChooseStarPartner(0);
  EXPECT_TRUE(msgBox_.Visible);
  EXPECT_EQ(msgBox_.Text, "Revival of this partner cost5Stars. Do you want?");
  reborn_.ConfirmStarCost(0);
  EXPECT_EQ(net_.Sent(), Lines{B({66, 11, kUrCostFive & 0xFF, kUrCostFive >> 8})});
  net_.ClearSent();
  // One stack of 4 does not.
  Hold(4, 0, 0);
  reborn_.ChosenStar = 1;
  reborn_.ConfirmStarCost(0);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(msgBox_.Text, "Sorry, not enough Stars");
  EXPECT_EQ(reborn_.StarNpcId, 0);
  // A record byte outside the table costs nothing: Agree ends silently.
  reborn_.StarList[1].NpcId = kUrNoRevival;
  reborn_.ChosenStar = 1;
  reborn_.ConfirmStarCost(0);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(PartnerUpgradeRevivalTest, ThePrayerLightEndsOnThePrayerSceneOnly) {
  Receive(B({66, 21, 1, kUrFox & 0xFF, kUrFox >> 8}));
  Receive(B({66, 22}));
  EXPECT_TRUE(reborn_.Visible);
  EXPECT_TRUE(listBox_.Visible);
  reborn_.ChoosePrayerPartner(0);
  EXPECT_EQ(reborn_.Stage, 2);
  reborn_.Light->CurrentFrame = reborn_.Light->FrameCount;  // the light has run
  // Away from the prayer scene nothing goes out and the window lets go.
  player_->MapNo = 100;
  reborn_.CheckPrayerLight();
  EXPECT_TRUE(net_.Sent().empty());
  reborn_.Paint();
  EXPECT_FALSE(reborn_.Visible);
  EXPECT_EQ(reborn_.Stage, 0);
  // On it, the light's end is sent once and the window closes.
  reborn_.Show();
  reborn_.ChoosePrayerPartner(0);
  reborn_.Light->CurrentFrame = reborn_.Light->FrameCount;
  player_->MapNo = TGy_RebornForm::kPrayerScene;
  reborn_.CheckPrayerLight();
  reborn_.CheckPrayerLight();
  EXPECT_EQ(net_.Sent(), Lines{B({66, 23, kUrFox & 0xFF, kUrFox >> 8})});
  EXPECT_EQ(reborn_.Stage, 3);
  EXPECT_FALSE(reborn_.Visible);
  // Agreeing with a candle in the bag revives; without one, nothing goes.
  net_.ClearSent();
  reborn_.ConfirmRevival(0);
  EXPECT_TRUE(net_.Sent().empty());
  Hold(12, kUrCandle);
  reborn_.ConfirmRevival(0);
  EXPECT_EQ(net_.Sent(), Lines{B({66, 24, kUrFox & 0xFF, kUrFox >> 8})});
}

}  // namespace
