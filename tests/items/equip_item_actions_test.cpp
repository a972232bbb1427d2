// The status window's own uses of special bag items by double click: each
// rule's refusal or request, through the real composer.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/scene_grid.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

using nettest::B;
using Strings = std::vector<std::string>;

constexpr uint16_t kHouseMap = 63'600;
constexpr uint16_t kFieldMap = 1'001;

class EquipItemActionsTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    session_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& h, net::Composer& b) { RegisterEquipFormMessages(h, b); }});
    form_->Show();
  }
  void TearDown() override {
    session_.reset();
    ItemWindowTest::TearDown();
  }

  std::optional<nettest::NetSession> session_;
  Strings shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { shown_.push_back(text); }};
};

TEST_F(EquipItemActionsTest, SpecialItemsRefuseOrSendTheirRequest) {
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t battleRole;
    uint16_t map;
    int32_t craftTotal;
    Strings shown;
    Strings sent;
  };
  const Case cases[] = {
      {"hourglass at home with crafts", kStatusHourglass, 0, kHouseMap, 2, {}, {B({23, 108, 7})}},
      {"hourglass at home, nothing crafted",
       kStatusHourglass,
       0,
       kHouseMap,
       0,
       {"No items in crafting"},
       {}},
      {"hourglass away from home", kStatusHourglass, 0, kFieldMap, 2, {"For home use"}, {}},
      {"hourglass in battle", kStatusHourglass, 1, kHouseMap, 2, {"Can't use here"}, {}},
      {"tactics bag", kStatusTacticsBag, 0, kFieldMap, 0, {}, {B({99, 5, 7})}},
      {"battle-only item outside battle",
       kStatusBattleFlag,
       0,
       kFieldMap,
       0,
       {"For use in battle"},
       {}},
      {"divorce paper in battle", kStatusDivorcePaper, 1, kFieldMap, 0, {}, {}},
      {"city item", kStatusCityDeed, 0, kFieldMap, 0, {}, {B({90, 50, 7})}},
      {"city item in battle", kStatusCityDeed, 1, kFieldMap, 0, {"Can't use here"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    session_->ClearSent();
    gui::ResetWindowFacades();
    Put(7, c.item, 1);
    player_.BattleRole = c.battleRole;
    player_.MapNo = c.map;
    player_.CraftTotal = c.craftTotal;
    form_->IconDblClick(7);
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(session_->Sent(), c.sent);
  }
  // The divorce paper outside battle goes to the divorce dialog with its slot.
  EXPECT_TRUE(gui::WindowFacade("TMarryDivorce").Calls.empty());
  player_.BattleRole = 0;
  Put(7, kStatusDivorcePaper, 1);
  form_->IconDblClick(7);
  EXPECT_EQ(gui::WindowFacade("TMarryDivorce").Calls, (Strings{"MarkSlot(7)", "Open"}));
}

TEST_F(EquipItemActionsTest, RemoteAutoPlayInBattleKeepsHandsOffTheBag) {
  Put(3, kBagPotion, 5);
  player_.BattleRole = 1;
  player_.AutoBattleOn = 1;
  player_.AutoBattleEnabled = 1;
  form_->IconDblClick(3);
  EXPECT_EQ(shown_, (Strings{"Can't do during remote control"}));
}

TEST_F(EquipItemActionsTest, ADoubleClickSendsTheRiddenMechBackOnlyWhileCarried) {
  AddPartner(4, 1);
  player_.CurrentPetSlot = 4;
  player_.CostumeLooks[12].ItemId = kBagRing;
  form_->ShowMember(0);
  form_->DblClick();
  EXPECT_TRUE(session_->Sent().empty());
  player_.Pets[4]->Carried = 1;
  form_->DblClick();
  EXPECT_EQ(session_->Sent(), (Strings{B({15, 18})}));
}

TEST_F(EquipItemActionsTest, TheVehicleRiddenStopsOnlyOnOpenGround) {
  // A grid with a wall (cell value 3) under the player.
  std::vector<uint8_t> grid(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  ActorContextLinks().SceneCells = [&grid] { return TSceneCells{grid.data()}; };
  Put(9, kBagSled, 1);
  player_.VehicleState = 2;
  player_.VehicleSlot = 9;
  player_.PosX = 100;
  player_.PosY = 100;
  SceneCells().SetCell(5, 5, 3);
  form_->ShowItemMenu(9);
  EXPECT_EQ(shown_, (Strings{"Unable to stop here"}));
  shown_.clear();
  SceneCells().SetCell(5, 5, 8);  // open ground of the other kind
  form_->ShowItemMenu(9);
  EXPECT_TRUE(shown_.empty());
  ActorContextLinks() = {};
}

}  // namespace
}  // namespace itemtest
