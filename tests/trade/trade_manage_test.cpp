// The player trade: the client's checks before a request (in each kind's
// order), the mouse mode used up, the result and refusal texts, the
// partner's offer placed on the 5 x 4 grid, and the request bodies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "data/item_layout.h"
#include "features/trade/partner_trade_menu.h"
#include "features/trade/trade_manage.h"
#include "features/trade/trade_messages.h"
#include "fixtures/trade_writers.h"
#include "graphics/mouse_info.h"
#include "gui/lists/editor.h"
#include "hud/system_form.h"
#include "items/trade_item_form.h"
#include "items/trade_utensil_form.h"
#include "net/field_codec.h"
#include "player/rule_checks.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace tradetest {
namespace {

namespace f = tables::item_field;
using fixtures::TradeAskBody;
using fixtures::TradeCodeBody;
using fixtures::TradeOfferBody;
using fixtures::TradeOfferItem;
using Lines = std::vector<std::string>;

constexpr uint32_t kTraderOwnId = 7001;
// 7002 is 0x1B5A, so in the request bodies below it appears low byte first as 0x5A, 0x1B, 0, 0.
constexpr uint32_t kTraderBenId = 7002;  // an ordinary account
constexpr uint32_t kTraderGmId = 150;
// Index into PlayersArray, and also the number the selection takes to mean Ben.
constexpr int32_t kTraderBenSlot = 5;

// The one item here that is given no EquipPos. Its offered count is kept, while the sword's is
// forced to 1.
constexpr uint16_t kGem = 4001;    // 1 x 1, stackable
constexpr uint16_t kChest = 4002;  // 2 x 2
constexpr uint16_t kPole = 4003;   // 6 x 1: wider than the grid
constexpr uint16_t kFlat = 4004;   // width and height 0: one cell
constexpr uint16_t kSword = 4005;  // 1 x 1, worn, never stacked
constexpr uint16_t kTower = 4006;  // 1 x 5: taller than the grid

// Fixture for the three kinds of player trade: items, partners and furniture. It owns the
// managers, windows and tables and publishes them through the globals the trade code reads. Tests
// drive it from two sides: they call a manager and read the sent bodies, or pass a server body to
// Receive and read the windows and the recorded texts.
class TradeManageTest : public ::testing::Test {
 public:
  TradeManageTest() {
    RegisterTradeMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterTradeUtensilMessages(net_.Connect.Handlers, net_.Connect.Builders);
    // The sizes matter to the placement tests, which need items that fit, that fill a rectangle,
    // that have no size and that exceed the grid in one direction each.
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kGem, "Gem");
    AddItem(w, kChest, "Chest").U8(f::Width, 2).U8(f::Height, 2).U8(f::EquipPos, 1);
    AddItem(w, kPole, "Pole").U8(f::Width, 6).U8(f::Height, 1).U8(f::EquipPos, 1);
    AddItem(w, kFlat, "Flat").U8(f::Width, 0).U8(f::Height, 0).U8(f::EquipPos, 1);
    AddItem(w, kSword, "Sword").U8(f::EquipPos, 1);
    AddItem(w, kTower, "Tower").U8(f::Width, 1).U8(f::Height, 5).U8(f::EquipPos, 1);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();

    net_.Player.CharId = kTraderOwnId;
    net_.Player.MapNo = 10001;
    TradeManage = &item_;
    TradeFNpcManage = &partner_;
    TradeUtensilManage = &furniture_;
    TradeItemForm = &itemForm_;
    TradeFNpcMenu = &partnerMenu_;
    TradeUtensilForm = &furnitureForm_;
    SystemForm = &system_;
    HumManage = &hum_;
    // The callback reads miniGame_ at each call, so a test can switch the mini-game on or off at
    // any time. It holds this, and the destructor therefore has to remove it.
    RuleCheckLinks().MiniGameRunning = [this] { return miniGame_; };
    // The tests read and write the gold texts through these two pointers, so an editor is made
    // wherever the form came without one.
    if (!itemForm_.PartnerGold) itemForm_.PartnerGold = new TFq_Editor(&itemForm_);
    if (!itemForm_.OwnGold) itemForm_.OwnGold = new TFq_Editor(&itemForm_);
    // The mouse mode is a global shared with other tests in the process, so it is zeroed here and
    // again at the end.
    MouseMode = 0;
    FreePlayersArray();
    Ben();
  }
  // All of this runs before the members are destroyed, so no global or callback is left pointing
  // into a dead fixture when the next test starts.
  ~TradeManageTest() override {
    FreePlayersArray();
    RuleCheckLinks().MiniGameRunning = nullptr;
    SystemForm = nullptr;
    TradeUtensilForm = nullptr;
    TradeFNpcMenu = nullptr;
    TradeItemForm = nullptr;
    TradeUtensilManage = nullptr;
    TradeFNpcManage = nullptr;
    TradeManage = nullptr;
    ItemTable = nullptr;
    MouseMode = 0;
  }

  // Ben beside the player: level 10, doing nothing.
  TPlayers& Ben(uint32_t id = kTraderBenId) {
    // Assigning the slot destroys the Ben who was there, with any state a test gave him.
    // References from an earlier call dangle afterwards.
    PlayersArray[kTraderBenSlot] = std::make_unique<TPlayers>(kTraderBenSlot);
    TPlayers& ben = *PlayersArray[kTraderBenSlot];
    ben.CharId = id;
    // Attribute 35 is the level. 10 is the lowest that passes: the table below stores 9 to get the
    // refusal.
    ben.StoreAttribute(35, 10);
    return ben;
  }
  // Takes the major number from the first byte and hands the rest to the registered handler. An
  // exception thrown while a body is read passes through to the caller, which the short body test
  // relies on.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Shows all three windows, so that whichever one the code closes stands out.
  void ShowAll() { itemForm_.Visible = partnerMenu_.Visible = furnitureForm_.Visible = true; }
  // Joins the recorded messages in order with a bar, each as text/milliseconds. The result is
  // empty if the player was told nothing, so one comparison covers texts, times, order and count.
  std::string Told() const {
    std::string all;
    for (const std::string& t : told_)
      all += (all.empty() ? "" : "|") + t;
    return all;
  }

  PlayerNet net_;
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TTradeManage item_;
  TTradeFNpcManage partner_;
  TTradeUtensilManage furniture_;
  TGy_TradeItemForm itemForm_;
  TWk_TradeFNpcMenu partnerMenu_;
  TGy_TradeUtensilForm furnitureForm_;
  TFq_SystemForm system_;
  THumManage hum_;
  bool miniGame_ = false;
  Lines told_;
  // Must stay below told_, which its callback writes to.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

using nettest::B;

// Each case sets up one situation and asks under one mode: what the player
// is told, what is sent, and which windows are left shown.
TEST_F(TradeManageTest, EachKindChecksInItsOrderAndStopsAtTheFirstRefusal) {
  struct Case {
    const char* Name;
    // Selects the manager that is called: 9 for items, 10 for partners, 19 for furniture.
    uint8_t Mode;
    // Receives the fixture, the own player and a fresh Ben, and runs after the defaults are
    // restored, so a case names only what differs.
    std::function<void(TradeManageTest&, TPlayer&, TPlayers&)> Set;
    const char* Told;
    // Compared as a whole: an empty list demands that nothing was sent.
    std::vector<std::string> Sent;
    const char* Shown;  // i item, p partner, f furniture window still shown
  };
  const auto none = [](TradeManageTest&, TPlayer&, TPlayers&) {};
  const auto miniGame = [](TradeManageTest& t, TPlayer&, TPlayers&) { t.miniGame_ = true; };
  // Switch 6 is the trade switch: 2 is off, and the loop below sets 1 for on.
  const auto switchOff = [](TradeManageTest& t, TPlayer&, TPlayers&) { t.system_.Switches[6] = 2; };
  const auto fishing = [](TradeManageTest&, TPlayer&, TPlayers& b) { b.Fishing = 1; };
  // Cases with two obstacles pin the order. With the mini-game running and Ben fishing, the item
  // trade sends its cancel without a word, while the furniture trade names the fishing and sends
  // nothing. The switch being off also differs by kind: items tell the player and close, partners
  // close silently, and furniture sends a cancel but leaves its window shown.
  const Case cases[] = {
      {"item passes", 9, none, "", {B({25, 1, 0x5A, 0x1B, 0, 0})}, "ipf"},
      {"partner passes", 10, none, "", {B({25, 10, 0x5A, 0x1B, 0, 0})}, "ipf"},
      {"furniture passes", 19, none, "", {B({25, 40, 0x5A, 0x1B, 0, 0})}, "ipf"},
      {"map refused",
       9,
       [](TradeManageTest&, TPlayer& me, TPlayers&) { me.MapNo = 10079; },
       "Can't trade here/1200",
       {},
       "ipf"},
      {"item mini-game closes silently", 9, miniGame, "", {B({25, 3, 2})}, "pf"},
      {"partner mini-game cancels silently", 10, miniGame, "", {B({25, 12, 2})}, "if"},
      {"item switch off", 9, switchOff, "Trade is locked/2000", {B({25, 3, 2})}, "pf"},
      {"partner switch off", 10, switchOff, "", {B({25, 12, 2})}, "if"},
      {"furniture switch off cancels", 19, switchOff, "", {B({25, 42, 2})}, "ipf"},
      {"item: mini-game before the target",
       9,
       [](TradeManageTest& t, TPlayer&, TPlayers& b) { t.miniGame_ = true, b.Fishing = 1; },
       "",
       {B({25, 3, 2})},
       "pf"},
      {"furniture: the target before the mini-game",
       19,
       [](TradeManageTest& t, TPlayer&, TPlayers& b) { t.miniGame_ = true, b.Fishing = 1; },
       "Fishing now/2000",
       {},
       "ipf"},
      {"fishing", 10, fishing, "Fishing now/2000", {}, "ipf"},
      {"own stall before the target's",
       9,
       [](TradeManageTest&, TPlayer& me, TPlayers& b) { me.PetStallOpen = b.ItemStallOpen = 1; },
       "Can't do. Stall open/2000",
       {},
       "ipf"},
      {"target's stall",
       10,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.SecondStallOpen = 1; },
       "Target is setting stall/2000",
       {},
       "ipf"},
      {"collecting",
       9,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.ToolAction = 1; },
       "Collecting now/2000",
       {},
       "ipf"},
      {"mining",
       19,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.Gathering = 1; },
       "Mining now/2000",
       {},
       "ipf"},
      {"furniture: the target's stall before the switch",
       19,
       [](TradeManageTest& t, TPlayer&, TPlayers& b) {
         // Both obstacles are set at once; the stall text expected below shows that the stall is
         // checked first.
         t.system_.Switches[6] = 2, b.ItemStallOpen = 1;
       },
       "Target is setting stall/2000",
       {},
       "ipf"},
      {"busy",
       9,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.Busy = 1; },
       "Unable to apply, player is busy/1500",
       {},
       "ipf"},
      {"spectating",
       10,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.BattleState = 4; },
       "Target is spectating/1500",
       {},
       "ipf"},
      {"level 9",
       9,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.StoreAttribute(35, 9); },
       "Player's LV below 10!/1500",
       {},
       "ipf"},
      {"game master",
       19,
       [](TradeManageTest&, TPlayer&, TPlayers& b) { b.CharId = kTraderGmId; },
       "Unable to trade/1200",
       {},
       "ipf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Everything an earlier case may have changed is put back before Set runs, so the cases do not
    // depend on their order.
    told_.clear();
    net_.ClearSent();
    miniGame_ = false;
    system_.Switches[6] = 1;
    net_.Player.MapNo = 10001;
    net_.Player.PetStallOpen = 0;
    // A new Ben drops the fishing, stall, level or id that the last case gave him.
    TPlayers& ben = Ben();
    c.Set(*this, net_.Player, ben);
    ShowAll();
    MouseMode = c.Mode;
    if (c.Mode == 9) item_.RequestTradeWith(&ben);
    if (c.Mode == 10) partner_.RequestTradeWith(&ben);
    if (c.Mode == 19) furniture_.RequestTradeWith(&ben);
    EXPECT_EQ(Told(), c.Told);
    EXPECT_EQ(net_.Sent(), c.Sent);
    // Builds the letters in the fixed order i, p, f, so a closed window is simply a missing
    // letter: "pf" means the item window closed.
    const std::string shown = std::string(itemForm_.Visible ? "i" : "") +
                              (partnerMenu_.Visible ? "p" : "") +
                              (furnitureForm_.Visible ? "f" : "");
    EXPECT_EQ(shown, c.Shown);
    // The mode is used up by a refusal just as by a request that was sent.
    EXPECT_EQ(MouseMode, 0);
  }
  // The target is remembered only once the checks before the account pass.
  EXPECT_EQ(item_.TargetId, kTraderBenId);
  // The last furniture case is the game master, whose id differs from Ben's. Finding it here shows
  // that the target was stored before the account check refused him.
  EXPECT_EQ(furniture_.TargetId, kTraderGmId);
}

TEST_F(TradeManageTest, ARequestActsOnlyUnderItsOwnModeAndOnTheSelectedPlayer) {
  // The reference holds for the whole test, as nothing below replaces the player in this slot.
  TPlayers& ben = *PlayersArray[kTraderBenSlot];
  // A click on a player calls all three; only the armed one acts.
  MouseMode = 10;
  // These two managers answer to modes 9 and 19. Under mode 10 they must leave the mode alone, or
  // the partner manager called after them would find it already used up.
  item_.RequestTradeWith(&ben);
  furniture_.RequestTradeWith(&ben);
  EXPECT_EQ(MouseMode, 10);
  EXPECT_TRUE(net_.Sent().empty());
  partner_.RequestTradeWith(&ben);
  EXPECT_EQ(MouseMode, 0);
  EXPECT_EQ(net_.Sent(), Lines{B({25, 10, 0x5A, 0x1B, 0, 0})});

  // The popup's path asks about the selected player; with none selected the
  // mode is used up and nothing is sent.
  net_.ClearSent();
  MouseMode = 9;
  item_.RequestTrade();
  EXPECT_EQ(MouseMode, 0);
  EXPECT_TRUE(net_.Sent().empty());
  // The selection takes the array slot, not the account id; the request sent below still carries
  // the id 7002.
  hum_.SetSelectedTarget(kTraderBenSlot);
  MouseMode = 9;
  item_.RequestTrade();
  EXPECT_EQ(net_.Sent(), Lines{B({25, 1, 0x5A, 0x1B, 0, 0})});
  // A selected NPC is no trade partner.
  net_.ClearSent();
  // This replaces Ben as the selection, so a request sent now would mean the old target had been
  // kept.
  hum_.SetSelectedTarget(1501);
  MouseMode = 19;
  furniture_.RequestTrade();
  EXPECT_EQ(MouseMode, 0);
  EXPECT_TRUE(net_.Sent().empty());
}

// Each code is sent once to the item trade and once to the partner trade, which share most texts
// but differ for 7 and for 9 to 13.
TEST_F(TradeManageTest, ResultCodesShowTheirTextsThenTheWindowsClose) {
  struct Row {
    uint8_t Code;
    const char* Item;
    const char* Partner;
  };
  // Rows 15 and 255 show the fallback for codes without a text of their own: "Trade interrupt",
  // shown for 1000 instead of 3000 milliseconds. The item trade already falls back at 12 and 13.
  const Row rows[] = {
      {0, "System busy, trade later/3000", "System busy, trade later/3000"},
      {1, "Target disconnected/3000", "Target disconnected/3000"},
      {2, "Player is busy/3000", "Player is busy/3000"},
      {3, "Trade cancelled/3000", "Trade cancelled/3000"},
      {4, "Trade complete/3000", "Trade complete/3000"},
      {5, "Players on diff maps/3000", "Players on diff maps/3000"},
      {6, "Not enough money/3000", "Not enough money/3000"},
      {7, "Too many items placed/3000", "Trade canceled, already have this pet/3000"},
      {8, "Can't trade now/3000", "Can't trade now/3000"},
      {9, "Target's trade opted out/3000", "Partner info changed!/3000"},
      {10, "Can't trade now/3000", "Trade cancel. Only 4 pets max/3000"},
      {11, "Can't have two trades/3000", "Trade canceled, already have this pet/3000"},
      {12, "Trade interrupt/1000", "Partner's life is 0!/3000"},
      {13, "Trade interrupt/1000", "Target's trade opted out/3000"},
      {14, "Can't trade crafting partner/3000", "Can't trade crafting partner/3000"},
      {15, "Trade interrupt/1000", "Trade interrupt/1000"},
      {255, "Trade interrupt/1000", "Trade interrupt/1000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.Code));
    told_.clear();
    ShowAll();
    // A nonzero slot is set for each row, so the check at the end can tell a kept choice from a
    // cleared one.
    partnerMenu_.PartnerSlot = 3;
    net_.ClearSent();
    // Minor 2 carries the item trade's result and 11 the partner trade's. The item body goes
    // first, which fixes the order of the two texts joined below.
    Receive(TradeCodeBody(2, row.Code));
    Receive(TradeCodeBody(11, row.Code));
    EXPECT_EQ(Told(), std::string(row.Item) + "|" + row.Partner);
    // Closing the item trade tells the server, also after "Trade complete";
    // the partner trade's end sends nothing.
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({25, 3, 2})});
    EXPECT_FALSE(itemForm_.Visible);
    EXPECT_FALSE(partnerMenu_.Visible);
    // A completed partner trade forgets the chosen partner.
    EXPECT_EQ(partnerMenu_.PartnerSlot, row.Code == 4 ? 0 : 3);
  }
  // Code 3 with the window already gone.
  told_.clear();
  // The last row left both windows hidden, and that alone changes the text: the same code gave
  // "Trade cancelled" while they were shown.
  Receive(TradeCodeBody(2, 3));
  Receive(TradeCodeBody(11, 3));
  EXPECT_EQ(Told(), "Cancel deal/3000|Cancel deal/3000");
}

TEST_F(TradeManageTest, RepliesAreHeldDuringAMiniGameOrWithTheTradeSwitchOff) {
  // Each entry turns on one hold. The loop clears both before applying it, so each is shown to be
  // enough by itself.
  const std::function<void()> holds[] = {[this] { miniGame_ = true; },
                                         [this] { system_.Switches[6] = 2; }};
  for (const auto& hold : holds) {
    miniGame_ = false;
    system_.Switches[6] = 1;
    hold();
    ShowAll();
    told_.clear();
    // Results are dropped without a word; the windows stay.
    Receive(TradeCodeBody(2, 4));
    // Code 4 would normally announce the completed trade, close the window and clear the chosen
    // partner, so a result that slipped through would be seen.
    Receive(TradeCodeBody(11, 4));
    EXPECT_TRUE(told_.empty());
    // The windows must still be shown here, as otherwise the closing checked below could not be
    // credited to the pairing bodies.
    EXPECT_TRUE(itemForm_.Visible && partnerMenu_.Visible);
    // A pairing closes (item) or cancels (partner) instead of opening.
    Receive(TradeAskBody(1, kTraderBenId));
    Receive(TradeAskBody(10, kTraderBenId));
    EXPECT_FALSE(itemForm_.Visible);
    EXPECT_FALSE(partnerMenu_.Visible);
  }
}

// Minor 43 has texts for codes 1 to 4 only. The rows for 0 and 5 check both sides of that range,
// where the player is told nothing.
TEST_F(TradeManageTest, RefusalsOfTheServerHaveFourTexts) {
  const std::pair<uint8_t, const char*> rows[] = {{0, ""},
                                                  {1, "Player LV below 10!/2000"},
                                                  {2, "Can't trade! Insufficient game time!/2000"},
                                                  {3, "Target online time not enoug/2000"},
                                                  {4, "Can't trade, target LV below 10/2000"},
                                                  {5, ""}};
  for (const auto& [code, text] : rows) {
    told_.clear();
    Receive(TradeCodeBody(43, code));
    EXPECT_EQ(Told(), text) << int(code);
  }
}

TEST_F(TradeManageTest, ShortBodiesStopAtTheMissingField) {
  // A cut id or gold: nothing opens, nothing is shown.
  itemForm_.Visible = false;
  // Two of the id's four bytes are present, so the read fails before a window can open.
  EXPECT_THROW(Receive(B({25, 1, 0x5A, 0x1B})), net::RangeError);
  EXPECT_THROW(Receive(B({25, 2})), net::RangeError);
  EXPECT_THROW(Receive(B({25, 43})), net::RangeError);
  // Kept for comparison, because the next body breaks off inside the gold and must leave the text
  // untouched.
  const std::string goldBefore = itemForm_.PartnerGold->Text;
  // From the server, minor 3 is the partner's offer and starts with four bytes of gold, of which
  // three are given. In the other direction the same number carries the player's answer.
  EXPECT_THROW(Receive(B({25, 3, 100, 0, 0})), net::RangeError);
  EXPECT_EQ(itemForm_.PartnerGold->Text, goldBefore);
  EXPECT_FALSE(itemForm_.PartnerOfferReceived);
  EXPECT_TRUE(told_.empty());
}

// The partner's offer: gold, then items placed row by row at the first
// position whose rectangle is free.
std::string Cells(const TGy_TradeItemForm& form) {
  // Draws the grid as text. A cell holds the position of its item's upper left corner, so 1
  // becomes a and 11 becomes k, and all cells of one item share a letter. Index 0 is no cell and
  // is left out.
  std::string s;
  for (int32_t c = 1; c <= 20; ++c) {
    s += char('a' + form.PartnerCells[size_t(c)] - 1);
    // An empty cell holds 0, which the line above turned into the character before a; it is
    // replaced by a dot.
    if (form.PartnerCells[size_t(c)] == 0) s.back() = '.';
    // Five cells make a row, so a slash follows cells 5, 10 and 15 but not the last.
    if (c % 5 == 0 && c < 20) s += '/';
  }
  return s;
}

TEST_F(TradeManageTest, ThePartnersOfferFillsTheGridRowByRow) {
  TradeOfferItem chest{kChest};
  TradeOfferItem flat{kFlat};
  // The first chest covers 1, 2, 6 and 7, the second 3, 4, 8 and 9, and the flat item takes 5. A
  // chest at 10 would cross the right edge, so the third starts at 11. The last flat item then
  // goes back to 10, so each search begins again at the first cell.
  Receive(TradeOfferBody(1234, {chest, chest, flat, chest, flat}));
  // Positions 1, 3, 5 (the 0 x 0 item takes one cell), 11, 10.
  EXPECT_EQ(Cells(itemForm_), "aacce/aaccj/kk.../kk...");
  EXPECT_EQ(itemForm_.PartnerGold->Text, "1234");
  EXPECT_TRUE(itemForm_.PartnerOfferReceived);
  // The set is indexed by the corner position, not by the order in the offer: the fourth item is
  // found at 11.
  const auto& set = net_.Player.PartnerTradeItems;
  for (const int32_t p : {1, 3, 11})
    EXPECT_EQ(set[size_t(p)].ItemId, kChest) << p;
  EXPECT_EQ(set[5].ItemId, kFlat);
  EXPECT_EQ(set[10].ItemId, kFlat);
}

TEST_F(TradeManageTest, AnItemThatFindsNoRoomGoesToTheSpareSlot) {
  // Twenty items of one cell fill the 5 x 4 grid exactly, so the gem added next has nowhere to go.
  std::vector<TradeOfferItem> offer(20, TradeOfferItem{kSword});
  offer.push_back(TradeOfferItem{kGem, 7});
  Receive(TradeOfferBody(0, offer));
  EXPECT_EQ(Cells(itemForm_), "abcde/fghij/klmno/pqrst");
  // Slot 0 belongs to no cell. The offer still counts as received, unlike one with an item too
  // large for the grid.
  EXPECT_EQ(net_.Player.PartnerTradeItems[0].ItemId, kGem);
  EXPECT_EQ(net_.Player.PartnerTradeItems[0].Count, 7);
  EXPECT_TRUE(itemForm_.PartnerOfferReceived);
}

// The records before the large one are placed, then the trade's close
// empties both offers and tells the server.
TEST_F(TradeManageTest, AnItemLargerThanTheGridEndsTheTrade) {
  // The pole is 6 wide against 5 columns and the tower 5 high against 4 rows, so each fails in one
  // direction only and could not fit even in an empty grid.
  for (const uint16_t big : {kPole, kTower}) {
    SCOPED_TRACE(big);
    // The second round starts from an empty grid and empty slots, so what it finds at the end is
    // its own result.
    itemForm_.PartnerCells = {};
    itemForm_.PartnerOfferReceived = false;
    net_.Player.PartnerTradeItems[1].Clear();
    net_.Player.PartnerTradeItems[2].Clear();
    told_.clear();
    net_.ClearSent();
    itemForm_.Visible = true;
    // The sword comes first so that something has been placed before the trade ends. The gem
    // stands behind the large item and must not appear either.
    Receive(
        TradeOfferBody(50, {TradeOfferItem{kSword}, TradeOfferItem{big}, TradeOfferItem{kGem}}));
    EXPECT_EQ(Told(), "Can't trade that much items/2000");
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({25, 3, 2})});
    EXPECT_FALSE(itemForm_.Visible);
    EXPECT_FALSE(itemForm_.PartnerOfferReceived);
    // Goes through the whole set, including the spare slot 0, so neither the sword placed nor the
    // gem after it may remain.
    for (const TThing& t : net_.Player.PartnerTradeItems)
      EXPECT_EQ(t.ItemId, 0);
    EXPECT_EQ(Cells(itemForm_), "...../...../...../.....");
  }
}

TEST_F(TradeManageTest, AGoldOnlyOfferOnlyMarksThePartnerConfirmed) {
  Receive(TradeOfferBody(77, {}));
  EXPECT_TRUE(itemForm_.PartnerOfferReceived);
  EXPECT_EQ(itemForm_.PartnerGold->Text, "77");
  EXPECT_EQ(Cells(itemForm_), "...../...../...../.....");
  // A cut record after the gold is not read.
  itemForm_.PartnerOfferReceived = false;
  // The flag was lowered just before, so this body has to raise it again by itself, with the
  // leftover bytes placing nothing.
  Receive(TradeOfferBody(77, {}) + std::string(27, '\1'));
  EXPECT_TRUE(itemForm_.PartnerOfferReceived);
  EXPECT_EQ(Cells(itemForm_), "...../...../...../.....");
}

TEST_F(TradeManageTest, ARecordLandsInTheSlotFieldsOfTheInventoryRecord) {
  // The values differ from field to field, so two swapped fields would show. The wider ones also
  // have different bytes, which reveals a wrong byte order or width.
  TradeOfferItem sword{kSword, 3,       120, 0x01020304, 0x0506, 7,     8,
                       0x090A, 45000.5, 11,  12,         0x0D0E, 0x0F10};
  Receive(TradeOfferBody(0, {sword, TradeOfferItem{kGem, 9}}));
  const TThing& t = net_.Player.PartnerTradeItems[1];
  EXPECT_EQ(t.ItemId, kSword);
  EXPECT_EQ(t.Count, 1);  // only a stackable item takes its count
  EXPECT_EQ(t.Wear, 120);
  EXPECT_EQ(t.Value1, 0x01020304u);
  EXPECT_EQ(t.Content, 0x0506);
  EXPECT_EQ(t.Attribute1, 7);
  EXPECT_EQ(t.ForgeLevel, 8);
  EXPECT_EQ(t.InsertedItemId, 0x090A);
  EXPECT_EQ(t.TimeValue, 45000.5);
  EXPECT_EQ(t.PlusLevel, 11);
  EXPECT_EQ(t.Attribute3, 12);
  EXPECT_EQ(t.LookItemId, 0x0D0E);
  EXPECT_EQ(t.AmmoItemId, 0x0F10);
  // The offer record above gives no value for these four fields, and they are zero after the
  // placement.
  EXPECT_EQ(t.Attribute4 + t.Attribute5 + t.ContentFlag + t.Attribute6, 0);
  // The gem is stackable and keeps its 9, whereas the sword's 3 became 1. Its place at position 2
  // also shows that the second record was read from the right offset.
  EXPECT_EQ(net_.Player.PartnerTradeItems[2].Count, 9);
}

TEST_F(TradeManageTest, RequestBodiesComeFromTheManagersAndTheWindows) {
  // The targets are set directly, so the bodies are tested apart from the checks made before a
  // request.
  item_.TargetId = 0x01020304;
  partner_.TargetId = 5;
  furniture_.TargetId = 6;
  itemForm_.OwnGold->Text = "1234";
  // Each byte is one bag slot and is appended to the offer as it stands, after the gold.
  itemForm_.SlotString = B({4, 17});
  itemForm_.AnswerByte = 1;
  partnerMenu_.PartnerSlot = 3;
  partnerMenu_.Decision = 2;
  for (const uint8_t minor : {1, 2, 3, 10, 11, 12, 40})
    FConnect->Send(25, minor, 0);
  // An empty gold box and no items: the gold 0 ends the body.
  itemForm_.OwnGold->Text = "";
  itemForm_.SlotString.clear();
  FConnect->Send(25, 2, 0);
  // The partner window's gold is read back instead of assumed, and the expected body is made from
  // its four bytes, lowest first, followed by the partner slot 3.
  const uint32_t ownGold = partnerMenu_.OwnGoldValue();
  // Seven bodies from the loop and the empty offer last, in the order sent. The gold 1234 is
  // 0x04D2 and goes out as D2 04 00 00; the target 0x01020304 goes out as 4, 3, 2, 1.
  const Lines want{B({25, 1, 4, 3, 2, 1}),
                   B({25, 2, 0xD2, 4, 0, 0, 4, 17}),
                   B({25, 3, 1}),
                   B({25, 10, 5, 0, 0, 0}),
                   B({25, 11, int(ownGold & 0xFF), int((ownGold >> 8) & 0xFF),
                      int((ownGold >> 16) & 0xFF), int(ownGold >> 24), 3}),
                   B({25, 12, 2}),
                   B({25, 40, 6, 0, 0, 0}),
                   B({25, 2, 0, 0, 0, 0})};
  EXPECT_EQ(net_.Sent(), want);
}

}  // namespace
}  // namespace tradetest
