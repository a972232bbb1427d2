// The EXP share cards: opening refuses below one card above the level-30
// threshold, a typed count above the most is kept but refused, the first OK
// asks and later ones send at once until the window opens again, the space
// rules of both variants, the 16-bit count's limit and the trade refusal.
#include "panels/exchange_exp_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/scroll_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace exchange_exp_forms_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kHorse = 12100;  // ride kind 1
constexpr uint16_t kCard = 34500, kRedCard = 34558, kApple = 2002;
constexpr uint16_t kHelm = 1002;  // needs level 35
constexpr uint8_t kPet = 4;

class ShareCardTest : public ::testing::Test {
 protected:
  ShareCardTest() {
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add()
        .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Horse")
        .U16(tables::npc_field::Id, kHorse)
        .U8(89, 1);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices);
    NpcTable = &npcs_;
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kCard, "Card");
    AddItem(w, kRedCard, "Red Card");
    AddItem(w, kApple, "Apple");
    AddItem(w, kHelm, "Helm").U8(f::EquipPos, 1).U8(f::RequiredLevel, 35);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    Calculator = &calc_;
    LocalPlayer = &player_;
    EquipForm = &bag_;
    MsgBox = &box_;
    form_ = std::make_unique<TExchangeExpForm>();
    ExchangeExpForm = form_.get();
    red_ = std::make_unique<TRedExchangeExpForm>();
    RedExchangeExpForm = red_.get();
    threshold_ = calc_.TotalExp(30, 0);
    EXPECT_TRUE(player_.AddPetToSlot(kPet, kHorse));
    Partner().SetAttribute(attr::kLevel, 40);
    Lives(3);
    Put(1, kCard);
    Put(2, kRedCard);
  }
  ~ShareCardTest() override {
    red_.reset();
    form_.reset();
    MsgBox = nullptr;
    EquipForm = nullptr;
    LocalPlayer = nullptr;
    Calculator = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
  }
  TFollowNpc& Partner() { return *player_.Pets[kPet]; }
  void Exp(uint32_t above) { Partner().SetAttribute(attr::kExp, int32_t(threshold_ + above)); }
  void Lives(int32_t n) {
    const Told before = told_;
    Partner().SetAttribute(attr::kLoyalty, n);
    told_ = before;
  }
  void Put(uint8_t slot, uint16_t id) {
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = 1;
  }
  // Every bag slot from n on taken.
  void FreeSlots(int32_t n) {
    for (int32_t s = 3; s <= 50; ++s)
      if (s > 2 + n) Put(uint8_t(s), kApple);
  }
  void Type(TExchangeExpForm& f, const std::string& text) {
    f.CardEditor->SetText(text);
    f.Refresh();
  }
  Told Said() { return std::exchange(told_, {}); }

  TFNpc npcs_;
  std::unique_ptr<TFItem> items_;
  TCalculator calc_;
  TPlayer player_;
  TFq_EquipForm2 bag_;
  TFq_TalkMsgFormPlus box_;
  std::unique_ptr<TExchangeExpForm> form_;
  std::unique_ptr<TRedExchangeExpForm> red_;
  uint32_t threshold_ = 0;
  nettest::NetSession net_{RegisterExchangeExpMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ShareCardTest, OpeningNeedsOneCardAboveTheThreshold) {
  Exp(11'999);
  form_->Open(1, kPet);
  EXPECT_EQ(Said(), Told{"Low EXP to convert/2000"});
  EXPECT_FALSE(form_->Visible);
  Partner().SetAttribute(attr::kLevel, 29);
  Exp(50'000);
  form_->Open(1, kPet);
  EXPECT_EQ(Said(), Told{"LV is not enough/2000"});
  Partner().SetAttribute(attr::kLevel, 40);
  Exp(12'000);
  form_->Open(1, kPet);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->MaxCards(), 1);
}

TEST_F(ShareCardTest, ACountAboveTheMostStaysTypedButIsRefused) {
  Exp(3 * 12'000 + 5);
  form_->Open(1, kPet);
  Type(*form_, "999");
  EXPECT_EQ(form_->CardEditor->Text, "999");
  EXPECT_EQ(form_->CardSlider->Position, 3);
  form_->ConfirmClick();
  EXPECT_EQ(Said(), Told{"Not enough EXP to convert to cards/2000"});
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(ShareCardTest, TheFirstOkAsksAndLaterOnesSendAtOnce) {
  Exp(10 * 12'000);
  form_->Open(1, kPet);
  Type(*form_, "2");
  form_->ConfirmClick();
  EXPECT_EQ(box_.Text, "Making EXP Share Card will reduce LV and EXP. Are you sure?");
  box_.OkClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({100, 2, 2, 0, kPet})});
  EXPECT_EQ(form_->CardEditor->Text, "0");
  box_.Hide();
  Type(*form_, "3");
  form_->ConfirmClick();
  EXPECT_FALSE(box_.Visible);
  EXPECT_EQ(net_.Sent(), (Bodies{B({100, 2, 2, 0, kPet}), B({100, 2, 3, 0, kPet})}));
  form_->Open(1, kPet);
  EXPECT_FALSE(form_->Confirmed) << "opening again asks again";

  net_.ClearSent();
  red_->Open(2, kPet);
  Type(*red_, "7");
  red_->ConfirmClick();
  box_.OkClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({100, 3, 7, 0, 0, 0, kPet})});
}

TEST_F(ShareCardTest, TheSpaceRulesOfBothVariants) {
  Exp(200 * 12'000);
  const struct {
    bool Red;
    int32_t Free, Cards;
    bool Passes;
  } cases[] = {
      {false, 1, 50, true}, {false, 1, 51, false}, {true, 1, 60, false},
      {true, 2, 60, true},  {true, 1, 100, true},
  };
  for (const auto& c : cases) {
    player_.Inventory = {};
    Put(1, kCard);
    Put(2, kRedCard);
    FreeSlots(c.Free);
    TExchangeExpForm& f = c.Red ? static_cast<TExchangeExpForm&>(*red_) : *form_;
    f.Open(c.Red ? 2 : 1, kPet);
    f.Confirmed = true;
    Type(f, std::to_string(c.Cards));
    net_.ClearSent();
    f.ConfirmClick();
    EXPECT_EQ(Said(), c.Passes ? Told{} : Told{"Not enough space/2000"}) << c.Cards;
    EXPECT_EQ(net_.Sent().size(), c.Passes ? 1u : 0u) << c.Cards;
  }
}

TEST_F(ShareCardTest, RefusalsOfTheLadderAndTheWornEquipment) {
  Exp(10 * 12'000);
  form_->Open(1, kPet);
  Type(*form_, "1");
  player_.BattleRole = 2;
  form_->ConfirmClick();
  player_.BattleRole = 4;  // a spectator may convert
  Partner().Caged = 1;
  form_->ConfirmClick();
  Partner().Caged = 0;
  bag_.Icons[1]->BusyKind = 5;
  form_->ConfirmClick();
  bag_.Icons[1]->BusyKind = 0;
  Partner().EquipLooks[1].ItemId = kHelm;
  Type(*form_, "10");
  form_->ConfirmClick();
  EXPECT_EQ(Said(), (Told{"Not available in battle/2000", "Can't use, pet is in cage/2000",
                          "No EXP item in inventory/2000", "First removeHelm/2000"}));
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(ShareCardTest, AFirstVariantCountAboveSixteenBitsIsNeverSentCut) {
  Partner().SetAttribute(attr::kExp, int32_t(2'000'000'000));
  form_->Open(1, kPet);
  form_->Confirmed = true;
  form_->MaxClick();
  ASSERT_GT(form_->CardSlider->Position, 65'535);
  form_->ConfirmClick();
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(ShareCardTest, TheTradeRefusalSpeaksOnlyForKind1) {
  EXPECT_TRUE(net_.Connect.DispatchBody(B({88, 36, 1})));
  EXPECT_TRUE(net_.Connect.DispatchBody(B({88, 36, 2})));
  EXPECT_TRUE(net_.Connect.DispatchBody(B({88, 36})));
  EXPECT_EQ(Said(), Told{"Can't use during trade/2000"});
}

}  // namespace
}  // namespace exchange_exp_forms_test
