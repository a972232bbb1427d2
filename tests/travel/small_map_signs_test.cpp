// The signs and markers over the small map: each case compares the whole
// frame buffer with the pictures and names drawn by hand where they belong.
#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/map_npc.h"
#include "actors/scratch_humans.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/door_lights.h"
#include "features/events/event_manage.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_map_signs.h"
#include "fixtures/scene_city_writers.h"
#include "tests/support/golden_image.h"
#include "tests/travel/small_map_fixture.h"
#include "text/chinese.h"
#include "text/draw_font.h"

namespace {
namespace signs_cases {

constexpr int32_t kLeft = 600;
constexpr int32_t kTop = 20;
constexpr uint16_t kTown = 10001;
constexpr uint16_t kHarbour = 10002;
constexpr uint16_t kBlue = P565(0, 0, 255);  // 0xFF0000 is blue-green-red

// What the role drawer was asked to draw.
struct RoleCall {
  std::string Set;
  int32_t Picture = 0;
  uint8_t FrameSet = 0;
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
};

class RecordingRoles : public TRoleDrawer {
 public:
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t&, uint8_t&,
                THuman& actor, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t,
                int32_t) override {
    Calls.push_back({std::string(set), picture, frameSet, actor.ScreenX, actor.ScreenY});
    return false;
  }
  std::vector<RoleCall> Calls;
};

class SignsTest : public SmallMapTest {
 protected:
  void SetUp() override {
    SmallMapTest::SetUp();
    fixtures::WriteSampleMapSignPictures(dir_.Path());
    // A small sign, and a sign number no picture has.
    WriteBmp("menu/skins/default/Icon_Sign_12.bmp", Solid(8, 8, fixtures::Rgb{255, 255, 0}));
    fixtures::WriteSampleFonts(dir_.Path());
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);

    fixtures::TableFileWriter scenes = fixtures::SampleSceneTable();
    scenes.Add()
        .U16(tables::scene_field::Id, kTown)
        .Str(tables::scene_field::Name, tables::scene_field::NameCapacity, "Town");
    scenes.Add()
        .U16(tables::scene_field::Id, kHarbour)
        .Str(tables::scene_field::Name, tables::scene_field::NameCapacity, "Harbour");
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(scenes.Write(), {}, notices));
    SceneTable = &scenes_;
    EventManage = &events_;
    DoorLights = &lights_;
    ClearMapNpcs();
    CreateScratchHumans();
    SetRoleDrawer(&roles_);

    frame_.Left = kLeft;
    frame_.Top = kTop;
    frame_.Resize = nullptr;
    SmallMapFrames() = {&frame_, nullptr, nullptr};
  }
  void TearDown() override {
    SetRoleDrawer(nullptr);
    SmallMapFrames() = {};
    ClearMapNpcs();
    for (THuman** f : {&ScratchHuman2, &ScratchHuman3, &ScratchHuman4, &ScratchHuman5}) {
      delete *f;
      *f = nullptr;
    }
    DoorLights = nullptr;
    EventManage = nullptr;
    SceneTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    SmallMapTest::TearDown();
  }

  // A small map of a map this large (800 x 600: the picture is padded to
  // 150 x 90 with the map at (50, 26)), scrolled to (sx, sy).
  TFq_SmallMap& Sized(int32_t mapW, int32_t mapH, int32_t sx = 0, int32_t sy = 0) {
    small_ = std::make_unique<TFq_SmallMap>(&frame_);
    small_->SetSize(mapW, mapH);
    small_->ScrollX = sx;
    small_->ScrollY = sy;
    return *small_;
  }
  TMapNpc& Npc(int32_t slot, int32_t x, int32_t y, uint8_t sign, uint8_t state = 1) {
    if (events_.Tables.Roles.size() <= size_t(slot)) events_.Tables.Roles.resize(size_t(slot) + 1);
    MapNpcs[size_t(slot)] = std::make_unique<TMapNpc>(1500 + slot);
    TMapNpc& n = *MapNpcs[size_t(slot)];
    n.PosX = x;
    n.PosY = y;
    n.SignNumber = sign;
    n.ShowState = state;
    return n;
  }
  TDoor& Door(int32_t slot, int32_t x, int32_t y, uint8_t sign, uint16_t target,
              uint8_t lightKind = 0) {
    if (events_.Tables.Doors.size() <= size_t(slot)) events_.Tables.Doors.resize(size_t(slot) + 1);
    TDoor& d = events_.Tables.Doors[size_t(slot)];
    d.X = x;
    d.Y = y;
    d.SignNumber = sign;
    d.DoorWord = int16_t(target);
    d.LightKind = lightKind;
    return d;
  }
  void Light(int32_t slot, int32_t x, int32_t y) {
    lights_.Lights[size_t(slot)] = std::make_unique<TWk_DoorLight>();
    lights_.Lights[size_t(slot)]->X = x;
    lights_.Lights[size_t(slot)]->Y = y;
    lights_.Count = std::max<uint8_t>(lights_.Count, uint8_t(slot));
  }

  static std::vector<uint16_t> Frame() { return {FrameBuffer, FrameBuffer + 800 * 600}; }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t{0}); }
  // The frame the hand-drawn pictures and names make.
  static std::vector<uint16_t> Drawn(const std::function<void()>& draw) {
    Clear();
    draw();
    std::vector<uint16_t> frame = Frame();
    Clear();
    return frame;
  }
  static void Sign(int32_t number, int32_t x, int32_t y) {
    PicDB->Draw(PicDB->IndexOrLoad("Icon_Sign_" + std::to_string(number)), x, y, true, 0);
  }
  static void Name(int32_t x, int32_t y, const std::string& text) {
    Tju_Chinese::DrawText12(x, y, 2, 0xFFFFFF, 0, 0, 0, text);
  }
  static void ExpectFrame(const std::vector<uint16_t>& want) {
    const std::vector<uint16_t> got = Frame();
    for (size_t i = 0; i < want.size(); ++i)
      ASSERT_EQ(got[i], want[i]) << "at " << i % 800 << "," << i / 800;
  }
  void ExpectSigns(const std::function<void()>& draw) {
    const std::vector<uint16_t> want = Drawn(draw);
    small_->DrawSigns();
    ExpectFrame(want);
  }

  TFSceneData scenes_;
  TEventManage events_;
  TWk_Door lights_;
  RecordingRoles roles_;
};

TEST_F(SignsTest, NpcSignsStayOnThePictureAndShiftWithAPaddedMap) {
  // 800 x 600 at divisor 16: 50 x 37 padded to 150 x 90, shifted by (50, 26).
  TFq_SmallMap& s = Sized(800, 600);
  ASSERT_EQ(s.CentringOffsetX, 50);
  ASSERT_EQ(s.CentringOffsetY, 26);
  Npc(1, 0, 0, 1);      // would be at (-7, -7): held at (1, 1)
  Npc(2, 320, 160, 2);  // (13, 3)
  Npc(3, 480, 320, 3, 2);
  Npc(4, 480, 320, 4, 4);
  Npc(5, 480, 320, 0);
  Npc(6, 480, 320, 13);  // no picture
  Npc(8, 480, 320, 1);   // slot 7 is empty
  ExpectSigns([] {
    Sign(1, kLeft + 1 + 50, kTop + 1 + 26);
    Sign(2, kLeft + 13 + 50, kTop + 3 + 26);
    Sign(1, kLeft + 23 + 50, kTop + 13 + 26);
  });
}

TEST_F(SignsTest, NpcSignsShowOnlyStrictlyInsideTheScrolledView) {
  // 3200 x 2400: 200 x 150, not padded; the view is 160 x 136.
  TFq_SmallMap& s = Sized(3200, 2400, 20, 10);
  ASSERT_EQ(s.FullWidth, 200);
  Npc(1, 640, 480, 1);                       // (33, 23)
  Npc(2, (20 + 7) * 16, 480, 2);             // x = 20, on the left edge
  Npc(3, (20 + 7) * 16 + 16, 480, 3);        // x = 21
  Npc(4, (20 + 160 - 14 + 7) * 16, 480, 4);  // x = 166, on the right edge
  Npc(5, 640, (10 + 136 - 14 + 6) * 16, 6);  // y = 131, one inside the bottom
  ExpectSigns([] {
    Sign(1, kLeft + 13, kTop + 13);
    Sign(3, kLeft + 1, kTop + 13);
    Sign(6, kLeft + 13, kTop + 121);
  });
  // A hidden frame or divisor 0 draws none.
  Clear();
  frame_.Visible = false;
  s.DrawSigns();
  frame_.Visible = true;
  s.ZoomDivisor = 0;
  s.DrawSigns();
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SignsTest, DoorsDrawTheirSignTheExitSignAndTheSceneName) {
  Sized(3200, 2400);
  // Sign and target: two pictures at one place, the name to the right.
  Door(1, 800, 320, 2, kTown);
  // Near the right edge: the name goes to the left of the sign.
  Door(2, (130 + 7) * 16, 960, 0, kTown);
  // At the top: the name 6 pixels lower.
  Door(3, 480, 112, 0, kHarbour);
  // At (0, 0) a small sign centred on the corner, partly outside the view.
  Door(4, 0, 0, 12, 0);
  // A sign without picture: no exit sign either.
  Door(5, 1600, 1600, 13, kTown);
  // A target the scene table does not know: the exit sign alone.
  Door(6, 1600, 960, 0, 10099);
  ExpectSigns([] {
    Sign(2, kLeft + 43, kTop + 13);
    Sign(5, kLeft + 43, kTop + 13);
    Name(kLeft + 57, kTop + 13, "Town");
    Sign(5, kLeft + 130, kTop + 53);
    Name(kLeft + 130 - 24, kTop + 53, "Town");
    Sign(5, kLeft + 23, kTop + 0);
    Name(kLeft + 37, kTop + 6, "Harbour");
    Sign(12, kLeft - 4, kTop - 4);
    Sign(5, kLeft + 93, kTop + 53);
  });
}

TEST_F(SignsTest, DoorsUseFiveThePixelsOfSlackAroundTheView) {
  Sized(3200, 2400, 40, 40);
  Door(1, (40 - 4 + 7) * 16, (40 - 4 + 7) * 16, 1, 0);  // x = y = 36: 4 before the view
  Door(2, (40 - 5 + 7) * 16, 800, 2, 0);                // x = 35: out
  Door(3, (40 + 146 + 4 + 7) * 16, 800, 3, 0);          // x = 190: 4 past the right limit
  Door(4, (40 + 146 + 5 + 7) * 16, 800, 4, 0);          // x = 191: out
  ExpectSigns([] {
    Sign(1, kLeft - 4, kTop - 4);
    Sign(3, kLeft + 150, kTop + 3);
  });
}

TEST_F(SignsTest, TwoMapsLayTheirNamesOutByHandOnTheirSmallPictures) {
  TFq_SmallMap& s = Sized(800, 600);
  Door(1, 160, 160, 0, kTown);  // (3, 3)
  Door(2, 320, 320, 0, kTown);  // (13, 13)
  s.MapNumber = 12801;
  ExpectSigns([] {
    Sign(5, kLeft + 3 + 50, kTop + 3 + 26);
    Name(kLeft + 3 + 50 + 14 + 40, kTop + 3 + 26 + 13, "Town");
    Sign(5, kLeft + 13 + 50, kTop + 13 + 26);
    Name(kLeft + 13 + 50 + 14 + 40, kTop + 13 + 26 + 13, "Town");
  });
  s.MapNumber = 12095;
  ExpectSigns([] {
    Sign(5, kLeft + 13 + 50, kTop + 13 + 26);
    Name(kLeft + 13 + 50 + 14, kTop + 13 + 26, "Town");
  });
}

TEST_F(SignsTest, CityExitSignsStandOnTheLightsAndStopAtTheFirstDoorWithoutOne) {
  TFq_SmallMap& s = Sized(3200, 2400);
  TMap city;
  city.TileKind = 1;
  s.SceneMapRef = &city;
  Door(1, 0, 0, 0, 0, 1);
  Light(1, 320, 160);      // (13, 3)
  Door(2, 0, 0, 0, 0, 0);  // no light kind: skipped
  Light(2, 640, 640);
  Door(3, 0, 0, 0, 0, 2);
  Light(3, 960, 480);      // (53, 23)
  Door(4, 0, 0, 0, 0, 1);  // light 4 missing: the end
  Door(5, 0, 0, 0, 0, 1);
  Light(5, 1280, 480);
  ExpectSigns([] {
    Sign(5, kLeft + 13, kTop + 3);
    Sign(5, kLeft + 53, kTop + 23);
  });
  // Without a slot grid there are none.
  city.TileKind = 0;
  Clear();
  s.DrawSigns();
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SignsTest, TheOutlineIsForTheBattleAndCityFramesOnly) {
  TSmallMapFrameInfo fight;
  TSmallMapFrameInfo city;
  struct Case {
    const char* What;
    TRect View;
    bool FightShown;
    bool CityShown;
    int32_t BattleMapOff;
    TRect Want;  // inclusive; Left -1: none
  };
  const Case cases[] = {
      {"world", {10, 5, 60, 42}, false, false, -1, {-1, 0, 0, 0}},
      {"battle", {10, 5, 60, 42}, true, false, -1, {613, 28, 663, 65}},
      {"city", {10, 5, 60, 42}, false, true, -1, {613, 28, 663, 65}},
      {"clipped", {150, 100, 200, 137}, true, false, -1, {753, 123, 763, 159}},
      {"whole battle picture", {10, 5, 60, 42}, true, false, 0, {603, 23, 763, 159}},
  };
  TFq_SmallMap& s = Sized(3200, 2400);
  s.BattleWidth = 120;
  s.BattleHeight = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    frame_.Visible = false;  // no marker
    fight.Visible = c.FightShown;
    city.Visible = c.CityShown;
    SmallMapFrames() = {&frame_, &fight, &city};
    frame_.BattleMapOff = c.BattleMapOff;
    s.ViewRect = c.View;
    const std::vector<uint16_t> want = Drawn([&c] {
      if (c.Want.Left < 0) return;
      TRect r = c.Want;
      FrameRect16(800, 600, FrameBuffer, r, 0xFF0000, 1);
    });
    s.DrawViewRect();
    ExpectFrame(want);
    if (c.Want.Left >= 0) {
      EXPECT_EQ(Fb(c.Want.Left, c.Want.Top), kBlue);
    }
  }
}

TEST_F(SignsTest, ThePlayerMarkerShowsWhileTheWorldFrameDoesAndFitsTheView) {
  TFq_SmallMap& s = Sized(3200, 2400, 10, 0);
  player_.BodyType = 3;
  player_.LookVariant = 2;
  player_.X = 640;  // (40, 30)
  player_.Y = 480;
  s.DrawViewRect();
  ASSERT_EQ(roles_.Calls.size(), 1u);
  const RoleCall& c = roles_.Calls[0];
  EXPECT_EQ(c.Set, "004f");
  EXPECT_EQ(c.Picture, 4603);
  EXPECT_EQ(c.FrameSet, 4);
  EXPECT_EQ(c.ScreenX, kLeft + 5 + 40 - 10 - 2);
  EXPECT_EQ(c.ScreenY, kTop + 5 + 30 - 4);
  EXPECT_EQ(CountDrawn(), 0);  // the world frame draws no outline

  player_.BodyType = 4;
  s.DrawPlayerMarker(40, 30);
  EXPECT_EQ(roles_.Calls.back().Set, "005f");
  EXPECT_EQ(roles_.Calls.back().Picture, 5603);

  // The 9 x 10 box must lie wholly inside the 160 x 136 view.
  roles_.Calls.clear();
  struct Case {
    int32_t X, Y;
    bool Drawn;
  };
  for (const Case& k : {Case{14, 10, true}, Case{13, 10, false}, Case{14, 9, false},
                        Case{165, 136, true}, Case{166, 136, false}, Case{165, 137, false}}) {
    s.DrawPlayerMarker(k.X, k.Y);
    EXPECT_EQ(roles_.Calls.size(), k.Drawn ? 1u : 0u) << k.X << "," << k.Y;
    roles_.Calls.clear();
  }
  player_.BodyType = 0;
  s.DrawPlayerMarker(40, 30);
  EXPECT_TRUE(roles_.Calls.empty());

  // Only while the world frame shows.
  player_.BodyType = 3;
  frame_.Visible = false;
  s.DrawViewRect();
  EXPECT_TRUE(roles_.Calls.empty());
}

TEST_F(SignsTest, SceneNamesAreOutlinedAndNotDrawnWhileMinimised) {
  Sized(3200, 2400);
  const std::vector<uint16_t> want = Drawn([] { Name(640, 40, "Town"); });
  small_->DrawSceneName(640, 40, "Town");
  ExpectFrame(want);
  EXPECT_GT(CountDrawn(), 0);
  Clear();
  platform::SetAppMinimised(true);
  small_->DrawSceneName(640, 40, "Town");
  platform::SetAppMinimised(false);
  EXPECT_EQ(CountDrawn(), 0);
}

// What a frame shows of a small town: its picture, two NPCs with signs, a
// door with its own sign under its exit sign, a door near the left edge, and
// the view outline as a city frame draws it.
TEST_F(SignsTest, ASmallTownLooksAsItShould) {
  TFq_SmallMap& s = Sized(1600, 1200);  // 100 x 75, padded to 150 x 90
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) {
      const bool map = x >= s.CentringOffsetX && x < s.CentringOffsetX + s.FullWidth &&
                       y >= s.CentringOffsetY && y < s.CentringOffsetY + s.FullHeight;
      s.Pixels[size_t(y) * size_t(s.Width) + size_t(x)] =
          map ? P565(40, uint8_t(70 + (x + y) % 40), 40) : 0;
    }
  s.DrawToScreen(0, 0, kLeft, kTop + 3, frame_.ViewWidth, frame_.ViewHeight);
  Npc(1, 300, 400, 1);
  Npc(2, 900, 700, 3);
  Door(1, 1400, 300, 2, kHarbour);
  Door(2, 200, 1000, 0, kTown);
  s.DrawSigns();
  TSmallMapFrameInfo city;
  SmallMapFrames() = {nullptr, nullptr, &city};
  s.ViewRect = TRect{40, 20, 90, 57};
  s.DrawViewRect();
  constexpr int32_t kW = 170;
  constexpr int32_t kH = 110;
  std::vector<uint16_t> crop;
  for (int32_t y = kTop - 10; y < kTop - 10 + kH; ++y)
    for (int32_t x = kLeft - 10; x < kLeft - 10 + kW; ++x)
      crop.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/travel/golden/small_town_signs.png", crop, kW, kH), "");
}

}  // namespace signs_cases
}  // namespace
