// Buying from and selling to NPCs: the store's cart, coin check and 27/1,
// the sell window's marks, value and 27/2, and the replies of major 27,
// each request checked as the bytes leaving the composer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/npc_shop.h"
#include "net/field_codec.h"
#include "player/inventory_links.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

namespace f = tables::item_field;
using nettest::B;

constexpr uint16_t kApple = 3001;  // price 10, sells for 4, "Crisp."
constexpr uint16_t kBlade = 3002;  // equipment, price 100, ATK +5, level 12
constexpr uint16_t kVest = 3003;   // Bulletproof +20 %, DEF exactly 100
constexpr uint16_t kGem = 3004;    // price 2,000,000,000: totals pass 32 bits
constexpr uint16_t kSofa = 3005;   // furniture, 2 x 2
constexpr uint16_t kStool = 3006;  // furniture, 1 x 1
constexpr uint16_t kRelic = 3007;  // restriction bit 16: not sold to NPCs
// An odd price shows the rounding of the discount: half of 101 counts as 50.
constexpr uint16_t kLamp = 3008;   // price 101
constexpr uint16_t kNoItem = 39999;
constexpr uint16_t kCard = kDiscountCard;

// Runs the store and the sell window against an item table of its own. Sell tests put items into
// the inventory, copy them to the windows with Sync, toggle marks and then compare the bytes sent.
class NpcShopTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Dword118 is what the sell window pays per piece, while Price is what the store charges.
    AddItem(w, kApple, "Apple")
        .I32(f::Price, 10)
        .I32(f::Dword118, 4)
        .Str(f::Description, f::DescriptionCapacity, "Crisp.");
    // Bonus values are stored with 100 as the neutral point: 105 reads as +5, and the vest's 120
    // as +20 %. A value of exactly 100 means no change.
    AddItem(w, kBlade, "Blade")
        .U8(f::EquipPos, 1)
        .I32(f::Price, 100)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 105)
        .U8(f::RequiredLevel, 12);
    AddItem(w, kVest, "Vest")
        .U16(f::BonusAttr1, 100)
        .I32(f::BonusValue1, 120)
        .U16(f::BonusAttr2, 211)
        .I32(f::BonusValue2, 100);
    // 2,000,000,000 still fits a signed 32-bit field, but the sum of two does not.
    AddItem(w, kGem, "Gem").I32(f::Price, 2'000'000'000).I32(f::Dword118, 2'000'000'000);
    AddItem(w, kSofa, "Sofa").U8(f::Kind, 29).U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, kStool, "Stool").U8(f::Kind, 29);
    AddItem(w, kRelic, "Relic").U16(f::RestrictFlags, 16);
    AddItem(w, kLamp, "Lamp").I32(f::Price, 101);
    AddItem(w, kShopCoin, "Coin");
    AddItem(w, kShopCoin50, "Bag of coins");
    AddItem(w, kCard, "Card").U8(f::SubKind, 135);
    shopItems_ = LoadItems(w, notices_);
    // Replaces the table set by the base class, so the ids used in these tests must come from the
    // records above.
    ItemTable = shopItems_.get();
    PlayerInventoryLinks().CanUseSlot = [](uint8_t s) { return ThingManage->CanUseSlot(s); };
    ItemWindowLinks().AnswerEvent = [this](uint8_t a) { answers_.push_back(a); };
    ItemWindowLinks().SetEventDone = [this] { ++eventsDone_; };
    store_ = new TGy_NpcStoreForm();
    sale_ = new TGy_SaleToNpcForm();
    UIHandler->AddWindow(store_);
    UIHandler->AddWindow(sale_);
    NpcStoreForm = store_;
    SaleToNpcForm = sale_;
  }
  void TearDown() override {
    NpcStoreForm = nullptr;
    SaleToNpcForm = nullptr;
    // SetUp filled one of these links, so they are emptied again for the next test.
    PlayerInventoryLinks() = {};
    ItemWindowTest::TearDown();
  }

  // The store opened as the event manager opens it.
  void Open(uint8_t kind, std::initializer_list<uint16_t> goods) {
    // Kind 1 is the equipment store, where each piece takes an entry of its own; kind 2 is the
    // goods store, which stacks. Goods take rows in the order given, counted from 0 in ClickRow
    // but from 1 in EntryRows and in the request.
    store_->SetStoreType(kind);
    for (uint16_t id : goods)
      store_->AddGoods(id);
    store_->Show();
  }
  void ClickRow(int32_t row, TShiftState shift = ssLeft) {
    // RowClicked acts only after a press and reads the shift keys held at that moment, so both are
    // set as a mouse press would leave them.
    store_->Pressed = true;
    store_->PressShift = shift;
    store_->RowClicked(row);
  }
  std::vector<int> CartCounts() const {
    std::vector<int> out;
    // Cart entries are numbered from 1, so index 0 is left out of the result.
    for (int i = 1; i <= TGy_NpcStoreForm::kEntries; ++i)
      out.push_back(store_->CartIcons[size_t(i)]->Count);
    return out;
  }
  // Marks are kept on the status window's icons, which is why this looks in form_ and not in
  // sale_.
  TWk_EquipImage& Mark(int slot) { return *form_->Icons[size_t(slot)]; }
  // The sell window's icons as the frame copies them from the status window.
  void Sync() {
    // The status window has to be refreshed first, because the sell window copies from it; the
    // other way round it would show the previous state.
    form_->SyncFromInventory();
    sale_->SyncFromInventory();
  }
  void PutAndSync(int slot, uint16_t id, uint8_t count) {
    // This refreshes the status window only. Call Sync before toggling a mark, so that the sell
    // window knows the item too.
    Put(slot, id, count);
    form_->SyncFromInventory();
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  std::unique_ptr<TFItem> shopItems_;
  TGy_NpcStoreForm* store_ = nullptr;
  TGy_SaleToNpcForm* sale_ = nullptr;
  std::vector<uint8_t> answers_;
  int eventsDone_ = 0;
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterNpcShopMessages}};
};

TEST_F(NpcShopTest, TheGoodsStoreStacksBelowFiftyPiecesPerEntry) {
  // An addition joins an entry if the sum stays below 50: 30 + 19 gives one entry of 49, while 30
  // + 20 opens a second. A single step of 51 is dropped whole, so the piece added after it lands
  // in entry 1.
  const struct {
    int first, second;
    std::vector<int> counts;
  } cases[] = {
      {30, 20, {30, 20, 0, 0, 0, 0, 0, 0, 0, 0}},  // 50 is not below 50
      {30, 19, {49, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {51, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // more than 50 in one step finds no entry
  };
  for (const auto& c : cases) {
    Open(2, {kApple});
    store_->Hide();
    Open(2, {kApple});
    ClickRow(0);
    // The cases share one store, so the cart must be empty before the two additions; this removes
    // the piece that the click has just added.
    store_->RemoveEntry(1);
    store_->AddToCart(kApple, c.first);
    store_->AddToCart(kApple, c.second);
    EXPECT_EQ(CartCounts(), c.counts) << c.first << " + " << c.second;
    int64_t pieces = 0;
    for (int n : c.counts)
      pieces += n;
    EXPECT_EQ(store_->Total, pieces * 10);
  }
}

TEST_F(NpcShopTest, TheEquipmentStoreTakesTenPiecesAndCtrlInTheGoodsStoreAddsNothing) {
  Open(1, {kBlade, kApple});
  // Eleven clicks make ten entries because the cart is then full; the last click adds neither an
  // entry nor its price, which leaves 10 x 100.
  for (int i = 0; i < 11; ++i)
    ClickRow(0);
  EXPECT_EQ(store_->EntryCount, 10);
  EXPECT_EQ(store_->Total, 1000);
  // A row click without a press before it does nothing.
  store_->Pressed = false;
  // Freeing an entry first matters: with a full cart the click below would be refused anyway and
  // would prove nothing about the missing press.
  store_->RemoveEntry(4);
  store_->RowClicked(0);
  EXPECT_EQ(store_->EntryCount, 9);

  Open(2, {kApple});
  store_->Hide();
  Open(2, {kApple});
  ClickRow(0, ssCtrl | ssLeft);  // the count dialog's turn
  ClickRow(0, ssCtrl | ssShift | ssLeft);
  // The one entry comes from the plain click above; neither of the Ctrl clicks adds to it.
  EXPECT_EQ(store_->EntryCount, 1);
}

TEST_F(NpcShopTest, ARemovedEntryLeavesAGapThatTheNextItemFillsAndBuySendsTheRows) {
  Put(1, kShopCoin, 50);
  Open(1, {kBlade, kApple, kVest});
  // The cart now holds rows 1, 2, 3, 1, 2. Removing entry 3 leaves two blades and two apples, 2 x
  // 100 + 2 x 10 = 220.
  for (int row : {0, 1, 2, 0, 1})
    ClickRow(row);
  store_->RemoveEntry(3);
  EXPECT_EQ(store_->EntryCount, 4);
  EXPECT_EQ(store_->EntryRows[3], 0);
  // A right release on a free entry or outside the cart changes nothing.
  store_->RemoveEntry(3);
  store_->RemoveEntry(11);
  EXPECT_EQ(store_->EntryCount, 4);

  Put(2, kShopCoin50, 5);  // 50 + 250 coins for a total of 220
  store_->Buy();
  // After the number of entries come pairs of row and count. The empty entry 3 is skipped, and
  // equal rows stay separate pairs.
  ASSERT_EQ(net_.Sent(), std::vector<std::string>{B({27, 1, 4, 1, 1, 2, 1, 1, 1, 2, 1})});
  EXPECT_FALSE(store_->Visible);
  EXPECT_EQ(answers_, std::vector<uint8_t>{40}) << "the store hands the event back closed";
  store_->Hide();
  EXPECT_EQ(answers_.size(), 1u) << "a closed store answers nothing";

  Open(1, {kBlade, kApple});
  for (int row : {0, 1, 0})
    ClickRow(row);
  // Entry 2 is free while 1 and 3 are taken. The next click must land in 2 and not behind the last
  // entry.
  store_->RemoveEntry(2);
  ClickRow(1);
  EXPECT_EQ(store_->CartIcons[2]->ItemId, kApple) << "the gap is filled first";
  EXPECT_EQ(store_->EntryRows[2], 2);
}

TEST_F(NpcShopTest, TheCoinCheckHalvesTheTotalWithAUsableDiscountCard) {
  const std::string shortText =
      "\xA8\xAD\xA4\x57\xAA\xBA" + std::string("Coin") + "\xBC\xC6\xB6\x71\xA4\xA3\xA8\xAC";
  // Without a card 101 coins are needed and 100 fall short. With one, 101 / 2 rounds down to 50,
  // so 50 are enough and 49 are not. The card with wear 250 leaves the full price, and 50 coins
  // fail again.
  const struct {
    bool card;
    uint8_t cardWear;
    int coins;
    bool bought;
  } cases[] = {
      {false, 0, 100, false}, {false, 0, 101, true},  {true, 0, 49, false},
      {true, 0, 50, true},    {true, 250, 50, false},  // a worn-out card does not count
  };
  for (const auto& c : cases) {
    // Coins and cards of the previous case would otherwise count towards this one.
    player_.Inventory = {};
    net_.ClearSent();
    shown_.clear();
    Put(1, kShopCoin, uint8_t(c.coins > 50 ? 50 : c.coins));
    // Larger sums are spread over two slots, 101 as 50 and 51, so the check has to add up stacks
    // to find enough.
    if (c.coins > 50) Put(2, kShopCoin, uint8_t(c.coins - 50));
    if (c.card) Put(3, kCard, 1).Wear = c.cardWear;
    Open(2, {kLamp});
    ClickRow(0);
    store_->Buy();
    EXPECT_EQ(!net_.Sent().empty(), c.bought) << c.card << " " << c.coins;
    if (!c.bought) {
      EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{shortText, 2000}}));
      EXPECT_TRUE(store_->Visible);
    }
    store_->Hide();
  }
}

TEST_F(NpcShopTest, TotalsAndSaleValuesPassThirtyTwoBitsWithoutWrapping) {
  Put(1, kShopCoin, 50);
  Open(2, {kGem});
  ClickRow(0);
  ClickRow(0);
  // In a signed 32-bit total this sum would turn into -294,967,296, which 50 coins would cover.
  EXPECT_EQ(store_->Total, 4'000'000'000LL);
  store_->Buy();
  EXPECT_TRUE(net_.Sent().empty()) << "a wrapped total would have passed the coin check";

  sale_->SetBuyerKind(1);
  for (int slot : {1, 2}) {
    PutAndSync(slot, kGem, 2);
    Sync();
    sale_->ToggleMark(slot);
  }
  // Two slots of two gems at 2,000,000,000 each, a sum that does not fit in 32 bits even without a
  // sign.
  EXPECT_EQ(sale_->SaleValue(), 8'000'000'000LL);
}

TEST_F(NpcShopTest, BonusTextsNameTheChangesElseTheLevelElseTheDescription) {
  // The blade's level limit is added in the equipment store only. The apple has no bonus to name
  // and falls back to its description, and an id missing from the table gives an empty text.
  const struct {
    uint16_t id;
    bool equipmentStore;
    std::string text;
  } cases[] = {
      {kBlade, true, "ATK: +5, Level limit:12"},
      {kBlade, false, "ATK: +5"},
      {kVest, true, "Bulletproof: +20%"},  // DEF at exactly 100 writes nothing
      {kApple, true, "Crisp."},
      {kNoItem, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GoodsBonusText(c.id, c.equipmentStore), c.text) << c.id;
}

TEST_F(NpcShopTest, EachBuyerAcceptsItsOwnKindOfItems) {
  const std::string refused = "NPC cant accept this";
  // Buyer 0 takes equipment and buyer 1 the other goods, except furniture as large as the sofa.
  // The relic is no equipment, yet buyer 0 answers with the restriction text, so the restriction
  // is checked before the kind.
  const struct {
    uint8_t buyer;
    uint16_t id;
    std::string text;  // empty: marked
  } cases[] = {
      {0, kBlade, ""},
      {0, kApple, refused},
      {1, kBlade, refused},
      {1, kApple, ""},
      {1, kSofa, refused},
      {1, kStool, ""},
      {1, kRelic, "Can't be sold to NPC"},
      {0, kRelic, "Can't be sold to NPC"},
  };
  for (const auto& c : cases) {
    shown_.clear();
    sale_->SetBuyerKind(c.buyer);
    player_.Inventory = {};
    PutAndSync(5, c.id, 1);
    Sync();
    sale_->ToggleMark(5);
    if (c.text.empty()) {
      // A marked icon has BusyKind 3 and cannot be dragged, which keeps the item in its slot until
      // the mark is released.
      EXPECT_EQ(Mark(5).BusyKind, 3) << c.id;
      EXPECT_EQ(Mark(5).Draggable, 0);
      EXPECT_TRUE(shown_.empty());
    } else {
      EXPECT_EQ(Mark(5).BusyKind, 0) << c.id;
      EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{c.text, 2000}})) << c.id;
    }
  }
}

TEST_F(NpcShopTest, SellSendsTheMarkedSlotsAndTheBuyerAndReleasesThem) {
  // 27/3 opens the window for buyer 1, and 27/4 further down opens it for buyer 0.
  Receive(B({27, 3}));
  EXPECT_TRUE(sale_->Visible);
  EXPECT_EQ(sale_->BuyerKind, 1);
  sale_->Sell();
  EXPECT_TRUE(net_.Sent().empty()) << "nothing marked sends nothing";
  for (int slot : {40, 2, 7, 9}) {
    PutAndSync(slot, kApple, 3);
    Sync();
    sale_->ToggleMark(slot);
  }
  sale_->ToggleMark(9);  // a second click unmarks
  Sync();
  EXPECT_EQ(sale_->MarkedCount, 3);
  // Three marked slots of three apples at 4 each make 36; the unmarked slot 9 adds nothing.
  EXPECT_EQ(sale_->SaleValue(), 3 * 3 * 4);
  sale_->Sell();
  // The slots go out in ascending order whatever the order of marking, followed by the buyer kind
  // as the last byte.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({27, 2, 2, 7, 40, 1})});
  EXPECT_EQ(Mark(7).BusyKind, 0);
  EXPECT_EQ(Mark(7).Draggable, 1);
  EXPECT_TRUE(sale_->Visible);

  // 27/4: the equipment buyer's body ends with 0.
  net_.ClearSent();
  // The window is still open from the first sale, so this also covers changing the buyer without
  // closing.
  Receive(B({27, 4}));
  PutAndSync(11, kBlade, 1);
  Sync();
  sale_->ToggleMark(11);
  sale_->Sell();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({27, 2, 11, 0})});
}

TEST_F(NpcShopTest, MarksOfAnEarlierOpeningAreReleasedAndClosingEndsTheEvent) {
  Receive(B({27, 3}));
  PutAndSync(4, kApple, 1);
  Sync();
  sale_->ToggleMark(4);
  // The window is opened again without being closed: the mark would stay.
  Receive(B({27, 3}));
  EXPECT_EQ(Mark(4).BusyKind, 0);
  EXPECT_EQ(sale_->MarkedCount, 0);

  sale_->ToggleMark(4);
  sale_->Hide();
  EXPECT_EQ(Mark(4).BusyKind, 0);
  // The count is 1 although the window was opened twice: only Hide ends the event, not the second
  // 27/3.
  EXPECT_EQ(eventsDone_, 1);
}

TEST_F(NpcShopTest, ResultCodesShowTheirTextsAndCodeZeroNothing) {
  // The minor tells whether the code answers a purchase (1) or a sale (2), and each has its own
  // list of texts.
  const struct {
    uint8_t minor, code;
    std::vector<std::pair<std::string, int32_t>> shown;
  } cases[] = {
      {1, 0, {}},
      {1, 1, {{"Not enough Gold!", 2000}}},
      {1, 7, {{"Insufficient storage space.", 2000}}},
      {1, 9, {{"", 2000}}},
      {2, 0, {}},
      {2, 3, {{"Too many items to sell!", 2000}}},
      {2, 6, {{"", 2000}}},
  };
  for (const auto& c : cases) {
    shown_.clear();
    Receive(B({27, c.minor, c.code}));
    EXPECT_EQ(shown_, c.shown) << int(c.minor) << "/" << int(c.code);
  }
  // A reply without its code byte throws instead of being taken for code 0.
  EXPECT_THROW(Receive(B({27, 1})), net::RangeError);
}

}  // namespace
}  // namespace itemtest
