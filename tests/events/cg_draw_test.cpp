// The CG background on pixels: where each kind of picture lands and how the
// screen shake moves it.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <vector>

#include "actors/figure_links.h"
#include "actors/role_show.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/events/avg_manage.h"
#include "fixtures/jma_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/table_writers.h"
#include "platform/random.h"
#include "tests/support/pic_db_fixture.h"

namespace {

class CgDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
    // The picture fixture leaves the program folder on its own; the sound
    // tests of this binary play from theirs.
    ExeDir = savedExeDir_;
  }
  // A dark picture with a white 16 x 16 mark at (mx, my).
  void WritePicture(const std::string& name, int32_t w, int32_t h, int32_t mx, int32_t my) {
    fixtures::Picture pic(w, h, fixtures::Rgb{20, 40, 80});
    for (int32_t y = my; y < my + 16; ++y)
      for (int32_t x = mx; x < mx + 16; ++x)
        pic.At(x, y) = fixtures::Rgb{255, 255, 255};
    dir_.Write("pic/" + name + ".jpg", fixtures::MakeJpeg(pic));
    platform::ForgetDirectoryCache();
  }
  // Where the mark's top-left corner lies on the screen: the middle of its
  // white pixels less half its size (the JPEG softens its edges).
  std::pair<int32_t, int32_t> Mark() const {
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (FrameBuffer[size_t(y) * ScreenWidth + size_t(x)] >= 0xE71C) {
          sx += x;
          sy += y;
          ++n;
        }
    if (n == 0) return {-1, -1};
    return {int32_t((sx + n / 2) / n) - 8, int32_t((sy + n / 2) / n) - 8};
  }
  platform::ScriptedRng rng_;
  TAvgManage cg_;
  std::string savedExeDir_;
};

TEST_F(CgDrawTest, ThePictureLandsByItsKindAndSizeAndShakes) {
  WritePicture("bgp5", 864, 680, 100, 100);
  WritePicture("nJRole5", 800, 600, 100, 100);
  WritePicture("bgp6", 1024, 640, 300, 100);
  const struct {
    int32_t number;
    uint8_t kind;
    std::pair<int32_t, int32_t> mark;
  } cases[] = {
      {5, 0, {68, 60}},    // (-32, -40)
      {5, 4, {100, 100}},  // "nJRole": (0, 0)
      {6, 1, {188, 60}},   // 1,024 x 640 on an 800-wide screen: (-112, -40)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    cg_.StartCutScene(c.number, c.kind);
    ASSERT_GE(cg_.BackgroundPic, 0);
    cg_.DrawBackground();
    EXPECT_EQ(Mark(), c.mark);
  }
  // The screen shake adds 0..9 and 0..4.
  rng_.Set({7, 3});
  cg_.StartCutScene(5, 0);
  cg_.StartShake(500);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  cg_.DrawBackground();
  EXPECT_EQ(Mark(), std::make_pair(75, 63));
  // A missing picture draws nothing.
  cg_.StartCutScene(9, 0);
  EXPECT_EQ(cg_.BackgroundPic, -1);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  cg_.DrawBackground();
  EXPECT_EQ(Mark(), std::make_pair(-1, -1));
}

// Where the figure drawing put each layer it was asked for.
class PlacedDrawer : public TRoleDrawer {
 public:
  std::vector<int32_t> Xs;
  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman& actor, uint8_t,
                uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    Xs.push_back(actor.ScreenX);
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
};

// A set of one figure whose single frame, in frame set `action`, has the
// given canvas width, picture x and width.
std::unique_ptr<Trole_show> OneFrameSet(const char* name, int32_t idBase, uint8_t action,
                                        uint16_t canvas, uint16_t pictureX, uint32_t width) {
  fixtures::JmaFrame frame = fixtures::SolidJmaFrame(width, 4, 1);
  frame.CanvasWidth = canvas;
  frame.PictureX = pictureX;
  fixtures::JmaEntry entry;
  entry.Frames = {frame};
  fixtures::JxaRecord counts;
  counts.Counts[action] = 1;
  auto set = std::make_unique<Trole_show>(name, false, fixtures::MakeJma({entry}),
                                          fixtures::MakeJxa({counts}));
  set->IdBase = idBase;
  return set;
}

TEST_F(CgDrawTest, CentredActorsStandByTheFrameTheirSetShows) {
  PlacedDrawer drawer;
  SetRoleDrawer(&drawer);
  // The likeness: canvas 100, picture at 10, 30 wide (rows padded by 2).
  auto face = OneFrameSet("004f", 4601, 0, 100, 10, 30);
  RoleShowSet("004f") = face.get();
  // The NPC's pose 4 part (record word 83), shown in frame set 4: canvas 80,
  // picture at 0, 40 wide.
  auto part = OneFrameSet("008un", 8200, 4, 80, 0, 40);
  RoleShowSet("008un") = part.get();
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(tables::npc_field::Id, 12001).U16(83, 8200);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  const struct {
    uint8_t Kind, Centring, Pose;
    bool Shaking;
    int32_t X;
  } cases[] = {
      {1, 0, 0, false, 300},
      {1, 1, 0, false, 300 + 30 - (2 * (10 + 30) - 100) - 2 - 150},
      {1, 1, 0, true, 307 + 30 - (2 * (10 + 30) - 100) - 2 - 150},  // with its jitter
      {3, 1, 4, false, 300 + 40 - (2 * (0 + 40) - 80) - 0 - 150},
      {3, 0, 4, false, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Kind) * 10 + c.Centring);
    TAvgHuman& a = *cg_.Actors[1];
    a.InUse = 1;
    a.CgKind = c.Kind;
    a.Centring = c.Centring;
    a.Pose = c.Pose;
    a.FrameSet = 0;
    a.Shaking = c.Shaking ? 1 : 0;
    a.BodyType = c.Kind == 1 ? 3 : 0;
    a.CharId = c.Kind == 1 ? 0 : 12001;
    a.HomeX = 300;
    a.HomeY = 571;
    rng_.Set({7, 3});
    drawer.Xs.clear();
    cg_.DrawActors();
    ASSERT_FALSE(drawer.Xs.empty());
    EXPECT_EQ(drawer.Xs[0], c.X);
  }
  NpcTable = nullptr;
  RoleShowSet("004f") = nullptr;
  RoleShowSet("008un") = nullptr;
  SetRoleDrawer(nullptr);
}

}  // namespace
