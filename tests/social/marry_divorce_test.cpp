// The divorce dialog in its three modes: the answer it sends, the item use
// it makes once, the spouse it shows from the map or from the server, and
// the results with the spouse id cleared by code 9.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player_scene_links.h"
#include "tests/social/marriage_card_fixture.h"

namespace marry_divorce_test {
namespace {

using Lines = std::vector<std::string>;

class DivorceTest : public MarriageCardTest {
 protected:
  void SetUp() override {
    MarriageCardTest::SetUp();
    CreatePlayersArray();
    me_.SpouseId = kSpouse;
    PlayerSceneLinks().ClearDivorceChoice = [this] { divorce_->ItemSlot = 0; };
  }
  void TearDown() override {
    PlayerSceneLinks() = {};
    EquipForm = nullptr;
    FreePlayersArray();
    MarriageCardTest::TearDown();
  }
  // The spouse on the map in slot 4.
  void SpouseOnMap() {
    PlayersArray[4] = std::make_unique<TPlayers>(4);
    PlayersArray[4]->CharId = kSpouse;
    PlayersArray[4]->Name = "Romeo";
    PlayersArray[4]->BodyType = 3;
  }
  Lines SentHex() const {
    Lines sent;
    for (const std::string& b : Sent())
      sent.push_back(Hex(b));
    return sent;
  }
};

TEST_F(DivorceTest, TheCardModeAndTheIdleModeAnswerWithTheirFiguresIds) {
  SpouseOnMap();
  // The lover card's question puts the dialog in card mode; 45/23 opens it.
  card_->RequestDivorce();
  net_.ClearSent();
  ASSERT_TRUE(Receive(fixtures::DivorceSpouseBody(kSpouse, 1)));
  EXPECT_TRUE(divorce_->Visible);
  EXPECT_EQ(divorce_->SpouseFigure->Name, "Romeo");
  EXPECT_EQ(divorce_->Own->CharId, kMe);
  EXPECT_EQ(shown_, Lines{"Spouse filed divorce 3000"});
  EXPECT_TRUE(Sent().empty()) << "the spouse is known: no 45/15";
  divorce_->OkClick();
  EXPECT_FALSE(divorce_->OkButton->Visible);
  EXPECT_TRUE(divorce_->OkGrey->Visible);
  EXPECT_EQ(SentHex(), Lines{"2D 0C F4 01 00 00 09 03 00 00 01"});
  EXPECT_EQ(divorce_->Mode, TMarryDivorce::kCardMode);

  // Every hide returns to the idle mode; its close answers 0 and ends the
  // NPC event.
  divorce_->Hide();
  EXPECT_EQ(divorce_->Mode, TMarryDivorce::kIdleMode);
  net_.ClearSent();
  ASSERT_TRUE(Receive(fixtures::DivorceSpouseBody(kSpouse, 0)));
  EXPECT_TRUE(divorce_->OkButton->Visible);
  divorce_->CloseClick();
  EXPECT_FALSE(divorce_->Visible);
  EXPECT_EQ(SentHex(), Lines{"2D 0C F4 01 00 00 09 03 00 00 00"});
  EXPECT_EQ(eventsEnded_, 1);
}

TEST_F(DivorceTest, TheItemModeMarksTheSlotAsksAndUsesTheItemOnce) {
  TFq_EquipForm2 equip;
  EquipForm = &equip;
  me_.Inventory[50].ItemId = TMarryDivorce::kDivorceItem;
  me_.Inventory[50].Count = 1;
  divorce_->SpouseFigure->CharId = kSpouse;
  divorce_->OpenWithItem(50);
  EXPECT_TRUE(divorce_->Visible);
  EXPECT_FALSE(divorce_->Activated);
  EXPECT_EQ(BagMarkIcon(50)->BusyKind, TMarryDivorce::kItemBusy);

  // Close in the item mode sends nothing and keeps the NPC event.
  divorce_->CloseClick();
  EXPECT_EQ(BagMarkIcon(50)->BusyKind, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(eventsEnded_, 0);

  // OK asks; Cancel closes as the close button does.
  divorce_->OpenWithItem(50);
  divorce_->OkClick();
  EXPECT_EQ(question_.Text,
            "Divorce will remove Sweet Door. Can remarry in 3 days. Sure to divorce?");
  question_.CancelClick();
  EXPECT_FALSE(divorce_->Visible);
  EXPECT_TRUE(Sent().empty());

  // OK uses the item: 23/176 with the slot, once.
  divorce_->OpenWithItem(50);
  divorce_->OkClick();
  question_.OkClick();
  divorce_->Confirm();
  EXPECT_EQ(SentHex(), Lines{"17 B0 32"});
  EXPECT_EQ(BagMarkIcon(50)->BusyKind, 0);
  EXPECT_EQ(divorce_->ItemSlot, 0);
  EXPECT_EQ(me_.DivorceItemSlot, 0);

  // A moved item is not used; the dialog stays.
  net_.ClearSent();
  me_.Inventory[50] = {};
  divorce_->OpenWithItem(50);
  divorce_->Confirm();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(divorce_->Visible);
}

TEST_F(DivorceTest, ASpouseOffTheMapIsAskedForAndFilledFromTheServer) {
  // Nobody known: nothing at all.
  ASSERT_TRUE(Receive(fixtures::DivorceSpouseBody(kSpouse, 1)));
  EXPECT_FALSE(divorce_->Visible);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(Sent().empty());

  // A filled figure is cleared and the dialog asks with 45/15.
  divorce_->SpouseFigure->CharId = kSpouse;
  divorce_->SpouseFigure->Name = "Old";
  ASSERT_TRUE(Receive(fixtures::DivorceSpouseBody(kSpouse, 0)));
  EXPECT_TRUE(divorce_->Visible);
  EXPECT_EQ(divorce_->SpouseFigure->CharId, 0u);
  EXPECT_EQ(SentHex(), Lines{"2D 0F"});

  ASSERT_TRUE(Receive(fixtures::OfflineSpouseBody(kSpouse, "ABCDEFGHIJKLMNOPQR", 4, 1, 2, 3,
                                                  111222333, 444555666)));
  const THuman& s = *divorce_->SpouseFigure;
  EXPECT_EQ(s.CharId, kSpouse);
  EXPECT_EQ(s.Name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(s.BodyType, 4);
  EXPECT_EQ(s.Kind, 2);
  // A cut record keeps what came before the cut.
  EXPECT_FALSE(Receive(fixtures::OfflineSpouseBody(9, "Zed", 3, 1, 2, 3, 1, 1).substr(0, 12)));
  EXPECT_EQ(divorce_->SpouseFigure->CharId, 9u);
  EXPECT_EQ(divorce_->SpouseFigure->Name, "Zed");
}

TEST_F(DivorceTest, EveryResultClosesTheDialogAndCodeNineUnmarriesSilently) {
  struct Case {
    uint8_t Code;
    Lines Shown;
    bool Chat;
  } const cases[] = {
      {1, {"Room is full 2000"}, false},
      {2, {"Divorced 2000"}, true},
      {3, {"Divorce was forced 2000"}, true},
      {4, {"Spouse offline for less 30 days. Consent is required 2000"}, false},
      {5, {"Divorce cancel 2000"}, false},
      {6, {"Divorce aborted. Time out! 2000"}, false},
      {7, {"You are not married 2000"}, false},
      {8, {"Divorce been forced 2000"}, true},
      {10, {}, false},
      {9, {}, false},
  };
  for (const Case& c : cases) {
    shown_.clear();
    log_.ClearAll();
    divorce_->Open();
    ASSERT_TRUE(Receive(fixtures::DivorceResultBody(c.Code)));
    EXPECT_FALSE(divorce_->Visible) << int(c.Code);
    EXPECT_EQ(shown_, c.Shown) << int(c.Code);
    EXPECT_EQ(ChatLines().size(), c.Chat ? 1u : 0u) << int(c.Code);
    EXPECT_EQ(me_.SpouseId, c.Code == 9 ? 0u : kSpouse) << int(c.Code);
  }
  // A cut result still closes the dialog.
  me_.SpouseId = kSpouse;
  divorce_->Open();
  EXPECT_FALSE(Receive(fixtures::DivorceResultBody(9).substr(0, 2)));
  EXPECT_FALSE(divorce_->Visible);
  EXPECT_EQ(me_.SpouseId, kSpouse);
}

}  // namespace
}  // namespace marry_divorce_test
