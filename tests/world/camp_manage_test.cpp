/*
 * Feeds encoded camp messages to the registered handlers and checks the camp list, notices,
 * requests, drawing and labels that follow. Receive hands a body to the dispatcher, the handlers
 * change the list behind CampManage, and the tests read it back by slot, counting from 1. Timed
 * notices land in shown_, outgoing requests in net_.Sent(), and drawn looks in the stub drawer.
 * The globals for the local player, the camp list and the drawer point at fixture members, so they
 * must be set before the first message and cleared before those members are destroyed.
 */
#include "world/camp_manage.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "fixtures/camp_writers.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/camp_messages.h"
#include "world/map.h"
#include "world/scene_pass.h"
#include "world/world_players.h"

namespace {

using fixtures::CampRecord;

constexpr uint32_t kMe = 4242;
constexpr uint32_t kOther = 777;

// Records each role drawn as "<picture>@x,y", or by its figure's target id
// (once for consecutive layers); every look is 120 high.
class CampDrawer : public TRoleDrawer {
 public:
  std::vector<std::string> Drawn;
  bool ByTarget = false;
  bool DrawRole(std::string_view, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    const std::string seen = ByTarget
                                 ? "T" + std::to_string(actor.TargetId)
                                 : std::to_string(picture) + "@" + std::to_string(actor.ScreenX) +
                                       "," + std::to_string(actor.ScreenY);
    // In ByTarget mode a figure drawn in several layers counts once, as long as its layers follow
    // each other; the same figure coming back after another is recorded again.
    if (!ByTarget || Drawn.empty() || Drawn.back() != seen) Drawn.push_back(seen);
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view) override { return {}; }
  // The 120 given here becomes a camp's Height when it arrives, and the label test computes its
  // lift from it.
  bool LoadActionFrames(std::string_view, int32_t, uint8_t, uint8_t, int32_t& height,
                        int32_t& width) override {
    height = 120;
    width = 80;
    return true;
  }
};

class CampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRoleDrawer(&drawer_);
    local_.CharId = kMe;
    local_.Name = "Me";
    local_.SceneNumber = 100;
    LocalPlayer = &local_;
    CampManage = &camps_;
  }
  // CampLinks is reset here because some tests install links, such as NamesHidden, that would
  // otherwise carry over into the next test.
  void TearDown() override {
    CampManage = nullptr;
    LocalPlayer = nullptr;
    SetRoleDrawer(nullptr);
    CampLinks() = {};
  }
  // The first byte picks the handler and the rest is its payload, so body must not be empty.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The x of 300 is fixed; tests vary only y, which decides the depth order.
  static CampRecord Camp(uint32_t owner, uint16_t item, int32_t y = 200) {
    return CampRecord{owner, item, 300, y, 0, 0};
  }

  nettest::NetSession net_{RegisterCampMessages};
  std::vector<std::string> shown_;
  // Each notice is stored as its text, a space and its milliseconds. The callback writes to
  // shown_, which is declared before the box and so outlives it.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  CampDrawer drawer_;
  TPlayer local_;
  TGy_CampManage camps_;
};

TEST_F(CampTest, TheListCountsWholeRecordsFromTheBodyLength) {
  const std::string three =
      fixtures::CampListBody({Camp(1, 36003), Camp(2, 36003), Camp(3, 36003)});
  struct Case {
    size_t length;
    uint16_t camps;
  };
  // Two leading bytes, then 16 per camp: 17 bytes hold no whole record, 18 hold one, 33 still one,
  // and 34 two. The tail of a cut record is ignored.
  for (const Case c : {Case{2, 0}, Case{17, 0}, Case{18, 1}, Case{33, 1}, Case{34, 2}}) {
    // A list message adds to the camps already held, so without this the counts would pile up from
    // case to case.
    camps_.Clear();
    Receive(three.substr(0, c.length));
    EXPECT_EQ(camps_.Count, c.camps) << "body of " << c.length;
  }
  ASSERT_NE(camps_.Camp(2), nullptr);
  EXPECT_EQ(camps_.Camp(2)->OwnerId, 2u);
  // Target ids follow the slot: 4960 for slot 1, 4961 for slot 2, 4962 for slot 3.
  EXPECT_EQ(camps_.Camp(2)->TargetId, 4961);
  EXPECT_EQ(camps_.Camp(2)->Height, 120u);
}

TEST_F(CampTest, WithEverySlotTakenNewCampsAreDropped) {
  std::vector<CampRecord> list;
  for (uint32_t i = 1; i <= 299; ++i)
    list.push_back(Camp(i, 36003));
  Receive(fixtures::CampListBody(list));
  // This one takes slot 300, the last; the identical message after it finds no room.
  Receive(fixtures::NewCampBody(Camp(kOther, 36003)));
  // The same owner and item again make a second camp elsewhere... until full.
  Receive(fixtures::NewCampBody(Camp(kOther, 36003)));
  EXPECT_EQ(camps_.Count, 300);
  EXPECT_EQ(camps_.Camp(300)->OwnerId, kOther);
  Receive(fixtures::CampListBody({Camp(901, 36003), Camp(902, 36003)}));
  EXPECT_EQ(camps_.Count, 300);
  // 0 means no such camp, which is unambiguous because slots start at 1.
  EXPECT_EQ(camps_.SlotByOwner(901), 0);
  camps_.RemoveCamp(7);
  Receive(fixtures::NewCampBody(Camp(kOther, 36003)));
  EXPECT_EQ(camps_.Camp(7)->OwnerId, kOther) << "the freed slot is used";
  // Slots 7 and 300 now both match this owner and item; the lower one is returned.
  EXPECT_EQ(camps_.SlotByOwnerAndItem(kOther, 36003), 7);
}

TEST_F(CampTest, AnotherOwnersRemovalTakesOnlyItsFirstCamp) {
  Receive(fixtures::CampListBody({Camp(5, 36003), Camp(kOther, 36002), Camp(kOther, 36003)}));
  // Names item 36003, held in slot 3, yet slot 2 goes. The later camp keeps its slot, so removal
  // leaves a gap and does not shift the list.
  Receive(fixtures::CampRemovedBody(kOther, 36003));
  EXPECT_EQ(camps_.Camp(2), nullptr) << "whatever its item";
  ASSERT_NE(camps_.Camp(3), nullptr);
  EXPECT_NE(camps_.Camp(1), nullptr);
  EXPECT_EQ(camps_.Count, 2);
  Receive(fixtures::CampRemovedBody(9999, 36003));
  EXPECT_EQ(camps_.Count, 2);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CampTest, TakingBackTheOwnTentRemovesItAndTellsOnce) {
  Receive(fixtures::NewCampBody(Camp(kMe, 36003)));
  // A new camp of the local player makes the manager remember the current scene, 100, together
  // with the item.
  EXPECT_EQ(camps_.TentMap, 100);
  EXPECT_EQ(camps_.TentItem, 36003);
  // Another kind of item only disarms the notice.
  camps_.TakeBackNotice = true;
  Receive(fixtures::CampRemovedBody(kMe, 1234));
  EXPECT_FALSE(camps_.TakeBackNotice);
  EXPECT_EQ(camps_.Count, 1);
  camps_.TakeBackNotice = true;
  Receive(fixtures::CampRemovedBody(kMe, 36003));
  EXPECT_EQ(camps_.Count, 0);
  // No item table: an empty name; the text keeps its 22-byte cut.
  EXPECT_EQ(shown_, std::vector<std::string>{" recovered 1500"});
  EXPECT_EQ(camps_.TentMap, 0);
  EXPECT_FALSE(camps_.TakeBackNotice);
  // On the remembered map without such a camp nothing more happens.
  camps_.TentMap = 100;
  camps_.TakeBackNotice = true;
  Receive(fixtures::CampRemovedBody(kMe, 36003));
  // With no camp found the removal leaves the state alone, so the notice stays armed, unlike after
  // the foreign item above.
  EXPECT_TRUE(camps_.TakeBackNotice);
  EXPECT_EQ(camps_.TentMap, 100);
}

TEST_F(CampTest, DesignsChangeEveryCampOfTheOwner) {
  Receive(fixtures::CampListBody({Camp(kMe, 36003), Camp(kOther, 36003), Camp(kMe, 36002)}));
  Receive(fixtures::CampDesignBody(kMe, 4, 9));
  EXPECT_EQ(camps_.Camp(1)->Design1, 4);
  EXPECT_EQ(camps_.Camp(3)->Design2, 9);
  EXPECT_EQ(camps_.Camp(2)->Design1, 0);
  EXPECT_EQ(shown_, std::vector<std::string>{"House design changed 1500"});
  // Another owner's design change brings no notice, so the count stays at one.
  Receive(fixtures::CampDesignBody(kOther, 1, 1));
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(CampTest, RefusalsAreTimedBoxes) {
  struct Case {
    uint8_t minor;
    const char* text;
  };
  for (const Case c :
       {Case{2, "Amount of houses is max for this map! 2000"}, Case{5, "Owner put House away 2000"},
        Case{6, "Amount of houses is max for this server! 2000"},
        Case{8, "Forbidden to enter tent 1500"}, Case{15, "Forbidden to enter 1500"}}) {
    // Cleared for each case so that the comparison also proves that exactly one box was shown.
    shown_.clear();
    Receive(nettest::B({65, c.minor}));
    EXPECT_EQ(shown_, std::vector<std::string>{c.text}) << int(c.minor);
  }
}

TEST_F(CampTest, RequestsCarryOwnerItemAndSlot) {
  camps_.RequestOpen(kOther, 36003);
  camps_.RequestTakeBack(5);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::EnterCampRequestBody(kOther, 36003),
                                                   fixtures::TakeBackCampRequestBody(5)}));
  // Spells out the bytes, low byte first: 777 is 0x0309, sent as 09 03 00 00, and 36003 is 0x8CA3,
  // sent as A3 8C.
  EXPECT_EQ(net_.Sent()[0], nettest::B({65, 1, 0x09, 0x03, 0, 0, 0xA3, 0x8C}));
  // While fishing, the request is replaced by a notice: the sent count stays at two.
  local_.Fishing = 1;
  camps_.RequestOpen(kOther, 36003);
  EXPECT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(shown_, std::vector<std::string>{"Fishing now 2000"});
}

TEST_F(CampTest, TheOwnVesselIsTakenBackByAClickOnItsMap) {
  Receive(fixtures::CampListBody({Camp(kMe, 36002), Camp(kOther, 36002)}));
  EXPECT_FALSE(camps_.TakeBackByClick(1)) << "the item is not in the bag";
  local_.Inventory[7].ItemId = 36002;
  EXPECT_FALSE(camps_.TakeBackByClick(2)) << "another's";
  local_.SceneNumber = 101;
  EXPECT_FALSE(camps_.TakeBackByClick(1)) << "another map";
  local_.SceneNumber = 100;
  EXPECT_TRUE(camps_.TakeBackByClick(1));
  // TakeBackByClick takes the camp's slot, 1, but the request carries the bag slot holding the
  // item, 7. A single entry also shows that the three refused clicks sent nothing.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{fixtures::TakeBackCampRequestBody(7)});
}

TEST_F(CampTest, TentsStandInTheDepthOrderAndTheOwnVesselAboveAll) {
  TMap map(nullptr, "");
  SceneMap = &map;
  THumManage set;
  set.SceneReady = 1;
  local_.PosX = local_.PosY = 1;
  local_.ScreenX = 1;
  local_.ScreenY = 150;
  local_.PoseFlag8 = 1;  // one fixed pose: one layer
  // The vessel has y 50, the lowest of the drawn camps, so sorting by depth alone would put it
  // first, not last as expected below.
  Receive(fixtures::CampListBody({Camp(kMe, 36002, 50), Camp(kOther, 36003, 300),
                                  Camp(kOther, 36003, 100), Camp(kOther, 1234, 10)}));
  drawer_.ByTarget = true;
  GatherDepthList(set);
  DrawActorsByDepth(set);
  // Camp 3 (key 100) before the local player (150), camp 2 (300) after it;
  // the vessel over everything; camps of other items are not drawn.
  EXPECT_EQ(drawer_.Drawn, (std::vector<std::string>{"T4962", "T0", "T4961", "T4960"}));
  // The scene pass and SceneMap must let go before map and set leave scope.
  ResetScenePassLinks();
  SceneMap = nullptr;
}

TEST_F(CampTest, OthersVesselsAreNeitherDrawnNorLabelled) {
  TMap map(nullptr, "");
  map.ViewX = 100;
  map.ViewY = 50;
  SceneMap = &map;
  Receive(fixtures::CampListBody({Camp(kOther, 36002), Camp(kMe, 36002), Camp(kOther, 36003)}));
  for (int32_t slot = 1; slot <= 3; ++slot)
    camps_.Camp(slot)->Draw();
  // The own vessel at its map point less the view; another's tent plain, 70
  // lower, with the plain camp look.
  EXPECT_EQ(drawer_.Drawn, (std::vector<std::string>{"9001@200,150", "9083@200,220"}));
  EXPECT_TRUE(CampLabelOf(*camps_.Camp(1)).Text.empty());
  EXPECT_EQ(CampLabelOf(*camps_.Camp(2)).Text, "Battleship");
  int32_t key = 0;
  EXPECT_TRUE(CampDepthEntry(3, key));
  // The depth key is the 150 from before the 70 pixel drop, so the drop moves the picture without
  // changing the order.
  EXPECT_EQ(key, 150);
  // Slot 4 is empty, so there is no entry to gather.
  EXPECT_FALSE(CampDepthEntry(4, key));
  SceneMap = nullptr;
}

TEST_F(CampTest, LabelsSitAboveTheLookWithTheOwnersDoorPlate) {
  CreateWorldPlayers();
  WHumManage = nullptr;
  TWHumManage list;
  WHumManage = &list;
  // The owner's name and door plate are found through the Id; index 3 has no relation to the
  // camp's slot or owner id.
  WorldPlayers[3] = std::make_unique<TWorldPlayer>();
  WorldPlayers[3]->Id = kOther;
  WorldPlayers[3]->Name = "Ann";
  WorldPlayers[3]->DoorPlate = "Nest";
  Receive(fixtures::CampListBody({Camp(kOther, 36003), Camp(kMe, 36003)}));
  TGy_Camp& other = *camps_.Camp(1);
  other.ScreenX = 400;
  other.ScreenY = 300;
  const TCampLabel a = CampLabelOf(other);
  EXPECT_EQ(a.Text, "Ann's Home ");
  EXPECT_EQ(a.X, 400 - 3 * 8 / 2);
  const int32_t lift = int32_t(std::nearbyint(100.0 * 120 / double(100.21955f)));
  // 12000 / 100.21955 is about 119.74 and rounds to 120, so Y is 300 - 120 - 30 + 77 + 40 = 267
  // and the door plate sits at 251.
  EXPECT_EQ(a.Y, 300 - lift - 30 + 77 + 40);
  EXPECT_FALSE(a.Large);
  EXPECT_EQ(a.Second, "Nest");
  EXPECT_EQ(a.SecondY, a.Y - 16);
  // The own house shows the player's own door plate.
  local_.DoorPlate = "Den";
  EXPECT_EQ(CampLabelOf(*camps_.Camp(2)).Second, "Den");
  // With the simplified display the plain-camp drop goes.
  CampLinks().SimplifiedPlayers = [] { return true; };
  // Without the 77 + 40 the label moves up from 267 to 150.
  EXPECT_EQ(CampLabelOf(other).Y, 300 - lift - 30);
  CampLinks().NamesHidden = [] { return true; };
  EXPECT_TRUE(CampLabelOf(other).Text.empty());
  WHumManage = nullptr;
  FreeWorldPlayers();
}

TEST_F(CampTest, AVesselBobsTenPixelsDownAndBackInTwoPointTwoSeconds) {
  Receive(fixtures::NewCampBody(Camp(kMe, 36002, 500)));
  TGy_Camp& vessel = *camps_.Camp(1);
  std::vector<int32_t> ys;
  // Ten steps go down one pixel each, from 500 to 510, and the eleventh turns. The other eleven
  // bring it back to 500 with the direction down again, so 22 steps of 100 ms make the full 2.2
  // seconds.
  for (int step = 0; step < 22; ++step) {
    net_.Clock.Advance(100);
    vessel.Bob();
    ys.push_back(vessel.PosY);
  }
  EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 510);
  EXPECT_EQ(ys[9], 510);
  EXPECT_EQ(ys[10], 510) << "the turning step rests";
  EXPECT_EQ(ys[21], 500);
  EXPECT_EQ(vessel.BobDirection, 1);
  net_.Clock.Advance(99);
  vessel.Bob();
  EXPECT_EQ(vessel.PosY, 500) << "steps only every 100 ms";
}

}  // namespace
