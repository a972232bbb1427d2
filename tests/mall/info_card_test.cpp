// The mall's item info card: the allowance it asks for and keeps, the special
// offer's buttons and marks, the badges it leaves out, its buy and gift
// buttons by section, the egg and pack queries behind its picture and its
// closing when the mall leaves the front tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/mall/cart_messages.h"
#include "features/mall/mall_messages.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "fixtures/card_writers.h"
#include "fixtures/sample_mall_count.h"
#include "fixtures/sample_mall_gift.h"
#include "fixtures/sample_mall_info_card.h"
#include "fixtures/sample_mall_window.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_grid.h"
#include "items/item_menu.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "tests/mall/mall_card_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace info_card_cases {
namespace {

using namespace mall_card_fixture;

constexpr uint16_t kEgg = 1301;   // a contents word: its contents are asked with 75/10
constexpr uint16_t kPack = 1302;  // kind 26: asked with 75/11
constexpr uint16_t kPlain = 1303;

// The egg's contents word is the id of the plain item, and the plain item has neither a contents
// word nor kind 26, so it serves as the row that must trigger no contents query.
std::unique_ptr<TFItem> InfoItems() {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, kEgg, "Egg").U16(f::Content, 1303);
  AddItem(w, kPack, "Pack").U8(f::Kind, 26);
  AddItem(w, kPlain, "Plain").Str(f::Description, f::DescriptionCapacity, "Nothing special");
  tables::ListNoticeSink notices;
  return LoadItems(w, notices);
}

// Category 8 marks the special offer. It costs 1 point and 5 in both other currencies, so it has a
// price in sections 2, 3 and 4.
TMallOffer Special(uint8_t badge = 8) {
  TMallOffer o = Offer(kPlain, 8, 1);
  o.BadgeKind = badge;
  o.BonusPrice = o.GoldPrice = 5;
  return o;
}

// The forms, tables and message box live in the fixture, and the global pointers the client code
// reads are aimed at them. Tests can therefore inspect a form directly after driving it through a
// global function or a server message.
class InfoCard : public MallDrawTest {
 protected:
  void SetUp() override {
    MallDrawTest::SetUp();
    fixtures::WriteSampleMallWindowPictures(dir_.Path());
    fixtures::WriteSampleMallInfoCardPictures(dir_.Path());
    fixtures::WriteSampleMallCountPictures(dir_.Path());
    fixtures::WriteSampleMallGiftPictures(dir_.Path());
    // The base SetUp forgot the directory cache before these four picture sets were written, so it
    // is dropped again to make the new files visible.
    platform::ForgetDirectoryCache();
    info_items_ = InfoItems();
    // Replaces the base fixture's card items. The base TearDown sets the pointer to null before
    // this fixture's table is destroyed with its members.
    ItemTable = info_items_.get();
    mall_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = mall_.get();
    mall_->Visible = true;
    mall_->CurrentSection = 2;
    // The card stays open only while the mall is on tab 1; with another value the first paint
    // would close it.
    mall_->CurrentTab = 1;
    cart_ = std::make_unique<TKz_ShoppingCarForm>();
    ShoppingCarForm = cart_.get();
    count_ = std::make_unique<THv_ShoppingCountForm>();
    ShoppingCountForm = count_.get();
    gift_ = std::make_unique<THv_ShoppingGiftForm>();
    ShoppingGiftForm = gift_.get();
    card_ = std::make_unique<THv_ShoppingIndexItemForm>();
    ShoppingIndexItemForm = card_.get();
    manager_->PointBalance = 1000;
    manager_->CatalogueValid = 1;
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
  }
  // The forms go in the reverse order of their creation, while the manager, player and fonts still
  // exist; the base TearDown releases those afterwards.
  void TearDown() override {
    ThingManage = nullptr;
    card_.reset();
    gift_.reset();
    count_.reset();
    cart_.reset();
    mall_.reset();
    ShoppingForm = nullptr;
    MallDrawTest::TearDown();
  }
  // The base SetUp asks this before it writes any pictures. googletest calls SetUp after
  // construction, so the override is already in effect.
  bool WithScreenPictures() const override { return true; }

  // Opened as the front page's click opens it.
  void Open(const TMallOffer& offer) {
    // The offer is set before Show, and Show sends the 75/12 allowance request. Tests that look at
    // later traffic must clear the sent list after calling Open.
    card_->SetItem(offer);
    card_->SetPosition(mall_->Left + 192, mall_->Top + 305);
    card_->Show();
  }
  // Painting also changes state: a card whose tab or offer no longer fits closes here and not
  // earlier. Tests paint first and check visibility afterwards.
  std::vector<uint16_t> Paint() {
    Clear();
    TFq_HInputDevice device;
    card_->PaintTree(device);
    return Frame();
  }
  // Every pixel of the picture drawn alone at (x, y) is in the shot.
  bool PictureIn(const std::vector<uint16_t>& shot, const char* name, int32_t x, int32_t y) {
    // Wipes the frame buffer, so the shot must be a copy taken earlier, as Paint returns. A false
    // result means at least one pixel differs, which also happens when something was drawn over
    // part of the picture.
    Clear();
    PicDB->Draw(PicDB->IndexOfName(name), x, y, true, 0);
    const std::vector<uint16_t> alone = Frame();
    int32_t set = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
      // Zero is the cleared background, so transparent parts and everything around the picture are
      // not compared.
      if (alone[i] == 0) continue;
      ++set;
      if (alone[i] != shot[i]) return false;
    }
    // Without this test a picture that leaves no pixel would match every shot.
    return set > 0;
  }
  // Ax and Ay give the anchor from which the marks are measured. The item frame sits 6 right and 4
  // below it, which is the Left + 24 and Top + 53 used further down.
  int32_t Ax() const { return card_->Left + 18; }
  int32_t Ay() const { return card_->Top + 49; }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // MouseInfo points at this object, so writing it moves the pointer the forms see.
  void Mouse(int32_t x, int32_t y) {
    mouse_.x = x;
    mouse_.y = y;
  }

  std::unique_ptr<TFItem> info_items_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  nettest::NetSession net_{RegisterMallCatalogueMessages, RegisterShoppingIndexItemMessages,
                           RegisterMallCartMessages, [](net::Dispatcher&, net::Composer& b) {
                             RegisterItemMenuRequests(b);
                             // The item stall's row, which lies above the mall.
                             b.on(
                                 75, 11,
                                 [](uint8_t, uint32_t arg, net::BodyList& out) {
                                   // The item id goes out as 16 bits, low byte first: 1302 is
                                   // 0x0516 and leaves as 16 05.
                                   out.add(net::Body(75, 11).u16(uint16_t(arg)).take());
                                 },
                                 "test");
                           }};
  // Each notice is kept as its text, a slash and its duration in milliseconds. The list is
  // declared before the box that writes into it, so it outlives that box.
  std::vector<std::string> told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  std::unique_ptr<TKz_ShoppingForm> mall_;
  std::unique_ptr<TKz_ShoppingCarForm> cart_;
  std::unique_ptr<THv_ShoppingCountForm> count_;
  std::unique_ptr<THv_ShoppingGiftForm> gift_;
  std::unique_ptr<THv_ShoppingIndexItemForm> card_;
};

TEST_F(InfoCard, ShowAsksForTheAllowanceAndKeepsTheLastReplyUntilTheNext) {
  EXPECT_EQ(card_->Allowance, 10);
  EXPECT_FALSE(card_->Visible);
  EXPECT_FALSE(card_->Movable);
  Open(Special());
  EXPECT_TRUE(card_->Visible);
  // The request is the two bytes 75 and 12 with no payload. The explicit length matters in such
  // literals, because a body may contain zero bytes.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{std::string("\x4B\x0C", 2)}));
  EXPECT_EQ(card_->Allowance, 10);

  struct Case {
    const char* Name;
    std::string Body;
    bool Handled;
    int32_t Allowance;
  };
  // The rows share one card and run in order: the short body expects 0 because the row before it
  // left 0. 70,000 does not fit in 16 bits, so it shows that the whole 32-bit value is read.
  const Case cases[] = {
      {"three left", fixtures::AllowanceBody(3), true, 3},
      {"none left", fixtures::AllowanceBody(0), true, 0},
      {"a short body changes nothing", std::string("\x4B\x0C\x07\x00", 4), false, 0},
      {"a full 32 bits", fixtures::AllowanceBody(70'000), true, 70'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Receive(c.Body), c.Handled);
    EXPECT_EQ(card_->Allowance, c.Allowance);
  }
  // Hidden, the card keeps it; the reply needs no open window.
  card_->Hide();
  EXPECT_TRUE(Receive(fixtures::AllowanceBody(4)));
  EXPECT_EQ(card_->Allowance, 4);
  EXPECT_TRUE(Receive(fixtures::OfferReplacedBody()));
  EXPECT_EQ(told_, (std::vector<std::string>{"Repalce Special Offer/2000"}));
}

TEST_F(InfoCard, TheSpecialOfferWithNoAllowanceHidesBothButtonsUntilTheServerGivesMore) {
  Open(Special());
  ASSERT_TRUE(Receive(fixtures::AllowanceBody(0)));
  std::vector<uint16_t> shot = Paint();
  EXPECT_FALSE(card_->BuyButton->Visible);
  EXPECT_FALSE(card_->GiftButton->Visible);
  EXPECT_TRUE(PictureIn(shot, "Icon_OneDollar3", Ax() + 133, Ay() + 18));
  EXPECT_TRUE(PictureIn(shot, "btn_ShopBuy2", Ax() + 195, Ay() + 10));
  // Both marks share one place, so matching one and not the other tells which was drawn.
  EXPECT_FALSE(PictureIn(shot, "Icon_OneDollar2", Ax() + 133, Ay() + 18));

  ASSERT_TRUE(Receive(fixtures::AllowanceBody(3)));
  shot = Paint();
  EXPECT_TRUE(card_->BuyButton->Visible);
  // More allowance brings back only the buy button; category 8 keeps the gift button hidden.
  EXPECT_FALSE(card_->GiftButton->Visible);
  EXPECT_TRUE(PictureIn(shot, "Icon_OneDollar2", Ax() + 133, Ay() + 18));
  EXPECT_FALSE(PictureIn(shot, "btn_ShopBuy2", Ax() + 195, Ay() + 10));

  // Any other category keeps both buttons, whatever the allowance.
  ASSERT_TRUE(Receive(fixtures::AllowanceBody(0)));
  // Open sends a new request, but no reply is fed in, so the allowance is still 0 while this
  // category 3 card is painted.
  Open(Offer(kPlain, 3, 20));
  Paint();
  EXPECT_TRUE(card_->BuyButton->Visible);
  EXPECT_TRUE(card_->GiftButton->Visible);
}

TEST_F(InfoCard, BadgesSixAndSevenDrawNothingAndFourMarksSoldOutInEverySection) {
  // The section is set before the card opens and is painted, since it selects the currency and the
  // marks. Each call returns its own copy of the frame, so results can be compared later.
  const auto cardWith = [&](uint8_t badge, uint8_t section, int16_t stock = 5) {
    TMallOffer o = Offer(kPlain, 3, 20);
    o.GoldPrice = 20;
    o.BadgeKind = badge;
    o.StockLeft = stock;
    mall_->CurrentSection = section;
    Open(o);
    return Paint();
  };
  // Whole frames are compared with the card without a badge. Badge 2 must differ, which proves
  // that the comparison can notice a badge at all.
  const std::vector<uint16_t> plain = cardWith(0, 2);
  EXPECT_EQ(cardWith(6, 2), plain);
  EXPECT_EQ(cardWith(7, 2), plain);
  EXPECT_EQ(cardWith(9, 2), plain);
  EXPECT_NE(cardWith(2, 2), plain);
  // Under the price and name lines that follow it.
  EXPECT_NE(cardWith(4, 4, 0), cardWith(4, 4, 1));
  // With one piece left, badge 4 shows the limit mark in place of the sold-out picture.
  EXPECT_TRUE(PictureIn(cardWith(4, 4, 1), "Icon_Limit", Ax() + 133, Ay() + 18));
  EXPECT_TRUE(PictureIn(cardWith(5, 4), "Icon_ReducePrice", Ax() + 133, Ay() + 18));
}

TEST_F(InfoCard, AnOfferWithoutAPriceInTheSectionShowsItsButtonsAndNoCard) {
  TMallOffer o = Offer(kPlain, 8, 20);
  mall_->CurrentSection = 3;  // no bonus price
  Open(o);
  const std::vector<uint16_t> shot = Paint();
  EXPECT_TRUE(card_->Visible);
  EXPECT_FALSE(card_->GiftButton->Visible);
  EXPECT_TRUE(card_->BuyButton->Visible);
  EXPECT_FALSE(PictureIn(shot, "Icon_ShoppingItem", card_->Left + 24, card_->Top + 53));
  // Changing the section of the open card is enough: the next paint finds the 20 point price and
  // draws the frame, with no new SetItem or Show.
  mall_->CurrentSection = 2;
  EXPECT_TRUE(PictureIn(Paint(), "Icon_ShoppingItem", card_->Left + 24, card_->Top + 53));
}

TEST_F(InfoCard, LeavingTheFrontTabClosesTheCardInTheNextFrame) {
  Open(Offer(kPlain, 3, 20));
  Paint();
  EXPECT_TRUE(card_->Visible);
  mall_->CurrentTab = 2;
  // Changing the tab does not close the card by itself; the check is made during painting.
  EXPECT_TRUE(card_->Visible);
  Paint();
  EXPECT_FALSE(card_->Visible);
  // An empty offer closes it too.
  mall_->CurrentTab = 1;
  Open(TMallOffer{});
  Paint();
  EXPECT_FALSE(card_->Visible);
}

TEST_F(InfoCard, BuyPaysAtOnceOutsideTheNormalGoodsAndAsksTheQuantityInThem) {
  struct Case {
    const char* Name;
    uint8_t Section;
    int16_t Stock;
    // Paid expects a request sent at once, Counted expects the quantity window. Both are false
    // when the purchase is refused.
    bool Paid, Counted;
    std::vector<std::string> Told;
  };
  // Stock 0 stops the purchase only in section 2; the gold row with no stock still pays.
  const Case cases[] = {
      {"exchange", 3, 5, true, false, {}},
      {"gold", 4, 5, true, false, {}},
      {"gold, sold out", 4, 0, true, false, {}},
      {"normal goods", 2, 5, false, true, {}},
      {"normal goods, sold out", 2, 0, false, false, {"Items are sold out?/2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    mall_->CurrentSection = c.Section;
    mall_->SubWindowOpen = false;
    count_->Hide();
    // A set flag would make BuyClick refuse, as the end of this test shows, so it is cleared again
    // whatever Hide left in it.
    mall_->SubWindowOpen = false;
    TMallOffer o = Offer(kPlain, 3, 20);
    o.BonusPrice = o.GoldPrice = 20;
    o.BadgeKind = 4;
    o.StockLeft = c.Stock;
    // An earlier line never stays in the cart.
    manager_->Cart[1] = Offer(kEgg, 3, 1);
    // Cart lines count from 1. The egg put here must be gone afterwards: replaced by the plain
    // item when paid, and simply removed otherwise, even when the sale is refused as sold out.
    manager_->CartQty[1] = 1;
    manager_->CartCount = 1;
    for (const TMallCurrency cur :
         {TMallCurrency::Points, TMallCurrency::Bonus, TMallCurrency::Gold}) {
      *manager_->Offers(cur).At(3, 1) = o;
      manager_->Offers(cur).Count[3] = 1;
    }
    // With the 1000 points from SetUp, every balance is far above the price of 20, so lack of
    // money cannot cause a refusal.
    LocalPlayer->MallBonus = 1000;
    LocalPlayer->Money = 100000;
    Open(o);
    // Drops the allowance request sent by Open, so whatever is found below comes from BuyClick.
    net_.ClearSent();
    told_.clear();
    card_->BuyClick();
    EXPECT_EQ(told_, c.Told);
    const std::vector<std::string> sent = net_.Sent();
    EXPECT_EQ(!sent.empty(), c.Paid);
    if (c.Paid) {
      EXPECT_EQ(manager_->CartCount, 1);
      EXPECT_EQ(manager_->Cart[1].ItemId, kPlain);
    } else {
      EXPECT_EQ(manager_->CartCount, 0);
    }
    EXPECT_EQ(count_->Visible, c.Counted);
    EXPECT_EQ(mall_->SubWindowOpen, c.Counted);
    if (c.Counted) {
      EXPECT_EQ(count_->Item.ItemId, kPlain);
    }
  }
  // A quantity window still open refuses.
  mall_->SubWindowOpen = true;
  told_.clear();
  card_->BuyClick();
  EXPECT_EQ(told_, (std::vector<std::string>{"Close shopping interface first/2000"}));
}

TEST_F(InfoCard, GiftHandsTheOfferAndSectionToTheGiftWindow) {
  mall_->CurrentSection = 4;
  TMallOffer o = Offer(kPlain, 3, 20);
  o.GoldPrice = 20;
  o.BadgeKind = 4;  // no sold-out test for gifts
  Open(o);
  card_->GiftClick();
  EXPECT_TRUE(gift_->Visible);
  EXPECT_EQ(gift_->Item.ItemId, kPlain);
  EXPECT_EQ(gift_->Section, 4);
  // Unlike the quantity window, the gift window leaves this flag alone, so it does not block a
  // later purchase.
  EXPECT_FALSE(mall_->SubWindowOpen);
}

TEST_F(InfoCard, APictureReleaseAsksForAnEggsOrAPacksContents) {
  struct Case {
    const char* Name;
    uint16_t Item;
    int32_t X, Y;
    bool Left;
    std::string Sent;
  };
  // The two hits are opposite corners of the picture, x 24 to 83 and y 53 to 112 inside the card;
  // x 84 and y 52 are the first misses. The egg's id 1301 is 0x0515, sent as 15 05.
  const Case cases[] = {
      {"egg", kEgg, 24, 53, true, std::string("\x4B\x0A\x15\x05", 4)},
      {"pack", kPack, 83, 112, true, std::string("\x4B\x0B\x16\x05", 4)},
      {"plain item", kPlain, 50, 80, true, ""},
      {"beside the picture", kEgg, 84, 80, true, ""},
      {"above the picture", kEgg, 50, 52, true, ""},
      {"right button", kEgg, 50, 80, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The mall remembers the item last asked about, so it is reset to keep one row's query from
    // showing up in the next.
    mall_->BoxQueryItem = 0;
    Open(Offer(c.Item, 3, 20));
    net_.ClearSent();
    Mouse(card_->Left + c.X, card_->Top + c.Y);
    ShoppingIndexItemMouseUp(c.Left);
    const std::vector<std::string> sent = net_.Sent();
    EXPECT_EQ(sent.empty() ? std::string() : sent[0], c.Sent);
    EXPECT_EQ(mall_->BoxQueryItem, c.Sent.empty() ? 0 : c.Item);
  }
  // A hidden or disabled card takes no release.
  Open(Offer(kEgg, 3, 20));
  Mouse(card_->Left + 50, card_->Top + 80);
  // The hidden pass comes first because Enabled is not set back afterwards; in the other order the
  // hidden pass could succeed merely because the card was disabled.
  for (const bool hidden : {true, false}) {
    net_.ClearSent();
    if (hidden)
      card_->Hide();
    else
      card_->Enabled = false;
    ShoppingIndexItemMouseUp(true);
    EXPECT_TRUE(net_.Sent().empty());
    // Makes the card visible again for the disabled pass. The allowance request this sends is
    // cleared at the start of that pass.
    card_->Show();
  }
}

TEST_F(InfoCard, TheCardsWholeFrame) {
  // 40 points at 80 percent make 32, so the picture covers a struck price, a discount and a pack
  // of 5 together with badge 2.
  TMallOffer o = Offer(kPlain, 3, 40, 80, 5);
  o.BadgeKind = 2;
  Open(o);
  Clear();
  TFq_HInputDevice device;
  // Keeps the pointer off the screen, so no button is painted as if the mouse were over it.
  device.MouseX = -100;
  card_->PaintTree(device);
  std::vector<uint16_t> shot;
  for (int32_t y = card_->Top; y < card_->Top + THv_ShoppingIndexItemForm::kHeight; ++y)
    for (int32_t x = card_->Left; x < card_->Left + THv_ShoppingIndexItemForm::kWidth; ++x)
      shot.push_back(Fb(x, y));
  // CheckGolden returns an empty string on a match; comparing with it makes a failure print the
  // returned text.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/mall/golden/info_card.png", shot,
                            THv_ShoppingIndexItemForm::kWidth, THv_ShoppingIndexItemForm::kHeight),
      "");
}

}  // namespace
}  // namespace info_card_cases
