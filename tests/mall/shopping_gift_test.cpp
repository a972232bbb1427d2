// The mall's gift window: the friends' and guild members' names and their
// pages, picking a name, the refusal ladder of OK, the gift request's bodies,
// the quantity limit, the bonus preview and two drawn frames.
#include "features/mall/shopping_gift_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/mall/mall_links.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_side_forms.h"
#include "fixtures/sample_mall_gift.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/mall/mall_card_fixture.h"
#include "tests/support/friend_table.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/codepage.h"
#include "world/world_players.h"

namespace shopping_gift_cases {
namespace {

using namespace mall_card_fixture;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint32_t kSelfId = 500;
constexpr uint32_t kBenId = 0x01020304;
constexpr uint32_t kCidId = 77;

TMallOffer GiftOffer() {
  TMallOffer o = Offer(kHerb, 3, 100, 100, 10);
  o.BonusPrice = 20;
  o.GoldPrice = 10;
  o.PricePercent = 80;
  o.OfferNo = 0x0A0B;
  return o;
}

void GiftRequests(net::Dispatcher&, net::Composer& builders) {
  RegisterMallGiftRequests(builders);
}

std::vector<TGiftName> Names(std::initializer_list<std::pair<uint32_t, const char*>> list) {
  std::vector<TGiftName> out;
  for (const auto& [id, name] : list)
    out.push_back({id, name});
  return out;
}

class GiftWindow : public MallDrawTest {
 protected:
  void SetUp() override {
    MallDrawTest::SetUp();
    fixtures::WriteSampleMallGiftPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    MallLinks() = {};
    MallLinks().GuildNames = [this] { return guild_; };
    player_->CharId = kSelfId;
    player_->Name = "Me";
    WHumManage = new TWHumManage();
    Online(kBenId, "Ben");
    Online(kCidId, "Cid");
    mall_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = mall_.get();
    card_ = std::make_unique<THv_ShoppingIndexItemForm>();
    ShoppingIndexItemForm = card_.get();
    window_ = std::make_unique<THv_ShoppingGiftForm>();
    ShoppingGiftForm = window_.get();
  }
  void TearDown() override {
    window_.reset();
    ShoppingIndexItemForm = nullptr;
    card_.reset();
    ShoppingForm = nullptr;
    mall_.reset();
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    MallLinks() = {};
    MallDrawTest::TearDown();
  }
  bool WithScreenPictures() const override { return true; }

  static void Online(uint32_t id, const char* name) {
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  // Opened as the mall window's gift button opens it.
  void Open(uint8_t section, const TMallOffer& offer = GiftOffer()) {
    mall_->SubWindowOpen = true;
    window_->Show();
    window_->SetItem(offer, section);
  }
  std::vector<std::string> Lines() const { return window_->NameList->Lines; }

  fixtures::FriendTableFill<TGiftName> friends_;
  std::vector<TGiftName> guild_;
  std::unique_ptr<TKz_ShoppingForm> mall_;
  std::unique_ptr<THv_ShoppingIndexItemForm> card_;
  std::unique_ptr<THv_ShoppingGiftForm> window_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(GiftWindow, ControlsAtTheirPlaces) {
  EXPECT_FALSE(window_->Visible);
  EXPECT_EQ(window_->Left, (800 - 253) / 2);
  EXPECT_EQ(window_->Top, (600 - 446) / 2);
  const auto at = [](const TFq_GrBasic* c) {
    return std::vector<int32_t>{c->Left, c->Top, c->Width, c->Height};
  };
  EXPECT_EQ(at(window_->CloseButton), (std::vector<int32_t>{143, 416, 67, 25}));
  EXPECT_EQ(at(window_->OkButton), (std::vector<int32_t>{47, 416, 67, 25}));
  EXPECT_EQ(at(window_->SmallCloseButton), (std::vector<int32_t>{231, 19, 17, 17}));
  EXPECT_EQ(at(window_->NameEditor), (std::vector<int32_t>{108, 148, 86, 19}));
  EXPECT_EQ(at(window_->QuantityEditor), (std::vector<int32_t>{95, 65, 42, 20}));
  EXPECT_EQ(at(window_->LeftArrow), (std::vector<int32_t>{94, 387, 17, 27}));
  EXPECT_EQ(at(window_->RightArrow), (std::vector<int32_t>{150, 387, 17, 27}));
  EXPECT_EQ(at(window_->NameList), (std::vector<int32_t>{28, 194, 194, 186}));
  EXPECT_EQ(at(window_->GuildBox), (std::vector<int32_t>{81, 171, 16, 16}));
  EXPECT_EQ(at(window_->FriendBox), (std::vector<int32_t>{26, 171, 16, 16}));
  EXPECT_EQ(window_->NameList->RowCount, 7);
  EXPECT_EQ(window_->NameEditor->MaxLength, 10);
  EXPECT_TRUE(window_->NameEditor->AllowPaste);
  EXPECT_EQ(window_->QuantityEditor->MaxLength, 3);
  EXPECT_EQ(window_->QuantityEditor->Alignment, 2);
  EXPECT_EQ(window_->QuantityEditor->InputFilter, 1);
  EXPECT_EQ(window_->QuantityEditor->Text, "1");
}

// The Chinese refusals are whole Big5 characters.
TEST_F(GiftWindow, ChineseTextsAreWholeBig5) {
  for (const std::string_view text : {mall_gift::kNotOnline, mall_gift::kNotEnoughPoints}) {
    ASSERT_EQ(text.size() % 2, 0u);
    for (size_t i = 0; i < text.size(); i += 2)
      EXPECT_TRUE(IsBig5Char(text.substr(i, 2))) << i;
  }
  EXPECT_EQ(std::string_view(mall_gift::kNotOnline).size(), 18u);
  EXPECT_EQ(std::string_view(mall_gift::kNotEnoughPoints).size(), 22u);
}

TEST_F(GiftWindow, NamesAreListedOnceWithoutEmptySlotsOrSelf) {
  friends_ = Names({{0, "Ben"}, {0, "Ann"}});
  guild_ = Names({{kBenId, "Ben"}, {0, "Gone"}, {kSelfId, "Me"}, {kCidId, "Cid"}});
  Open(2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Ben", "Ann", "Cid"}));
  EXPECT_EQ(window_->NameList->LineData, (std::vector<std::string>{"0", "0", "0"}));

  window_->ToggleFriendNames();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Ben", "Cid"}));
  EXPECT_EQ(window_->FriendBox->PictureName, "btn_UnCheck_1");
  window_->ToggleGuildNames();
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(window_->GuildBox->PictureName, "btn_UnCheck_1");
  // The boxes keep their state over hiding.
  window_->Hide();
  window_->Show();
  EXPECT_TRUE(Lines().empty());
  window_->ToggleFriendNames();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Ben", "Ann"}));
  EXPECT_EQ(window_->FriendBox->PictureName, "btn_Check_1");
}

TEST_F(GiftWindow, SevenNamesAPage) {
  struct Case {
    int32_t names;
    uint8_t pages;
  } cases[] = {{0, 1}, {1, 1}, {7, 1}, {8, 2}, {15, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    friends_.clear();
    for (int32_t k = 0; k < c.names; ++k)
      friends_.push_back({0, "F" + std::to_string(k)});
    Open(2);
    EXPECT_EQ(window_->Page, 1);
    EXPECT_EQ(window_->PageCount, c.pages);
    for (int32_t k = 0; k < 4; ++k)
      window_->NextPage();
    EXPECT_EQ(window_->Page, c.pages);
    for (int32_t k = 0; k < 4; ++k)
      window_->PreviousPage();
    EXPECT_EQ(window_->Page, 1);
    EXPECT_EQ(window_->NameList->TopIndex, 0);
  }
  // The friend list is read up to its 50 records.
  friends_.clear();
  for (int32_t k = 0; k < 60; ++k)
    friends_.push_back({0, "F" + std::to_string(k)});
  Open(2);
  EXPECT_EQ(window_->NameList->Count(), 50);
  EXPECT_EQ(window_->PageCount, 8);
}

TEST_F(GiftWindow, PickingANameTakesOnlyPlayersOnline) {
  friends_ = Names({{0, "Ben"}, {0, "Zed"}});
  Open(2);
  window_->NameEditor->SetText("Cid");
  window_->PickName(1);
  EXPECT_EQ(shown_, (Shown{{mall_gift::kNotOnline, 1500}}));
  EXPECT_EQ(window_->NameEditor->Text, "Cid");
  window_->PickName(0);
  EXPECT_EQ(window_->NameEditor->Text, "Ben");
  // Lines outside the list do nothing.
  window_->PickName(2);
  window_->PickName(-1);
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(window_->NameEditor->Text, "Ben");
}

TEST_F(GiftWindow, RefusalLadder) {
  struct Case {
    const char* what;
    uint8_t section;
    const char* name;
    const char* quantity;
    int32_t balance;  // of the section's currency
    Shown shown;
  };
  const char* points = mall_gift::kNotEnoughPoints;
  const Case cases[] = {
      {"no name", 2, "", "1", 1000, {{"Enter name to gift to", 2000}}},
      {"own name", 2, "Me", "1", 1000, {{"Can't gift self", 2000}}},
      {"not online, before the amount",
       2,
       "Zed",
       "",
       1000,
       {{"No player with such name online", 2000}}},
      {"no amount", 2, "Ben", "", 1000, {{"Enter amount", 2000}}},
      // 3 x 80 points.
      {"points", 2, "Ben", "3", 239, {{points, 1500}}},
      {"saved list points", 6, "Ben", "3", 239, {{points, 1500}}},
      // 3 x 16 bonus points.
      {"bonus", 3, "Ben", "3", 47, {{"Not enough Bonus points", 1500}}},
      // 3 x 8 gold coins.
      {"gold", 4, "Ben", "3", 23, {{"Not enough Gold coins", 1500}}},
      // Held to 50 before the balance is asked: 50 x 8.
      {"gold, 70 held to 50", 4, "Ben", "70", 399, {{"Not enough Gold coins", 1500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nettest::NetSession net{GiftRequests};
    shown_.clear();
    player_->MallPoints = player_->MallBonus = player_->Money = c.balance;
    Open(c.section);
    window_->NameEditor->SetText(c.name);
    window_->QuantityEditor->SetText(c.quantity);
    window_->OkButton->Press();
    EXPECT_EQ(shown_, c.shown);
    EXPECT_TRUE(net.Sent().empty());
    EXPECT_TRUE(window_->Visible);
    EXPECT_TRUE(mall_->SubWindowOpen);
    EXPECT_EQ(window_->NameEditor->Text, c.name);
    EXPECT_EQ(window_->Item.ItemId, kHerb);
    window_->Hide();
  }
}

TEST_F(GiftWindow, GiftRequestBodies) {
  const auto body = [](uint8_t minor, uint8_t q) {
    return nettest::B(
        {75, minor, 0x04, 0x03, 0x02, 0x01, 1, kHerb & 0xFF, kHerb >> 8, 3, q, 0x0B, 0x0A});
  };
  struct Case {
    const char* what;
    uint8_t section;
    const char* quantity;
    std::vector<std::string> sent;
  } cases[] = {
      {"points", 2, "3", {body(7, 3)}},
      {"saved list", 6, "3", {body(7, 3)}},
      // 10 gold at 80 %: 24 for 3, exactly the balance.
      {"gold", 4, "3", {body(8, 3)}},
      {"bonus", 3, "3", {body(9, 3)}},
      {"another section sends nothing", 5, "3", {}},
      {"70 goes out as 50", 4, "70", {body(8, 50)}},
      {"999 goes out as 50", 3, "999", {body(9, 50)}},
      {"0 passes and goes out as 0", 2, "0", {body(7, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nettest::NetSession net{GiftRequests};
    shown_.clear();
    player_->MallPoints = 240;
    player_->MallBonus = 48;
    player_->Money = 24;
    if (std::string(c.quantity) != "3") player_->MallPoints = player_->MallBonus = 1000;
    if (std::string(c.quantity) != "3") player_->Money = 400;
    Open(c.section);
    card_->Visible = true;
    window_->NameEditor->SetText("Ben");
    window_->QuantityEditor->SetText(c.quantity);
    window_->SendGift();
    EXPECT_EQ(net.Sent(), c.sent);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(window_->ReceiverId, kBenId);
    EXPECT_TRUE(window_->GiftText.empty());
    EXPECT_FALSE(window_->Visible);
    EXPECT_FALSE(card_->Visible);
    EXPECT_FALSE(mall_->SubWindowOpen);
  }
}

// No 250-piece or stock limit: 50 of a pack of 10 go out as 50.
TEST_F(GiftWindow, NoPieceOrStockLimit) {
  nettest::NetSession net{GiftRequests};
  TMallOffer o = GiftOffer();
  o.BadgeKind = 4;
  o.StockLeft = 2;
  player_->MallPoints = 4000;
  Open(2, o);
  window_->NameEditor->SetText("Ben");
  window_->QuantityEditor->SetText("50");
  window_->SendGift();
  ASSERT_EQ(net.Sent().size(), 1u);
  EXPECT_EQ(uint8_t(net.Sent()[0][10]), 50);
}

TEST_F(GiftWindow, HideKeepsTheNameAndResetsTheRest) {
  Open(4);
  window_->NameEditor->SetText("Ben");
  window_->QuantityEditor->SetText("7");
  window_->CloseButton->Press();
  EXPECT_FALSE(window_->Visible);
  EXPECT_FALSE(mall_->SubWindowOpen);
  EXPECT_EQ(window_->Item.ItemId, 0);
  EXPECT_EQ(window_->QuantityEditor->Text, "1");
  EXPECT_EQ(window_->NameEditor->Text, "Ben");
}

// Drawing keeps the quantity at 50 too.
TEST_F(GiftWindow, PaintHoldsTheQuantity) {
  Open(2);
  window_->QuantityEditor->SetText("70");
  window_->Paint();
  EXPECT_EQ(window_->QuantityEditor->Text, "50");
  window_->QuantityEditor->SetText("");
  window_->Paint();
  EXPECT_EQ(window_->QuantityEditor->Text, "");
}

class GiftFrames : public GiftWindow, public ::testing::WithParamInterface<uint8_t> {};

// Section 2: the herb in packs of 10 at 100 points and 80 %, 3 of them:
// total 240, earned 6, need 60, step 3, Ben picked from two pages of names,
// "(10pcs)" after the name, the sold-out mark as its large picture. Section 4:
// 10 gold at 80 %, 3 of them: total 24, both cells "---", no names, 1/1.
TEST_P(GiftFrames, Golden) {
  const uint8_t section = GetParam();
  if (section == 2)
    for (int32_t k = 0; k < 8; ++k)
      friends_.push_back({0, k == 0 ? "Ben" : "F" + std::to_string(k)});
  TMallOffer offer = GiftOffer();
  // Its large picture stretched into the well.
  if (section == 2) offer.LargePicture = PicDB->IndexOfName("Icon_SoldOut");
  Open(section, offer);
  window_->QuantityEditor->SetText("3");
  if (section == 2) window_->PickName(0);
  Clear();
  TFq_HInputDevice device;
  device.MouseX = -100;
  window_->PaintTree(device);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/mall/golden/gift_section" + std::to_string(section) + ".png",
                            Crop(window_->Left, window_->Top, THv_ShoppingGiftForm::kWidth,
                                 THv_ShoppingGiftForm::kHeight),
                            THv_ShoppingGiftForm::kWidth, THv_ShoppingGiftForm::kHeight),
      "");
}

INSTANTIATE_TEST_SUITE_P(Sections, GiftFrames, ::testing::Values(uint8_t(2), uint8_t(4)));

}  // namespace
}  // namespace shopping_gift_cases
