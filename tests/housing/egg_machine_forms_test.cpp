// The prize machine windows: the owner's setup refusals in their order, the
// start, stop and take-back requests (62/32, 62/35), and the visitor's
// opening (62/36) and play (62/33) with its refusals, byte by byte.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/housing/egg_machine_forms.h"
#include "gui/lists/editor.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using EggBodies = std::vector<std::string>;
using EggShown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kMachine = 39057;
constexpr uint16_t kEgg = 48017;

// The session registers request composers and no message handlers, so these tests compare exact
// request bodies, and the price reply is played by calling its function directly. The things not
// declared here, such as shown_, question_ and player_, come from the base fixture.
class EggMachineTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterEggMachineRequests(c); }});
    grid_.SetItemTable(ItemTable);
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
    sell_ = std::make_unique<TZi_SellEggMachineForm>();
    SellEggMachineForm = sell_.get();
    buy_ = std::make_unique<TZi_BuyEggMachineForm>();
    BuyEggMachineForm = buy_.get();
    machine_ = &Place(4, 9, kMachine, 100, 100);
    // Both windows point at furniture 9, which appears in the expected requests as the bytes 9, 0.
    sell_->FurnitureNo = buy_->FurnitureNo = 9;
    // The prize records are reached through UtensilGoods() and are not fixture members, so they
    // are cleared here and again in TearDown to keep one test's stock out of the next.
    UtensilGoods().EggPrizes = {};
  }
  void TearDown() override {
    UtensilGoods().EggPrizes = {};
    buy_.reset();
    sell_.reset();
    ThingManage = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Positions 1..filled hold records 1..filled of count eggs each.
  void Stock(int32_t filled, uint8_t count) {
    // Index 0 is left alone because positions count from 1. All ten records get the count, even
    // those no position refers to, so Stock(9, 20) differs from a full machine in position 10
    // alone.
    for (int32_t i = 1; i <= 10; ++i) {
      machine_->Contents[size_t(i)] = i <= filled ? uint8_t(i) : uint8_t(0);
      UtensilGoods().EggPrizes[size_t(i)] = {9, uint8_t(i), kEgg, count, 0};
    }
  }
  std::optional<nettest::NetSession> net_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  std::unique_ptr<TZi_SellEggMachineForm> sell_;
  std::unique_ptr<TZi_BuyEggMachineForm> buy_;
  TGdUtensil* machine_ = nullptr;
};

TEST_F(EggMachineTest, TheSetupRefusesInItsOrderAndStartsTheMachine) {
  struct Case {
    const char* Name;
    int32_t Filled;
    uint8_t Count;
    int32_t Running;
    const char* Typed;
    EggShown Texts;
  };
  const Case cases[] = {
      {"nine positions", 9, 20, 0, "5", {{"Rewards are below 10", 1000}}},
      {"running, before the price", 10, 20, 7, "x", {{"Close trade to change price", 1000}}},
      {"no price", 10, 20, 0, "0", {{"Incorrect price, try again", 1000}}},
      {"nine pieces", 10, 9, 0, "5", {{"Number of eggs should be at least 10", 2000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    shown_.clear();
    question_.Asked.clear();
    Stock(c.Filled, c.Count);
    // The second row breaks two rules at once, a running price of 7 and the unreadable text x, and
    // must report the running machine. The last row passes the first three checks and fails on 9
    // pieces.
    machine_->EggPrice = c.Running;
    sell_->PriceEdit->Text = c.Typed;
    sell_->SetPrice();
    EXPECT_EQ(shown_, c.Texts);
    EXPECT_TRUE(question_.Asked.empty());
  }
  EXPECT_TRUE(net_->Sent().empty());

  // Ten pieces is the lowest accepted count, since 9 was refused above.
  Stock(10, 10);
  machine_->EggPrice = 0;
  sell_->Show();
  sell_->PriceEdit->Text = "300";
  sell_->SetPrice();
  EXPECT_EQ(question_.Asked, std::vector<std::string>{"For one try next amount will be used 300"});
  shown_.clear();
  // SetPrice ends at the question; the request leaves with ConfirmPrice, called here in place of
  // the player's answer.
  sell_->ConfirmPrice();
  sell_->Stop();  // Stop goes out whatever the machine's state
  // Stopping is the same request with price 0. The price takes four bytes, low byte first: 300 is
  // 0x012C, sent as 2C 01 00 00.
  EXPECT_EQ(net_->Sent(),
            (EggBodies{B({62, 32, 9, 0, 0x2C, 1, 0, 0}), B({62, 32, 9, 0, 0, 0, 0, 0})}));
  EXPECT_EQ(shown_, (EggShown{{"Machine not set", 1200}}));
  EXPECT_FALSE(sell_->Visible);
}

TEST_F(EggMachineTest, TakingBackNeedsAStoppedMachineAndADrop) {
  Stock(2, 10);
  sell_->PriceEdit->SetText("0");
  sell_->TakeBack(5);  // an empty position: nothing
  // EggPrice is not touched in this test, so the typed text alone makes the window refuse: 40
  // counts as an open trade and 0 as a stopped one.
  sell_->PriceEdit->SetText("40");
  sell_->TakeBack(2);
  EXPECT_EQ(shown_, (EggShown{{"Close trade before retrieve", 1000}}));
  sell_->PriceEdit->SetText("0");
  sell_->TakeBack(2);
  sell_->DropItem(6, 3);
  // Position 3 is the lowest empty one after Stock(2, 10) and is still the answer after both
  // requests, so neither changes the contents before the server replies.
  EXPECT_EQ(sell_->FreeSlot(), 3);
  EXPECT_EQ(net_->Sent(), (EggBodies{B({62, 35, 9, 0, 2}), B({62, 31, 9, 0, 6, 3})}));
}

TEST_F(EggMachineTest, AVisitorAsksTheStateAndPaysForOneGame) {
  // Four different bytes make the order visible: the id goes out as 0D 0C 0B 0A, after the
  // furniture number in 62/36 but before it in 62/33.
  manage_.OwnerId = 0x0A0B0C0D;
  Stock(10, 10);
  machine_->EggPrice = 0;
  // Opening the window sends the 62/36 request; the two refused plays below add nothing to the
  // sent list.
  buy_->Show();
  buy_->Play();
  machine_->EggPrice = 500;
  // One gold short of the price is refused, and exactly 500 is enough further down.
  player_.Gold = 499;
  buy_->Play();
  EXPECT_EQ(shown_, (EggShown{{"Machine temporarily off", 2000}, {"Not enough gold", 0}}));
  EXPECT_TRUE(question_.Asked.empty());
  player_.Gold = 500;
  buy_->Play();
  EXPECT_EQ(question_.Asked, std::vector<std::string>{"Price per 1 game 500"});
  buy_->SendPlay();
  EXPECT_EQ(net_->Sent(), (EggBodies{B({62, 36, 9, 0, 0x0D, 0x0C, 0x0B, 0x0A}),
                                     B({62, 33, 0x0D, 0x0C, 0x0B, 0x0A, 9, 0, 0xF4, 1, 0, 0})}));
  // A price reply closes the visitor's open window.
  shown_.clear();
  EggMachinePriceChanged(9, 0);
  EXPECT_EQ(shown_, (EggShown{{"Machine suspended", 2000}}));
  EXPECT_FALSE(buy_->Visible);
}

}  // namespace
}  // namespace housepiece
