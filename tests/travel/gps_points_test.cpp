// The GPS tab: the two points the server records, the buttons that record,
// teleport and walk to them, the second point's buttons by item, the
// upgrade kit and the GPS replies about other players and groups.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "actors/players_array.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "items/thing_manage.h"
#include "net/field_codec.h"
#include "tests/support/item_fixture.h"
#include "tests/travel/gps_fixture.h"

namespace {
namespace gps_points_cases {

using gps_test::GpsTest;
using gps_test::kScene;
using Texts = std::vector<std::pair<std::string, int32_t>>;

// Compares the scene and both coordinates, so a point that was only partly overwritten counts as
// changed.
bool Same(const TGpsPoint& a, const TGpsPoint& b) {
  return a.Scene == b.Scene && a.X == b.X && a.Y == b.Y;
}

TEST_F(GpsTest, TheServerRecordsPointOneOrTwoAndNoOther) {
  Receive(fixtures::GpsPointBody(kScene, 300, 400, 1));
  EXPECT_TRUE(Same(player_.GpsPoint1, {kScene, 300, 400}));
  EXPECT_EQ(player_.GpsPoint2.Scene, 0);
  // The second point uses a different scene and coordinates, so a handler that mixed up the two
  // points would show in the checks below.
  Receive(fixtures::GpsPointBody(10050, 7, 8, 2));
  EXPECT_TRUE(Same(player_.GpsPoint2, {10050, 7, 8}));
  // 0 and 3 lie just outside the accepted range of 1 to 2, and 255 is the largest byte. Scene
  // 10060 is in neither point, so a stray write would show at once.
  for (const uint8_t point : {0, 3, 255}) {
    SCOPED_TRACE(int(point));
    Receive(fixtures::GpsPointBody(10060, 1, 1, point));
    EXPECT_TRUE(Same(player_.GpsPoint1, {kScene, 300, 400}));
    EXPECT_TRUE(Same(player_.GpsPoint2, {10050, 7, 8}));
  }
  // Cut before the point number: nothing changes.
  std::string cut = fixtures::GpsPointBody(10060, 1, 1, 1);
  // Dropping the last byte removes the point number. A handler that stored scene 10060 before
  // reading to the end would throw and still leave point 1 changed, which the last check would
  // catch.
  cut.pop_back();
  EXPECT_THROW(Receive(cut), net::RangeError);
  EXPECT_TRUE(Same(player_.GpsPoint1, {kScene, 300, 400}));
}

// The battle role stays set through both halves, so point 1 is asked about under the same
// condition that refuses point 2.
TEST_F(GpsTest, RecordingPointTwoIsRefusedInBattleAndPointOneIsNot) {
  points_->OpenForItem(gps::kGpsItemPlus);
  points_->Show();
  player_.BattleRole = 1;
  points_->RecordButtons[2]->Press();
  EXPECT_EQ(texts_, (Texts{{"Can't use here", 1500}}));
  // The refusal also closes the window, which is why it is shown again before the next button is
  // pressed.
  EXPECT_FALSE(points_->Visible);
  EXPECT_EQ(box_.Text, "");
  points_->Show();
  points_->RecordButtons[1]->Press();
  EXPECT_EQ(box_.Text, "Want to record point here?");
  EXPECT_FALSE(box_.HideOthers);
  box_.OkClick();
  // The request leaves after the question is confirmed. It holds the two bytes that SentOf filters
  // on, then 1 for the point.
  EXPECT_EQ(SentOf(74, 1), (std::vector<std::string>{nettest::B({74, 1, 1})}));
}

TEST_F(GpsTest, RecordingIsRefusedOnBlockedMapsAndInAVehicle) {
  player_.SceneNumber = 10004;
  points_->RecordPoint(1);
  // The scene is put back first, so the second refusal can come from the vehicle alone. texts_
  // keeps both messages in call order.
  player_.SceneNumber = kScene;
  player_.VehicleState = 2;
  points_->RecordPoint(1);
  EXPECT_EQ(texts_, (Texts{{"Unable to locate", 1500}, {"In vehicle, unable to locate", 1500}}));
  EXPECT_EQ(box_.Text, "");
}

TEST_F(GpsTest, TeleportingToAPointAsksThenStartsTheDepartureLight) {
  player_.GpsPoint2 = {10050, 7, 8};
  points_->OpenForItem(gps::kGpsItemPlus);
  points_->Show();
  points_->TeleportButtons[2]->Press();
  // The press stores the chosen point in PointNumber, where it stays while the question is open.
  EXPECT_EQ(points_->PointNumber, 2);
  EXPECT_EQ(box_.Text, "GPS teleport consumes 1 Point. Are you sure?");
  box_.OkClick();
  EXPECT_EQ(player_.GpsLightOn, 1);
  EXPECT_FALSE(points_->Visible);
}

TEST_F(GpsTest, TeleportingToAPointIsRefusedWhereTheGpsCannotGo) {
  struct Case {
    const char* Name;
    uint16_t Scene;
    uint8_t Battle;
    const char* Text;
  };
  // Each row sets both the scene and the battle role, so nothing carries over. The battle row uses
  // the ordinary scene, leaving battle as its sole reason for refusal.
  for (const Case c :
       {Case{"battle", kScene, 1, "Can't use here"}, Case{"city", 61001, 0, "Can't teleport"},
        Case{"house", 63600, 0, "Can't teleport"}}) {
    SCOPED_TRACE(c.Name);
    texts_.clear();
    player_.SceneNumber = c.Scene;
    player_.BattleRole = c.Battle;
    // The battle row closes the window, so it has to be shown again for the rows after it.
    points_->Show();
    points_->TeleportToPoint(1);
    EXPECT_EQ(texts_, (Texts{{c.Text, 1500}}));
    // A battle refusal hides the window, while a city or house refusal leaves it open for another
    // choice.
    EXPECT_EQ(points_->Visible, c.Battle == 0);
    EXPECT_EQ(box_.Text, "");
  }
}

TEST_F(GpsTest, WalkingToAPointSetsTheGpsTarget) {
  player_.GpsPoint1 = {kScene, 640, 480};
  points_->Show();
  points_->WalkButtons[1]->Press();
  // Walking copies the scene and coordinates of the point into the player's target and switches
  // GpsActive on, with no question asked.
  EXPECT_EQ(player_.GpsTargetMap, kScene);
  EXPECT_EQ(player_.GpsTargetX, 640);
  EXPECT_EQ(player_.GpsTargetY, 480);
  EXPECT_EQ(player_.GpsActive, 1);
  EXPECT_EQ(points_->PointNumber, 1);
}

TEST_F(GpsTest, TheFirstGpsItemGreysThePointTwoButtonsAndThePlusShowsThem) {
  points_->OpenForItem(gps::kGpsItem);
  points_->Show();
  // The window moves to (100, 50), so each pixel read below is that origin plus an offset inside
  // the window.
  points_->SetPosition(100, 50);
  points_->Paint();
  EXPECT_FALSE(points_->RecordButtons[2]->Visible);
  EXPECT_TRUE(points_->RecordButtons[1]->Visible);
  // The grey record stand-in and the pay notice in place of the buttons.
  EXPECT_EQ(Fb(100 + 250 + 3, 50 + 165 + 3), P565(95, 95, 100));
  EXPECT_EQ(Fb(100 + 100 + 60, 50 + 172 + 3), P565(70, 50, 20));
  EXPECT_TRUE(list_->Visible);
  EXPECT_EQ(list_->Left, 100);

  // Painting does not start from a blank screen here. Without this clearing, the grey left by the
  // first paint could still be there and fail the last check.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  points_->OpenForItem(gps::kGpsItemPlus);
  points_->Paint();
  EXPECT_TRUE(points_->RecordButtons[2]->Visible);
  EXPECT_NE(Fb(100 + 250 + 3, 50 + 165 + 3), P565(95, 95, 100));
}

TEST_F(GpsTest, TheTabsShowTheirWindowInPlace) {
  points_->SetPosition(210, 90);
  points_->Show();
  EXPECT_EQ(points_->Tabs[gps::kGpsTab]->Look, 2);
  // A tab press hides the current window and shows the chosen one at the same corner, so the
  // position set once carries over to the next window.
  points_->Tabs[gps::kGotoTab]->Press();
  EXPECT_FALSE(points_->Visible);
  EXPECT_TRUE(goTo_->Visible);
  EXPECT_EQ(goTo_->Left, 210);
  EXPECT_EQ(goTo_->Top, 90);
  goTo_->Tabs[gps::kTeleportTab]->Press();
  EXPECT_TRUE(list_->Visible);
  EXPECT_FALSE(goTo_->Visible);
}

TEST_F(GpsTest, OnTheInterserverTheGpsDoesNotOpen) {
  TFq_SystemForm system;
  SystemForm = &system;
  system.OnInterserver = true;
  points_->Show();
  points_->OpenForItem(gps::kGpsItem);
  // Two attempts give one message, so one of the two calls is refused silently.
  EXPECT_EQ(texts_, (Texts{{"Doesn't work on Interserver", 2000}}));
  EXPECT_FALSE(points_->Visible);
  EXPECT_FALSE(list_->Visible);
  // A refused opening leaves the item unset, so the later ItemId check proves that the second
  // opening set it.
  EXPECT_EQ(points_->ItemId, 0);
  system.OnInterserver = false;
  points_->OpenForItem(gps::kGpsItem);
  EXPECT_EQ(points_->ItemId, gps::kGpsItem);
  EXPECT_TRUE(list_->Visible);
  // The global points at a local object and must be cleared before that object goes out of scope.
  SystemForm = nullptr;
}

TEST_F(GpsTest, AGroupRefusalIsToldOnlyForFlagOne) {
  Receive(nettest::B({88, 30, 11, 0}));
  EXPECT_TRUE(texts_.empty());
  Receive(nettest::B({88, 30, 11, 1}));
  EXPECT_EQ(texts_, (Texts{{"Some players can't do", 2000}}));
  // Other point charges are not the GPS's.
  Receive(nettest::B({88, 30, 10, 1}));
  EXPECT_EQ(texts_.size(), 1u);
}

TEST_F(GpsTest, TheUpgradeKitWantsTheFirstGpsItemAndRoomForThePlus) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, gps::kUpgradeKit, "Kit");
  AddItem(w, gps::kGpsItem, "GPS");
  AddItem(w, 40, "Stone");
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  TThingManage things;
  ThingManage = &things;
  player_.Inventory[3].ItemId = gps::kUpgradeKit;
  player_.Inventory[4].ItemId = 40;
  points_->UseItem(4);  // not the kit
  // Slot 0 and slot 51 are refused without a text, just like a slot that holds another item.
  points_->UseItem(0);
  points_->UseItem(51);
  EXPECT_TRUE(texts_.empty());
  points_->UseItem(3);
  player_.Inventory[9].ItemId = gps::kGpsItem;
  points_->UseItem(3);  // the bag has no grid to place the plus in
  player_.BattleRole = 1;
  // With a battle role the kit does nothing and says nothing, so the list below still has two
  // entries, one for each earlier use.
  points_->UseItem(3);
  EXPECT_EQ(texts_, (Texts{{"Upgrade unavailable: GPS", 2000}, {"No inventory space", 2000}}));
  EXPECT_TRUE(points_->UpgradeBody.empty());
  EXPECT_EQ(box_.Text, "");
  ThingManage = nullptr;
  ItemTable = nullptr;
}

TEST_F(GpsTest, TheUpgradeGoesOutOnceWithItsBody) {
  // An empty body means there is nothing to send, so this call must not produce a bare {74, 5}.
  points_->SendUpgrade();
  EXPECT_TRUE(SentOf(74, 5).empty());
  points_->UpgradeBody = {char(3), char(9)};
  points_->SendUpgrade();
  EXPECT_EQ(SentOf(74, 5), (std::vector<std::string>{nettest::B({74, 5, 3, 9})}));
  // Sending empties the body. That is what stops the next call from repeating the request.
  EXPECT_TRUE(points_->UpgradeBody.empty());
  points_->SendUpgrade();
  EXPECT_EQ(SentOf(74, 5).size(), 1u);
}

}  // namespace gps_points_cases
}  // namespace
