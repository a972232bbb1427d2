// The scene marks and the bottom lines: the bursts of 23/54 and their five
// wanderings, the point light's one play, the camp light at the player,
// the server name's shortening and the coordinates line drawn on pixels.
#include "world/scene_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/story_msg_box.h"
#include "net/connect.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/world/world_actor_links.h"
#include "text/draw_font.h"
#include "world/actor_set.h"
#include "world/bottom_lines.h"

namespace {

using fixtures::BodyWriter;

// Holds an actor set and a local player over a net session that knows only the scene mark
// messages. The random source is scripted, so the places the bursts wander to can be calculated.
class SceneMarks : public ::testing::Test {
 protected:
  SceneMarks()
      : session_({[](net::Dispatcher& d, net::Composer&) { RegisterSceneMarkMessages(d); }}) {
    WireWorldActorContext();
    platform::SetRng(&rng_);
    set_ = std::make_unique<THumManage>();
    local_ = std::make_unique<TPlayer>(0);
    LocalPlayer = local_.get();
  }
  // Undone in reverse: the global pointer is cleared before the player goes, and the actor context
  // and the random source are reset only after both objects are gone.
  ~SceneMarks() override {
    LocalPlayer = nullptr;
    local_.reset();
    set_.reset();
    ResetWorldActorContext();
    platform::SetRng(nullptr);
  }

  bool Send(const std::string& body) { return session_.Connect.DispatchBody(body); }
  // Draws the bursts until none is left, 30 ms a frame; the frames drawn.
  int DrawUntilEmpty() {
    int frames = 0;
    while (!set_->BurstLights.empty() && frames < 10'000) {
      set_->DrawBursts();
      session_.Clock.Advance(30);
      ++frames;
    }
    return frames;
  }

  nettest::NetSession session_;
  // Taken in this order by the first wandering: the first two numbers move x, the next two move y.
  platform::ScriptedRng rng_{{30, 10, 5, 20}};
  std::unique_ptr<THumManage> set_;
  std::unique_ptr<TPlayer> local_;
};

TEST_F(SceneMarks, BurstsNeedWholePoints) {
  // Three bytes are less than one point of two u16 values, so the body is accepted but adds
  // nothing.
  EXPECT_TRUE(Send(BodyWriter(23, 54).u16(100).u8(1).take()));
  EXPECT_TRUE(set_->BurstLights.empty());
  Send(BodyWriter(23, 54).u16(100).u16(200).u16(300).u16(400).u8(9).take());
  // Two whole points, with the odd byte at the end ignored. Each point adds two lights, 10248 and
  // 10001, which makes four entries.
  ASSERT_EQ(set_->BurstLights.size(), 4u);
  EXPECT_EQ(set_->BurstLights[0].Light->Number, 10248);
  // Light 10248 stands 6 px right of the point, 100 + 6, and light 10001 stands 87 px below it,
  // 200 + 87.
  EXPECT_EQ(set_->BurstLights[0].Light->GroundX, 106);
  EXPECT_EQ(set_->BurstLights[0].Counter, 80);
  EXPECT_EQ(set_->BurstLights[1].Light->Number, 10001);
  EXPECT_EQ(set_->BurstLights[1].Light->GroundY, 287);
}

TEST_F(SceneMarks, EachPointBurstsFiveTimesAroundItselfThenAllEnd) {
  set_->AddBursts(100, 200);
  std::vector<int32_t> counters;
  int32_t wanderX = 0, wanderY = 0;
  // The frame limit stops the loop if a burst never ends. With 30 ms a frame a light keeps its
  // counter over several frames, so only a changed value is noted.
  for (int frames = 0; !set_->BurstLights.empty() && frames < 10'000; ++frames) {
    for (const auto& b : set_->BurstLights)
      if (b.Light->Number == 10248 && (counters.empty() || counters.back() != b.Counter)) {
        counters.push_back(b.Counter);
        // 79 is the first value after the start at 80, so the light now stands where the first
        // wandering put it.
        if (b.Counter == 79) {
          wanderX = b.Light->GroundX;
          wanderY = b.Light->GroundY;
        }
      }
    set_->DrawBursts();
    session_.Clock.Advance(30);
  }
  EXPECT_TRUE(set_->BurstLights.empty());
  // Five values are five plays. The entry is removed after the play at 76, and no lower value is
  // seen.
  EXPECT_EQ(counters, (std::vector<int32_t>{80, 79, 78, 77, 76}));
  // The first wandering: r1 - r2 = 30 - 10, r3 - r4 = 5 - 20 around (106, 200).
  EXPECT_EQ(wanderX, 126);
  EXPECT_EQ(wanderY, 185);
}

TEST_F(SceneMarks, SceneChangeClearsTheBursts) {
  set_->AddBursts(100, 200);
  set_->SceneChanged();
  EXPECT_TRUE(set_->BurstLights.empty());
}

TEST_F(SceneMarks, PointLightPlaysOnceAndGoes) {
  set_->StartPointLight(300, 400);
  EXPECT_EQ(set_->PointLightOn, 1);
  ASSERT_TRUE(set_->PointLight);
  EXPECT_EQ(set_->PointLight->Number, 10016);
  // Each tick is followed by 30 ms, so the light has up to 30 seconds to finish. At its end the
  // flag and the light object go together.
  for (int frames = 0; set_->PointLightOn && frames < 1000; ++frames) {
    set_->PointLightTick();
    session_.Clock.Advance(30);
  }
  EXPECT_EQ(set_->PointLightOn, 0);
  EXPECT_FALSE(set_->PointLight);
}

TEST_F(SceneMarks, CampLightFollowsThePlayerOnlyWhileLit) {
  local_->ScreenX = 410;
  local_->ScreenY = 320;
  // With the light off the draw leaves the position alone. Once it is lit, each draw takes the
  // player's current screen position.
  set_->DrawCampLight();
  EXPECT_NE(set_->CampLight.X, 410);
  local_->CampLightOn = 1;
  set_->DrawCampLight();
  EXPECT_EQ(set_->CampLight.X, 410);
  EXPECT_EQ(set_->CampLight.Y, 320);
}

// Only a tag with exactly one character between the brackets is dropped, so "<xy>" stays. In the
// last case nine digits and a two-byte character make 11 bytes; a plain cut at ten would keep the
// lead byte 0xA4, so the whole character goes and nine bytes remain.
TEST(BottomServerName, DropsAOneCharacterTagAndKeepsTenBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Abc<x>", "Abc"},
      {"Abc<xy>", "Abc<xy>"},
      {"LongServerName<x>", "LongServer"},
      {"LongServerName", "LongServer"},
      {"<x>", ""},
      {"123456789\xA4\x40", "123456789"},  // never half a Big5 character
  };
  for (const auto& [raw, shown] : cases)
    EXPECT_EQ(BottomServerName(raw), shown) << raw;
}

// Adds an 800 x 600 frame buffer and a font that shows each character as one dot, so a line of
// text can be checked as a list of cell positions.
class BottomLines : public SceneMarks {
 protected:
  BottomLines() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    platform::SetAppMinimised(false);
    // The buffers have to exist before the font is given FrameBuffer as its target.
    AllocateWorkBuffers();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    fixtures::WriteTopLeftDotFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    BottomLineLinks().ServerName = [this]() -> const std::string& { return server_; };
    local_->PosX = 1234;
    local_->PosY = 567;
    local_->MapNo = 7;
    // The same number as the player's MapNo. If the two differ, drawing the line drops the map
    // name.
    set_->MapNumber = 7;
    set_->MapName = "Town";
  }
  // The links go first, as the server name link refers to a member of this fixture. The font is
  // deleted before the buffers it draws into.
  ~BottomLines() override {
    BottomLineLinks() = {};
    StoryMsgBox = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    FreeWorkBuffers();
  }
  // The lit pixels, row by row (the fixture font draws each text as one dot
  // at its top left).
  std::vector<std::pair<int32_t, int32_t>> Dots() const {
    std::vector<std::pair<int32_t, int32_t>> dots;
    for (int32_t i = 0; i < 800 * 600; ++i)
      if (FrameBuffer[size_t(i)] != 0) dots.emplace_back(i % 800, i / 800);
    return dots;
  }
  void Clear() { std::fill_n(FrameBuffer, 800 * 600, uint16_t{0}); }

  fixtures::TempDir dir_;
  std::string server_ = "Abc<x>";
};

TEST_F(BottomLines, CoordinatesLineEndsTenPixelsFromTheRightEdge) {
  Clear();
  set_->DrawMapCoordinates();
  // "Abc Town X:1234 Y:567" in 21 cells of 8 px ending at 790, on one row;
  // the blanks draw nothing.
  std::vector<std::pair<int32_t, int32_t>> expected;
  // The line starts at 790 - 21 * 8 = 622. Cells 3, 8 and 15 are the blanks, and the server name
  // counts as three characters because its tag is dropped.
  for (const int32_t cell : {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20})
    expected.emplace_back(622 + 8 * cell, 525);
  EXPECT_EQ(Dots(), expected);
}

TEST_F(BottomLines, NameLineStandsByTheMainButtonBar) {
  bool mode1 = false;
  // The link reads mode1 by reference, so changing the variable is enough to move the line. In
  // mode 1 it starts 42 px further left, at 453 and not 495.
  BottomLineLinks().MainButtonBarMode1 = [&mode1] { return mode1; };
  Clear();
  set_->DrawMapName();
  const auto row = [](int32_t x) {
    std::vector<std::pair<int32_t, int32_t>> dots;
    for (const int32_t cell : {0, 1, 2, 4, 5, 6, 7})  // "Abc Town"
      dots.emplace_back(x + 8 * cell, 522);
    return dots;
  };
  EXPECT_EQ(Dots(), row(495));
  mode1 = true;
  Clear();
  set_->DrawMapName();
  EXPECT_EQ(Dots(), row(453));
}

TEST_F(BottomLines, StoryBoxOrGuideBookHideTheLineAndAnOldMapNameGoes) {
  TAvgMsgForm story;
  story.Visible = true;
  StoryMsgBox = &story;
  Clear();
  set_->DrawMapCoordinates();
  EXPECT_TRUE(Dots().empty());
  // The box is taken away before the guide book opens, so that each of the two is shown to hide
  // the line by itself.
  StoryMsgBox = nullptr;
  local_->GuideBookOpen = 1;
  set_->DrawMapCoordinates();
  EXPECT_TRUE(Dots().empty());
  local_->GuideBookOpen = 0;
  // The player is now on map 8 while the set still holds the name of map 7. The draw call itself
  // empties the name, so an old name is not shown on the new map.
  local_->MapNo = 8;
  set_->DrawMapCoordinates();
  EXPECT_EQ(set_->MapName, "");
}

}  // namespace
