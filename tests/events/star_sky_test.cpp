// The star sky's replies, its introduction from rise to fade, the fade, the
// drift and the clicks, with the replies going through the partner family's
// rows and the event requests through the real composer of major 20.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "features/events/event_messages.h"
#include "features/events/scene_exp_form.h"
#include "features/events/star_system.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "fixtures/star_sky_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/display_globals.h"
#include "tests/events/events_fixture.h"
#include "world/actor_set.h"

namespace {

using nettest::B;

constexpr uint32_t kFrameMs = 30;

class StarSkyTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterPartnerMessages(net_.Connect.Handlers, net_.Connect.Builders);
    PartnerLinks().StarList = RevStarList;
    PartnerLinks().StarIntroduction = RevStarIntroduction;
    StarSystem = &sky_;
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    HumManage = &actors_;
    actors_.SceneReady = 1;
    MouseInfo = &mouse_;
    TimedMsgBox = &box_;
    events_.SceneId = 10001;
    player_.Id = 600'000;
  }
  void TearDown() override {
    TimedMsgBox = nullptr;
    MouseInfo = nullptr;
    HumManage = nullptr;
    StarSystem = nullptr;
    PartnerLinks() = {};
    FreeWorkBuffers();
    EventsTest::TearDown();
  }

  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // One frame of the frame function: the clock moves, the sky draws.
  void Frame() {
    clock_.Advance(kFrameMs);
    if (sky_.Active()) sky_.DrawState(sky_.State);
  }
  // A clickable event NPC of the scene; its index.
  uint16_t AddRole(int32_t x, int32_t y) {
    TEventTables& t = events_.Tables;
    t.Events.emplace_back();
    const uint8_t slot = uint8_t(t.Events.size() + 10);
    t.EventIndexOfSlot[slot] = t.EventCount();
    TRole& role = t.Roles.emplace_back();
    role.NpcId = 100;
    role.X = x;
    role.Y = y;
    role.EventCount = 1;
    role.Events[0] = slot;
    const uint16_t i = t.RoleCount();
    MapNpcs[i] = std::make_unique<TMapNpc>(kMapNpcBase + i);
    MapNpcs[i]->Id = 100;
    MapNpcs[i]->X = x;
    MapNpcs[i]->Y = y;
    MapNpcs[i]->State = 1;
    MapNpcs[i]->Action = 8;
    return i;
  }

  Pv_StarSystem sky_;
  THumManage actors_;
  TMouseInfo mouse_;
  TFq_TalkMsgFormPlus box_;
};

TEST_F(StarSkyTest, TheStarListUnlocksStarsAndNamesTheOwnStar) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Stars;
    bool Handled;
    std::vector<uint8_t> Unlocked;
    uint8_t Own;
  };
  const Case cases[] = {
      {"stars and an own star", {1, 5, 90}, true, {1, 5}, 2},
      {"a star without a picture keeps its flag", {40}, true, {40}, 0},
      {"the last own star", {116}, true, {}, 28},
      // The bad entry ends the handler; the ones before it stay.
      {"above the table", {3, 117, 4}, false, {3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sky_.Unlocked.fill(0);
    sky_.OwnStar = 0;
    EXPECT_EQ(Receive(fixtures::StarListBody(c.Stars)), c.Handled);
    std::vector<uint8_t> unlocked;
    for (uint8_t s = 1; s <= Pv_StarSystem::kStarCount; ++s)
      if (sky_.Unlocked[s]) unlocked.push_back(s);
    EXPECT_EQ(unlocked, c.Unlocked);
    EXPECT_EQ(sky_.OwnStar, c.Own);
  }
  // A count larger than the entries is a short body: the entries read stay.
  sky_.Unlocked.fill(0);
  EXPECT_FALSE(Receive(B({15, 19, 3, 6})));
  EXPECT_EQ(sky_.Unlocked[6], 1);
}

// An NPC's introduction holds the events; it must run on its own through
// rise, flight and hold to the fade that hands them back.
TEST_F(StarSkyTest, AnNpcsIntroductionRunsToItsFadeAndHandsTheEventsBack) {
  StartSound({"Sound/BGM0001.wav", "Sound/BGM0017.wav", "Sound/WAV0149.wav"});
  PlayMusic("Sound\\BGM0001.wav", false);
  const uint16_t npc = AddRole(100, 100);
  MapNpcs[npc]->ScreenX = 500;
  MapNpcs[npc]->ScreenY = 400;
  events_.Running = 1;
  events_.Continue = 1;

  ASSERT_TRUE(Receive(fixtures::StarIntroductionBody(5, uint8_t(npc))));
  EXPECT_EQ(std::tuple(sky_.State, sky_.CurrentStar, events_.StarSkyBlock), std::tuple(1, 5, 1));
  EXPECT_EQ(std::tuple(sky_.StartX, sky_.StartY), std::tuple(500, 400));
  EXPECT_EQ(LastMusicFile, "Sound\\BGM0017.wav");

  std::set<uint8_t> states;
  int32_t frames = 0;
  while (sky_.Active() && frames < 1000) {
    Frame();
    states.insert(sky_.State);
    events_.FrameUpdate();
    if (sky_.Active()) {
      EXPECT_TRUE(Requests().empty()) << "frame " << frames;
    }
    ++frames;
  }
  // Rise about 3.6 s, flight 1.5 s, hold 1.7 s, fade 40 frames.
  EXPECT_LT(frames, 400);
  EXPECT_EQ(states, (std::set<uint8_t>{0, 1, 2, 3}));
  EXPECT_EQ(events_.StarSkyBlock, 0);
  EXPECT_EQ(sky_.Unlocked[5], 1);
  EXPECT_EQ(sky_.CurrentStar, 0);
  EXPECT_EQ(LastMusicFile, "Sound\\BGM0001.wav");

  // The event's step goes on, and after its end a click starts the next.
  EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 6})});
  net_.Connect.Handlers.DispatchMessage(20, B({8}));
  net_.ClearSent();
  actors_.HoverTarget = {1, kMapNpcBase + npc, npc, kDepthNpc};
  events_.ClickNpc();
  EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 1, uint8_t(npc), 0})});
}

TEST_F(StarSkyTest, TheOwnIntroductionMakesTheOwnStarAndABattleEndsItAtOnce) {
  player_.ScreenX = 300;
  player_.ScreenY = 250;
  sky_.OwnStar = 9;
  ASSERT_TRUE(Receive(fixtures::StarIntroductionBody(7, 0)));
  // The own figure holds no events.
  EXPECT_EQ(std::tuple(sky_.State, sky_.OwnStar, sky_.FromOwnPlayer, events_.StarSkyBlock),
            std::tuple(1, 0, 1, 0));
  Frame();
  // A battle start ends it with its result.
  sky_.EndForBattle();
  EXPECT_EQ(std::tuple(sky_.State, sky_.OwnStar, sky_.CurrentStar), std::tuple(0, 7, 0));

  // In battle only the current star changes.
  player_.BattleState = 1;
  ASSERT_TRUE(Receive(fixtures::StarIntroductionBody(3, 2)));
  EXPECT_EQ(std::tuple(sky_.State, sky_.CurrentStar, events_.StarSkyBlock), std::tuple(0, 3, 0));
  player_.BattleState = 0;

  // A star above 28 is a range error after it became the current star;
  // nothing starts and nothing is held.
  EXPECT_FALSE(Receive(fixtures::StarIntroductionBody(29, 4)));
  EXPECT_EQ(std::tuple(sky_.State, sky_.CurrentStar, events_.StarSkyBlock), std::tuple(0, 29, 0));
}

// The fade darkens over 20 frames to alpha 240, lightens as long, then the
// sky ends; drawn over the whole screen.
TEST_F(StarSkyTest, TheFadeDarkensToAlpha240AndClearsAgain) {
  // The sky waits while the house maid talks.
  TravelListLinks().MaidBusy = [] { return true; };
  sky_.OpenSky();
  EXPECT_EQ(sky_.State, 0);
  TravelListLinks().MaidBusy = nullptr;
  sky_.OpenSky();
  ASSERT_EQ(sky_.State, Pv_StarSystem::StateSky);
  sky_.StartFade();
  const auto shaded = [](uint8_t alpha) {
    uint16_t px = 0xFFFF;
    FillRectARGB16(1, 1, &px, 2, 0, 0, 1, 1, uint32_t(alpha) << 24);
    return px;
  };
  std::vector<uint16_t> seen, want;
  int32_t frames = 0;
  while (sky_.Active() && frames < 100) {
    FrameBuffer[0] = FrameBuffer[800 * 600 - 1] = 0xFFFF;
    Frame();
    EXPECT_EQ(FrameBuffer[0], FrameBuffer[800 * 600 - 1]);
    seen.push_back(FrameBuffer[0]);
    ++frames;
  }
  for (int32_t k = 0; k < 20; ++k)
    want.push_back(shaded(uint8_t(k * 12)));
  for (int32_t k = 20; k >= 1; --k)
    want.push_back(shaded(uint8_t(k * 12)));
  EXPECT_EQ(seen, want);
  EXPECT_EQ(sky_.State, 0);
}

TEST_F(StarSkyTest, StarsDriftAndReenterAtMinus600) {
  sky_.Unlocked[1] = 1;
  sky_.Unlocked[2] = 1;
  sky_.OpenSky();
  // Star 1 stands at x 180: a drift of 618 + 2 puts it at 800, past 799.
  sky_.Drift[1] = 617;
  Frame();
  EXPECT_EQ(180 + sky_.Drift[1], 799);
  Frame();
  EXPECT_EQ(180 + sky_.Drift[1], -600);
  Frame();
  EXPECT_EQ(180 + sky_.Drift[1], -598);
  // Star 2 has no place in the sky: it drifts but is never moved back.
  EXPECT_EQ(sky_.Drift[2], 6);
}

TEST_F(StarSkyTest, ClicksFadeOrCloseThePictureWindowFirst) {
  sky_.OpenSky();
  // Right-click with the picture window open only closes it.
  sky_.PictureWindowOpen = 1;
  sky_.Release(true, 10, 10);
  EXPECT_EQ(std::tuple(sky_.PictureWindowOpen, sky_.Fade), std::tuple(0, 0));
  // A left click on no star does nothing; a right click starts the fade.
  sky_.Release(false, 10, 10);
  EXPECT_EQ(sky_.Fade, 0);
  sky_.Release(true, 10, 10);
  EXPECT_EQ(std::tuple(sky_.Fade, sky_.FadeCounter), std::tuple(1, 0));
  // The return to the server list ends everything and forgets the stars.
  sky_.Unlocked[4] = 1;
  sky_.ClearForReturn();
  EXPECT_EQ(std::tuple(sky_.State, sky_.Fade, sky_.Unlocked[4]), std::tuple(0, 0, 0));
}

}  // namespace
