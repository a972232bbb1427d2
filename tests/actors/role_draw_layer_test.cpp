// Drawing one layer frame on pixels: placement, keys, dyes, colour kinds,
// silhouettes, flips, scale, hit test, highlight, strips and bad frames.
#include <gtest/gtest.h>

#include <memory>

#include "actors/follow_npc.h"
#include "actors/traffic_tool.h"
#include "graphics/figure_cache.h"
#include "graphics/primitives.h"

#include "tests/actors/ride_fixture.h"
#include "tests/actors/role_draw_fixture.h"

namespace roledrawtest {
namespace {

using fixtures::JmaEntry;
using fixtures::JmaFrame;
using fixtures::JxaRecord;
using fixtures::Rgb;
using fixtures::SolidJmaFrame;

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;
constexpr uint16_t kNearBlack = 0x0020;                  // black drawn as green 4
constexpr uint16_t kGrey = (12 << 11) | (25 << 5) | 12;  // entry 16: (100, 100, 100)

std::vector<Rgb> TestPalette() {
  std::vector<Rgb> p(256);
  p[1] = {248, 0, 0};
  p[2] = {0, 252, 0};
  p[3] = {0, 0, 248};
  p[4] = {248, 252, 248};
  p[5] = {0, 0, 0};
  for (int i = 6; i <= 13; ++i)
    p[size_t(i)] = {uint8_t(8 * i), uint8_t(4 * i), uint8_t(8 * i)};
  p[16] = {100, 100, 100};
  p[240] = {0, 252, 0};
  p[254] = {200, 0, 200};
  p[255] = {200, 200, 0};
  return p;
}

// 4 x 3 on a canvas of 8 x 40 with the picture at (2, 4): at (x, y) its
// top-left pixel lies at (x - 2, y - 4).
JmaFrame Pattern() {
  JmaFrame f;
  f.CanvasWidth = 8;
  f.CanvasHeight = 40;
  f.PictureX = 2;
  f.PictureY = 4;
  f.Width = 4;
  f.Height = 3;
  f.Indexes = {1, 2, 3, 4, 5, 0, 255, 254, 16, 1, 1, 1};
  return f;
}

// Entry 0: action 0 the pattern and a 2 x 2 blue square; action 8 four
// frames of width 1..4; action 12 one 3 x 3 red square; action 66 one 5 x 1
// white line. Highest action 66.
JmaEntry FigureEntry() {
  JmaEntry e;
  e.Palette = TestPalette();
  e.Frames.push_back(Pattern());
  e.Frames.push_back(SolidJmaFrame(2, 2, 3));
  for (uint32_t w = 1; w <= 4; ++w)
    e.Frames.push_back(SolidJmaFrame(w, 1, 2));
  e.Frames.push_back(SolidJmaFrame(3, 3, 1));
  e.Frames.push_back(SolidJmaFrame(5, 1, 4));
  return e;
}

JxaRecord FigureCounts() {
  JxaRecord r;
  r.Counts[0] = 2;
  r.Counts[8] = 4;
  r.Counts[12] = 1;
  r.Counts[66] = 1;
  r.Highest = 66;
  return r;
}

class RoleDrawLayerTest : public RoleDrawTest {
 protected:
  void SetUp() override {
    RoleDrawTest::SetUp();
    set_ = Make("001", {FigureEntry()}, {FigureCounts()});
    actor_.Kind = 3;
    actor_.ScreenX = 20;
    actor_.ScreenY = 30;
  }
  bool Draw(uint8_t scaled = 1, int32_t dx = 0, int32_t dy = 0, uint8_t warm = 0,
            int32_t id = 1000) {
    return set_->DrawLayer(id, actor_, scaled, 1, 255, 0, warm, dx, dy);
  }
  std::unique_ptr<Trole_show> set_;
  THuman actor_{5};
};

TEST_F(RoleDrawLayerTest, DrawsTheFrameWithKeysAndBlack) {
  set_->LoadActionFrames(1000, 0, 0);
  EXPECT_FALSE(Draw());
  const uint16_t want[3][4] = {
      {kRed, kGreen, kBlue, kWhite}, {kNearBlack, kBack, kBack, kBack}, {kGrey, kRed, kRed, kRed}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(canvas_.At(18 + c, 26 + r), want[r][c]) << r << "," << c;
  EXPECT_EQ(canvas_.CountNot(kBack), 9);

  // The extra offset moves it; id 1159 keeps entry 254.
  Clear();
  set_->IdBase = 1159;
  set_->LoadActionFrames(1159, 0, 0);
  Draw(1, 3, -2, 0, 1159);
  EXPECT_EQ(canvas_.At(21, 24), kRed);
  EXPECT_EQ(canvas_.At(23, 25), kBack) << "255 is always keyed";
  EXPECT_EQ(canvas_.At(24, 25), (25 << 11) | (0 << 5) | 25) << "254 drawn for 1159";
}

TEST_F(RoleDrawLayerTest, DyesColourKindsAndSilhouette) {
  struct Case {
    const char* What;
    uint8_t Kind, BodyType, Digit0, ColourKind, Silhouette, Warm;
    uint16_t Grey, Red;  // pixels of entry 16 and entry 1
  };
  const uint16_t dyed = (28 << 11) | (25 << 5) | 12;  // red 225
  const Case cases[] = {
      {"all-zero digits act as 4", 3, 0, 0, 0, 0, 0, kGrey, kRed},
      {"digit 9 raises red", 3, 0, 9, 0, 0, 0, dyed, kRed},
      {"player body 0 is not dyed", 1, 0, 9, 0, 0, 0, kGrey, kRed},
      {"colour kind 8 darkens 16..223", 3, 0, 0, 8, 0, 0, kNearBlack, kRed},
      {"silhouette keeps 0..15", 3, 0, 9, 0, 1, 0, kBack, kRed},
      {"warm leaves 16 alone", 3, 0, 0, 0, 0, 1, kGrey, kRed},
  };
  for (const Case& c : cases) {
    Clear();
    actor_.Kind = c.Kind;
    actor_.BodyType = c.BodyType;
    actor_.PattDigits.fill(0);
    if (c.Digit0) {
      actor_.PattDigits.fill(4);
      actor_.PattDigits[0] = c.Digit0;
    }
    actor_.RoleDraw.ColourKind = c.ColourKind;
    actor_.RoleDraw.Silhouette = c.Silhouette;
    set_->LoadActionFrames(1000, 0, 0);
    Draw(1, 0, 0, c.Warm);
    EXPECT_EQ(canvas_.At(18, 28), c.Grey) << c.What;
    EXPECT_EQ(canvas_.At(19, 28), c.Red) << c.What;
  }
}

TEST_F(RoleDrawLayerTest, CostumeDigitsReplaceTheWorkingCopy) {
  actor_.PattDigits.fill(4);
  RoleDrawLinks().CostumeDigits = [](int32_t id, const THuman&, std::array<uint8_t, 45>& d) {
    if (id != 1000) return false;
    d[0] = 9;
    return true;
  };
  set_->LoadActionFrames(1000, 0, 0);
  Draw();
  EXPECT_EQ(canvas_.At(18, 28), (28 << 11) | (25 << 5) | 12);
  EXPECT_EQ(actor_.PattDigits[0], 4) << "the actor's own digits stay";
}

TEST_F(RoleDrawLayerTest, DyedPalettesAreReusedAndFollowLookAndPaletteChanges) {
  // Entry 1001 differs from 1000 in its stored entry 16 alone.
  JmaEntry other = FigureEntry();
  other.Palette[16] = {40, 160, 80};
  set_ = Make("001", {FigureEntry(), other}, {FigureCounts(), FigureCounts()});
  const auto draw = [&](Trole_show& set, int32_t id, uint8_t digit) {
    Clear();
    actor_.PattDigits.fill(4);
    actor_.PattDigits[0] = digit;
    set.LoadActionFrames(id, 0, 0);
    set.DrawLayer(id, actor_, 1, 1, 255, 0, 0, 0, 0);
    return canvas_.px;
  };
  Trole_show fresh("001", true);
  struct Step {
    int32_t Id;
    uint8_t Digit;
  };
  // A repeat (hit), a new look, a new stored palette, and back to the first.
  const Step steps[] = {{1000, 9}, {1000, 9}, {1000, 2}, {1001, 9}, {1000, 9}};
  std::vector<std::vector<uint16_t>> seen;
  for (const Step& s : steps) {
    const auto cached = draw(*set_, s.Id, s.Digit);
    fresh.DyeCache.Clear();
    EXPECT_EQ(cached, draw(fresh, s.Id, s.Digit)) << s.Id << " digit " << int(s.Digit);
    EXPECT_EQ(set_->Palette, fresh.Palette) << s.Id << " digit " << int(s.Digit);
    seen.push_back(cached);
  }
  EXPECT_NE(seen[0], seen[2]) << "a new look is dyed anew";
  EXPECT_NE(seen[0], seen[3]) << "a new stored palette is dyed anew";
  EXPECT_EQ(set_->DyeCache.Size(), 3u);
}

// A palette found again by where its bytes lie: a part slot refilled in
// place with another entry (the same address, new bytes) is dyed anew. Set
// "006" holds three entries; a fourth takes the first one's slot.
TEST_F(RoleDrawLayerTest, DyedPalettesFollowAPartSlotRefilledInPlace) {
  std::vector<JmaEntry> entries(4, FigureEntry());
  const Rgb firsts[4] = {{248, 0, 0}, {0, 252, 0}, {200, 200, 0}, {0, 0, 248}};
  for (size_t k = 0; k < entries.size(); ++k)
    entries[k].Palette[1] = firsts[k];
  set_ = Make("006", entries, std::vector<JxaRecord>(4, FigureCounts()));
  Trole_show fresh("006", true);
  const auto draw = [&](Trole_show& set, int32_t id) {
    Clear();
    set.LoadActionFrames(id, 0, 0);
    set.DrawLayer(id, actor_, 1, 1, 255, 0, 0, 0, 0);
    return canvas_.px;
  };
  draw(*set_, 1000);
  const uint8_t* first = set_->CurrentPaletteBytes();
  draw(*set_, 1001);
  draw(*set_, 1002);
  const auto refilled = draw(*set_, 1003);
  ASSERT_EQ(set_->CurrentPaletteBytes(), first) << "the slot's bytes are reused in place";
  EXPECT_EQ(canvas_.At(18, 26), kBlue);
  EXPECT_EQ(refilled, draw(fresh, 1003));
  EXPECT_EQ(set_->Palette, fresh.Palette);
}

TEST_F(RoleDrawLayerTest, BattleGhostHighlightAndZoneKind23) {
  actortest::LocalStandIn local;
  local.BattleState = 1;
  world_.Local = &local;
  actor_.RoleDraw.Fighter = 1;
  set_->LoadActionFrames(1000, 0, 0);

  // A ghost: no main blit, one additive pass at alpha 100 over the ground.
  actor_.RoleDraw.GhostFlag = 1;
  Draw();
  EXPECT_EQ(canvas_.At(19, 28), 0x6A34);
  // A protected ghost is drawn plainly.
  Clear();
  actor_.RoleDraw.ProtectA = 1;
  Draw();
  EXPECT_EQ(canvas_.At(19, 28), kRed);
  EXPECT_EQ(canvas_.At(18, 28), kGrey);
  // Highlighted: the frame, then additive at alpha 140.
  Clear();
  actor_.RoleDraw.Highlight = 1;
  Draw();
  EXPECT_EQ(canvas_.At(18, 28), 0x94D2);

  // Zone kind 23: near its point the actor is hit, and nothing is drawn.
  Clear();
  actor_.RoleDraw.ZoneKind = 23;
  mouse_.x = 29;
  mouse_.y = 21;
  EXPECT_TRUE(Draw());
  mouse_.x = 30;
  EXPECT_FALSE(Draw());
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
}

// A 2 x 2 red square on a 2 x 34 canvas: at (x, y) it covers (x - 1, y - 2).
JmaEntry SquareEntry() {
  JmaEntry e;
  e.Palette = TestPalette();
  JmaFrame f = SolidJmaFrame(2, 2, 1);
  f.CanvasHeight = 34;
  e.Frames.push_back(f);
  return e;
}

JxaRecord OneFrame() {
  JxaRecord r;
  for (size_t a = 0; a < 88; ++a)
    r.Counts[a] = 1;
  r.Highest = 87;
  return r;
}

TEST_F(RoleDrawLayerTest, FamilyLiftsMoveTheFigureDown) {
  struct Case {
    const char* Set;
    uint8_t VehicleKind;
    int32_t Lift;
  };
  const Case cases[] = {{"003a", 0, 0},     {"001w", 0, 68},       {"002", 0, 68},
                        {"002_d02", 0, 68}, {"004w1j_d01", 0, 68}, {"005w2", 0, 68},
                        {"003", 0, 0},      {"009", 0, 0},         {"006", 1, 68},
                        {"006_a01", 1, 68}, {"006", 6, 0},         {"006", 200, 0}};
  actor_.ScreenY = 10;
  for (const Case& c : cases) {
    auto set = Make(c.Set, {SquareEntry()}, {OneFrame()});
    Clear();
    actor_.VehicleKind = c.VehicleKind;
    set->LoadActionFrames(1000, 0, 0);
    set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
    EXPECT_EQ(canvas_.ChangedBox(kBack).Top, 8 + c.Lift) << c.Set << " " << int(c.VehicleKind);
  }
  // A set given another name lifts as that name's family.
  auto set = Make("003a", {SquareEntry()}, {OneFrame()});
  set->LoadActionFrames(1000, 0, 0);
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  set->Name = "002";
  Clear();
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(canvas_.ChangedBox(kBack).Top, 8 + 68);
}

TEST_F(RoleDrawLayerTest, VehicleSeatPlacesTheRider) {
  auto set = Make("003a", {SquareEntry()}, {OneFrame()});
  actor_.VehicleState = 2;
  actor_.Vehicle = std::make_unique<THuman>(9);
  actor_.Vehicle->CharId = 48008;  // kind 2: driver one row of y - 25
  actor_.VehicleSeat = 1;
  actor_.BodyType = 1;
  actor_.FrameSet = 46;
  actor_.ScreenY = 50;
  set->LoadActionFrames(1000, 0, 0);
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  // y = 50 - 25, and 2 more while the vehicle shows frame 0.
  EXPECT_EQ(canvas_.ChangedBox(kBack), (TRect{19, 21, 20, 22}));

  Clear();
  actor_.BodyType = 7;  // outside the seat tables: not drawn
  EXPECT_FALSE(set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0));
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
}

// A passenger sits at its seat of the vehicle's owner: the leader its copy
// names, found as the local player here.
TEST_F(RoleDrawLayerTest, APassengerSitsBesideTheOwnerItsVehicleCopyNames) {
  auto set = Make("003a", {SquareEntry()}, {OneFrame()});
  actortest::LocalStandIn leader;
  leader.CharId = 5;
  leader.ScreenX = 60;
  leader.ScreenY = 50;
  world_.Local = &leader;
  auto copy = std::make_unique<Pv_TTrafficTool>(0);
  copy->SetupFromItem(5, 48007);  // kind 1: seat 2 at step 2 is (+25, +1)
  actor_.Vehicle = std::move(copy);
  actor_.VehicleState = 2;
  actor_.VehicleSeat = 2;
  actor_.BodyType = 1;
  actor_.FrameSet = 17 + 2;
  set->LoadActionFrames(1000, 0, 0);
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  const TRect seated = canvas_.ChangedBox(kBack);

  Clear();
  actor_.VehicleState = 0;  // on foot at the seat's point: the same place
  actor_.ScreenX = 60 + 25;
  actor_.ScreenY = 50 + 1;
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(seated, canvas_.ChangedBox(kBack));
  world_.Local = nullptr;
}

TEST_F(RoleDrawLayerTest, MountSeatOffsetsMoveTheRider) {
  auto set = Make("003a", {SquareEntry()}, {OneFrame()});
  actortest::LocalStandIn local;
  local.CharId = 5;
  local.BodyType = 1;
  local.FrameSet = 21;  // riding, direction index 4
  local.RidePetFigure = std::make_unique<TFollowNpc>(11, 0);
  TFollowNpc& pet = *local.RidePetFigure;
  pet.CharId = 7001;
  pet.FrameSet = 3;  // walking: the move offset is added
  world_.Local = &local;
  Trole_show*& slot001 = RoleShowSet("001");
  Trole_show* const saved = slot001;
  slot001 = nullptr;  // no mount frame to stand on
  // Pet 7001 rides picture 3000, which the adjust file seats at (5, -7)
  // and moves by (1, 1) more in direction 4.
  actortest::RideInstall install;
  install.WriteAdjust({"npccount=1", "npcpic=3000", "sex=1",
                       fixtures::RideAdjustValueLine("standposx", {0, 0, 0, 5, 0, 0, 0, 0}),
                       fixtures::RideAdjustValueLine("standposy", {0, 0, 0, -7, 0, 0, 0, 0}),
                       fixtures::RideAdjustValueLine("moveposx", {0, 0, 0, 1, 0, 0, 0, 0}),
                       fixtures::RideAdjustValueLine("moveposy", {0, 0, 0, 1, 0, 0, 0, 0})});
  TFNpc npcs;
  actortest::LoadRideNpcs(npcs, {{7001, 1, 3000}});
  NpcTable = &npcs;
  Pv_TRidePet offsets;
  offsets.BuildPetIndex(npcs);
  RidePet = &offsets;
  local.NormalSpeed = 1;
  actor_.CharId = 5;
  actor_.RidingPet = 1;
  set->LoadActionFrames(1000, 0, 0);
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(canvas_.ChangedBox(kBack), (TRect{25, 22, 26, 23})) << "(20, 30) + (6, -6)";

  Clear();
  actor_.RoleDraw.MountPause = 1;
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(canvas_.ChangedBox(kBack), (TRect{19, 28, 20, 29}));
  // Before the local player's pace is set, layers are drawn at half scale.
  Clear();
  local.NormalSpeed = 0;
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(canvas_.ChangedBox(kBack), (TRect{20, 29, 20, 29})) << "and as high: 1 x 1";
  slot001 = saved;
  RidePet = nullptr;
  NpcTable = nullptr;
}

// The rider's mount stands in this very set: placing the rider loads the
// mount's frame, and that frame, not the one read before, is drawn.
TEST_F(RoleDrawLayerTest, AMountFrameLoadedFromTheSameSetIsTheOneDrawn) {
  actortest::LocalStandIn local;
  local.CharId = 5;
  local.NormalSpeed = 1;
  local.RidePetFigure = std::make_unique<TFollowNpc>(11, 0);
  TFollowNpc& pet = *local.RidePetFigure;
  pet.CharId = 7001;
  pet.FrameSet = 12;  // the 3 x 3 red square
  world_.Local = &local;
  TFNpc npcs;
  actortest::LoadRideNpcs(npcs, {{7001, 1, 3000}});  // picture 3000: entry 0
  NpcTable = &npcs;
  Trole_show*& slot001 = RoleShowSet("001");
  Trole_show* const saved = slot001;
  slot001 = set_.get();
  actor_.CharId = 5;
  actor_.RidingPet = 1;
  actor_.ScreenY = -50;
  set_->LoadActionFrames(1000, 0, 0);  // the pattern
  Draw();
  // The mount's frame lifts the rider by 62 less its canvas height (59);
  // the square stands 29 below that.
  ASSERT_EQ(canvas_.ChangedBox(kBack), (TRect{19, 38, 21, 40}));
  for (int y = 38; y <= 40; ++y)
    for (int x = 19; x <= 21; ++x)
      EXPECT_EQ(canvas_.At(x, y), kRed) << x << "," << y;
  slot001 = saved;
  NpcTable = nullptr;
}

// A question the layer asks after reading its frame (here the quiz window's)
// loads a frame of another entry: the palette dyed is that entry's, as the
// current entry's always is, and the next draw of the first is its own again.
TEST_F(RoleDrawLayerTest, ThePaletteIsTheCurrentEntrysAfterTheQuestionsAsked) {
  JmaEntry green = FigureEntry();
  green.Palette[1] = {0, 252, 0};
  set_ = Make("001", {FigureEntry(), green}, {FigureCounts(), FigureCounts()});
  bool load = true;
  RoleDrawLinks().QuizShown = [&] {
    if (load) set_->LoadActionFrames(1001, 1, 0);  // the blue square of the other entry
    return false;
  };
  set_->LoadActionFrames(1000, 0, 0);  // the pattern: index 1 at (18, 26)
  Draw();
  EXPECT_EQ(canvas_.At(18, 26), kGreen) << "the other entry's colour 1";
  Clear();
  load = false;
  set_->LoadActionFrames(1000, 0, 0);
  Draw();
  EXPECT_EQ(canvas_.At(18, 26), kRed);
}

TEST_F(RoleDrawLayerTest, HoverSpreadsOverTheFamilyAndIsTakenBack) {
  auto first = Make("004", {SquareEntry()}, {OneFrame()});
  auto other = Make("004h", {SquareEntry()}, {OneFrame()});
  Trole_show*& slot004 = RoleShowSet("004");
  Trole_show*& slot004h = RoleShowSet("004h");
  Trole_show* const saved[2] = {slot004, slot004h};
  slot004 = first.get();
  slot004h = other.get();
  actor_.Kind = 1;
  other->LoadActionFrames(1000, 0, 0);  // (19, 28) .. (20, 29)
  mouse_.x = 20;
  mouse_.y = 29;
  EXPECT_TRUE(other->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0));
  EXPECT_EQ(first->Hovered, 1) << "the whole 004 group";
  mouse_.x = 100;
  first->Hovered = 1;
  other->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(other->Hit, 0);
  EXPECT_EQ(other->Hovered, 1) << "taken back from 004";
  first->Hovered = 0;
  other->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(other->Hovered, 0);
  // Renamed into the 003 group, the set takes its hover back from "003t",
  // which may be made after the set was first drawn.
  other->Name = "003w";
  other->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(other->Hovered, 0) << "no 003t yet";
  Trole_show*& slot003t = RoleShowSet("003t");
  Trole_show* const saved003t = slot003t;
  auto head003 = Make("003t", {SquareEntry()}, {OneFrame()});
  slot003t = head003.get();
  head003->Hovered = 1;
  other->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(other->Hovered, 1) << "taken back from 003t";
  slot003t = saved003t;
  slot004 = saved[0];
  slot004h = saved[1];
}

TEST_F(RoleDrawLayerTest, FlipHMirrorsPaddedRowsAndFlipVMirrorsTheCanvas) {
  JmaEntry e;
  e.Palette = TestPalette();
  JmaFrame f;
  f.CanvasWidth = 13;
  f.CanvasHeight = 34;
  f.Width = 13;
  f.Height = 2;
  for (int i = 1; i <= 13; ++i)
    f.Indexes.push_back(uint8_t(i));
  for (int i = 0; i < 13; ++i)
    f.Indexes.push_back(1);
  e.Frames.push_back(f);
  JxaRecord r;
  r.Counts[0] = 1;
  auto set = Make("003t", {e}, {r});
  actor_.ScreenX = 30;
  actor_.ScreenY = 10;
  auto colour = [](int i) -> uint16_t {
    if (i <= 5)
      return std::array<uint16_t, 6>{0, kRed, kGreen, kBlue, kWhite, kNearBlack}[size_t(i)];
    return uint16_t(((8 * i) >> 3) << 11 | ((4 * i) >> 2) << 5 | ((8 * i) >> 3));
  };

  set->LoadActionFrames(1000, 0, 0);
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  // Left = 30 - 13 div 2 = 24; rows at y - 2.
  for (int c = 0; c < 13; ++c)
    EXPECT_EQ(canvas_.At(24 + c, 8), colour(c + 1)) << c;

  Clear();
  actor_.RoleDraw.FlipH = 1;
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(canvas_.At(24 + c, 8), kBack) << "fill first, " << c;
  for (int c = 3; c < 13; ++c)
    EXPECT_EQ(canvas_.At(24 + c, 8), colour(16 - c)) << c;
  EXPECT_EQ(canvas_.At(24 + 2, 9), kBack) << "second row's fill";
  EXPECT_EQ(canvas_.At(24 + 3, 9), kRed);
  EXPECT_EQ(canvas_.At(24 + 12, 9), kRed);

  Clear();
  actor_.RoleDraw.FlipH = 0;
  actor_.RoleDraw.FlipV = 1;
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  // Mirrored in the 34-row canvas: top = y - 2 + 32, rows swapped.
  EXPECT_EQ(canvas_.At(24, 40), kRed);
  EXPECT_EQ(canvas_.At(25, 40), kRed);
  EXPECT_EQ(canvas_.At(25, 41), kGreen);
  EXPECT_EQ(canvas_.CountNot(kBack), 26);
}

// The figure cache keeps looked-up copies of each layer; drawing through
// them gives the pixels of drawing without them, across looks, stored
// palettes, sizes, flips, tints and cuts at the frame's edges, with room for
// every copy and with room for two.
TEST_F(RoleDrawLayerTest, CachedLayersDrawWhatUncachedLayersDraw) {
  JmaFrame f;
  f.CanvasWidth = 24;
  f.CanvasHeight = 44;
  f.PictureX = 2;
  f.PictureY = 4;
  f.Width = 20;
  f.Height = 10;
  uint32_t seed = 3;
  for (uint32_t i = 0; i < f.Width * f.Height; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const uint8_t v = uint8_t(seed >> 24);
    f.Indexes.push_back(v < 50 ? 0 : v);
  }
  JmaEntry first;
  first.Palette = TestPalette();
  for (int i = 17; i < 240; ++i)
    first.Palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
  first.Frames.push_back(f);
  JmaEntry second = first;  // another stored palette
  for (int i = 17; i < 240; ++i)
    second.Palette[size_t(i)] = {uint8_t(i / 3), uint8_t(i), uint8_t(200 - i / 2)};
  JmaEntry thin = first;  // 2 pixels wide: none at 1/5 of the width
  thin.Frames = {fixtures::SolidJmaFrame(2, 40, 20)};
  JxaRecord r;
  r.Counts[0] = 1;
  set_ = Make("001", {first, second, thin}, {r, r, r});
  actor_.Kind = 1;
  actor_.BodyType = 1;

  struct Pose {
    int32_t X, Y;
  };
  // Inside, cut at the left and top, cut at the right and bottom.
  const Pose poses[] = {{60, 50}, {3, 8}, {150, 92}};
  const uint8_t styles[] = {0, 2, 3, 4, 7};  // own size, 1/2, 2/5, 2x, 4/5 wide
  const uint32_t tints[] = {0, MakeARGB(128, 200, 40, 40)};
  const size_t budget = FigureCache().Budget();
  const auto draw = [&](int32_t id, uint8_t digit, uint8_t style, const Pose& pose, int flips,
                        uint32_t tint) {
    Clear();
    actor_.PattDigits.fill(4);
    actor_.PattDigits[3] = digit;
    actor_.FigureStyle = style;
    actor_.ScreenX = pose.X;
    actor_.ScreenY = pose.Y;
    actor_.RoleDraw.FlipH = flips & 1;
    actor_.RoleDraw.FlipV = flips >> 1;
    set_->LoadActionFrames(id, 0, 0);
    set_->DrawLayer(id, actor_, 1, 1, 255, tint, 0, 0, 0);
    return canvas_.px;
  };
  for (const size_t room : {budget, size_t(2 * (20 * 12 * 2 + 1024))}) {
    FigureCache().Clear();
    FigureCache().SetBudget(room);
    int drawn = 0;
    for (int round = 0; round < 2; ++round)  // the second round meets the copies
      for (const int32_t id : {1000, 1001})
        for (const uint8_t digit : {uint8_t(4), uint8_t(9)})
          for (const uint8_t style : styles)
            for (const Pose& pose : poses)
              for (int flips = 0; flips < 4; ++flips)
                for (const uint32_t tint : tints) {
                  SCOPED_TRACE(testing::Message()
                               << "room " << room << " id " << id << " digit " << int(digit)
                               << " style " << int(style) << " at " << pose.X << "," << pose.Y
                               << " flips " << flips << " tint " << tint);
                  const auto cached = draw(id, digit, style, pose, flips, tint);
                  EXPECT_LE(FigureCache().BytesHeld(), room);
                  FigureCache().SetEnabled(false);
                  const auto plain = draw(id, digit, style, pose, flips, tint);
                  FigureCache().SetEnabled(true);
                  ASSERT_EQ(cached, plain);
                  drawn += canvas_.CountNot(kBack) > 0;
                }
    EXPECT_GT(drawn, 400);
    EXPECT_GT(FigureCache().Hits(), 0u);
  }
  FigureCache().SetBudget(budget);

  // Stretched to no width across the left edge: nothing drawn, nothing kept.
  FigureCache().Clear();
  draw(1002, 4, 5, Pose{-1, 60}, 0, 0);
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
  EXPECT_EQ(FigureCache().Entries(), 0u);
  FigureCache().Clear();
}

// Two frames over one pixel block and stride, 22 and 21 wide: at 2/5 both
// draw 8 wide, stepping through the block differently; neither takes the
// other's stretched copy.
TEST_F(RoleDrawLayerTest, FramesSharingABlockKeepTheirOwnStretch) {
  JmaEntry e;
  e.Palette = TestPalette();
  JmaFrame wide;
  wide.CanvasWidth = 24;
  wide.CanvasHeight = 40;
  wide.Width = 22;
  wide.Height = 4;
  for (uint32_t i = 0; i < 22 * 4; ++i)
    wide.Indexes.push_back(uint8_t(1 + i % 5));
  JmaFrame narrow = wide;
  narrow.Width = 21;
  narrow.Indexes.clear();
  narrow.BlockOffset = 14 + 2 * 40 + 1024;  // the first frame's block
  e.Frames = {wide, narrow};
  JxaRecord r;
  r.Counts[0] = 2;
  set_ = Make("001", {e}, {r});
  actor_.Kind = 1;
  actor_.BodyType = 1;
  actor_.FigureStyle = 3;
  actor_.ScreenX = 60;
  actor_.ScreenY = 50;
  FigureCache().Clear();
  for (uint8_t frame : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(frame));
    Clear();
    set_->LoadActionFrames(1000, frame, 0);
    set_->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
    const auto cached = canvas_.px;
    FigureCache().SetEnabled(false);
    Clear();
    set_->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
    FigureCache().SetEnabled(true);
    EXPECT_GT(canvas_.CountNot(kBack), 0);
    EXPECT_EQ(cached, canvas_.px);
  }
  EXPECT_EQ(FigureCache().Entries(), 2u);
  FigureCache().Clear();
}

TEST_F(RoleDrawLayerTest, ScaledZeroDrawsNaturalSizeAndResetsTheSizeClass) {
  actor_.Kind = 1;
  actor_.BodyType = 1;
  actor_.FigureStyle = 4;  // 20/10
  actor_.ScreenY = -20;
  set_->LoadActionFrames(1000, 0, 12);  // the 3 x 3 red square, canvas 3 x 3
  set_->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  TRect big = canvas_.ChangedBox(kBack);
  EXPECT_EQ(big.Right - big.Left + 1, 6);
  EXPECT_EQ(big.Bottom - big.Top + 1, 6);
  EXPECT_EQ(actor_.FigureStyle, 4);

  Clear();
  set_->DrawLayer(1000, actor_, 0, 1, 255, 0, 0, 0, 0);
  TRect natural = canvas_.ChangedBox(kBack);
  EXPECT_EQ(natural.Right - natural.Left + 1, 3);
  EXPECT_EQ(natural.Bottom - natural.Top + 1, 3);
  EXPECT_EQ(actor_.FigureStyle, 0);
  EXPECT_EQ(actor_.ShadowOn, 0);
}

TEST_F(RoleDrawLayerTest, HitTestEdgesFlagsAndHighlight) {
  set_->LoadActionFrames(1000, 0, 0);  // picture at 18..21 x 26..28
  struct Case {
    int32_t U, V;
    bool Hit;
  };
  for (const Case& c : {Case{18, 28, false}, Case{19, 28, true}, Case{19, 27, false},
                        Case{20, 27, true}, Case{22, 28, false}, Case{19, 26, false}}) {
    mouse_.x = c.U;
    mouse_.y = c.V;
    EXPECT_EQ(Draw(), c.Hit) << c.U << "," << c.V;
  }
  mouse_.x = 19;
  mouse_.y = 28;
  Clear();
  EXPECT_TRUE(Draw());
  EXPECT_EQ(set_->Hit, 1);
  EXPECT_EQ(set_->Hovered, 1);
  EXPECT_NE(canvas_.At(18, 28), kGrey) << "the additive highlight pass";

  // A transparent pixel keeps the flags; leaving the rectangle clears them.
  mouse_.x = 19;
  mouse_.y = 27;
  EXPECT_FALSE(Draw());
  EXPECT_EQ(set_->Hovered, 1);
  mouse_.x = 100;
  EXPECT_FALSE(Draw());
  EXPECT_EQ(set_->Hit, 0);
  EXPECT_EQ(set_->Hovered, 0);

  // Display-only figures (target -2) are never highlighted.
  THuman display(-2);
  display.Kind = 3;
  display.ScreenX = 20;
  display.ScreenY = 30;
  mouse_.x = 19;
  mouse_.y = 28;
  Clear();
  EXPECT_TRUE(set_->DrawLayer(1000, display, 1, 1, 255, 0, 0, 0, 0));
  EXPECT_EQ(canvas_.At(18, 28), kGrey);
}

TEST_F(RoleDrawLayerTest, SlicesDrawStripsShifted) {
  JmaEntry e;
  e.Palette = TestPalette();
  JmaFrame f = SolidJmaFrame(40, 2, 1);
  f.CanvasHeight = 34;
  e.Frames.push_back(f);
  JxaRecord r;
  r.Counts[0] = 1;
  auto set = Make("003a", {e}, {r});
  actor_.ScreenX = 30;
  actor_.ScreenY = 20;  // left 10, top 18
  actor_.RoleDraw.Sliced = 1;
  actor_.RoleDraw.SliceCount = 3;
  actor_.RoleDraw.SliceKind = 96;
  actor_.RoleDraw.SliceOffset = 1;
  set->LoadActionFrames(1000, 0, 0);
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(canvas_.ChangedBox(kBack), (TRect{10, 17, 50, 20}));
  EXPECT_EQ(canvas_.At(10, 18), kBack) << "strip A moved down";
  EXPECT_EQ(canvas_.At(10, 20), kRed);
  EXPECT_EQ(canvas_.At(25, 17), kRed) << "strip B moved up";
  EXPECT_EQ(canvas_.At(25, 19), kBack);
}

TEST_F(RoleDrawLayerTest, BadFramesAndPoseOffsetsDrawNothing) {
  JmaEntry e;
  e.Palette = TestPalette();
  JmaFrame shortBlock = SolidJmaFrame(8, 8, 1);
  shortBlock.BlockSize = 20;
  e.Frames.push_back(shortBlock);
  JmaFrame absent = SolidJmaFrame(8, 8, 1);
  absent.Present = false;
  e.Frames.push_back(absent);
  e.Frames.push_back(SolidJmaFrame(2, 2, 1));
  JxaRecord r;
  r.Counts[0] = 3;
  auto set = Make("009", {e}, {r});
  mouse_.x = 20;
  mouse_.y = 30;
  for (uint8_t frame : {0, 1}) {
    set->LoadActionFrames(1000, frame, 0);
    EXPECT_FALSE(set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0)) << int(frame);
  }
  EXPECT_EQ(canvas_.CountNot(kBack), 0);

  // Set 009 at a pose offset: outside 45..53 nothing, inside moved.
  set->LoadActionFrames(1000, 2, 0);
  actor_.RoleDraw.UsePoseOffset = 1;
  actor_.FrameSet = 30;
  EXPECT_FALSE(set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0));
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
  actor_.FrameSet = 46;  // body type 0: (-14, +60)
  actor_.ScreenY = -70;
  set->DrawLayer(1000, actor_, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_EQ(canvas_.ChangedBox(kBack), (TRect{5, 20, 6, 21}));
  // Ids below 1000 draw nothing.
  Clear();
  EXPECT_FALSE(set->DrawLayer(999, actor_, 1, 1, 255, 0, 0, 0, 0));
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
}

}  // namespace
}  // namespace roledrawtest
