// Ground objects: their records, start frames, animation, drawing modes, the
// flight perspective and the map's operations on them, checked on pixels.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "data/scene_table.h"
#include "fixtures/sound_writers.h"
#include "fixtures/wem_writers.h"
#include "platform/random.h"
#include "sound/archive.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/world/flight_links.h"
#include "world/ground_obj.h"
#include "world/map.h"

namespace {

using fixtures::Rgb;
using fixtures::WemRecord;

// Not zero, so a pixel skipped as the key colour can be told from one painted black.
constexpr uint16_t kBackground = 0x0841;
// Neighbouring bands differ, so a frame off by one shows as a wrong colour. The parts are 0 or
// 248, which 16-bit colour holds without loss.
const Rgb kBand[4] = {{248, 0, 0}, {0, 0, 248}, {248, 248, 0}, {0, 248, 248}};

// Width 4, one band of colour per frame, frames x frameHeight high.
fixtures::Picture Bands(int frames, int frameHeight) {
  fixtures::Picture p(4, frames * frameHeight);
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < 4; ++x)
      p.At(x, y) = kBand[y / frameHeight % 4];
  return p;
}

// What the additive blend makes of one pixel.
uint16_t Added(uint16_t src, uint16_t dst, uint16_t intensity) {
  // Runs the program's own blend on a single pixel, so expected values share its rounding instead
  // of repeating the formula here.
  uint16_t d = dst;
  BlitAdd16(1, 1, &d, &src, 2, 2, 0, 0, Rect(0, 0, 1, 1), intensity);
  return d;
}

// A real map and player with two things under the test's control: the random numbers, scripted
// through rng_, and the time, which moves only when a test changes FrameTime.
class GroundObjTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    player_ = std::make_unique<TPlayer>();
    player_->X = 400;
    player_->Y = 300;
    LocalPlayer = player_.get();
    // The flight state is worked out from LocalPlayer at the moment it is asked for, so a test can
    // change the player's robot style after this call and still be heard.
    WireFlightState();
    map_ = std::make_unique<TMap>(nullptr, ExeDir);
    SceneMap = map_.get();
    platform::SetRng(&rng_);
    FrameTime = 100'000;
  }

  void TearDown() override {
    SceneMap = nullptr;
    // The map goes before the player that LocalPlayer still points to. The archive and scene table
    // below are plain owning pointers; deleting a null one does nothing, so tests that never made
    // them need no special case.
    map_.reset();
    delete WemPack;
    WemPack = nullptr;
    delete SceneTable;
    SceneTable = nullptr;
    LocalPlayer = nullptr;
    player_.reset();
    MapRulesLinks() = {};
    platform::SetRng(nullptr);
    FrameTime = 0;
    PicDbTest::TearDown();
  }

  // "Data\Wem.MMG" with these entries, and a picture pack.
  void Install(const std::vector<fixtures::ArchiveEntry>& entries,
               const std::vector<fixtures::PackEntry>& pictures) {
    Write("Data/Wem.MMG", fixtures::MakeTrailingIndexArchive(entries));
    // Releases the archive of an earlier call, so a test may install more than once.
    delete WemPack;
    WemPack = new TWk_WmgData(ExeDir + "Data\\Wem.MMG");
    Write("Pic/objects.Bmg", fixtures::MakePackFirstFormat(pictures));
    Db().OpenPack(ExeDir + "pic\\objects.Bmg");
  }
  static fixtures::ArchiveEntry Wem(const WemRecord& r) {
    // The entry is named after the record's number, 70001 giving 70001.wem, which is the same text
    // that Add hands to the map.
    return {std::to_string(r.Number) + ".wem", fixtures::MakeWemRecord(r)};
  }
  static fixtures::PackEntry Pic(int32_t number, const fixtures::Picture& p) {
    return {std::to_string(number) + ".bmp", fixtures::MakeBmp(p)};
  }

  // Slots count from 1, so the count is also the index of the newest object. Once the map is full,
  // a dropped add returns the last slot, 300.
  TGroundObj& Add(int32_t x, int32_t y, int32_t number) {
    map_->AddGroundObj(x, y, std::to_string(number));
    return *map_->GroundObjs[size_t(map_->GroundObjCount)];
  }
  static void FillFrame(uint16_t v) { std::fill(FrameBuffer, FrameBuffer + 800 * 600, v); }

  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<TMap> map_;
  platform::ScriptedRng rng_;
};

TEST_F(GroundObjTest, RecordFields) {
  // The third value is stored in steps of 20: 3 becomes a DepthOffset of 60 and 1 becomes 20. The
  // fourth is the number of frames, and the sheet height is divided by it, so 30 over 3 frames
  // gives a SrcH of 10.
  WemRecord plain{70001, 7, 3, 1, 0, 10, 20, 200, 5};
  WemRecord started{70002, 0, 0, 3, 50, 4, 30, 255, 1, true, 2};
  WemRecord cutAt21{70003, 0, 0, 3, 50, 4, 30, 255, 1};
  // The same values under two numbers: 1101100 ends up with alpha 255 and level 3 whatever its
  // record says, while 1101600 keeps its 100 and 1.
  WemRecord forced{1101100, 0, 1, 1, 0, 4, 4, 100, 1};
  WemRecord notForced{1101600, 0, 1, 1, 0, 4, 4, 100, 1};
  WemRecord noFrames{70004, 0, 1, 0, 0, 4, 4, 255, 1};
  fixtures::Bytes shortRecord = fixtures::MakeWemRecord({70005, 0, 0, 1, 0, 4, 4, 255, 1});
  // One byte less than the 21 of the shortest record that is still read.
  shortRecord.resize(20);
  Install({Wem(plain),
           Wem(started),
           Wem(cutAt21),
           Wem(forced),
           Wem(notForced),
           Wem(noFrames),
           {"70005.wem", shortRecord}},
          {Pic(70001, Solid(10, 20, {200, 100, 40})), Pic(70002, Bands(3, 10))});
  rng_.Set({0});

  struct Case {
    int32_t number;
    std::string name;
    int32_t depth, srcW, srcH;
    uint8_t alpha, level, start, frame;
  };
  const Case cases[] = {
      {70001, "70001", 60, 10, 20, 200, 5, 0, 1},
      {70002, "70002", 0, 4, 10, 255, 1, 2, 2},  // 22 bytes: start frame read
      {70003, "70003", 0, 4, 10, 255, 1, 0, 1},  // 21 bytes: random start
      {1101100, "1101100", 20, 4, 4, 255, 3, 0, 1},
      {1101600, "1101600", 20, 4, 4, 100, 1, 0, 1},
      {70004, "70004", 20, 0, 0, 255, 1, 0, 1},  // no frames: no frame size
      {70005, "", 0, 0, 0, 255, 0, 0, 0},        // short entry: nothing read
      {70006, "", 0, 0, 0, 255, 0, 0, 0},        // absent entry
  };
  for (const Case& c : cases) {
    // (5000, 5000) is far from the player at (400, 300), so the fields checked here come from the
    // record and not from a loaded picture.
    TGroundObj& o = Add(5000, 5000, c.number);
    SCOPED_TRACE(c.number);
    EXPECT_EQ(o.PicName, c.name);
    EXPECT_EQ(o.DepthOffset, c.depth);
    EXPECT_EQ(o.SrcW, c.srcW);
    EXPECT_EQ(o.SrcH, c.srcH);
    EXPECT_EQ(o.AlphaByte, c.alpha);
    EXPECT_EQ(o.Level, c.level);
    EXPECT_EQ(o.StartFrame, c.start);
    EXPECT_EQ(o.CurrentFrame, c.frame);
  }
  EXPECT_EQ(map_->GroundObjs[1]->RecordIntE, 7);
  EXPECT_EQ(map_->GroundObjs[1]->X, 5000);
  // Far from the player: deferred, unless its start frame fixes it.
  EXPECT_EQ(map_->GroundObjs[1]->PictureIndex, -1);
  EXPECT_GE(map_->GroundObjs[2]->PictureIndex, 0);
  // Nothing of an unreadable record draws, not even what the slot held.
  map_->ClearGroundObjs();
  // The count starts over, so 70006 takes slot 1 and 70005 takes slot 2, where 70002 had its
  // picture loaded.
  for (int32_t number : {70006, 70005}) {
    TGroundObj& o = Add(0, 0, number);
    o.PaintAt(0, 0);
    EXPECT_EQ(o.PictureIndex, -1);
  }
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(GroundObjTest, RandomStartFrameDrawsItsBand) {
  Install({Wem({80001, 0, 0, 4, 1000, 4, 400, 255, 0})}, {Pic(80001, Bands(4, 100))});
  // The start frame is the random number plus one, so these give frames 1, 2 and 3.
  rng_.Set({0, 1, 2});
  for (int i = 0; i < 3; ++i)
    Add(100 * i, 0, 80001);
  for (int i = 1; i <= 3; ++i) {
    TGroundObj& o = *map_->GroundObjs[size_t(i)];
    ASSERT_EQ(o.CurrentFrame, i);
    // Frames count from 0 in the picture, so start frame 1 is the second band. The top band is
    // reached only when the animation wraps to 0.
    const TRect r = o.FrameRect();
    EXPECT_EQ(r, Rect(0, 100 * i, 4, 100 * i + 100));
    o.LastFrameTime = FrameTime;  // no frame change while painting
    o.PaintAt(0, 0);
    const int32_t x = 100 * (i - 1);
    // The expected colour is read back from the picture database, so it has gone through the same
    // 16-bit conversion as the drawn pixel.
    const uint16_t band = Db().GetPixel(o.PictureIndex, 0, 100 * i);
    EXPECT_EQ(Fb(x, 0), band);
    EXPECT_EQ(Fb(x + 3, 99), band);
    EXPECT_EQ(Fb(x, 100), 0);
  }
}

TEST_F(GroundObjTest, TwoFramesStartingOnFrameTwoDrawNothingUntilTheNextFrame) {
  Install({Wem({80002, 0, 0, 2, 200, 4, 100, 255, 0})}, {Pic(80002, Bands(2, 50))});
  // A random 1 gives start frame 2, but two frames are numbered 0 and 1. Its rectangle would begin
  // at row 100 of a picture 100 high, so there is nothing to draw.
  rng_.Set({1});
  TGroundObj& o = Add(0, 0, 80002);
  ASSERT_EQ(o.CurrentFrame, 2);
  o.LastFrameTime = FrameTime;
  o.PaintAt(0, 0);
  EXPECT_EQ(CountDrawn(), 0);

  // Frame time must pass the interval: equal does not step.
  FrameTime += 200;
  o.PaintAt(0, 0);
  EXPECT_EQ(o.CurrentFrame, 2);
  FrameTime += 1;
  o.PaintAt(0, 0);  // draws nothing, then steps past the last frame to 0
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_EQ(o.CurrentFrame, 0);
  EXPECT_EQ(o.LastFrameTime, FrameTime);
  o.PaintAt(0, 0);
  EXPECT_EQ(Fb(0, 0), Db().GetPixel(o.PictureIndex, 0, 0));
  EXPECT_EQ(Fb(0, 50), 0);
  FrameTime += 201;
  o.PaintAt(0, 0);
  EXPECT_EQ(o.CurrentFrame, 1);

  // The tick count's wrap does not stop the animation.
  o.LastFrameTime = 0xFFFFFFF0u;
  // In unsigned arithmetic 0x10 - 0xFFFFFFF0 is 0x20, only 32 ms, so no step is due. At 0x100 it
  // is 0x110, or 272 ms, which passes the interval of 200 and steps from the last frame back to 0.
  FrameTime = 0x10;
  o.AdvanceFrame();
  EXPECT_EQ(o.CurrentFrame, 1);
  FrameTime = 0x100;
  o.AdvanceFrame();
  EXPECT_EQ(o.CurrentFrame, 0);
}

TEST_F(GroundObjTest, OpaqueAdditiveAndTranslucentDrawing) {
  // Pixel (1, 0) is the key colour; (0, 0) is black in the translucent one.
  fixtures::Picture p(2, 1, {200, 100, 40});
  p.At(1, 0) = {0, 255, 0};
  fixtures::Picture dark = p;
  dark.At(0, 0) = {0, 0, 0};
  dark.At(1, 0) = {200, 100, 40};
  Install({Wem({90001, 0, 0, 1, 0, 2, 1, 255, 0}), Wem({90002, 0, 0, 1, 0, 2, 1, 200, 0}),
           Wem({90003, 0, 0, 1, 0, 2, 1, 255, 0}), Wem({90004, 0, 0, 1, 0, 2, 1, 100, 0})},
          {Pic(90001, p), Pic(90002, p), Pic(90003, dark), Pic(90004, dark)});
  // The blend reads what is already in the frame, so the background has to be there before
  // anything is painted.
  FillFrame(kBackground);
  TGroundObj& opaque = Add(10, 10, 90001);
  TGroundObj& added = Add(10, 20, 90002);
  TGroundObj& translucent = Add(10, 30, 90003);
  TGroundObj& translucentAlpha = Add(10, 40, 90004);
  EXPECT_EQ(opaque.Translucent, 0);
  // The two records differ only in their number, so the flag comes from the picture and not from
  // the record.
  EXPECT_EQ(translucent.Translucent, 1);
  for (TGroundObj* o : {&opaque, &added, &translucent, &translucentAlpha})
    o->Paint();

  const uint16_t colour = Db().GetPixel(opaque.PictureIndex, 0, 0);
  EXPECT_EQ(Fb(10, 10), colour);
  EXPECT_EQ(Fb(11, 10), kBackground);
  // Without the flag, an alpha below 255 means adding at 255 minus alpha: 255 - 200 = 55.
  EXPECT_EQ(Fb(10, 20), Added(colour, kBackground, 55));
  EXPECT_EQ(Fb(11, 20), kBackground);
  for (int y : {30, 40}) {
    // A translucent picture is added at 30 whether its alpha is 255 or 100, and its black pixel is
    // blended as the value 1, not 0.
    EXPECT_EQ(Fb(10, y), Added(1, kBackground, 30)) << y;
    EXPECT_EQ(Fb(11, y), Added(colour, kBackground, 30)) << y;
  }
}

// Takes the object's centre and returns where it is seen, with a scale in per cent. Column 400
// stays at 400, while column 0 moves out from 54 to -66 and -311 as the row goes from 0 to 301 and
// 600 and the object grows. The scale can turn negative, so a caller can't take it as a size
// unchecked.
TEST(GroundObjPerspective, PlacementAndScale) {
  struct Case {
    int32_t cx, cy, x, y, scale;
  };
  const Case cases[] = {
      {400, 0, 400, 173, 56},  // n 10, r 9
      {0, 0, 54, 173, 56},        {0, 301, -66, 349, 91},
      {0, 600, -311, 648, 127},    // rows past 24 grow by i + 2
      {400, -600, 400, 108, -16},  // beyond the horizon
  };
  for (const Case& c : cases) {
    const TGroundObjPlacement p = GroundObjPerspective(c.cx, c.cy);
    EXPECT_EQ(p.X, c.x) << c.cx << "," << c.cy;
    EXPECT_EQ(p.Y, c.y) << c.cx << "," << c.cy;
    EXPECT_EQ(p.Scale, c.scale) << c.cx << "," << c.cy;
  }
}

TEST_F(GroundObjTest, FlightMapDrawsScaledAndHidesItsOwnObjects) {
  Install(
      {Wem({70010, 0, 0, 1, 0, 100, 100, 255, 0}), Wem({60016005, 0, 0, 1, 0, 100, 100, 255, 0})},
      {Pic(70010, Solid(100, 100, {200, 100, 40})),
       Pic(60016005, Solid(100, 100, {200, 100, 40}))});
  LocalPlayer->SceneNumber = 60016;
  LocalPlayer->RobotStyle = 1;
  // Centre at (400, 0): seen at (400, 173) at 56 %.
  TGroundObj& o = Add(350, -50, 70010);
  TGroundObj& hidden = Add(350, -50, 60016005);
  // Shows that the picture did load, so the empty frame below is due to the hiding rule. The
  // number 60016005 begins with the scene number 60016.
  ASSERT_GE(hidden.PictureIndex, 0);
  hidden.Paint();
  EXPECT_EQ(CountDrawn(), 0);
  o.Paint();
  // 56 % of 100 is 56 pixels, centred on (400, 173): 400 - 28 = 372 to 427 across and 173 - 28 =
  // 145 to 200 down.
  EXPECT_EQ(DrawnBox(), (TRect{372, 145, 427, 200}));

  // Off the flight maps both draw unscaled.
  LocalPlayer->SceneNumber = 100;
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
  hidden.Paint();
  // The object starts at row -50, so its upper half is cut off and rows 0 to 49 remain.
  EXPECT_EQ(DrawnBox(), (TRect{350, 0, 449, 49}));
}

// Near means that the object's box meets the player's position plus or minus 800 across and 600
// down, on both axes. With the player at (400, 300) that is -400 to 1200 and -300 to 900, so 1200
// passes, 1201 fails, and a box from -411 that is 10 wide ends at -401, just outside. The
// 4000-wide case has no corner in range and passes only because the ranges overlap.
TEST_F(GroundObjTest, NearAndInSight) {
  struct Case {
    int16_t x, y;
    int32_t w, h;
    bool near, inSight;
  };
  const Case cases[] = {
      {1000, 5000, 10, 10, false, true},  // x close, y far: sight joins by "or"
      {5000, 5000, 10, 10, false, false},
      {-1000, -1000, 4000, 4000, true, true},  // the object holds the player's view
      {1200, 900, 10, 10, true, true},         // both ends included
      {1201, 900, 10, 10, false, true},
      {-411, -311, 10, 10, false, false},  // ends just outside both ranges
  };
  map_->ViewX = 0;
  map_->ViewY = 0;
  TGroundObj o;
  for (const Case& c : cases) {
    o.X = c.x;
    o.Y = c.y;
    o.Width = c.w;
    o.Height = c.h;
    EXPECT_EQ(o.IsNearPlayer(), c.near) << c.x << "," << c.y;
    EXPECT_EQ(o.IsInSight(), c.inSight) << c.x << "," << c.y;
  }
}

TEST_F(GroundObjTest, DeferredPicturesLoadWhenNearOrOnSceneKinds4And6) {
  Install({Wem({70020, 0, 0, 1, 0, 4, 4, 255, 0})}, {Pic(70020, Solid(4, 4, {0, 0, 0}))});
  TGroundObj& far = Add(5000, 5000, 70020);
  EXPECT_EQ(far.PictureIndex, -1);
  map_->LoadNearGroundObj(1);
  EXPECT_GE(far.PictureIndex, 0);
  // The late load has to work out the flag as well, since it depends on the picture.
  EXPECT_EQ(far.Translucent, 1);
  // 0 and 301 lie just outside the slots 1 to 300 and have to be ignored.
  map_->LoadNearGroundObj(0);
  map_->LoadNearGroundObj(301);

  EXPECT_GE(Add(500, 300, 70020).PictureIndex, 0);  // near

  SceneTable = new TFSceneData;
  ASSERT_TRUE(SceneTable->AddScene(500, 4));
  ASSERT_TRUE(SceneTable->AddScene(501, 6));
  ASSERT_TRUE(SceneTable->AddScene(502, 9));
  // The object is far off each time, so only the kind of scene can make its picture load at once:
  // 4 and 6 do, 9 does not.
  for (uint16_t scene : {500, 501, 502}) {
    LocalPlayer->SceneNumber = scene;
    EXPECT_EQ(Add(5000, 5000, 70020).PictureIndex >= 0, scene != 502) << scene;
  }
}

TEST_F(GroundObjTest, PaintNeedsSightToAdvanceAndScreenToDraw) {
  Install({Wem({70030, 0, 0, 2, 100, 4, 8, 255, 0})}, {Pic(70030, Bands(2, 4))});
  rng_.Set({0});
  // 1000 is inside the near range, which ends at 1200, but past the 800 columns of the screen. The
  // frame still steps from 1 round to 0.
  TGroundObj& o = Add(1000, 100, 70030);  // near, but off the screen
  ASSERT_GE(o.PictureIndex, 0);
  ASSERT_EQ(o.CurrentFrame, 1);
  o.Paint();
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_EQ(o.CurrentFrame, 0);

  LocalPlayer->X = 5000;
  LocalPlayer->Y = 5000;
  map_->ViewX = map_->ViewY = 4000;
  // 1000 ms is well over the interval of 100, so only being out of sight on both axes holds the
  // frame back.
  FrameTime += 1000;
  o.Paint();
  EXPECT_EQ(o.CurrentFrame, 0);

  // On screen, with the map's screen offset.
  LocalPlayer->X = 400;
  LocalPlayer->Y = 300;
  map_->ViewX = map_->ViewY = 0;
  map_->ScreenOffsetX = 140;
  o.X = 10;
  // FrameTime has not moved since the last paint, yet the frame steps: the time that passed out of
  // sight was not used up. Drawing comes before the step, so frame 0 is on screen at 10 + 140 =
  // 150 while CurrentFrame is already 1.
  o.Paint();
  EXPECT_EQ(Fb(150, 100), Db().GetPixel(o.PictureIndex, 0, 0));
  EXPECT_EQ(o.CurrentFrame, 1);
}

TEST_F(GroundObjTest, MapPaintsLevelsBelowAndAboveTheActors) {
  Install({Wem({70040, 0, 0, 1, 0, 4, 4, 255, 0}), Wem({70041, 0, 0, 1, 0, 4, 4, 255, 3}),
           Wem({70042, 0, 0, 1, 0, 4, 4, 255, 4})},
          {Pic(70040, Solid(4, 4, {248, 0, 0})), Pic(70041, Solid(4, 4, {248, 0, 0})),
           Pic(70042, Solid(4, 4, {248, 0, 0}))});
  Add(0, 0, 70040);
  Add(10, 0, 70041);
  Add(20, 0, 70042);
  map_->ScreenOffsetX = 100;
  map_->PaintObjectsBelow();
  // Only the level 0 object is in this box. The level 3 one would stand at 110 and shows up in
  // neither pass; level 4 belongs to the pass above.
  EXPECT_EQ(DrawnBox(), (TRect{100, 0, 103, 3}));
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
  map_->PaintObjectsAbove();
  EXPECT_EQ(DrawnBox(), (TRect{120, 0, 123, 3}));
}

TEST_F(GroundObjTest, MapKeepsAtMost300AndClears) {
  Install({Wem({70050, 0, 0, 3, 10, 4, 12, 255, 0})}, {});
  // The 301st add is dropped and the count stays at 300.
  for (int i = 0; i < 301; ++i)
    Add(0, 0, 70050);
  EXPECT_EQ(map_->GroundObjCount, 300);
  map_->ClearGroundObjs();
  EXPECT_EQ(map_->GroundObjCount, 0);
  // Clearing resets the objects in place, so the slots can still be read afterwards; the first and
  // last are checked.
  for (int i : {1, 300}) {
    EXPECT_EQ(map_->GroundObjs[size_t(i)]->Frames, 0);
    EXPECT_EQ(map_->GroundObjs[size_t(i)]->DepthOffset, 0);
  }
}

TEST_F(GroundObjTest, FreeAndRecolourPicturesOfTheNameList) {
  Install({Wem({70060, 0, 0, 1, 0, 2, 2, 255, 0})},
          {Pic(70060, Solid(2, 2, {100, 100, 100})), Pic(70061, Solid(2, 2, {100, 100, 100}))});
  // Recolouring and freeing go through this list of names, so the test fills it by hand.
  map_->GroundObjNames = {"70060", "70061"};
  TGroundObj& o = Add(0, 0, 70060);
  const int32_t index = o.PictureIndex;
  ASSERT_GE(index, 0);
  EXPECT_EQ(Db().GetPixel(index, 0, 0), P565(100, 100, 100));

  map_->ReloadGroundObjPictures({8, 4, 8});
  // The colour is added part by part: 100 + 8 = 108 and 100 + 4 = 104.
  EXPECT_EQ(Db().GetPixel(index, 0, 0), P565(108, 104, 108));
  EXPECT_EQ(Db().Names.ObjectOf("70061"), -1);  // only known pictures are recoloured

  // False frees the pictures but keeps the names, so they can be loaded again; true, further down,
  // empties the list too.
  map_->FreeGroundObjPictures(false);
  EXPECT_EQ(Db().IndexOfName("70060"), -1);
  EXPECT_EQ(map_->GroundObjNames.size(), 2u);
  // Loading it again takes the scene's ground colour.
  map_->GroundColour = {0, 0, 16};
  map_->LoadNearGroundObj(1);
  o.PaintAt(0, 0);
  EXPECT_EQ(o.PictureIndex, index);
  // The picture comes fresh from the pack, so the earlier tint is gone and only the ground colour
  // is added: blue 100 + 16 = 116.
  EXPECT_EQ(Fb(0, 0), P565(100, 100, 116));
  map_->FreeGroundObjPictures(true);
  EXPECT_TRUE(map_->GroundObjNames.empty());
}

TEST_F(GroundObjTest, DebugOverlayOutlinesTheFrameInBlue) {
  Install({Wem({70070, 0, 2, 2, 0, 6, 8, 255, 0})}, {});
  rng_.Set({0});
  Add(20, 30, 70070);
  map_->ScreenOffsetX = 5;
  map_->DrawGroundObjOverlay();
  // Two frames in a height of 8 make each 4 high, so the box is 6 by 4 at 20 + 5 = 25 and 30. No
  // picture is installed, so the overlay works from the record alone, and the DepthOffset of 40
  // does not move it.
  EXPECT_EQ(DrawnBox(), (TRect{25, 30, 30, 33}));
  EXPECT_EQ(Fb(25, 30), 0x001F);
  EXPECT_EQ(Fb(30, 33), 0x001F);
  EXPECT_EQ(Fb(27, 31), 0);
}

}  // namespace
