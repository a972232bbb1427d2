// The event manager's displays: treasure lights, the opening hop of 20/46,
// the notices of 20/42 and the scene titles after 5/4.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "data/place_manage.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/event_links.h"
#include "features/events/event_messages.h"
#include "fixtures/event_writers.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"
#include "tests/events/events_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"
#include "world/fireworks.h"
#include "world/world_players.h"

namespace {

constexpr uint16_t kChestNpc = 7;

class EventDisplaysTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    MapNpcs[kChestNpc] = std::make_unique<TMapNpc>(1500 + kChestNpc);
    MapNpcs[kChestNpc]->PosX = 640;
    MapNpcs[kChestNpc]->PosY = 480;
    ActorContextLinks().ViewFrame = [] {
      TViewFrame v;
      v.HasMap = true;
      v.ViewX = 100;
      v.ViewY = 200;
      return v;
    };
    ActorContextLinks().LocalRecord = [this] {
      TLocalRecord r;
      r.HouseOwnerId = houseOwner_;
      return r;
    };
  }
  void TearDown() override {
    ActorContextLinks() = {};
    SceneTable = nullptr;
    HumManage = nullptr;
    WHumManage = nullptr;
    FreeWorldPlayers();
    ItemTable = nullptr;
    EventsTest::TearDown();
  }
  // A body of major 20 as the server sends it.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(20, body.substr(1));
  }
  int32_t Lift() const { return MapNpcs[kChestNpc]->Lift; }
  size_t RunningLights() const {
    size_t n = 0;
    for (size_t i = 1; i < events_.TreasureLights.size(); ++i)
      n += events_.TreasureLights[i].Running();
    return n;
  }

  uint32_t houseOwner_ = 0;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

const std::string kNextStepBody("\x14\x06", 2);

TEST_F(EventDisplaysTest, TheChestNpcHopsThenHandsTheEventOnUnderItsLight) {
  events_.Continue = 1;  // a step that is done waits behind the hop
  Receive(fixtures::TreasureOpenBody(kChestNpc));
  std::vector<int32_t> lifts;
  for (int frame = 0; frame < 7; ++frame) {
    events_.FrameUpdate();
    lifts.push_back(Lift());
    // 20/46 while it hops is ignored.
    if (frame == 2) Receive(fixtures::TreasureOpenBody(3));
  }
  // Up 50 pixels in five frames, then down 10 and 20 more.
  EXPECT_EQ(lifts, (std::vector<int32_t>{10, 20, 30, 40, 50, 40, 20}));
  EXPECT_TRUE(Requests().empty());
  events_.FrameUpdate();
  EXPECT_EQ(Lift(), 0);
  EXPECT_EQ(events_.TreasureOpening, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{kNextStepBody});
  // The chest light stands on the NPC's point, 40 below it on the view.
  const auto& light = events_.TreasureLights[1];
  ASSERT_TRUE(light.Running());
  EXPECT_EQ(std::tuple(light.Kind, light.MapX, light.MapY, light.Light->PictureName),
            std::tuple(0, 640, 480, std::string("S10061")));
  events_.DrawEventLights();
  EXPECT_EQ(std::tuple(light.Light->X, light.Light->Y), std::tuple(540, 320));
  EXPECT_EQ(RunningLights(), 1u);
  // The hop over, the done step goes on as before.
  net_.ClearSent();
  events_.Waiting = 0;
  events_.FrameUpdate();
  EXPECT_EQ(Requests(), std::vector<std::string>{kNextStepBody});
}

TEST_F(EventDisplaysTest, AHopWithoutItsNpcEndsAtOnce) {
  // Index 0, an empty slot and an index past the map NPCs.
  for (uint16_t npc : {0, 9, 40000}) {
    SCOPED_TRACE(npc);
    net_.ClearSent();
    Receive(fixtures::TreasureOpenBody(npc));
    events_.FrameUpdate();
    EXPECT_EQ(events_.TreasureOpening, 0);
    EXPECT_EQ(Requests(), std::vector<std::string>{kNextStepBody});
    EXPECT_EQ(RunningLights(), 0u);
  }
}

TEST_F(EventDisplaysTest, ASeventhLightReplacesTheOneFurthestThroughItsFrames) {
  for (int i = 0; i < 6; ++i)
    events_.ShowTreasureLight(10 * i, 0, 0, 0);
  ASSERT_EQ(RunningLights(), 6u);
  const std::array<uint8_t, 7> counters{0, 2, 9, 4, 9, 1, 0};
  for (size_t i = 1; i <= 6; ++i)
    events_.TreasureLights[i].Light->FrameCounter = counters[i];
  events_.ShowTreasureLight(500, 600, 0, 0);
  // Slots 2 and 4 tie: the first gives way.
  EXPECT_EQ(std::tuple(events_.TreasureLights[2].MapX, events_.TreasureLights[2].MapY),
            std::tuple(500, 600));
  EXPECT_EQ(events_.TreasureLights[2].Light->FrameCounter, 0);
  EXPECT_EQ(events_.TreasureLights[4].MapX, 30);
  EXPECT_EQ(RunningLights(), 6u);
}

TEST_F(EventDisplaysTest, AnItemLightFliesToThePlayerOnlyForAKnownItem) {
  fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
  AddItem(items, 1001, "Apple").U16(tables::item_field::Picture, 2345);
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> table = LoadItems(items, notices);
  ItemTable = table.get();
  player_.ScreenX = 400;
  player_.ScreenY = 300;
  player_.HeadOffset = 100;
  events_.ShowTreasureLight(50, 60, 1, 4444);
  EXPECT_EQ(RunningLights(), 0u);
  events_.ShowTreasureLight(50, 60, 1, 1001);
  const auto& light = events_.TreasureLights[1];
  ASSERT_TRUE(light.Running());
  EXPECT_EQ(std::tuple(light.Kind, light.Light->PictureName, light.Light->MoveType,
                       light.Light->TargetX, light.Light->TargetY),
            std::tuple(1, std::string("2345"), 4, 400, 280));
  // It keeps its own screen point: the view does not move it.
  events_.DrawEventLights();
  EXPECT_NE(std::tuple(light.Light->X, light.Light->Y), std::tuple(-50, -100));
}

TEST_F(EventDisplaysTest, OutcomeNoticesByKind) {
  player_.Name = "Ann";
  player_.Pets[3] = std::make_unique<TFollowNpc>(3453, 0);
  player_.Pets[3]->Name = "Pony";
  player_.CurrentPetSlot = 3;
  const std::string guild = "\xAD\x78\xB9\xCE";
  const struct {
    uint8_t Sub;
    uint32_t Number;
    std::string Notice;  // "" none
    std::string PlayerSays;
  } cases[] = {
      {1, 120, "EXP gained 120pts", "ExpUP"},
      {2, 0x100, "Reg. success", ""},  // the number's low byte
      {2, 5, "Server is busy, try again", ""},
      {2, 9, "Reg. failed", ""},
      {3, 3, "Can't cancel, unlike prev member", ""},
      {3, 7, "Cancel deal", ""},
      {4, 0, "Contest register ended", ""},
      {5, 31, "Ann leveled to LV 31", "LevelUP"},
      {6, 0, "Max LV reached", ""},
      {7, 12, "Pony leveled to LV 12", ""},
      {8, 7, "Got Exploit 7pts", "ExploitUP"},
      {9, 5, "PonyGot Exploit 5pts", "ExploitUP"},
      {10, 2, guild + "Got Exploit  2pts", "ExploitUP"},
      {11, 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Sub));
    shown_.clear();
    player_.RisingText.clear();
    Receive(fixtures::EventNoticeBody(c.Sub, c.Number, 3));
    EXPECT_EQ(shown_, c.Notice.empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{c.Notice + "/2000"});
    EXPECT_EQ(player_.RisingText, c.PlayerSays);
  }
  EXPECT_EQ(player_.Pets[3]->RisingText, "LevelUP");
  // A partner slot past 10 is a range error: nothing shows.
  shown_.clear();
  EXPECT_THROW(events_.ShowOutcome(fixtures::EventNoticeBody(9, 5, 11).substr(1)), ERangeError);
  EXPECT_TRUE(shown_.empty());
}

TEST(EventTextBlock, LinesLeaveRoomForTheNameAndNeverSplitABig5Pair) {
  const std::string pair = "\xA4\xA4";  // one Big5 character
  const struct {
    std::string Name, Text;
    int32_t Width;
    std::vector<std::string> Lines;
  } cases[] = {
      {"Elder", "abcdefgh", 8, {"abc", "def", "gh"}},
      {"Elder", "", 8, {""}},
      // A name as long as the width or longer: one character a line.
      {"Elder", "abc", 5, {"a", "b", "c"}},
      {"Elder", pair + "b", 3, {pair, "b"}},
      // The pair that would straddle the end goes whole to the next line.
      {"Eld", "a" + pair + pair, 5, {"a", pair, pair}},
      {"Eld", pair + "a" + pair, 6, {pair + "a", pair}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TEventManage::TextBlockLines(c.Name, c.Text, c.Width), c.Lines)
        << c.Name << " " << c.Width;
}

class SceneTitleTest : public EventDisplaysTest {
 protected:
  void SetUp() override {
    EventDisplaysTest::SetUp();
    CenterLight = new TEffectLight();
    fixtures::TableFileWriter w(TFSceneData::Layout());
    namespace f = tables::scene_field;
    // id, title group (area number), title number, scene type
    const std::tuple<uint16_t, uint16_t, uint16_t, uint8_t> scenes[] = {
        {100, 5, 50, 1},  {101, 5, 51, 1}, {102, 6, 52, 2},  {103, 7, 53, 3},
        {104, 8, 54, 2},  {106, 0, 0, 1},  {10000, 0, 0, 1},  // the house template
        {11197, 0, 0, 1},                                     // the stronghold template
    };
    for (const auto& [id, group, number, type] : scenes)
      w.Add()
          .U16(f::Id, id)
          .U16(f::AreaNumber, group)
          .U16(f::TitleMode, number)
          .U8(f::SceneType, type);
    tables::ListNoticeSink notices;
    PlaceManage = &places_;
    ASSERT_TRUE(scenes_.ReadBytes(w.Write(), {}, notices)) << notices.Notices.front();
    SceneTable = &scenes_;
    HumManage = &actors_;
    WHumManage = &world_;
  }
  // The numbered title picture shown, with its centre's height.
  std::string Shown() const {
    if (!CenterLight || CenterLight->PictureName.empty()) return "";
    return CenterLight->PictureName + " " + std::to_string(CenterLight->Y);
  }
  void TearDown() override {
    PlaceManage = nullptr;
    ResetEventLinks();
    EventDisplaysTest::TearDown();
  }
  TPlaceManage places_;
  TFSceneData scenes_;
  THumManage actors_;
  TWHumManage world_;
};

TEST_F(SceneTitleTest, TitlePicturesShowOnlyWhenTheTitleGroupChanges) {
  const struct {
    uint16_t Scene;
    std::string Shown;
  } steps[] = {
      {100, "T50 300"},             // entering from nowhere: mid-screen
      {101, ""},                    // the same group
      {103, "T53 300"}, {102, ""},  // a type-2 scene from a type-3 one
      {104, "T54 300"}, {999, ""},  // not in the table
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Scene);
    events_.ShowSceneTitle(s.Scene);
    EXPECT_EQ(Shown(), s.Shown);
  }
  // With the player at the screen's centre the number stands 200 higher.
  events_.ShowSceneTitle(100);
  player_.ScreenX = 400;
  events_.ShowSceneTitle(104);
  EXPECT_EQ(Shown(), "T54 100");
  // Scene 0: the pending scene change's target.
  events_.PendingScene = 103;
  events_.ShowSceneTitle(0);
  EXPECT_EQ(events_.TitledScene, 103);
}

TEST_F(SceneTitleTest, HouseTitlesByKindAndOwner) {
  const std::string titles[] = {
      "Ann"
      "roomFloor 1",
      "Ann"
      "room2F",
      "Ann of Sakura grass",
      "Ann of beach",
      "Ann of Hatch",
      "Ann's Home Floor 1",
      "Ann's Home Loft",
      "Ann of Love Room",
  };
  for (uint32_t kind = 0; kind < 8; ++kind)
    EXPECT_EQ(TEventManage::HouseTitle("Ann", kind), titles[kind]) << kind;
  EXPECT_EQ(TEventManage::HouseTitle("Ann", 8), "Ann's Home ");

  player_.Name = "Ann";
  player_.CharId = 77;
  player_.HouseKind = 6;
  const struct {
    uint32_t Owner;
    std::string Text;
  } owners[] = {{77, "Ann's Home Loft"}, {0, "Someone's Home Loft"}, {555, "Someone's Home Loft"}};
  for (const auto& o : owners) {
    SCOPED_TRACE(o.Owner);
    houseOwner_ = o.Owner;
    shown_.clear();
    events_.ShowSceneTitle(63600);
    EXPECT_EQ(shown_, std::vector<std::string>{o.Text + "/3000"});
    EXPECT_EQ(actors_.MapName, o.Text);
  }
  // A scene without titles outside a house shows nothing.
  shown_.clear();
  actors_.MapName = "kept";
  events_.ShowSceneTitle(106);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(actors_.MapName, "kept");
}

TEST_F(SceneTitleTest, StrongholdPlacesAreTitledWithTheirOwnerGuild) {
  const std::string words = "\xAD\x78\xB9\xCE\xBE\xDA\xC2\x49";
  EventLinks().PlaceOwnerName = [](uint16_t place) {
    return place == 63252 ? std::string("Oak") : std::string();
  };
  events_.ShowSceneTitle(63252);
  EXPECT_EQ(actors_.MapName, "Oak" + words);
  EXPECT_EQ(events_.SceneTitleText, "Oak" + words);
  // A place nobody known holds keeps the bare words; no house title shows.
  events_.ShowSceneTitle(63251);
  EXPECT_EQ(actors_.MapName, words);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
