// The business menu: the checks of the trade, stall and drop-gold buttons in
// their order, what a button does once allowed, the drop-gold window's
// arrows and OK with the request read as bytes, once on a scripted server.
#include "features/trade/money_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "features/trade/auction_manage.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/utensil_stall_form.h"
#include "fixtures/fake_game_server.h"
#include "graphics/mouse_info.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "player/usability_checks.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Shown = std::vector<std::string>;

// The tables start from this map, so a refusal comes from what the case itself changes.
constexpr uint16_t kTownMap = 1000;
// Refused through the two ban hooks the fixture installs, for trade and stalls. The drop-gold
// tests do not use it.
constexpr uint16_t kCastleMap = 10066;
constexpr uint16_t kUnavailableMap = 10079;
// Trade, the item and pet stalls and dropping gold are refused here with a notice. The furniture
// stall gets past this map and is stopped by a later test.
constexpr uint16_t kPausedMap = 10701;
constexpr uint16_t kHouseMap = 63501;

// The fixture owns the forms and menus and lends them to the program through raw global pointers.
// Button presses then run the real checks, and their effects are read from four places: the
// recorded messages, the mouse mode, the windows' Visible flags and the bytes sent. The
// constructor body runs after every member is built, so it may use members declared further down.
class MoneyMenuTest : public ::testing::Test {
 protected:
  MoneyMenuTest() {
    // The globals only borrow these forms. The unique_ptr members own them, and the destructor
    // clears the globals before those members go.
    ItemStallForm = itemStall_.get();
    PetStallForm = petStall_.get();
    UtensilStallForm = utensilStall_.get();
    // Both link tables are global, so they are emptied first. A hook left set from elsewhere would
    // otherwise take part in these checks.
    MoneyMenuLinks() = {};
    UsabilityLinks() = {};
    RegisterMoneyMenuMessages(net_.Connect.Handlers, net_.Connect.Builders);
    // Level, online time, map and gold together form a player whom the level, time and map checks
    // let through. The 500 gold is also the limit the OK test works against: 500 is sent and 501
    // is refused.
    Me().StoreAttribute(attr::kLevel, 30);
    Me().OnlineTimeEnough = 1;
    Me().MapNo = kTownMap;
    Me().Gold = 500;
    // The partner stall window opens only for a player with partners; the
    // cached name keeps it off the stall name file.
    Me().PetCount = 1;
    Me().StallNames[2] = "Shop";
    MouseInfo = &mouse_;
    // The hook notes the mode in place of preparing a real mouse. Since mode_ is put to 0 before a
    // press, a 0 afterwards shows that no trade mode was set.
    MoneyMenuLinks().SetupMouse = [this](uint8_t mode) { mode_ = mode; };
    // The castle's bans tell their own refusal.
    MoneyMenuLinks().CheckTradeBan = [](uint16_t map) {
      // The hook shows the message itself and returns true to stop the action. The expected list
      // holds this one line, so the menu must not add a refusal of its own.
      if (map == kCastleMap) ShowTimedMessage("castle: no trade", 2000);
      return map == kCastleMap;
    };
    MoneyMenuLinks().CheckStallBan = [](uint16_t map) {
      if (map == kCastleMap) ShowTimedMessage("castle: no stall", 2000);
      return map == kCastleMap;
    };
    // The flag is read when the hook is called, so a case can start the mini-game after the menus
    // are built.
    MoneyMenuLinks().MiniGameRunning = [this] { return miniGame_; };
    menu_ = new TWk_MoneyMenu();
    drop_ = new TWk_ThrowMoenyMenu();
    MoneyMenu = menu_;
    ThrowMoenyMenu = drop_;
  }
  ~MoneyMenuTest() override {
    // The globals are cleared before the deletes, so nothing can reach a menu through them once it
    // is gone.
    MoneyMenu = nullptr;
    ThrowMoenyMenu = nullptr;
    delete drop_;
    delete menu_;
    MouseInfo = nullptr;
    // The hooks capture this fixture, so they must not outlive it.
    MoneyMenuLinks() = {};
    UsabilityLinks() = {};
    ItemStallForm = nullptr;
    PetStallForm = nullptr;
    UtensilStallForm = nullptr;
  }
  // A stall button toggles its window. A window left visible by one press would be closed by the
  // next, and the result would come out reversed.
  void HideStalls() { itemStall_->Visible = petStall_->Visible = utensilStall_->Visible = false; }
  std::unique_ptr<TGy_ItemStallForm> itemStall_ = std::make_unique<TGy_ItemStallForm>();
  std::unique_ptr<TZi_PetStallForm> petStall_ = std::make_unique<TZi_PetStallForm>();
  std::unique_ptr<TZi_UtensilStallForm> utensilStall_ = std::make_unique<TZi_UtensilStallForm>();

  TPlayer& Me() { return net_.Player; }
  // The menu shown afresh, the records cleared.
  void Fresh() {
    // The player is left as he is, so a test arranges him separately. Showing the menu again
    // matters because an accepted button hides it.
    shown_.clear();
    net_.ClearSent();
    mode_ = 0;
    mouse_.NormalKind = 0;
    menu_->Show();
  }
  // The security lock bars this action.
  void Lock(int32_t action) {
    // The lock needs the feature on, a lock set, no unlocking and the action's own entry. The
    // tests use action 2 for trading, 3 for stalls and 5 for discarding. The hook and the entry
    // stay in place afterwards; the loops lift the lock by putting SecurityLockSet back to 0.
    UsabilityLinks().LockFeatureOn = [] { return true; };
    Me().SecurityLockSet = 1;
    Me().SecurityUnlocked = 0;
    Me().LockedKinds[size_t(action)] = 1;
  }
  // Puts the text straight into the field, so empty or oversized amounts can be tried without key
  // events.
  void Type(const std::string& text) { drop_->AmountField->SetText(text); }
  const std::string& Amount() const { return drop_->AmountField->Text; }

  PlayerNet net_;
  TMouseInfo mouse_;
  TWk_MoneyMenu* menu_ = nullptr;
  TWk_ThrowMoenyMenu* drop_ = nullptr;
  uint8_t mode_ = 0;
  bool miniGame_ = false;
  Shown shown_;
  // Declared after shown_, because its callback writes there and members are destroyed in reverse
  // order. Text and duration are joined, as in "Can't trade here/2000", so one comparison covers
  // both.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

using PlayerSetup = std::function<void(TPlayer&)>;

// Each refusal is tried on the item button; then all three trade buttons are pressed with nothing
// in the way. Where a case breaks two rules at once, the single message told shows which check
// runs first.
TEST_F(MoneyMenuTest, TradeButtonsRefuseInOrderAndOtherwiseArmTheMouse) {
  struct Case {
    const char* Name;
    PlayerSetup Set;
    Shown Told;
  } cases[] = {
      {"security lock", [this](TPlayer&) { Lock(2); }, {"Unlock to trade items/2000"}},
      // The level comes before any map test.
      {"level 9 in a no-trade map",
       [](TPlayer& p) {
         // Level 9 and map 12064 would each be refused. Only the level is reported, which fixes
         // its place ahead of the map test.
         p.StoreAttribute(attr::kLevel, 9);
         p.MapNo = 12064;
       },
       {"Have to be LV10 to open!/2000"}},
      {"online time short",
       [](TPlayer& p) {
         // Both the online time and the castle ban would refuse. The castle hook's message is
         // absent, so the time is checked before the hook is asked.
         p.OnlineTimeEnough = 0;
         p.MapNo = kCastleMap;
       },
       {"Blocked. Online time not enough/2000"}},
      {"map 12064", [](TPlayer& p) { p.MapNo = 12064; }, {"Can't trade here/2000"}},
      {"map 100", [](TPlayer& p) { p.MapNo = 100; }, {"Can't trade here/2000"}},
      {"castle", [](TPlayer& p) { p.MapNo = kCastleMap; }, {"castle: no trade/2000"}},
      {"unavailable map",
       [](TPlayer& p) { p.MapNo = kUnavailableMap; },
       {"Can't be used here/1200"}},
      {"paused map",
       [](TPlayer& p) { p.MapNo = kPausedMap; },
       {"Temporarily unavailable here/1200"}},
      {"own stall open", [](TPlayer& p) { p.PetStallOpen = 1; }, {"Can't do. Stall open/2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Undoes whatever the previous case did. Without this, level 9 from the second case would
    // answer every later one with the level message.
    Me().StoreAttribute(attr::kLevel, 30);
    Me().OnlineTimeEnough = 1;
    Me().MapNo = kTownMap;
    Me().PetStallOpen = 0;
    Me().SecurityLockSet = 0;
    c.Set(Me());
    Fresh();
    menu_->ItemTradeButton->Press();
    EXPECT_EQ(shown_, c.Told);
    // A refusal must leave no trace: no mode set, the mouse kind untouched and the menu still open
    // for another choice.
    EXPECT_EQ(mode_, 0);
    EXPECT_EQ(mouse_.NormalKind, 0);
    EXPECT_TRUE(menu_->Visible);
  }
  // The last case left the pet stall open, which would refuse the presses below.
  Me().SecurityLockSet = 0;
  Me().PetStallOpen = 0;
  Me().MapNo = kTownMap;
  // The three buttons differ in the mode given to the mouse: 9, 10 or 19. They all set the same
  // mouse kind, 2, and hide the menu.
  const std::pair<TFq_FixedButton*, uint8_t> buttons[] = {{menu_->ItemTradeButton, 9},
                                                          {menu_->PartnerTradeButton, 10},
                                                          {menu_->FurnitureTradeButton, 19}};
  for (const auto& [button, mode] : buttons) {
    Fresh();
    button->Press();
    EXPECT_EQ(shown_, Shown{});
    EXPECT_EQ(mode_, mode);
    EXPECT_EQ(mouse_.NormalKind, 2);
    EXPECT_FALSE(menu_->Visible);
  }
  EXPECT_TRUE(net_.Sent().empty());
}

// Every case is run against all three stall buttons, with one expected text for each, so a rule
// that holds for some kinds and not for others stands out within its row.
TEST_F(MoneyMenuTest, StallButtonsRefuseInOrderAndTheKindsDifferOnlyWhereTheyShould) {
  // The values index Told, windows and buttons, so the order item, pet, furniture must be the same
  // in all three.
  enum Kind { Item, Pet, Furniture };
  // What each button tells; "open" when it opens its window.
  struct Case {
    const char* Name;
    PlayerSetup Set;
    std::string Told[3];
  } cases[] = {
      {"security lock",
       [this](TPlayer&) { Lock(3); },
       {"Unlock to set a stall/2000", "Unlock to set a stall/2000", "Unlock to set a stall/2000"}},
      {"level 9 in map 100",
       [](TPlayer& p) {
         // Map 100 alone gives "Can't sell here", so the level message shows that the level is
         // tested before the map.
         p.StoreAttribute(attr::kLevel, 9);
         p.MapNo = 100;
       },
       {"Have to be LV10 to open!/2000", "Have to be LV10 to open!/2000",
        "Have to be LV10 to open!/2000"}},
      {"online time short",
       [](TPlayer& p) { p.OnlineTimeEnough = 0; },
       {"Blocked. Online time not enough/2000", "Blocked. Online time not enough/2000",
        "Blocked. Online time not enough/2000"}},
      {"map 100",
       [](TPlayer& p) { p.MapNo = 100; },
       {"Can't sell here/2000", "Can't sell here/2000", "Can't sell here/2000"}},
      {"castle",
       [](TPlayer& p) { p.MapNo = kCastleMap; },
       {"castle: no stall/2000", "castle: no stall/2000", "castle: no stall/2000"}},
      {"unavailable map",
       [](TPlayer& p) { p.MapNo = kUnavailableMap; },
       {"Can't be used here/1200", "Can't be used here/1200", "Can't be used here/1200"}},
      {"bathing",
       [](TPlayer& p) { p.Bathing = 1; },
       {"Can?t set stall here/2000", "Can?t set stall here/2000", "Can?t set stall here/2000"}},
      {"in a party",
       [](TPlayer& p) { p.TeamRole = 2; },
       {"Can't use stall/2000", "Can't use stall/2000", "Can't use stall/2000"}},
      // A pet stall blocks the others but not its own button, which toggles
      // its window.
      {"pet stall open",
       [](TPlayer& p) { p.PetStallOpen = 1; },
       {"Can't set two stalls at once/2000", "open", "Can't set two stalls at once/2000"}},
      // Without a furniture item the furniture stall has nothing to sell,
      // but it got past the map test.
      {"paused map",
       [](TPlayer& p) { p.MapNo = kPausedMap; },
       {"Temporarily unavailable here/1200", "Temporarily unavailable here/1200",
        "Can't sell furniture/2000"}},
      {"allowed", [](TPlayer&) {}, {"open", "open", "Can't sell furniture/2000"}},
  };
  TFq_FixedForm* windows[3] = {ItemStallForm, PetStallForm, UtensilStallForm};
  for (const Case& c : cases) {
    for (int kind = Item; kind <= Furniture; ++kind) {
      SCOPED_TRACE(std::string(c.Name) + " kind " + std::to_string(kind));
      // The reset sits in the inner loop, so each of the three buttons meets the same fresh
      // player.
      Me().StoreAttribute(attr::kLevel, 30);
      Me().OnlineTimeEnough = 1;
      Me().MapNo = kTownMap;
      Me().SecurityLockSet = 0;
      Me().Bathing = 0;
      Me().TeamRole = 0;
      Me().PetStallOpen = 0;
      // Needed before every press, since an accepted one leaves its stall window open and the next
      // press on that button would close it.
      HideStalls();
      c.Set(Me());
      Fresh();
      TFq_FixedButton* buttons[3] = {menu_->ItemStallButton, menu_->PetStallButton,
                                     menu_->FurnitureStallButton};
      buttons[kind]->Press();
      // The word "open" is a marker and not a message. It is turned into three expectations:
      // nothing told, the window visible and the menu hidden. Any other text means the reverse.
      const bool opens = c.Told[kind] == "open";
      EXPECT_EQ(shown_, opens ? Shown{} : Shown{c.Told[kind]});
      EXPECT_EQ(windows[kind]->Visible, opens);
      EXPECT_EQ(menu_->Visible, !opens);
    }
  }
  // A second press closes the window it opened.
  HideStalls();
  Me().PetStallOpen = 0;
  Me().MapNo = kTownMap;
  Me().SecurityLockSet = 0;
  Fresh();
  menu_->ItemStallButton->Press();
  // The first press hid the menu, so it is shown again. The stall window is not touched by this,
  // and the second press still finds it open.
  Fresh();
  menu_->ItemStallButton->Press();
  EXPECT_FALSE(ItemStallForm->Visible);
}

// First come the refusals, which must leave the menu up and the drop window shut, then the opening
// with its position and starting amount, and last the lock, which is tested on the window itself.
TEST_F(MoneyMenuTest, TheDropGoldButtonChecksThenOpensTheWindowBesideTheMenu) {
  struct Case {
    const char* Name;
    PlayerSetup Set;
    Shown Told;
  } cases[] = {
      {"level 9",
       [](TPlayer& p) { p.StoreAttribute(attr::kLevel, 9); },
       {"Have to be LV10 to open!/2000"}},
      {"online time short",
       [](TPlayer& p) { p.OnlineTimeEnough = 0; },
       {"Blocked. Online time not enough/2000"}},
      {"unavailable map",
       [](TPlayer& p) { p.MapNo = kUnavailableMap; },
       {"Can't be used here/1200"}},
      {"paused map",
       [](TPlayer& p) { p.MapNo = kPausedMap; },
       {"Temporarily unavailable here/1200"}},
      {"house", [](TPlayer& p) { p.MapNo = kHouseMap; }, {"Don't drop in house/1500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Me().StoreAttribute(attr::kLevel, 30);
    Me().OnlineTimeEnough = 1;
    Me().MapNo = kTownMap;
    c.Set(Me());
    Fresh();
    menu_->DropGoldButton->Press();
    EXPECT_EQ(shown_, c.Told);
    EXPECT_FALSE(drop_->Visible);
    EXPECT_TRUE(menu_->Visible);
  }
  Me().MapNo = kTownMap;
  Fresh();
  menu_->DropGoldButton->Press();
  EXPECT_TRUE(drop_->Visible);
  EXPECT_FALSE(menu_->Visible);
  // The window follows the menu: with the menu at 200, 150 it would open at 210, 160.
  EXPECT_EQ(drop_->Left, menu_->Left + 10);
  EXPECT_EQ(drop_->Top, menu_->Top + 10);
  // The starting amount is the smallest one that OK sends; 9 is held back in the OK test.
  EXPECT_EQ(Amount(), "10");

  // The discard lock keeps the window shut.
  drop_->Hide();
  // Set after the successful opening, since it stays in force for the rest of the test.
  // ToggleVisible is called directly, which shows that the window refuses by itself even when the
  // button is not involved. It was hidden just before, because toggling an open window would close
  // it.
  Lock(5);
  shown_.clear();
  drop_->ToggleVisible();
  EXPECT_FALSE(drop_->Visible);
  EXPECT_EQ(shown_, Shown{"Unlock to discard items/2000"});
}

// Ten is where the less arrow stops, not a value it raises to: 11 becomes 10 and 10 stays, but a
// typed 5 stays 5. An empty field becomes 0 for either arrow, with no step taken. At 2147483647,
// the largest signed 32-bit value, the more arrow leaves the amount alone instead of overflowing.
TEST_F(MoneyMenuTest, TheArrowsStepTheAmountAndTheLessArrowStopsAtTen) {
  drop_->Show();
  struct Case {
    const char* Typed;
    bool Less;
    const char* After;
  } cases[] = {
      {"11", true, "10"},
      {"10", true, "10"},
      {"5", true, "5"},
      {"", true, "0"},
      {"10", false, "11"},
      {"", false, "0"},
      {"2147483647", false, "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + (c.Less ? " less" : " more"));
    // The text is set anew for every case, so the steps do not add up from one case to the next.
    Type(c.Typed);
    (c.Less ? drop_->LessButton : drop_->MoreButton)->Press();
    EXPECT_EQ(Amount(), c.After);
  }
}

// An amount below ten is dropped without a message, while too much gold, a house, a paused map and
// the mini-game each tell their reason. Text that gives no usable number, whether empty or too
// large for 32 bits, is replaced by 0 in the field and nothing is sent.
TEST_F(MoneyMenuTest, OkSendsTheAmountOnlyWhenEveryTestPasses) {
  drop_->Show();
  struct Case {
    const char* Name;
    PlayerSetup Set;
    const char* Typed;
    Shown Told;
    bool Sends;
    const char* After;
  } cases[] = {
      {"nine", [](TPlayer&) {}, "9", {}, false, "9"},
      {"a typed five", [](TPlayer&) {}, "5", {}, false, "5"},
      {"ten", [](TPlayer&) {}, "10", {}, true, "10"},
      {"all the gold", [](TPlayer&) {}, "500", {}, true, "500"},
      {"more than the gold", [](TPlayer&) {}, "501", {"Not enough gold/1200"}, false, "501"},
      {"no number", [](TPlayer&) {}, "", {}, false, "0"},
      {"past 32 bits", [](TPlayer&) {}, "99999999999", {}, false, "0"},
      {"house",
       [](TPlayer& p) { p.MapNo = kHouseMap; },
       "10",
       {"Don't drop in house/1500"},
       false,
       "10"},
      {"paused map",
       [](TPlayer& p) { p.MapNo = kPausedMap; },
       "10",
       {"Temporarily unavailable here/1200"},
       false,
       "10"},
      {"mini-game",
       [this](TPlayer&) { miniGame_ = true; },
       "10",
       {"Disabled for now/1200"},
       false,
       "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Gold is not reset here. The case of 500 passes right after 10 was sent, so OK does not take
    // the gold from the player itself.
    Me().MapNo = kTownMap;
    miniGame_ = false;
    c.Set(Me());
    // Fresh is not used, as it would show the menu too; these cases need the records cleared and
    // the drop window left open.
    shown_.clear();
    net_.ClearSent();
    Type(c.Typed);
    drop_->OkButton->Press();
    EXPECT_EQ(shown_, c.Told);
    // The amount expected in the field is also the one expected on the wire, low byte first in
    // four bytes. For 500 that is 244, 1, 0, 0. The two upper bytes can be written as 0 because no
    // amount sent here reaches 65536.
    const uint32_t amount = uint32_t(std::stoul(c.After));
    EXPECT_EQ(net_.Sent(), c.Sends ? std::vector<std::string>{nettest::B(
                                         {23, 16, uint8_t(amount), uint8_t(amount >> 8), 0, 0})}
                                   : std::vector<std::string>{});
    EXPECT_EQ(Amount(), c.After);
    // The window stays open whether or not the amount was sent.
    EXPECT_TRUE(drop_->Visible);
  }
}

// The house refusal holds for a window opened before entering the house.
TEST_F(MoneyMenuTest, AHouseRefusesBothTheButtonAndAnOpenWindow) {
  Fresh();
  menu_->DropGoldButton->Press();
  // An ASSERT, because the rest means nothing unless the window was really opened outside the
  // house.
  ASSERT_TRUE(drop_->Visible);
  // The player moves while the window is open, so the button's earlier check no longer holds and
  // OK has to test the map again.
  Me().MapNo = kHouseMap;
  drop_->OkButton->Press();
  EXPECT_EQ(shown_, Shown{"Don't drop in house/1500"});
  Fresh();
  menu_->DropGoldButton->Press();
  EXPECT_EQ(shown_, Shown{"Don't drop in house/1500"});
  EXPECT_TRUE(net_.Sent().empty());
}

// Level 1 and missing online time stop the other buttons of this menu. Here both are set and the
// window still opens, and nothing is told.
TEST_F(MoneyMenuTest, TheAuctionButtonTogglesTheAuctionWithoutChecks) {
  TOq_AuctionManage auction;
  // The global points at a local object, so it is set back to null before the test returns.
  AuctionManage = &auction;
  Me().StoreAttribute(attr::kLevel, 1);
  Me().OnlineTimeEnough = 0;
  Fresh();
  menu_->AuctionButton->Press();
  EXPECT_TRUE(auction.Visible);
  EXPECT_FALSE(menu_->Visible);
  // Opening the auction hid the menu, so it is shown again for the press that closes the auction.
  Fresh();
  menu_->AuctionButton->Press();
  EXPECT_FALSE(auction.Visible);
  EXPECT_EQ(shown_, Shown{});
  AuctionManage = nullptr;
}

// The same request as in the OK test, but taken through the send queue and a real local socket to
// a server that compares the body.
TEST_F(MoneyMenuTest, TheDroppedAmountReachesTheScriptedServer) {
  const std::string expected = nettest::B({23, 16, 10, 0, 0, 0});
  fixtures::FakeGameServer server;
  // The expected body is given before the server starts, so it is known by the time a client
  // connects.
  server.ExpectBody(expected);
  server.Start();
  // The one callback supplied reads what arrives and ignores it, since this test looks at the
  // sending direction.
  net::MakeGameSockets({{}, [](platform::TcpSocket& socket) { socket.ReceiveText(); }, {}, {}}, {});
  ClientSocket1->Open("127.0.0.1", server.Port());
  drop_->Show();
  Type("10");
  drop_->OkButton->Press();
  // The limit is three seconds of real time, apart from the test clock. If the body never arrives,
  // the loop ends and the checks below fail instead of the test hanging.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!server.Done() && std::chrono::steady_clock::now() < end) {
    net::PollGameSockets();
    // Each round polls the sockets, moves the test clock on and runs the send queue. The short
    // real sleep gives the server time to work.
    net_.Clock.Advance(100);
    net::Wk_DelSedQueue();
    usleep(1000);
  }
  EXPECT_TRUE(server.Wait());
  EXPECT_EQ(server.Failures(), std::vector<std::string>{});
  EXPECT_EQ(server.Received(), std::vector<std::string>{expected});
  // The sockets are freed here by hand, as the fixture's destructor does not do it.
  net::FreeGameSockets();
}

}  // namespace
