/*
 * Checks placed elements by the colour they paint: damage pictures, slow frames, gates and roads,
 * and apart from these the timing of a hit reaction. The fixture writes a picture pack and an
 * archive of one record, loads both and assigns template 1 to element_. A test calls Pictures
 * before Load, because the pictures are looked up by name while the templates load. It then draws
 * at (100, 200) and identifies the picture by one pixel. The hit test needs no pictures, only the
 * links and FrameTime.
 */
#include "world/scene_element_placed.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "fixtures/swm_writers.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "sound/archive.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::Rgb;

// Placed copies of templates whose pictures are solid colours, drawn into
// the frame buffer; the colour under the strip tells which picture showed.
class PlacedElementTest : public PicDbTest {
 protected:
  void TearDown() override {
    delete SwmPack;
    SwmPack = nullptr;
    PicDbTest::TearDown();
  }
  void Pictures(const std::vector<std::pair<std::string, Rgb>>& pictures) {
    std::vector<fixtures::PackEntry> entries;
    for (const auto& [name, colour] : pictures)
      entries.push_back({name + ".bmp", Bmp(60, 20, colour)});
    Write("Pic/swm.Bmg", fixtures::MakePackFirstFormat(entries));
    PicDB->OpenPack(ExeDir + "pic\\swm.Bmg");
  }
  // A template of one strip at source x 0.
  void Load(int32_t picture, uint8_t frames = 1) {
    fixtures::SwmRecord r;
    r.Number = 1;
    r.Picture = picture;
    r.Frames = frames;
    r.Strips = {{0, 10}};
    Write("Data/Swm.dat", fixtures::MakeSwmArchive({r}));
    // The test owns the global archive: the old one is deleted before it is replaced, and TearDown
    // deletes the last.
    delete SwmPack;
    SwmPack = new TWk_WmgData("Data\\Swm.dat");
    data_.LoadAll();
    element_.Assign(data_.Template(1));
  }
  // Reading also clears the buffer, so a later draw that paints nothing reads as 0 and not as the
  // colour before it.
  uint16_t Shown() {
    const uint16_t c = Fb(100, 200);
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
    return c;
  }

  TSwmData data_;
  TSetSceElement element_;
};

TEST_F(PlacedElementTest, DamageChoosesTheStatePicture) {
  Pictures({{"FM100", {255, 0, 0}}, {"B100_01", {0, 128, 0}}, {"B100_02", {0, 0, 255}}});
  Load(100);
  // Level 1 shows the element's own picture, level 2 B100_01 and level 3 B100_02. One of 3 lost is
  // 33 percent and still level 1, while 34 percent is level 2. With a gate of 0, or a gate of 4
  // above a damage of 3, even 3 of 3 lost stays at level 1.
  struct Case {
    uint16_t durability, damage, gate;
    int32_t level;
    uint16_t colour;
  };
  const uint16_t red = P565(255, 0, 0), green = P565(0, 128, 0), blue = P565(0, 0, 255);
  for (const Case c : {Case{3, 1, 1, 1, red}, Case{3, 2, 2, 3, blue}, Case{100, 34, 34, 2, green},
                       Case{3, 3, 0, 1, red}, Case{3, 3, 4, 1, red}}) {
    element_.Durability = c.durability;
    element_.Damage = c.damage;
    element_.DamageGate = c.gate;
    EXPECT_EQ(TSetSceElement::DamageLevel(element_.DamagePercent()), c.level)
        << c.durability << "/" << c.damage << "/" << c.gate;
    element_.DrawFrame(100, 200, 1);
    EXPECT_EQ(Shown(), c.colour) << c.durability << "/" << c.damage << "/" << c.gate;
  }
}

TEST_F(PlacedElementTest, TheTwoSlowElementsHoldEachFrameForAMinute) {
  Pictures({{"FM20460", {9, 9, 9}},
            {"M20460_01", {255, 0, 0}},
            {"M20460_02", {0, 128, 0}},
            {"M20460_03", {0, 0, 255}}});
  Load(20460);
  // The record was loaded with one frame; the four come with this picture number. There is no
  // M20460_04, so the fourth repeats the third.
  EXPECT_EQ(element_.FrameCount, 4);
  EXPECT_EQ(element_.FramePics[4], element_.FramePics[3]) << "a missing frame takes the one before";
  std::vector<uint16_t> colours;
  // The draws fall at 0, 59,999, 60,000, 119,999 and 120,000 ms, on both sides of each change, so
  // a frame that turned one millisecond early or late would show.
  for (int step = 0; step < 5; ++step) {
    element_.DrawFrame(100, 200, 1);
    colours.push_back(Shown());
    clock_.Advance(step % 2 == 0 ? 59'999 : 1);
  }
  EXPECT_EQ(colours, (std::vector<uint16_t>{P565(255, 0, 0), P565(255, 0, 0), P565(0, 128, 0),
                                            P565(0, 128, 0), P565(0, 0, 255)}));
}

TEST_F(PlacedElementTest, AFrameBeyondTheFourPicturesDrawsNothing) {
  Pictures({{"FM100", {255, 0, 0}}});
  Load(100, 6);
  // Six frames are more than the picture slots hold, so the draw has to skip frame 6 and not look
  // it up.
  element_.AnimMode = 1;  // hold the last frame: frame 6
  element_.DrawFrame(100, 200, 1);
  EXPECT_EQ(element_.CurrentFrame, 6);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(PlacedElementTest, AGateOpensClosesAndHolds) {
  Pictures({{"FM100", {9, 9, 9}},
            {"M100_01", {255, 0, 0}},
            {"M100_02", {0, 128, 0}},
            {"M100_03", {0, 0, 255}},
            {"M100_04", {255, 255, 0}}});
  Load(100);
  element_.DrawDoor(100, 200, 1, 0);
  EXPECT_EQ(Shown(), P565(9, 9, 9)) << "closed";
  // GateState runs 1 closed, 2 opening, 3 open, 4 closing. The tests set 2 or 4, and the draw
  // itself moves the state on to 3 or 1 when the last picture has been shown.
  element_.GateState = 2;
  std::vector<uint16_t> opening;
  // The limit of 10 draws ends the loop if the state never changes.
  while (element_.GateState == 2 && opening.size() < 10) {
    clock_.Advance(100);
    element_.DrawDoor(100, 200, 1, 0);
    opening.push_back(Shown());
  }
  EXPECT_EQ(opening, (std::vector<uint16_t>{P565(0, 128, 0), P565(0, 0, 255), P565(255, 255, 0)}));
  EXPECT_EQ(element_.GateState, 3);
  EXPECT_EQ(element_.FrameCount, 1) << "a single frame again between draws";
  element_.GateState = 4;
  std::vector<uint16_t> closing;
  while (element_.GateState == 4 && closing.size() < 10) {
    clock_.Advance(100);
    element_.DrawDoor(100, 200, 1, 0);
    closing.push_back(Shown());
  }
  // Closing plays the same pictures backwards, from _04 to _01, and takes four draws where the
  // opening took three. The state becomes 1 in the draw that shows _01.
  EXPECT_EQ(closing, (std::vector<uint16_t>{P565(255, 255, 0), P565(0, 0, 255), P565(0, 128, 0),
                                            P565(255, 0, 0)}));
  EXPECT_EQ(element_.GateState, 1);
  element_.GateState = 4;
  // GateHold turns a closing gate back to open at the next draw, with no time passed.
  element_.GateHold = 1;
  element_.DrawDoor(100, 200, 1, 0);
  EXPECT_EQ(element_.GateState, 3) << "held open";
}

TEST_F(PlacedElementTest, ADamagedRoadShowsTheBrokenRoad) {
  Pictures({{"FM100", {255, 0, 0}}, {"Road1", {0, 128, 0}}, {"BrokenRoad", {0, 0, 255}}});
  Load(100);
  // The road picture is set by hand, as the template does not name one. Damage 1 still shows it;
  // damage 2 shows BrokenRoad.
  element_.RoadPic = PicDB->IndexOfName("Road1");
  element_.Damage = 1;
  element_.DrawRoad(100, 200, 1);
  EXPECT_EQ(Shown(), P565(0, 128, 0));
  element_.Damage = 2;
  element_.DrawRoad(100, 200, 1);
  EXPECT_EQ(Shown(), P565(0, 0, 255));
}

}  // namespace

namespace {

// Half of 101 is 50.5, which rounds to the even 50 and leaves 51. Half of 103 is 51.5, which
// rounds to 52 and also leaves 51. Rounding halves up would leave 50 for 101.
TEST(PlacedElementHit, TheWaitIsTheMotionLessItsHalfRoundedToEven) {
  TSetSceElement element;
  FrameTime = 777;
  struct Case {
    int32_t motion;
    uint32_t wait;
  };
  for (const Case c : {Case{101, 51}, Case{103, 51}, Case{0, 0}}) {
    SceElementLinks().HitMotionMs = [c](int32_t) { return c.motion; };
    // The previous case left a reaction running, so it is cleared first. HitSound is set to 1 to
    // show that the start puts it back to 0.
    element.HitReaction = element.Struck = 0;
    element.HitSound = 1;
    element.StartHitReaction(100);
    EXPECT_EQ(element.HitWait, c.wait) << c.motion;
    EXPECT_EQ(element.HitReaction, 1);
    EXPECT_EQ(element.HitSound, 0);
    EXPECT_EQ(element.HitStart, 777u);
  }
  element.HitReaction = 0;
  // A missing link differs from a motion of 0 ms: the case with 0 above still starts a reaction,
  // with no wait.
  SceElementLinks().HitMotionMs = nullptr;  // no motion: no reaction
  element.StartHitReaction(3);
  EXPECT_EQ(element.HitReaction, 0);
  // 100 is accepted above and 101 is not. The range is checked even when no motion link is set.
  EXPECT_THROW(element.StartHitReaction(101), ERangeError);
  SceElementLinks() = {};
  FrameTime = 0;
}

}  // namespace
