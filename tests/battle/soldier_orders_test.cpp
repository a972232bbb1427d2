// The order buttons of an own city-war unit: where they open, what each
// button sends (90/15, 90/16) or starts, and the retreat marks of the
// server's 90/26..90/28 that refuse a second retreat.
#include "battle/ui/soldier_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "fixtures/field_state_writers.h"
#include "fixtures/sample_soldier_orders.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Strings = std::vector<std::string>;

// Cells of the units: two of army 1, one of army 5, and a foe's army-1 unit.
constexpr TBattleCell kFirst{10, 40}, kSecond{12, 40}, kArmy5{14, 40}, kFoe{20, 40};

class SoldierOrders : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    savedQueue_ = SendQueue;  // the session brings its own; the field test frees this one
    net_.emplace(std::initializer_list<nettest::Family>{RegisterSoldierOrderMessages});
    SoldierOrderLinks() = {};
    TownTactic() = {};
    device_.MouseX = 300;
    device_.MouseY = 200;
    savedDevice_ = InputDevice;
    InputDevice = &device_;
    window_ = new THv_SoldierRetreatBtnAry();
    SoldierRetreatBtnAry = window_;
  }
  void TearDown() override {
    delete window_;
    InputDevice = savedDevice_;
    SoldierOrderLinks() = {};
    TownTactic() = {};
    net_.reset();
    SendQueue = savedQueue_;
    BattleFieldTest::TearDown();
  }

  // A city-war field with the four units; the first three are the player's.
  TFightField& CityWar() {
    b_.BattleKind(13);
    const auto unit = [this](int32_t slot, uint32_t id, TBattleCell at, uint32_t owner,
                             uint8_t side) {
      b_.Place(
          {.Slot = slot, .Id = id, .Kind = 7, .Side = side, .X = at.X, .Y = at.Y, .Owner = owner});
    };
    unit(5, 11528, kFirst, kPlayerId, 1);
    unit(6, 11528, kSecond, kPlayerId, 1);
    unit(7, 11535, kArmy5, kPlayerId, 1);
    unit(8, 11528, kFoe, 777, 2);
    return b_.Open();
  }

  void Receive(uint8_t minor, TBattleCell at, std::optional<size_t> cut = {}) {
    const std::string body = fixtures::UnitRetreatBody(minor, uint8_t(at.X), uint8_t(at.Y), cut);
    net_->Connect.Handlers.DispatchMessage(90, std::string_view(body).substr(1));
  }

  // A left click at a point of the screen on the window's buttons (events
  // carry screen positions).
  void ClickAt(int32_t x, int32_t y) {
    for (TFq_GrBasic* child : window_->Children) {
      auto* b = dynamic_cast<TFq_FixedButton*>(child);
      const int32_t bx = window_->Left + b->Left, by = window_->Top + b->Top;
      if (!b->Visible || x < bx || x >= bx + b->Width || y < by || y >= by + b->Height) continue;
      b->LeftButtonDown(0, x, y);
      b->LeftButtonUp(0, x, y);
      return;
    }
    ADD_FAILURE() << "no button at " << x << "," << y;
  }
  // Opens the buttons for a slot and clicks the button in row 0..4.
  void Order(int32_t slot, int32_t row) {
    OpenSoldierOrders(slot);
    ASSERT_TRUE(window_->Visible);
    ClickAt(window_->Left + 40, window_->Top + 25 * row + 12);
  }
  Strings Sent() {
    Strings s = net_->Sent();
    net_->ClearSent();
    return s;
  }

  TFq_HInputDevice device_;
  TFq_HInputDevice* savedDevice_ = nullptr;
  THv_SoldierRetreatBtnAry* window_ = nullptr;
  std::optional<nettest::NetSession> net_;
  StringQueue* savedQueue_ = nullptr;
  Strings shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(SoldierOrders, OpenAtTheMouseForAFieldSlotOnly) {
  CityWar();
  OpenSoldierOrders(0);
  OpenSoldierOrders(101);
  EXPECT_FALSE(window_->Visible);
  OpenSoldierOrders(6);
  EXPECT_TRUE(window_->Visible);
  EXPECT_EQ(window_->FUnitSlot, 6);
  EXPECT_EQ(window_->Left, 300);
  EXPECT_EQ(window_->Top, 200);
}

TEST_F(SoldierOrders, EachButtonHidesTheWindowAndDoesItsOrder) {
  CityWar();
  int tactics = 0, picks = 0;
  SoldierOrderLinks().ShowTownTactics = [&] { ++tactics; };
  SoldierOrderLinks().StartTownTargetPick = [&] { ++picks; };
  struct Case {
    const char* name;
    int32_t row;
    Strings sent;
    int tactics, picks;
  };
  const std::vector<Case> cases = {
      {"retreat the unit", 0, {nettest::B({90, 15, kSecond.X, kSecond.Y})}, 0, 0},
      {"retreat its army", 1, {nettest::B({90, 16, kSecond.X, kSecond.Y})}, 0, 0},
      // The never-shown retreat button lies under the tactic button.
      {"town tactics", 2, {}, 1, 0},
      {"town target", 3, {}, 1, 1},
      {"cancel", 4, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order(6, c.row);
    EXPECT_FALSE(window_->Visible);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(tactics, c.tactics);
    EXPECT_EQ(picks, c.picks);
  }
  // The town-target button chose the unit for the pick.
  EXPECT_EQ(TownTactic().SelectedSoldier, 6);
  EXPECT_EQ(TownTactic().TacticKind, 0);
  EXPECT_EQ(mouse_.NormalKind, 7);
  EXPECT_EQ(shown_, Strings{});
}

TEST_F(SoldierOrders, ReportedRetreatsRefuseASecondOrder) {
  CityWar();
  // 90/26: only the unit on the cell.
  Receive(26, kFirst);
  Order(5, 0);
  Order(6, 0);
  EXPECT_EQ(Sent(), Strings{nettest::B({90, 15, kSecond.X, kSecond.Y})});
  EXPECT_EQ(shown_, Strings{"This unit retreating 2000"});
  // The overlay's entries count from 0 for slot 1.
  EXPECT_EQ(SoldierRetreatFlag(4), 1);
  EXPECT_EQ(SoldierRetreatFlag(5), 0);

  // 90/27: the army, and every unit of the same id, side and owner.
  Receive(27, kSecond);
  EXPECT_EQ(window_->FArmyRetreating[1], 1);
  EXPECT_EQ(window_->UnitRetreating(6), 1);
  EXPECT_EQ(window_->UnitRetreating(8), 0) << "the foe's unit of the same army";
  shown_.clear();
  Order(5, 1);
  EXPECT_EQ(Sent(), Strings{});
  EXPECT_EQ(shown_, Strings{"This army retreating 2000"});

  // Army 5 has no mark: its order always goes out.
  Receive(27, kArmy5);
  EXPECT_EQ(window_->UnitRetreating(7), 1);
  Order(7, 1);
  EXPECT_EQ(Sent(), Strings{nettest::B({90, 16, kArmy5.X, kArmy5.Y})});

  // 90/28: all the player's units, not the foe's.
  window_->ResetRetreats();
  Receive(28, kFoe);
  EXPECT_EQ(window_->FAllRetreating, 1);
  for (int32_t slot : {5, 6, 7})
    EXPECT_EQ(window_->UnitRetreating(slot), 1) << slot;
  EXPECT_EQ(window_->UnitRetreating(8), 0);
}

TEST_F(SoldierOrders, WithoutAFieldReportsAreIgnoredAndTheWindowHides) {
  // An empty cell marks nobody; a body without its cell is a range error.
  CityWar();
  Receive(26, {30, 30});
  EXPECT_THROW(Receive(26, kFirst, 3), net::RangeError);
  for (int32_t slot = 0; slot <= 101; ++slot)
    EXPECT_EQ(window_->UnitRetreating(slot), 0);

  OpenSoldierOrders(5);
  Receive(26, kFirst);
  // The battle ends: the window hides, the next battle starts unmarked.
  CloseSoldierOrders();
  EXPECT_FALSE(window_->Visible);
  EXPECT_EQ(window_->UnitRetreating(5), 0);

  OpenSoldierOrders(5);
  CloseFightField();
  Receive(26, kFirst);
  Receive(28, kFirst);
  EXPECT_EQ(window_->FAllRetreating, 0);
  window_->Paint();
  EXPECT_FALSE(window_->Visible);
  // The buttons act on no unit without the field.
  window_->RetreatUnitClick();
  window_->RetreatArmyClick();
  window_->RetreatClick();
  EXPECT_EQ(Sent(), Strings{});
}

TEST_F(SoldierOrders, TheNeverShownRetreatSendsItsCodesOnly) {
  CityWar();
  window_->RetreatClick();
  EXPECT_EQ(Sent(), Strings{nettest::B({90, 14})});
}

TEST_F(SoldierOrders, TheSampleButtonsStandInTheirRows) {
  for (const fixtures::NamedPicture& p : fixtures::SampleSoldierOrderPictures())
    WriteBmp("Menu/Skins/Default/" + p.Name + ".bmp", p.Pixels);
  CityWar();
  OpenSoldierOrders(5);
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice away;
  away.InputMouseMove(0, 799, 599);
  window_->PaintTree(away);
  // Each row shows its button's face (the hidden retreat button under the
  // tactic button never draws).
  const auto rgb565 = [](int r, int g, int b) {
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
  };
  const uint16_t faces[5] = {rgb565(150, 70, 50), rgb565(150, 100, 40), rgb565(50, 100, 140),
                             rgb565(60, 120, 60), rgb565(90, 90, 100)};
  for (int32_t row = 0; row < 5; ++row) {
    EXPECT_EQ(Fb(300 + 4, 200 + 25 * row + 4), faces[row]) << row;
    EXPECT_EQ(Fb(300 + 86, 200 + 25 * row + 4), faces[row]) << row;
  }
  EXPECT_EQ(Fb(300 + 88, 204), 0) << "nothing right of the buttons";
  EXPECT_EQ(Fb(304, 200 + 125), 0) << "nothing below the cancel button";
}

}  // namespace
