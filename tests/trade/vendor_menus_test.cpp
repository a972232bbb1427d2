// The windows nothing shows, driven directly: the slot-marking trade window
// (marks, the OK chain and the decisions it sends), the vendor set-up
// window (moving marked items into the vending list under the buy-sell
// skill, the stall chain and its offer) and the vendor buying window with
// its purchase question.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/trade/buy_vender_menu.h"
#include "features/trade/stall_windows.h"
#include "features/trade/trade_menu.h"
#include "features/trade/vender_menu.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_grid.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace vendor_menu_cases {

namespace {

namespace itf = tables::item_field;

constexpr uint32_t kBenId = 7100;
// Ben's index in PlayersArray. The trade window finds its partner through TargetSlot, so this has
// to be the same number in both places.
constexpr int32_t kBenSlot = 4;
constexpr uint16_t kHerb = 30001;
constexpr uint16_t kBound = 30002;      // restriction bit 2
constexpr uint16_t kGuildSeal = 30003;  // kind 53
// The index into SkillGrades, which differs from the skill's Id. The skill record built in the
// fixture ties the two together, so a test grants the buy-sell skill by writing
// SkillGrades[kSkillKey].
constexpr uint16_t kSkillKey = 40;

using Lines = std::vector<std::string>;

// Fixture for all cases here. It fills the item and skill tables, points the program's globals at
// its own members, and captures two outputs: request bodies through Sent() and timed texts through
// Told(). Both are emptied when read, so each check covers just what happened since the previous
// one.
class VendorMenus : public ::testing::Test {
 protected:
  VendorMenus() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kHerb, "Herb").U8(itf::Kind, 2);
    AddItem(items, kBound, "Bound").U16(itf::RestrictFlags, 2);
    AddItem(items, kGuildSeal, "Seal").U8(itf::Kind, 53);
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    namespace S = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout, kTestKeys);
    // Key is what leads from the skill's Id to the player's grade. Without this record the grades
    // set by the tests would not reach the vending list's limit.
    skills.Add()
        .U16(S::Id, TWk_VenderMenu::kBuySellSkill)
        .U16(S::Key, kSkillKey)
        .U8(S::MaxGrade, 9);
    skills_.LoadFromBytes(skills.Write(), kTestKeys, notices);
    SkillTable = &skills_;
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;

    // Each request carries what its window holds, so a test reads it.
    const auto row = [this](uint8_t major, uint8_t minor, std::function<void(net::Body&)> fill) {
      // The inner lambda copies fill and both numbers, because row's parameters are gone by the
      // time a request is composed. The fill functions capture the fixture and read the windows at
      // that moment, which is why they can be registered before the windows exist.
      net_.Connect.Builders.on(
          major, minor,
          [=](uint8_t, uint32_t, net::BodyList& out) {
            net::Body b(major, minor);
            fill(b);
            out.add(b);
          },
          "test");
    };
    row(25, 2, [this](net::Body& b) { b.bytes(trade_->OfferSlots); });
    // The decision byte is 1 from TradeClick and 2 from the cancel and close buttons.
    row(25, 3, [this](net::Body& b) { b.u8(trade_->Decision); });
    row(23, 30, [this](net::Body& b) { b.bytes(vender_->Offer); });
    row(23, 31, [](net::Body&) {});
    row(23, 33, [this](net::Body& b) { b.u8(buy_->Quantity); });

    Me().Name = "Ann";
    // The gold limit the trade cases test against: an offer of 500 passes and 501 is refused.
    Me().Gold = 500;
    PlayersArray[size_t(kBenSlot)] = std::make_unique<TPlayers>(kBenSlot);
    // A plain pointer to a player that PlayersArray owns; it is valid until FreePlayersArray runs
    // in the destructor.
    ben_ = PlayersArray[size_t(kBenSlot)].get();
    ben_->CharId = kBenId;
    trade_ = std::make_unique<TWk_TradeMenu>();
    TradeMenu = trade_.get();
    trade_->TargetSlot = kBenSlot;
    vender_ = std::make_unique<TWk_VenderMenu>();
    VenderMenu = vender_.get();
    buy_ = std::make_unique<TWk_BuyVenderMenu>();
    BuyVenderMenu = buy_.get();
    bee_ = std::make_unique<TWk_BeeMenu>();
    BeeMenu = bee_.get();
    // Reads miniGame_ at each call, so a test switches the mini game on and off by setting the
    // member.
    ItemWindowLinks().MiniGameRunning = [this] { return miniGame_; };
  }
  // The links go first because their functions can refer to this fixture or to a test's own
  // values, and would otherwise carry over into the next test. The windows are then destroyed
  // while the players and tables they work with still exist.
  ~VendorMenus() override {
    ItemWindowLinks().MiniGameRunning = nullptr;
    StallWindowLinks() = {};
    bee_.reset();
    buy_.reset();
    vender_.reset();
    trade_.reset();
    FreePlayersArray();
    ThingManage = nullptr;
    SkillTable = nullptr;
    ItemTable = nullptr;
  }

  TPlayer& Me() { return net_.Player; }
  void Give(uint8_t slot, uint16_t id, uint8_t count = 1) {
    Me().Inventory[slot].AddItems(id, count, {});
  }
  // Gives each captured body as decimal bytes parted by spaces, major and minor number first, so
  // buying 50 reads "23 33 50". The cast to uint8_t keeps bytes above 127 from printing as
  // negative numbers.
  Lines Sent() {
    Lines out;
    for (const std::string& body : net_.Sent()) {
      std::string hex;
      for (const char c : body)
        hex += std::to_string(uint8_t(c)) + " ";
      out.push_back(hex.substr(0, hex.size() - 1));
    }
    net_.ClearSent();
    return out;
  }
  Lines Told() {
    Lines out;
    out.swap(told_);
    return out;
  }

  PlayerNet net_;
  std::unique_ptr<TFItem> items_;
  TFSkill skills_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  TPlayers* ben_ = nullptr;
  std::unique_ptr<TWk_TradeMenu> trade_;
  std::unique_ptr<TWk_VenderMenu> vender_;
  std::unique_ptr<TWk_BuyVenderMenu> buy_;
  std::unique_ptr<TWk_BeeMenu> bee_;
  bool miniGame_ = false;
  Lines told_;
  // Records each text with its duration in milliseconds, as "Can't be sold/1200". It is declared
  // after told_, so the list exists before the first text and outlives the recorder.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// --- The slot-marking trade window -------------------------------------------------------

TEST_F(VendorMenus, TradeIconsMarkOnlyOwnTradeableItemsBeforeTheOffer) {
  Give(1, kHerb);
  Give(2, kBound);
  Give(3, kGuildSeal);
  // Ann is in guild 9 while Ben still has no guild, so the seal is refused at first and accepted
  // once both have the same GuildId.
  Me().GuildId = 9;
  trade_->Show();
  trade_->RefreshOwnIcons();
  const auto click = [&](TWk_TradeImage* icon) {
    trade_->IconClick(*icon);
    return icon->Selected;
  };
  EXPECT_TRUE(click(trade_->OwnIcons[1]));
  EXPECT_FALSE(click(trade_->OwnIcons[2]));
  EXPECT_FALSE(click(trade_->OwnIcons[3]));  // Ben is in no guild
  ben_->GuildId = 9;
  EXPECT_TRUE(click(trade_->OwnIcons[3]));
  EXPECT_EQ(Told(), (Lines{"Can't be traded/1200", "In-guild trade limit/1200"}));
  // A tradeable herb is used on the partner's side, so the refusal comes from whose icon it is and
  // not from the item.
  trade_->PartnerIcons[5]->SetItem(5, kHerb, 1, {});
  EXPECT_FALSE(click(trade_->PartnerIcons[5]));

  trade_->BothOkClick();
  // The offer is one byte for each marked slot, in slot order: 1 for the herb and 3 for the seal.
  EXPECT_EQ(Sent(), (Lines{"25 2 1 3"}));
  EXPECT_TRUE(click(trade_->OwnIcons[1]));  // confirmed: the marks stay
  EXPECT_FALSE(trade_->BothOkButton->Visible);
  EXPECT_TRUE(trade_->TradeButton->Visible);
}

TEST_F(VendorMenus, AUsedUpSlotLosesItsMarkOnlyBeforeTheOffer) {
  Give(1, kHerb);
  Give(2, kHerb);
  trade_->Show();
  trade_->RefreshOwnIcons();
  trade_->IconClick(*trade_->OwnIcons[1]);
  trade_->IconClick(*trade_->OwnIcons[2]);
  // The item disappears before the offer, so the refresh drops its mark and slot 1 is missing from
  // the request below. Slot 2 is emptied after the offer and keeps its mark, in line with what was
  // already sent.
  Me().Inventory[1].Clear();
  trade_->RefreshOwnIcons();
  EXPECT_FALSE(trade_->OwnIcons[1]->Selected);
  trade_->BothOkClick();
  Me().Inventory[2].Clear();
  trade_->RefreshOwnIcons();
  EXPECT_TRUE(trade_->OwnIcons[2]->Selected);
  EXPECT_EQ(Sent(), (Lines{"25 2 2"}));
}

TEST_F(VendorMenus, TradeOkTradeAndCancelRefuseInOrderAndSendTheDecision) {
  trade_->Show();
  // An empty gold text is turned into "0" even though this click ends in a refusal for the open
  // stall.
  trade_->OwnGold->SetText("");
  Me().ItemStallOpen = 1;
  trade_->BothOkClick();
  EXPECT_EQ(trade_->OwnGold->Text, "0");
  // Ann's stall is still open here, yet the text is about gold, which shows that the gold check
  // comes before the stall check.
  trade_->OwnGold->SetText("501");
  trade_->BothOkClick();
  // Twenty-three digits fit no 64-bit integer. The amount must count as too much gold and not wrap
  // round to a small number that would pass.
  trade_->OwnGold->SetText("99999999999999999999999");
  trade_->BothOkClick();
  trade_->OwnGold->SetText("500");
  Me().ItemStallOpen = 0;
  ben_->PetStallOpen = 1;
  trade_->BothOkClick();
  // Ben's stall is still open, so this click meets two reasons to refuse, and the mini game is the
  // one told. The next click, with the game over, falls through to Ben's stall.
  miniGame_ = true;
  trade_->TradeClick();
  miniGame_ = false;
  trade_->TradeClick();
  EXPECT_EQ(Told(), (Lines{"Can't do. Stall open/2000", "Not enough gold/1200",
                           "Not enough gold/1200", "Target is setting stall/2000",
                           "Disabled for now/1200", "Target is setting stall/2000"}));
  EXPECT_TRUE(Sent().empty());
  ben_->PetStallOpen = 0;
  trade_->TradeClick();
  trade_->CloseButton->OnLeftUp();
  trade_->CancelClick();
  EXPECT_EQ(Sent(), (Lines{"25 3 1", "25 3 2", "25 3 2"}));
  // Closing and cancelling send the decision but leave the window on screen.
  EXPECT_TRUE(trade_->Visible);
}

// --- The vendor set-up window ------------------------------------------------------------

TEST_F(VendorMenus, TheBuySellSkillLimitsTheVendingList) {
  for (uint8_t s = 1; s <= 7; ++s)
    Give(s, kHerb);
  vender_->Show();
  for (int32_t s = 1; s <= 3; ++s)
    vender_->BodyClick(*vender_->BodyIcons[size_t(s)]);
  // At grade 0 the move is refused and the three marks stay, so the same call succeeds after the
  // grade is raised without any new clicks.
  vender_->MoveToPlaces();
  EXPECT_EQ(Told(), (Lines{"Learn buy-sell first/1200"}));

  Me().SkillGrades[kSkillKey] = 2;  // five places
  vender_->MoveToPlaces();
  // Three places are taken and three more items are marked: 3 + 3 = 6, one over the five that
  // grade 2 allows.
  for (int32_t s = 4; s <= 6; ++s)
    vender_->BodyClick(*vender_->BodyIcons[size_t(s)]);
  vender_->MoveToPlaces();
  EXPECT_EQ(Told(), (Lines{"Buy-sell few more times/1200"}));
  // A second click takes the mark off again, which leaves 3 + 2 = 5, just within the limit.
  vender_->BodyClick(*vender_->BodyIcons[6]);
  vender_->MoveToPlaces();
  EXPECT_TRUE(Told().empty());
  std::vector<int32_t> places;
  for (int32_t n = 1; n <= TWk_VenderMenu::kPlaces; ++n)
    places.push_back(vender_->PlaceIcons[size_t(n)]->SourceSlot);
  // The places fill from the first one up, each remembering the bag slot its item came from.
  EXPECT_EQ(places, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(vender_->BodyIcons[4]->Marked);

  vender_->BodyClick(*vender_->BodyIcons[7]);
  vender_->MoveToPlaces();
  EXPECT_EQ(Told(), (Lines{"Buy-sell few more times/1200"}));
  // Marks place 2 for removal. Taking the item back sets SourceSlot to 0, which means a free
  // place, and puts the price back to "0" so that the next item does not inherit the 40.
  vender_->PlaceClick(*vender_->PlaceIcons[2]);
  vender_->PriceEditors[2]->SetText("40");
  vender_->MoveFromPlaces();
  EXPECT_EQ(vender_->PlaceIcons[2]->SourceSlot, 0);
  EXPECT_EQ(vender_->PriceEditors[2]->Text, "0");
  // Slot 7 is still marked from the refused move, so it goes into the gap at place 2 without
  // another click.
  vender_->MoveToPlaces();
  EXPECT_EQ(vender_->PlaceIcons[2]->SourceSlot, 7);
}

TEST_F(VendorMenus, InventoryIconsMarkOnlyFreeSellableItems) {
  Give(1, kBound);
  Give(2, kHerb);
  vender_->BodyClick(*vender_->BodyIcons[1]);
  vender_->BodyClick(*vender_->BodyIcons[2]);
  vender_->BodyClick(*vender_->BodyIcons[3]);  // empty
  // Three clicks give one text: the bound item is refused aloud, while the empty slot is passed
  // over silently.
  EXPECT_EQ(Told(), (Lines{"Can't be sold/1200"}));
  EXPECT_EQ(std::vector<bool>({vender_->BodyIcons[1]->Marked, vender_->BodyIcons[2]->Marked,
                               vender_->BodyIcons[3]->Marked}),
            std::vector<bool>({false, true, false}));
}

TEST_F(VendorMenus, KeepingTheStallRefusesInOrderThenSendsTheOffer) {
  Give(3, kHerb);
  Give(9, kHerb);
  Me().SkillGrades[kSkillKey] = 1;
  vender_->Show();
  EXPECT_EQ(vender_->NameEditor->Text, "Shop");
  vender_->BodyClick(*vender_->BodyIcons[3]);
  vender_->BodyClick(*vender_->BodyIcons[9]);
  // Bag slots 3 and 9 land in places 1 and 2, so the price editors 1 and 2 used below belong to
  // them.
  vender_->MoveToPlaces();
  StallWindowLinks().CheckNameText = [](std::string_view t) { return t != "Rude"; };

  struct Step {
    std::function<void()> Arrange;
    std::string Told;
  };
  // The steps build on each other: each one lifts the previous obstacle and sets up the next, so
  // the list has to stay in the order in which KeepStallClick makes its checks. The name limit
  // lies between the last two names: 15 characters are refused, while 14 pass and lead on to the
  // price check.
  const std::vector<Step> steps = {
      {[] {}, "Can't put here/1200"},
      {[&] { vender_->StallPlaceFlag = 1, Me().TeamRole = 1; }, "Can't use in team/1200"},
      {[&] { Me().TeamRole = 0, vender_->NameEditor->SetText(""); }, "Enter a name/1200"},
      {[&] { vender_->NameEditor->SetText("Rude"); }, "Don't swear!/2000"},
      {[&] { vender_->NameEditor->SetText(std::string(15, 'a')); }, "Name is too long/1200"},
      {[&] { vender_->NameEditor->SetText(std::string(14, 'a')); }, "Price can't be zero/1200"},
      {[&] {
         // Both prices are set here, since the price check comes before the one for walking. 70000
         // is chosen to need more than 16 bits, so the final request shows the full width of a
         // price.
         vender_->PriceEditors[1]->SetText("70000"), vender_->PriceEditors[2]->SetText("5"),
             vender_->Walking = 1;
       },
       "Can't set stall, walking/1200"},
      {[&] { vender_->Walking = 0, vender_->StallLock = 1; }, "Can't set stall/1200"},
  };
  for (const Step& s : steps) {
    s.Arrange();
    vender_->KeepStallClick();
    EXPECT_EQ(Told(), Lines{s.Told});
  }
  EXPECT_TRUE(Sent().empty());
  vender_->StallLock = 0;
  vender_->KeepStallClick();
  // Each item takes five bytes: the bag slot, then the price in four bytes, lowest first. Slot 3
  // has 112 + 17 * 256 + 1 * 65536 = 70000, and slot 9 has 5.
  EXPECT_EQ(Sent(), (Lines{"23 30 3 112 17 1 0 9 5 0 0 0"}));
}

TEST_F(VendorMenus, ClosingEndsOnlyAnUnopenedVendingAndTheSignsWrap) {
  vender_->Show();
  vender_->CloseClick();
  EXPECT_TRUE(Sent().empty());
  vender_->Show();
  // The flag decides whether closing tells the server. With it set, the cancel button sends the
  // bare 23 31 request, hides the window, and clears both the flag and the price.
  vender_->VendingFlag = 1;
  vender_->Price = 7;
  vender_->CancelButton->OnLeftUp();
  EXPECT_EQ(Sent(), (Lines{"23 31"}));
  EXPECT_EQ(std::tuple(vender_->Visible, vender_->VendingFlag, vender_->Price),
            std::tuple(false, uint8_t(0), 0u));

  // The signs run from 1 to 6 in a ring: back from 1 gives 6, and forward from 6 gives 1.
  vender_->PreviousSign();
  EXPECT_EQ(vender_->SignNumber, 6);
  vender_->NextSign();
  EXPECT_EQ(vender_->SignNumber, 1);
  Me().ItemStallOpen = 1;
  vender_->NextSign();  // the open stall keeps its sign
  EXPECT_EQ(vender_->SignNumber, 1);
  // Show chooses the buttons by the player's open stall, offering to revoke it in place of keeping
  // a new one.
  vender_->Show();
  EXPECT_EQ(std::pair(vender_->KeepStallButton->Visible, vender_->RevokeStallButton->Visible),
            std::pair(false, true));
}

TEST_F(VendorMenus, TheCardButtonTestsLevelTwentyAndTheOnlineTime) {
  Me().StoreAttribute(attr::kLevel, 19);
  vender_->VendCardClick();
  Me().StoreAttribute(attr::kLevel, 20);
  vender_->VendCardClick();
  // With level 20 and this flag both tests pass, so the third click adds no text.
  Me().OnlineTimeEnough = 1;
  vender_->VendCardClick();
  EXPECT_EQ(Told(), (Lines{"Can't sell below LV10/1200", "Not enough time online/1200"}));
}

// --- The vendor buying window ------------------------------------------------------------

TEST_F(VendorMenus, BuyingSendsTheQuantityWhenTheBagHasRoom) {
  EXPECT_EQ(buy_->List->Count(), 11);
  EXPECT_EQ(buy_->List->Lines.back(), "hi-10");
  // The third value is the number of pieces, which BuyAllClick sends as 7, and the fourth is the
  // price.
  buy_->Entries[0] = {2, kHerb, 7, 100, 0};
  buy_->LineClick(0);
  buy_->QuantityDown();
  EXPECT_EQ(buy_->QuantityEditor->Text, "1");
  // Starting at 49 checks the upper bound: the first step reaches 50 and the second stays there,
  // just as stepping down stopped at 1.
  buy_->QuantityEditor->SetText("49");
  buy_->QuantityUp();
  buy_->QuantityUp();
  EXPECT_EQ(buy_->QuantityEditor->Text, "50");
  buy_->BuyClick();
  buy_->BuyAllClick();
  miniGame_ = true;
  buy_->BuyClick();
  miniGame_ = false;
  // Without a grid there is nowhere to look for room, which the window treats as a full bag: it
  // tells the player and sends nothing.
  ThingManage->InventoryGrid = nullptr;  // no place at all
  buy_->BuyClick();
  EXPECT_EQ(Sent(), (Lines{"23 33 50", "23 33 7"}));
  EXPECT_EQ(Told(), (Lines{"Disabled for now/1200", "No inventory space to purchase/1200"}));
}

TEST_F(VendorMenus, APointsCardIsAskedAndItsPurchaseBuysOne) {
  buy_->Entries[3] = {TVendEntry::kPointsCard, kHerb, 1, 600, 0};
  buy_->Entries[4] = {2, kHerb, 1, 80, 0};
  buy_->CardDays = 30;
  // The card costs 600 and Ann has 500, so the refusal comes before the question window opens.
  // With exactly 600 the question is asked.
  buy_->LineDblClick(3);
  EXPECT_EQ(Told(), (Lines{"Low on gold/1200"}));
  EXPECT_FALSE(bee_->Visible);
  Me().Gold = 600;
  buy_->LineDblClick(3);
  EXPECT_EQ(
      bee_->Text,
      "Sure to use 600Gold to buy Points card 30Day, and deposit value to your account! Press "
      "OK or Cancel.");
  // The request leaves only after OK, and its quantity is 1.
  bee_->OkClick();
  EXPECT_EQ(Sent(), (Lines{"23 33 1"}));
  EXPECT_EQ(buy_->Selected, 1);
  // An ordinary item gets the shorter question, with its name looked up by item number. Cancelling
  // it sends no request.
  buy_->LineDblClick(4);
  EXPECT_EQ(bee_->Text, "Purchase one Herb?");
  bee_->CancelClick();
  EXPECT_TRUE(Sent().empty());
}

}  // namespace

}  // namespace vendor_menu_cases
