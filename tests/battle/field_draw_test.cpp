// The battle frame's drawing: the order of its steps, the end-of-battle
// presentation over many frames, the round counter, the side banner, the
// attack hint, the draw list's items and translucent buildings, and the
// guards that keep one failure from ending more than its part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/font_writers.h"
#include "fixtures/sound_writers.h"
#include "fixtures/strip_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/primitives.h"
#include "net/queues.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace {

constexpr uint32_t kOwnId = 42;

// The data members are public because the case tables hold lambdas that take a FieldDrawTest& and
// change player_ and mouse_ through it. From inside a test body, which is a class derived from
// this one, protected members could not be reached through such a base reference.
class FieldDrawTest : public PicDbTest {
 protected:
  // Sets the globals that drawing reads: send queue, mouse, local player, random source and battle
  // ground. They point at members of this fixture, so they must be reset in TearDown before the
  // fixture dies. BattleRole 1 is the normal player; tests that want a spectator switch it to 4.
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.BattleRole = 1;
    player_.Id = kOwnId;
    // Replaces the program's random source for the length of the test, so nothing drawn from it
    // differs between runs.
    platform::SetRng(&rng_);
    NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
    BattleGround->FCameraY = Pv_TBattleGround::kStartY;
  }
  // Undoes SetUp, and the sound state that ResultTest adds, so that one test's globals don't reach
  // the next. The field goes first, while the player, the mouse and the battle ground it was
  // opened with still exist; the base fixture goes last.
  void TearDown() override {
    // Many tests have already closed their field in a loop, so this call has to work with no field
    // open as well.
    CloseFightField();
    FreeBattleGround();
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    LastMusicFile.clear();
    // Links set by the tests often capture locals of the test body by reference. Those locals are
    // gone by now, so the links are dropped here and must not be called after the body has
    // returned.
    ResetFightFieldLinks();
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    FrameTime = 0;
    PicDbTest::TearDown();
  }

  // Adds a one-colour picture to PicDB and returns its index, for the fields that refer to
  // pictures by number. Tests that count drawn pixels need a colour that is not 0 in 16 bits,
  // since 0 is what ClearFb leaves and what counts as untouched.
  int32_t Solid(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    return PicDB->IndexOfName(name);
  }
  // Frames stacked top to bottom, each w x h in its own colour.
  int32_t Frames(const std::string& name, int32_t w, int32_t h,
                 const std::vector<fixtures::Rgb>& colours) {
    // The canvas is as tall as all frames together, so frame i fills rows i * h to i * h + h - 1.
    // With three frames of height 6 the picture is 18 rows high and frame 1 is rows 6 to 11. The
    // list must not be empty, because colours[0] is read first.
    fixtures::Picture pic(w, h * int32_t(colours.size()), colours[0]);
    for (size_t i = 0; i < colours.size(); ++i)
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
          pic.At(x, int32_t(i) * h + y) = colours[i];
    PicDB->AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
    return PicDB->IndexOfName(name);
  }
  // Looks for the text anywhere inside a log line, so callers can leave out whatever stands before
  // or after it.
  bool Logged(const std::string& text) const {
    for (const std::string& line : log_.Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Sets all 800 x 600 pixels to 0. Drawing goes on top of what is already in the buffer, so loops
  // call this before each case; otherwise the previous case's pixels would be counted again.
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // The first drawn x of a row, -1 when the row is empty.
  static int32_t FirstX(int32_t y) {
    for (int32_t x = 0; x < 800; ++x)
      if (Fb(x, y) != 0) return x;
    return -1;
  }

  TFightField& Field() { return builder_.Open(); }

 public:
  TMouseInfo mouse_;
  TPlayer player_;
  platform::ScriptedRng rng_;
  platform::NullAudioDevice audio_;
  fixtures::FightFieldBuilder builder_;
};

// --- The order of the frame ------------------------------------------------------------

std::vector<std::string> Trace(TFightField& field) {
  // The field keeps a plain pointer to this local vector while it draws. The pointer is cleared
  // before the return, because a later Draw would otherwise write into a vector that no longer
  // exists.
  std::vector<std::string> trace;
  field.DrawTrace = &trace;
  field.Draw();
  field.DrawTrace = nullptr;
  return trace;
}

// Calls MarkCell directly and reads back one pixel per cell. The three pictures have different
// colours, so the pixel tells which one was chosen: kind 2 takes MeEnter on an even row and
// MeEnter_2 on an odd one, kind 5 takes Escape, and 0 means that no marker was drawn.
TEST_F(FieldDrawTest, CellMarkersKeepOffCellsTheFighterMayNotUse) {
  const uint16_t me = P565(200, 0, 0), meOdd = P565(0, 200, 0), escape = P565(0, 0, 200);
  Solid("MeEnter", 6, 4, {200, 0, 0});
  Solid("MeEnter_2", 6, 4, {0, 200, 0});
  Solid("Escape", 6, 4, {0, 0, 200});
  TFightField& field = Field();
  TFightHum& actor =
      builder_.Place({.Slot = 1, .Id = kOwnId, .Kind = 1, .Side = 1, .X = 2, .Y = 2});
  TFightHum& foe = builder_.Place({.Slot = 5, .Id = 77, .Side = 2, .X = 12, .Y = 22});
  // Makes a 7 x 7 block of usable cells, then spoils three of them in different ways: (14, 24)
  // gets kind 0, (12, 22) gets kind 8, and (8, 18) keeps its kind but carries a trap. Each spoiled
  // cell has a row of its own in the table below.
  for (int32_t x = 8; x <= 14; ++x)
    for (int32_t y = 18; y <= 24; ++y)
      field.CellAt(x, y)->Kind = 1;
  field.CellAt(14, 24)->Kind = 0;
  field.CellAt(12, 22)->Kind = 8;
  field.TrapMap[BattleCellIndex(8, 18)] = 1;
  // The even-row case uses this raised cell, so it also checks that the marker is lifted together
  // with its cell.
  field.CellAt(10, 20)->Height = 1;
  field.CameraX = 600;
  field.CameraY = 200;
  // The colour at the marker's corner on the cell (raised by its height).
  const auto at = [&](int32_t x, int32_t y) {
    // Converts cell to field pixel, adds the height offset, takes off the camera and goes one
    // pixel inward. Since the camera stands at (600, 200), a marker drawn without the camera's
    // offset would miss this pixel.
    const TFieldPixel p = BattleCellToScreen(x, y);
    return Fb(p.X - field.CameraX + 1, p.Y + field.CellHeightOffset(x, y) - field.CameraY + 1);
  };
  struct Case {
    const char* what;
    int32_t x, y;
    uint8_t kind;
    uint16_t colour;
  };
  const Case cases[] = {
      {"an even row", 10, 20, 2, me},        {"an odd row", 11, 21, 2, meOdd},
      {"kind 5", 10, 20, 5, escape},         {"no picture for kind 7", 10, 20, 7, 0},
      {"outside the area", 14, 24, 2, 0},    {"on a trap", 8, 18, 2, 0},
      {"on a cell of kind 8", 12, 22, 2, 0},
  };
  for (const Case& c : cases) {
    ClearFb();
    field.MarkCell(c.x, c.y, c.kind);
    EXPECT_EQ(at(c.x, c.y), c.colour) << c.what;
  }
  // The foe stands on (12, 22), the kind 8 cell that takes no marker. Its mark animation still
  // goes from 4 back to 0, so MarkCell must do the restart apart from the decision to draw.
  foe.FTargetMarkFrame = 4;
  field.MarkCell(12, 22, 5);
  EXPECT_EQ(foe.FTargetMarkFrame, 0) << "restarted though nothing is drawn";

  // Aiming in a gate scene with a standing gate: only reachable cells.
  player_.MapNo = 10066;
  // With this gate shown and not destroyed, and an item set on the commanded fighter, the
  // fighter's move map decides as well. Cell (11, 21) holds 3 and is marked, (13, 23) holds 255
  // and is refused, and (10, 20), which was marked above, has no entry and is refused too.
  TFieldElement& gate = *field.Elements[3];
  gate.Name = "21090";
  gate.Shown = 1;
  field.CommandedSlot = 1;
  actor.FItemId = 20001;
  actor.FMoveMap[BattleCellIndex(11, 21)] = 3;
  actor.FMoveMap[BattleCellIndex(13, 23)] = 255;
  for (const Case& c : {Case{"reachable", 11, 21, 2, meOdd}, Case{"unreachable", 10, 20, 2, 0},
                        Case{"blocked", 13, 23, 5, 0}}) {
    ClearFb();
    field.MarkCell(c.x, c.y, c.kind);
    EXPECT_EQ(at(c.x, c.y), c.colour) << c.what;
  }
  // Destroying the gate lifts the move map's limit although the item and the map are unchanged:
  // (10, 20), refused a moment ago, is marked again.
  gate.Destroyed = 1;
  ClearFb();
  field.MarkCell(10, 20, 2);
  EXPECT_EQ(at(10, 20), me) << "a fallen gate keeps no cell";
}

TEST_F(FieldDrawTest, DrawsItsStepsInTheFixedOrder) {
  // The side mode and battle code 59003 are chosen because DrawSideModeStatusBars and
  // DrawSplinters depend on them; without both, the trace would lack these steps.
  TFightField& field = builder_.SideMode(1).Open();
  field.BattleCode = 59003;
  // The whole list is compared, so a step that is added, dropped or moved fails the test. Some
  // neighbours depend on each other: ClearBuildingHover resets Covering, BuildDrawList sets it and
  // DrawList reads it to choose solid or translucent. Clearing any later than BuildDrawList would
  // make covering buildings solid again.
  const std::vector<std::string> expected = {"PickCursor",
                                             "DrawFlatGroundObjects",
                                             "ClearBuildingHover",
                                             "MarkBuildingsAtMouse",
                                             "DrawRuins",
                                             "DrawFlatBuildings",
                                             "DrawSunkBuildings",
                                             "DrawSplinters",
                                             "DrawGridOverlay",
                                             "DrawMarkerLayers",
                                             "DrawReactionLightsBefore",
                                             "DrawSkillLightsBefore",
                                             "DrawAppearLights",
                                             "MarkAimedTargets",
                                             "BuildDrawList",
                                             "DrawList",
                                             "DrawWeatherWave",
                                             "DrawSideModeStatusBars",
                                             "DrawFighterEffects",
                                             "DrawHoverMarker",
                                             "DrawBlasts",
                                             "DrawLastingEffects",
                                             "DrawSkillLightsAfter",
                                             "DrawReactionLightsAfter",
                                             "PlayBattleSounds",
                                             "PlayReactionSounds",
                                             "DrawFighterNumbers",
                                             "ShowCommandedMark",
                                             "DrawTimeWarning",
                                             "DrawActedMarks",
                                             "DrawViewButtonFrame",
                                             "DrawSideMarkers",
                                             "DrawRetreatIcons",
                                             "DrawTargetMarks",
                                             "DrawBattleLights",
                                             "DrawFighterHpBars",
                                             "DrawWeather",
                                             "DrawRoundCounter",
                                             "DrawHoveredBuildingInfo",
                                             "DrawElementTargetMarkers",
                                             "DrawSkillSplash",
                                             "DrawCastleBattleInfo",
                                             "DrawBattleCounter",
                                             "StepBattleClock",
                                             "DrawSideBanner",
                                             "DrawCommandCountdown",
                                             "DrawTimerOverlay"};
  EXPECT_EQ(Trace(field), expected);
}

// Each case changes one thing on a fresh default field and asks whether a single step turns up in
// the trace. The order of the steps is left to the test above, apart from the fixed view at the
// end.
TEST_F(FieldDrawTest, ConditionalStepsFollowTheirConditions) {
  using Steps = std::vector<std::string>;
  const auto has = [](const Steps& t, const std::string& s) {
    return std::find(t.begin(), t.end(), s) != t.end();
  };
  struct Case {
    std::string name;
    std::function<void(TFightField&, FieldDrawTest&)> setUp;
    std::string step;
    bool present;
  };
  const std::vector<Case> cases = {
      {"splinters only in the two floor battles",
       [](TFightField& f, FieldDrawTest&) { f.BattleCode = 59005; }, "DrawSplinters", false},
      {"splinters in 59004", [](TFightField& f, FieldDrawTest&) { f.BattleCode = 59004; },
       "DrawSplinters", true},
      {"a spectator sees no markers",
       [](TFightField&, FieldDrawTest& t) { t.player_.BattleRole = 4; }, "DrawMarkerLayers", false},
      {"no status bars outside the side mode", [](TFightField&, FieldDrawTest&) {},
       "DrawSideModeStatusBars", false},
      {"no hover marker while the camera is dragged",
       [](TFightField&, FieldDrawTest& t) {
         t.mouse_.Shift = 16;  // the right button alone
         t.mouse_.ButtonDown = true;
       },
       "DrawHoverMarker", false},
      {"a right press let go keeps the hover marker",
       [](TFightField&, FieldDrawTest& t) { t.mouse_.Shift = 16; }, "DrawHoverMarker", true},
      {"a left press keeps the hover marker",
       [](TFightField&, FieldDrawTest& t) {
         t.mouse_.Shift = 8;
         t.mouse_.ButtonDown = true;
       },
       "DrawHoverMarker", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFightField& field = Field();
    c.setUp(field, *this);
    EXPECT_EQ(has(Trace(field), c.step), c.present);
    // The battle code goes away with the field, but the player and the mouse belong to the fixture
    // and outlive it. They are put back by hand, or the spectator's role would also hide steps in
    // the later cases.
    CloseFightField();
    player_.BattleRole = 1;
    mouse_ = {};
  }

  // The aimed targets are marked before the draw list, or in the fixed
  // view after the status bars.
  TFightField& fixed = builder_.FixedView(1).Open();
  const Steps t = Trace(fixed);
  // Gives a step's place in the trace, or the trace's length if the step is missing. A missing
  // MarkAimedTargets would therefore look as if it came last, which is why its count is checked
  // first.
  const auto at = [&](const std::string& s) {
    return std::find(t.begin(), t.end(), s) - t.begin();
  };
  EXPECT_EQ(std::count(t.begin(), t.end(), "MarkAimedTargets"), 1);
  // In the fixed order the status bars lie between DrawWeatherWave and DrawFighterEffects. This
  // field has no side mode and so no status bars, and these two neighbours mark the place instead.
  EXPECT_GT(at("MarkAimedTargets"), at("DrawWeatherWave"));
  EXPECT_LT(at("MarkAimedTargets"), at("DrawFighterEffects"));
}

TEST_F(FieldDrawTest, PickingATargetSetsThePickCursorAndShowsTheHint) {
  TFightField& field = Field();
  bool picking = false;
  // The link reads the local by reference, so flipping `picking` between the two frames changes
  // the answer without setting the link again. The first frame proves that cursor kind 7 is not
  // there from the start.
  FightFieldLinks().PickingTarget = [&] { return picking; };
  field.Draw();
  EXPECT_NE(mouse_.NormalKind, 7);
  picking = true;
  field.Draw();
  EXPECT_EQ(mouse_.NormalKind, 7);
}

TEST_F(FieldDrawTest, AFailingStepEndsTheFrameQuietly) {
  TFightField& field = Field();
  // Throws from a link that DrawGridOverlay asks, in the middle of the frame. A step's name is
  // recorded before the step runs, so the failing step is the last one in the trace and the steps
  // after it are missing. The exception's text ends up in the log behind "battle draw: frame: ".
  FightFieldLinks().GridShown = []() -> bool { throw std::runtime_error("grid"); };
  std::vector<std::string> trace;
  field.DrawTrace = &trace;
  EXPECT_NO_THROW(field.Draw());
  field.DrawTrace = nullptr;
  EXPECT_EQ(trace.back(), "DrawGridOverlay");
  EXPECT_TRUE(Logged("battle draw: frame: grid"));
}

// --- The end-of-battle presentation ----------------------------------------------------------

class ResultTest : public FieldDrawTest {
 protected:
  void SetUp() override {
    FieldDrawTest::SetUp();
    // The device and the effects setting must be in place before CreateSoundPlayer. If SoundReady
    // is not 1 afterwards, the ASSERT leaves SetUp and the test body is not run, so no test reads
    // streams that do not exist.
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    for (const char* name : {"test_battleend_1.wav", "test_battleend_2.wav"}) {
      // Ten seconds of sound, far longer than the presentation, which takes 68 frames of 50 ms, or
      // 3.4 seconds. A sound started on the way is thus still playing when the test counts it at
      // the end.
      const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050 * 10, 8000);
      Write(std::string("sound/") + name,
            fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
    }
  }
  // Counts the effect streams that are playing this file at the moment, both range ends included.
  // A sound started twice would occupy two streams and give 2, so a result of 1 means both that it
  // started and that it was not started again.
  static int Plays(const std::string& name) {
    int n = 0;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      const auto& s = *SoundPlayer->Streams[size_t(i)];
      n += s.Playing() && s.FileName() == ExeDir + "sound\\" + name;
    }
    return n;
  }
};

TEST_F(ResultTest, OnlyTheDarkenedLastFrameIsDrawn) {
  TFightField& field = Field();
  builder_.Place({.Slot = 2, .Id = 7, .X = 10, .Y = 20});
  const uint16_t before = P565(200, 120, 40);
  // The buffer stands for the last frame the field drew. It has one even colour so that any
  // drawing other than the darkening, such as the fighter placed above, would leave pixels that
  // differ.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, before);
  uint16_t expected = before;
  // Runs the same fill over a single pixel to get the expected colour with the same 16-bit
  // rounding. The check after it makes sure the colour really changes; if it didn't, a frame left
  // alone would pass.
  FillRectARGB16(1, 1, &expected, 2, 0, 0, 1, 1, MakeARGB(175, 0, 0, 0));
  ASSERT_NE(expected, before);
  field.ResultShowing = 1;
  EXPECT_EQ(Trace(field), std::vector<std::string>{"DrawResult"});
  EXPECT_TRUE(std::all_of(FrameBuffer, FrameBuffer + size_t(800) * 600,
                          [&](uint16_t p) { return p == expected; }));
}

// Plays the whole presentation with a hand-moved clock and records what each frame starts. The
// links and the music name are watched from outside, so a start repeated on every frame of a step
// would show up as extra entries or a higher count.
TEST_F(ResultTest, CountsDownStartingEachSoundAndValueOnce) {
  TFightField& field = Field();
  field.ResultShowing = 1;
  field.ResultValueA = 1234;
  field.ResultValueB = 56;
  // The countdown measures from this time. Setting it to the present makes the first frame fall at
  // 0 ms, which the frame counts below rely on.
  field.CommandTickTime = Now();
  std::vector<std::pair<int32_t, uint16_t>> values;
  std::vector<bool> screens;
  FightFieldLinks().ShowResultValue = [&](int32_t which, uint16_t v) {
    values.emplace_back(which, v);
  };
  FightFieldLinks().ShowResultScreen = [&](bool on) {
    // The link may be called on many frames with the same value, so only changes are kept. The
    // expected {true, false} therefore means that the screen went on once and off once, not that
    // there were two calls.
    if (screens.empty() || screens.back() != on) screens.push_back(on);
  };

  // 50 ms frames from the tick time: 450 ms per step from 5 down to 2, then
  // 1000 ms per step; the drop happens in the frame that finds the time up.
  std::vector<std::pair<int32_t, int>> framesAt;  // countdown, frames spent there
  int musicStarts = 0;
  int frames = 0;
  // The limit of 400 frames keeps a countdown that never ends from hanging the test; the ASSERT
  // after the loop then reports it.
  while (field.ResultShowing && frames < 400) {
    // Read before Draw, because Draw itself may lower the countdown. The frame that finds the time
    // up is thus counted for the step it ends.
    const int32_t shown = field.ResultCountdown;
    LastMusicFile.clear();
    field.Draw();
    if (!LastMusicFile.empty()) ++musicStarts;
    if (framesAt.empty() || framesAt.back().first != shown) framesAt.emplace_back(shown, 0);
    ++framesAt.back().second;
    clock_.Advance(50);
    ++frames;
  }
  ASSERT_EQ(field.ResultShowing, 0);
  EXPECT_EQ(musicStarts, 1) << "the first music starts once, not every frame at 5";
  EXPECT_EQ(Plays("test_battleend_2.wav"), 1) << "the second sound starts once at 3";
  EXPECT_EQ(values, (std::vector<std::pair<int32_t, uint16_t>>{{1, 1234}, {2, 56}}));
  EXPECT_EQ(screens, (std::vector<bool>{true, false}));
  // Step 5 has frames at 0, 50 and so on to 450 ms, which makes 10. The drop restarts the time at
  // 450, so step 4 has the frames from 500 to 900, which makes 9, and step 3 those from 950 to
  // 1350. Steps 2 and 1 last 1000 ms each, hence 20 frames.
  const std::vector<std::pair<int32_t, int>> expected = {{5, 10}, {4, 9}, {3, 9}, {2, 20}, {1, 20}};
  EXPECT_EQ(framesAt, expected);
  EXPECT_EQ(field.ResultCountdown, 0);

  // The field draws again once the presentation is over.
  EXPECT_GT(Trace(field).size(), 10u);
}

// --- Round counter, side banner, attack hint -----------------------------------------------

TEST_F(FieldDrawTest, TheRoundCounterGrowsByEighteenPixelsPerDigit) {
  // The digit strip has to be in PicDB before LoadNumberPictures looks for it. It is loaded once
  // for all rounds, while the head and end pictures are added again for each field in the loop.
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(8, 10, fixtures::kDigitGlyphs, 1)),
                    "Num_white4_1", "", 0, true);
  LoadNumberPictures();
  const auto digit = [](int32_t d) {
    const fixtures::Rgb c = fixtures::StripGlyphColour(d, 1);
    return P565(c.R, c.G, c.B);
  };
  uint8_t layout = 0;
  // Captures the local by reference, so each case changes the layout by assigning to the variable.
  FightFieldLinks().CommandBarLayout = [&] { return layout; };
  struct Case {
    int32_t round;
    uint8_t layout;
    int32_t endX, y;
  };
  // The end piece starts at 393 plus 18 for each digit: 411 for round 5, 429 for 12 and 447 for
  // 100. Layout 2 moves the counter from y 10 down to y 60, while layouts 0 and 1 leave it where
  // it is.
  for (const Case c : {Case{5, 0, 393 + 18, 10}, Case{12, 0, 393 + 36, 10},
                       Case{12, 2, 393 + 36, 60}, Case{100, 1, 393 + 54, 10}}) {
    SCOPED_TRACE(c.round);
    Solid("Icon_RoundHead", 20, 10, {255, 0, 0});
    Solid("Icon_RoundEnd", 6, 10, {0, 0, 255});
    TFightField& field = Field();
    field.RoundNumber = c.round;
    layout = c.layout;
    ClearFb();
    field.DrawRoundCounter();
    // The head is 20 x 10, so its corners are at x 360 and 379. The column just left of the end
    // piece must be empty, otherwise the end would start further left than the digit count says.
    EXPECT_EQ(Fb(360, c.y), P565(255, 0, 0));
    EXPECT_EQ(Fb(379, c.y + 9), P565(255, 0, 0));
    EXPECT_EQ(FirstX(c.y + 9), 360);
    EXPECT_EQ(Fb(c.endX, c.y), P565(0, 0, 255));
    EXPECT_EQ(Fb(c.endX - 1, c.y), 0);
    // The number's first digit at the head's end + 13 - 7, three rows down.
    const int32_t first = c.round >= 100 ? c.round / 100 : c.round >= 10 ? c.round / 10 : c.round;
    EXPECT_EQ(Fb(386, c.y + 3), digit(first));
    EXPECT_EQ(Fb(385, c.y + 3), 0);
    EXPECT_EQ(Fb(386, c.y + 2), 0);
    CloseFightField();
  }
  // The loaded digit pictures are global and the fixture's TearDown doesn't reset them, so each
  // test that loads them drops them itself.
  ResetDigitPictures();
}

TEST_F(FieldDrawTest, ThePlayersCounterShowsOverTheField) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(8, 10, fixtures::kDigitGlyphs, 1)),
                    "Num_White5_1", "", 0, true);
  LoadNumberPictures();
  TFightField& field = Field();
  ClearFb();
  field.Draw();
  // A whole frame over an empty field leaves no pixel, so everything found after the next Draw
  // belongs to the counter. This lets the test measure it with DrawnBox instead of isolating the
  // step.
  EXPECT_EQ(CountDrawn(), 0) << "no counter running";
  player_.CountdownOn = 1;
  player_.CountdownValue = 7;
  field.Draw();
  const TRect box = DrawnBox();
  // DrawnBox gives the last drawn column and row, not the ones after them. Width 16 around x 400
  // therefore reads as 392 to 407, and 17 rows from y 65 read as 65 to 81.
  ASSERT_GT(CountDrawn(), 0);
  // One digit stretched to a 16 x 17 box, centred on x 400, from y 65.
  EXPECT_EQ(std::vector<int32_t>({box.Left, box.Top, box.Right, box.Bottom}),
            std::vector<int32_t>({392, 65, 407, 81}));
  ResetDigitPictures();
}

TEST_F(FieldDrawTest, TheSideBannerEntersRestsAndLeaves) {
  struct Case {
    std::string name;
    uint8_t ownSide;
    int32_t attacker;
    bool fromRight;
  };
  // Half width 50: the banner moves 100 per frame until its centre passes
  // 400, rests ten frames, then moves on until it passes 900. What is seen
  // of it: its first column on the screen, -1 once it is gone.
  const auto seen = [](bool fromRight) {
    // Lists the picture's left column for each frame of the rightward run: four frames of
    // entering, ten of resting and six of leaving, 20 in all. Column 400 appears eleven times,
    // once on arrival and ten times at rest.
    std::vector<int32_t> xs;
    for (int32_t x : {100, 200, 300, 400})
      xs.push_back(x);
    for (int i = 0; i < 10; ++i)
      xs.push_back(400);
    for (int32_t x : {500, 600, 700, 800, 900, 1000})
      xs.push_back(x);
    for (int32_t& x : xs) {
      // Mirrors the 100 pixel wide picture about the screen: one that starts at 100 and ends at
      // 199 becomes one from 600 to 699, since 800 - 100 - 50 - 50 = 600. The leftward run thus
      // comes to rest at column 300.
      if (fromRight) x = 800 - x - 50 - 50;
      // A left column of 800 or more is beyond the right edge, and one of -100 or less has the
      // whole picture beyond the left edge; both read as -1. A picture partly off the left starts
      // at screen column 0.
      x = x >= 800 || x <= -100 ? -1 : std::max(x, 0);
    }
    return xs;
  };
  const std::vector<Case> cases = {
      {"the own side's banner moves leftward", 1, 1, true},
      {"the other side's banner moves rightward", 1, 2, false},
      {"without an own fighter side 1 is the own side", 0, 1, true},
      {"without an own fighter side 2 is the other side", 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The field frees its pictures when it goes.
    Solid("MySide", 100, 4, {0, 200, 0});
    Solid("EnemySide", 100, 4, {255, 0, 0});
    TFightField& field = Field();
    // An ownSide of 0 stands for a battle in which the player has no fighter. The field then has
    // to decide by the attacker's side alone, and treats side 1 as its own.
    if (c.ownSide) builder_.Place({.Slot = 1, .Id = kOwnId, .Kind = 1, .Side = c.ownSide});
    field.SideBannerActive = 1;
    field.AttackerSide = c.attacker;
    std::vector<int32_t> xs;
    // The banner switches itself off, which ends the loop after the 20 expected frames. The limit
    // of 40 is there for a banner that never leaves. Frames on which it is already out of sight
    // but still active are recorded as -1.
    for (int frame = 0; frame < 40 && field.SideBannerActive; ++frame) {
      ClearFb();
      field.DrawSideBanner();
      xs.push_back(FirstX(276));
    }
    EXPECT_EQ(xs, seen(c.fromRight));
    // Position and rest counter must be back at 0, because the next banner starts from these
    // fields; a leftover value would make it start in the middle or cut its rest short.
    EXPECT_EQ(field.SideBannerActive, 0);
    EXPECT_EQ(field.SideBannerX, 0);
    EXPECT_EQ(field.SideBannerHold, 0);
    EXPECT_EQ(field.SideBannerY, 275);
    CloseFightField();
  }

  // A building battle shows no banner, and a third side none either.
  for (const auto& kindAndSide : {std::pair<uint8_t, int32_t>{17, 1}, {0, 3}}) {
    Solid("MySide", 100, 4, {0, 200, 0});
    TFightField& field = builder_.BattleKind(kindAndSide.first).Open();
    field.SideBannerActive = 1;
    field.AttackerSide = kindAndSide.second;
    ClearFb();
    field.DrawSideBanner();
    EXPECT_EQ(CountDrawn(), 0);
    // The banner is active here too, so an X still at 0 shows that the call did not move it, not
    // merely that nothing could be seen.
    EXPECT_EQ(field.SideBannerX, 0);
    CloseFightField();
  }
}

// The setup meets every condition for the hint, and each case after the first breaks one of them.
// A case that still draws thus points straight at the condition that is not being checked.
TEST_F(FieldDrawTest, TheAttackHintMarksTheTopEnemyUntilActionsStart) {
  struct Case {
    std::string name;
    std::function<void(TFightField&)> change;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"while the commanded fighter chooses", [](TFightField&) {}, true},
      {"not once the actions play", [](TFightField& f) { f.ActionsPlaying = 1; }, false},
      {"not once an attack was ordered", [](TFightField& f) { f.AttackHintDone = 1; }, false},
      {"not before the round started", [](TFightField& f) { f.RoundStarted = 0; }, false},
      {"not without a commanded fighter", [](TFightField& f) { f.CommandedSlot = 0; }, false},
      {"not over an empty slot", [](TFightField& f) { f.TopEnemySlot = 9; }, false},
      {"not over a slot beyond the field", [](TFightField& f) { f.TopEnemySlot = 101; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three frames have different colours, so the pixel test can tell which one was drawn.
    // With PhaseD at 1 the green middle frame is expected.
    Frames("Btn_View_3", 20, 6, {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}});
    TFightField& field = Field();
    builder_.Place({.Slot = 1, .Id = kOwnId, .Kind = 1, .Side = 1, .X = 5, .Y = 10});
    TFightHum& enemy = builder_.Place({.Slot = 3, .Id = 900, .Side = 2, .X = 10, .Y = 20});
    enemy.ScreenX = 400;
    enemy.ScreenY = 300;
    enemy.BattleHeadOffset = 90;
    field.CommandedSlot = 1;
    field.RoundStarted = 1;
    field.TopEnemySlot = 3;
    field.PhaseD = 1;
    // Runs after the setup so that the case's value wins over the default one. Slot 9 is within
    // the field but has no fighter, whereas 101 lies past its end, so the slot has to be checked
    // before it is used as an index.
    c.change(field);
    ClearFb();
    field.DrawViewButtonFrame();
    // x = 400 - 20 / 2, y = 300 - 90 - 55: frame 1 of the button.
    if (c.shown) {
      EXPECT_EQ(Fb(390, 155), P565(0, 200, 0));
      EXPECT_EQ(Fb(409, 160), P565(0, 200, 0));
      // Exactly one frame's worth of pixels, 120. A second frame or the whole 18-row strip would
      // pass the two colour checks above but not this one.
      EXPECT_EQ(CountDrawn(), 20 * 6);
    } else {
      EXPECT_EQ(CountDrawn(), 0);
    }
    CloseFightField();
  }
}

// Mark 2 takes the picture Icon_Angle_R and PhaseB picks its frame. Marks 0 and 5 lie on either
// side of the four valid ones and draw nothing.
TEST_F(FieldDrawTest, AngleIconsTakeTheirMarkAndFrame) {
  // The four marks share one size: the width is taken from the first.
  for (const char* name : {"Icon_Angle_B", "Icon_Angle_G", "Icon_Angle_Y"})
    Frames(name, 8, 4, {{90, 90, 90}, {90, 90, 90}, {90, 90, 90}, {90, 90, 90}});
  Frames("Icon_Angle_R", 8, 4, {{1, 1, 1}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}});
  // The icon is placed by half of this picture's width, 15 pixels, and not by half of its own 8.
  // That is why it starts at x 185 and not at 196.
  Solid("E119", 30, 8, {9, 9, 9});
  TFightField& field = Field();
  TFightHum& f = builder_.Place({.Slot = 4, .Id = 5, .X = 10, .Y = 20});
  f.ScreenX = 200;
  f.ScreenY = 250;
  f.BattleHeadOffset = 90;
  field.PhaseB = 2;
  for (int32_t mark : {0, 5}) {
    ClearFb();
    field.DrawFighterAngleIcon(4, mark);
    EXPECT_EQ(CountDrawn(), 0) << "no mark " << mark;
  }
  ClearFb();
  field.DrawFighterAngleIcon(4, 2);
  // x = 200 - 30 / 2, y = 250 - 90 - 55: frame 2.
  EXPECT_EQ(Fb(185, 105), P565(0, 200, 0));
  EXPECT_EQ(CountDrawn(), 8 * 4);
  ClearFb();
  // Repeats the call that has just drawn the icon, with only the role changed, so the empty frame
  // can come from nothing else.
  player_.BattleRole = 4;
  field.DrawFighterAngleIcon(4, 2);
  EXPECT_EQ(CountDrawn(), 0) << "a spectator sees no marks";
}

TEST_F(FieldDrawTest, BattleLightsStandWhereTheCameraLeavesThem) {
  Solid("LT01", 10, 10, {120, 60, 30});
  Solid("LT02", 10, 10, {120, 60, 30});
  TFightField& field = Field();
  field.CameraX = 100;
  field.CameraY = 50;
  auto light = std::make_unique<TMLight>();
  light->Play("LT", 3, 1, 1000);
  light->MapX = 400;
  light->MapY = 250;
  // The field owns the light from here on and `light` is empty, so the checks below go through
  // BattleLights[0].
  field.BattleLights.push_back(std::move(light));
  ClearFb();
  // Lights are kept in field coordinates and the camera is taken off for drawing. A 10 x 10
  // picture with its bottom centre at (300, 200) covers x 295 to 304 and y 190 to 199. Were the
  // shifted position written back, the light would wander by (100, 50) with each frame.
  field.DrawBattleLights();
  // The box's bottom centre at (400 - 100, 250 - 50).
  const TRect box = DrawnBox();
  EXPECT_EQ(std::vector<int32_t>({box.Left, box.Top, box.Right, box.Bottom}),
            std::vector<int32_t>({295, 190, 304, 199}));
  EXPECT_EQ(field.BattleLights[0]->MapX, 400) << "the stored position stays";
  EXPECT_EQ(field.BattleLights[0]->MapY, 250);
}

// --- Side mode, the draw list, appear lights ---------------------------------------------

TEST_F(FieldDrawTest, TheSideModeFindsTheOwnSideOnceAndKeepsIt) {
  TFightField& field = builder_.SideMode(1).Open();
  TFightHum& own = builder_.Place({.Slot = 6, .Id = kOwnId, .Kind = 1, .Side = 2, .X = 5, .Y = 5});
  // The first frame in the side mode looks up the side of the player's own fighter and stores it
  // in OwnSide. Changing the fighter's side afterwards has no effect, so code that reads OwnSide
  // sees one value for the whole battle.
  field.Draw();
  EXPECT_EQ(field.OwnSide, 2);
  own.FSide = 1;
  field.Draw();
  EXPECT_EQ(field.OwnSide, 2);
}

TEST_F(FieldDrawTest, ItemsLieAmongTheObjectsButNotUnderBuildings) {
  const int32_t icon = Solid("ItemIcon", 4, 4, {250, 250, 0});
  TFightField& field = Field();
  TbattleFieldItemManager& items = *field.FieldItems;
  // Fills item row r with its cell and its own pixel position, which need not match. The cell
  // decides the lift and whether a building lies over the item; the pixel position decides where
  // it is drawn and its place in the list.
  const auto put = [&](int32_t r, int32_t cx, int32_t cy, int16_t px, int16_t py) {
    items.Items[size_t(r)] = {uint16_t(3000 + r), 1, px, py, uint8_t(cx), uint8_t(cy), icon, 0};
  };
  // Item 2 lies at y 120 and item 5 at y 90, so sorting by y has to turn their row order round: 5
  // comes first, being further back.
  put(2, 10, 20, 100, 120);
  put(5, 12, 20, 300, 90);
  TFieldElement& b = *field.Elements[1];
  b.Shown = 1;
  b.BuildingId = 130;
  b.AnchorX = 12;
  b.AnchorY = 20;
  b.CellCount = 1;
  b.Cells[0] = {12, 20};
  field.CellAt(12, 20)->Kind = 1;
  field.ElementCount = 1;
  field.CellAt(10, 20)->Height = 1;
  field.BuildDrawList();
  std::vector<std::pair<uint8_t, int32_t>> listed;
  // The entries count from 1, so the last one is at DrawCount itself. Index 0 is not part of the
  // list.
  for (int32_t i = 1; i <= field.DrawCount; ++i)
    listed.emplace_back(field.DrawEntries[size_t(i)].Kind, field.DrawEntries[size_t(i)].Index);
  EXPECT_EQ(listed, (std::vector<std::pair<uint8_t, int32_t>>{{23, 5}, {23, 2}}))
      << "listed by their pixel y, the one under the building too";
  ClearFb();
  field.DrawList();
  // The ground offset is taken back by the ground's origin: field pixels are
  // screen pixels, the raised cell lifts the item.
  const int32_t lift = field.CellHeightOffset(10, 20);
  ASSERT_NE(lift, 0);
  EXPECT_EQ(Fb(100, 120 + lift), P565(250, 250, 0));
  // One 4 x 4 icon makes 16 pixels. Item 5 is in the list, yet nothing of it is drawn: the
  // building check belongs to DrawList, not to BuildDrawList.
  EXPECT_EQ(CountDrawn(), 16) << "the item on the building's cell is not drawn";
}

TEST_F(FieldDrawTest, BuildingPartsShowTheFightersBehindThem) {
  const uint16_t under = P565(40, 80, 160);
  struct Case {
    std::string name;
    uint16_t type;
    uint8_t covering, hover, speaker, closeUp;
    int expect;  // 0 nothing, 1 solid, 2 blended
  };
  // `expect` is an index into the array of three colours built below. Covering alone makes a part
  // translucent; Hover takes that back, and SpeakerMode removes the part altogether unless its own
  // CloseUp is set.
  const std::vector<Case> cases = {
      {"a building stands solid", 130, 0, 0, 0, 0, 1},
      {"one covering a fighter lets it show through", 130, 1, 0, 0, 0, 2},
      {"the one under the mouse stays solid", 130, 1, 1, 0, 0, 1},
      {"a covering gate too", 117, 1, 0, 0, 0, 2},
      {"the close-up hides buildings", 130, 0, 0, 1, 0, 0},
      {"but not its own", 130, 0, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solid("Filler", 1, 1, {1, 1, 1});  // index 0 means no frame picture
    const int32_t wall = Solid("Wall", 40, 30, {200, 160, 40});
    TFightField& field = Field();
    TFieldElement& e = *field.Elements[1];
    e.Shown = 1;
    e.BuildingId = c.type;
    e.AnchorX = 4;
    e.AnchorY = 20;
    e.PicIndex = wall;
    e.FramePics[1] = wall;
    e.PicW = 40;
    e.PicH = 30;
    e.StripCount = 1;
    e.Strips[1] = {0, 10};
    e.CloseUp = c.closeUp;
    field.ElementCount = 1;
    field.SpeakerMode = c.speaker;
    field.BuildDrawList();
    // Set after BuildDrawList, because that method works out Covering from the fighters. Setting
    // the flags here makes sure that DrawList sees the values of the case.
    e.Covering = c.covering;
    e.Hover = c.hover;
    // A background other than black is needed here, since blending a wall with black could not be
    // told from a wall drawn in a darker colour. It also makes "nothing drawn" mean that the
    // background is still there.
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, under);
    field.DrawList();
    const TFieldPixel p = BattleCellToScreen(4, 20);
    const uint16_t solid = P565(200, 160, 40);
    uint16_t blended = under;
    // Blends one pixel with the same routine, so the expected colour carries its 16-bit rounding
    // and need not be worked out by hand.
    BlitAlpha16(1, 1, &blended, &solid, 2, 2, 0, 0, Rect(0, 0, 1, 1), 130);
    const uint16_t expected[] = {under, solid, blended};
    // Checks a pixel inside the part and its last one, then the first column to the right of it,
    // which has to keep the background. Together they show that the full 40 x 30 picture is drawn
    // and no wider.
    EXPECT_EQ(Fb(p.X + 5, p.Y + 5), expected[c.expect]);
    EXPECT_EQ(Fb(p.X + 39, p.Y + 29), expected[c.expect]);
    EXPECT_EQ(Fb(p.X + 40, p.Y + 29), under);
    CloseFightField();
  }
}

TEST_F(FieldDrawTest, FlatSunkAndFallenBuildingsLieUnderTheList) {
  struct Case {
    std::string name;
    std::function<void(TFieldElement&, TFightField&)> setUp;
    // Each case names the layer it calls, so the same building can be tried against three
    // different methods. They run alone and not as part of a frame, which keeps the other layers'
    // pixels out of the result.
    void (TFightField::*layer)();
    int32_t dx, dy;  // from the anchor cell's pixel; dx -1000: nothing drawn
  };
  // Type 122 is drawn by the flat layer until it is destroyed, and type 130 is not flat at all.
  // Sunk buildings must also be shown, and ruins need Destroyed. A raised cell of height 1 moves
  // the picture up by 50 pixels.
  const std::vector<Case> cases = {
      {"a wall, moved by its hit shake",
       [](TFieldElement& e, TFightField&) {
         e.BuildingId = 122;
         e.HitShakeX = -7;
       },
       &TFightField::DrawFlatBuildings, -7, 0},
      {"a wall on a raised cell",
       [](TFieldElement& e, TFightField& f) {
         e.BuildingId = 122;
         f.CellAt(4, 20)->Height = 1;
       },
       &TFightField::DrawFlatBuildings, 0, -50},
      {"a fallen wall is not flat any more",
       [](TFieldElement& e, TFightField&) {
         e.BuildingId = 122;
         e.Destroyed = 1;
       },
       &TFightField::DrawFlatBuildings, -1000, 0},
      {"a standing building is not flat", [](TFieldElement&, TFightField&) {},
       &TFightField::DrawFlatBuildings, -1000, 0},
      {"a sunk building", [](TFieldElement& e, TFightField&) { e.Sunk = 1; },
       &TFightField::DrawSunkBuildings, 0, 0},
      {"a hidden sunk building",
       [](TFieldElement& e, TFightField&) {
         e.Sunk = 1;
         e.Shown = 0;
       },
       &TFightField::DrawSunkBuildings, -1000, 0},
      {"the ruins of a fallen building", [](TFieldElement& e, TFightField&) { e.Destroyed = 1; },
       &TFightField::DrawRuins, 0, 0},
      {"no ruins of a standing one", [](TFieldElement&, TFightField&) {}, &TFightField::DrawRuins,
       -1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solid("Filler", 1, 1, {1, 1, 1});
    const int32_t wall = Solid("Wall", 40, 30, {200, 160, 40});
    TFightField& field = Field();
    TFieldElement& e = *field.Elements[1];
    e.Shown = 1;
    e.BuildingId = 130;
    e.AnchorX = 4;
    e.AnchorY = 20;
    e.CellCount = 1;
    e.Cells[0] = {4, 20};
    e.PicIndex = wall;
    e.PicW = 40;
    e.PicH = 30;
    e.StripCount = 1;
    e.Strips[1] = {0, 0};
    field.ElementCount = 1;
    // Comes after the common values, so a case can override them: it may change the type from 130
    // to 122 or clear Shown.
    c.setUp(e, field);
    ClearFb();
    (field.*c.layer)();
    const TFieldPixel p = BattleCellToScreen(4, 20);
    if (c.dx == -1000) {
      EXPECT_EQ(CountDrawn(), 0);
    } else {
      const TRect box = DrawnBox();
      // The box is inclusive, so a 40 x 30 picture ends 39 columns and 29 rows after its corner.
      // For the hit shake of -7 the whole box must lie 7 pixels to the left with its size
      // unchanged.
      EXPECT_EQ(std::vector<int32_t>({box.Left, box.Top, box.Right, box.Bottom}),
                std::vector<int32_t>({p.X + c.dx, p.Y + c.dy, p.X + c.dx + 39, p.Y + c.dy + 29}));
    }
    CloseFightField();
  }
}

// Writes the draw list by hand, with a broken entry in front of a good one. The item appears only
// if the error is caught for each entry separately; one guard around the whole loop would lose
// everything after the first failure.
TEST_F(FieldDrawTest, AFailingEntryLeavesTheRestOfTheList) {
  const int32_t icon = Solid("ItemIcon", 2, 2, {250, 250, 0});
  TFightField& field = Field();
  field.FieldItems->Items[1] = {3001, 1, 50, 60, 1, 1, icon, 0};
  TFieldElement& b = *field.Elements[1];
  b.Shown = 1;
  b.PicIndex = icon;
  b.StripCount = 1;
  field.ElementCount = 1;
  field.DrawCount = 2;
  field.DrawEntries[1] = {1, 31, TDrawEntry::kBuildingPart, 0};  // no part 31: a range error
  field.DrawEntries[2] = {1, 0, TDrawEntry::kFieldItem, 60};
  ClearFb();
  EXPECT_NO_THROW(field.DrawList());
  EXPECT_EQ(Fb(50, 60), P565(250, 250, 0));
  EXPECT_TRUE(Logged("battle draw: draw list entry"));
}

TEST_F(FieldDrawTest, OwnFightersMakeTheBuildingsBeforeThemTranslucent) {
  struct Case {
    std::string name;
    uint8_t kind;
    uint32_t owner;
    int32_t buildingRowsBelow;
    uint8_t height;
    uint16_t type;
    bool covering;
  };
  // A building covers the fighter if its height in cells reaches at least as far as the rows
  // between them: height 2 covers from two rows below, but not from three. Type 122 is left out
  // even when its height would be enough.
  const std::vector<Case> cases = {
      {"the player's fighter, building two rows below", 1, 0, 2, 2, 130, true},
      {"a building lower than its distance", 1, 0, 3, 2, 130, false},
      {"walls never cover", 1, 0, 1, 3, 122, false},
      {"the player's pet", 4, kOwnId, 1, 1, 130, true},
      {"another player's pet", 4, 77, 1, 1, 130, false},
      {"an enemy", 3, 0, 1, 1, 130, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFightField& field = Field();
    TFightHum& f =
        builder_.Place({.Slot = 2, .Id = 500, .Kind = c.kind, .X = 10, .Y = 20, .Owner = c.owner});
    f.ScreenX = 400;
    f.ScreenY = 300;
    const TBattleCell at = BattleCellStepB({10, 20}, c.buildingRowsBelow);
    TFieldElement& b = *field.Elements[1];
    b.Shown = 1;
    b.BuildingId = c.type;
    b.HeightCells = c.height;
    b.AnchorX = int16_t(at.X);
    b.AnchorY = int16_t(at.Y);
    b.CellCount = 1;
    b.Cells[0] = {int16_t(at.X), int16_t(at.Y)};
    field.CellAt(at.X, at.Y)->Kind = 1;
    field.ElementCount = 1;
    field.BuildDrawList();
    EXPECT_EQ(b.Covering != 0, c.covering);
    // Covering is worked out anew for each frame, so it must be cleared in between. Without that,
    // a building would stay translucent after the fighter behind it had moved on.
    field.ClearBuildingHover();
    EXPECT_EQ(b.Covering, 0);
    CloseFightField();
  }
}

TEST_F(FieldDrawTest, AFallenFighterLeavesWithItsAppearLight) {
  TFightField& field = Field();
  TFightHum& f = builder_.Place({.Slot = 3, .Id = 9, .X = 10, .Y = 20, .Hp = 0});
  f.AppearLight2 = std::make_unique<TMLight>();
  f.AppearLight2->FrameCount = 6;
  struct Case {
    uint8_t on;
    uint8_t frame;
    int32_t hp;
    bool hidden;
  };
  // All three must hold for the fighter to be hidden: the appear light is on, its second light has
  // passed frame 1, and the hit points are 0. Frame 2 already hides, frame 6 of 6 still does, and
  // a fighter with 5 points stays visible.
  for (const Case c : {Case{1, 2, 0, true}, Case{1, 6, 0, true}, Case{1, 1, 0, false},
                       Case{0, 2, 0, false}, Case{1, 2, 5, false}}) {
    f.AppearLightOn = c.on;
    f.AppearLight2->CurrentFrame = c.frame;
    f.StoreAttribute(25, c.hp);
    EXPECT_EQ(field.IsFighterHidden(3), c.hidden)
        << int(c.on) << " frame " << int(c.frame) << " hp " << c.hp;
  }
}

// Puts a small NPC table behind the global NpcTable, with one NPC of kind 11, whose appear lights
// are drawn, and one of kind 3, at which the pass stops. The fighters use these ids as their own
// Id, which is how the kind is found.
class AppearLightTest : public FieldDrawTest {
 protected:
  static constexpr uint16_t kAppearNpc = 700;
  static constexpr uint16_t kOtherNpc = 701;
  void SetUp() override {
    FieldDrawTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, kAppearNpc).U8(tables::npc_field::Kind, 11);
    npcs.Add().U16(tables::npc_field::Id, kOtherNpc).U8(tables::npc_field::Kind, 3);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    // The field is closed while the NPC table can still be read; after that the global is cleared,
    // because it points at a member of this fixture.
    CloseFightField();
    NpcTable = nullptr;
    FieldDrawTest::TearDown();
  }
  // A fighter whose appear lights run: the second ("AP", red) at frame
  // `frame` of 3, the first ("AQ", blue).
  TFightHum& Appearing(int32_t slot, uint16_t npc, uint8_t frame) {
    // The slot changes the cell, so two fighters never share one, but both get the same screen
    // position. Their lights therefore fall on the same pixels, and a second appearing fighter
    // does not raise the pixel counts.
    TFightHum& f = builder_.Place({.Slot = slot, .Id = npc, .X = 10, .Y = 20 + slot});
    f.ScreenX = 300;
    f.ScreenY = 200;
    f.AppearLightOn = 1;
    f.AppearLight2 = std::make_unique<TMLight>();
    f.AppearLight2->Play("AP", 3, 1, 60'000);
    f.AppearLight2->CurrentFrame = frame;
    f.AppearLight1 = std::make_unique<TMLight>();
    f.AppearLight1->Play("AQ", 3, 1, 60'000);
    return f;
  }
  TFNpc npcs_;
};

TEST_F(AppearLightTest, TheSecondLightLeadsTheFirstAndEndsThePending) {
  const auto pictures = [&] {
    for (const char* name : {"AP01", "AP02", "AP03"})
      Solid(name, 10, 10, {200, 0, 0});
    for (const char* name : {"AQ01", "AQ02", "AQ03"})
      Solid(name, 4, 4, {0, 0, 200});
  };
  struct Case {
    std::string name;
    uint16_t firstNpc;  // slot 1 also appears: 0 none
    uint8_t frame;
    uint8_t pending;
    int reds, blues;
    uint8_t onAfter;
  };
  // The red light covers 10 x 10 = 100 pixels and the blue one 4 x 4 = 16. At frame 1 red stands
  // alone, at frame 2 both are seen, and at frame 3 of 3 red is finished and blue remains. Slots
  // are passed in order, so a kind 3 fighter in slot 1 also keeps slot 2 from being drawn.
  const std::vector<Case> cases = {
      {"the second light alone at its first frame", 0, 1, 0, 100, 0, 1},
      {"both once the second passed its first frame", 0, 2, 0, 100, 16, 1},
      {"a finished second light ends a pending appearance", 0, 3, 1, 0, 16, 0},
      {"a finished second light keeps one that is not pending", 0, 3, 0, 0, 16, 1},
      {"another NPC kind before it ends the pass", kOtherNpc, 1, 0, 0, 0, 1},
      {"an appearing NPC before it draws too", kAppearNpc, 1, 0, 100, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pictures();
    TFightField& field = Field();
    if (c.firstNpc) Appearing(1, c.firstNpc, 1);
    TFightHum& f = Appearing(2, kAppearNpc, c.frame);
    f.AppearPending = c.pending;
    ClearFb();
    field.DrawAppearLights();
    // The lights are added to the frame: red and blue channels tell them
    // apart.
    const auto count = [](uint16_t mask) {
      return int(std::count_if(FrameBuffer, FrameBuffer + 800 * 600,
                               [mask](uint16_t p) { return (p & mask) != 0; }));
    };
    const int reds = count(0xF800), blues = count(0x001F);
    EXPECT_EQ(reds, c.reds);
    EXPECT_EQ(blues, c.blues);
    if (reds) {
      // The box's bottom centre at (300 - 10, 200 + 30).
      EXPECT_EQ(DrawnBox().Left, 285);
      EXPECT_EQ(DrawnBox().Bottom, 229);
    }
    EXPECT_EQ(f.AppearLightOn, c.onAfter);
    // When a finished light ends a pending appearance, AppearLightOn and AppearPending are cleared
    // together. In all other cases both keep the values they had.
    EXPECT_EQ(f.AppearPending, c.onAfter ? c.pending : 0);
    CloseFightField();
  }
}

// --- Texts over the field --------------------------------------------------------------------

class FieldTextTest : public FieldDrawTest {
 protected:
  void SetUp() override {
    FieldDrawTest::SetUp();
    // The font files must exist before TDrawFont is created on their folder, and the target must
    // be set to the frame buffer so that text can be measured like any picture.
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    delete DrawFont;
    DrawFont = nullptr;
    // The glyph caches belong to the class and not to the font object, so deleting the font does
    // not empty them. They are reset here so the next test doesn't start with this one's glyphs.
    TDrawFont::ResetGlyphCaches();
    FieldDrawTest::TearDown();
  }
};

TEST_F(FieldTextTest, HintsAndTimesStandAtTheirPlaces) {
  struct Case {
    std::string name;
    std::function<void(TFightField&, FieldTextTest&)> draw;
    int32_t x, y;  // the text's top-left; -1: nothing drawn
  };
  const auto enemyTime = [](int8_t seconds, int8_t countdown, uint8_t layout) {
    // Returns a lambda that outlives this call, so everything is captured by value. The link
    // inside copies `layout` for the same reason: it is kept beyond the end of the drawing call.
    return [=](TFightField& f, FieldTextTest&) {
      FightFieldLinks().CommandBarLayout = [layout] { return layout; };
      f.NoCommandThisRound = 1;
      f.RoundStarted = 1;
      f.WarningCountdown = seconds;
      f.CommandCountdown = countdown;
      f.DrawRoundInfo();
    };
  };
  // "Enemy time left: 7" is 18 characters: x = 415 - 18 * 6 / 2.
  const std::vector<Case> cases = {
      {"the enemy's time", enemyTime(7, -1, 0), 361, 45},
      {"the enemy's time under the lower command bar", enemyTime(7, -1, 2), 361, 92},
      {"two digits", enemyTime(12, -1, 0), 358, 45},
      {"not while the own countdown runs", enemyTime(7, 3, 0), -1, -1},
      {"not once the warning ran out", enemyTime(-1, -1, 0), -1, -1},
      {"the target hint under the mouse",
       [](TFightField& f, FieldTextTest& t) {
         FightFieldLinks().PickingTarget = [] { return true; };
         t.mouse_.x = 300;
         t.mouse_.y = 200;
         f.DrawSelectTargetHint();
       },
       275, 232},
      {"no target hint without a pick",
       [](TFightField& f, FieldTextTest&) { f.DrawSelectTargetHint(); }, -1, -1},
      {"hanging mode",
       [](TFightField& f, FieldTextTest&) {
         FightFieldLinks().HangingMode = [] { return true; };
         f.DrawFighterOverlays();
       },
       600, 515},
      {"nothing after the windows outside hanging mode",
       [](TFightField& f, FieldTextTest&) { f.DrawFighterOverlays(); }, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFightField& field = Field();
    ClearFb();
    c.draw(field, *this);
    const TRect box = DrawnBox();
    if (c.x < 0) {
      EXPECT_EQ(CountDrawn(), 0);
    } else {
      // The outline reaches one pixel beyond the glyphs.
      EXPECT_NEAR(box.Left, c.x, 1);
      EXPECT_NEAR(box.Top, c.y, 1);
    }
    CloseFightField();
    // The links are global and outlive the field. If they stayed, the case with a target pick
    // would make the next one, which expects no hint, draw one.
    ResetFightFieldLinks();
  }
}

// The text is placed from the enemy's head and half the width of the view button, so the button's
// picture is needed here even though DrawAttackHint draws the text.
TEST_F(FieldTextTest, TheAttackHintTextStandsLeftOfTheButton) {
  Frames("Btn_View_3", 20, 6, {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}});
  TFightField& field = Field();
  TFightHum& enemy = builder_.Place({.Slot = 3, .Id = 900, .Side = 2, .X = 10, .Y = 20});
  enemy.ScreenX = 400;
  enemy.ScreenY = 300;
  enemy.BattleHeadOffset = 90;
  field.CommandedSlot = 3;
  field.RoundStarted = 1;
  field.TopEnemySlot = 3;
  ClearFb();
  field.DrawAttackHint();
  // x = 400 - 10 - 45, y = 300 - 90 - 30 - 6.
  EXPECT_NEAR(DrawnBox().Left, 345, 1);
  EXPECT_NEAR(DrawnBox().Top, 174, 1);
  // Repeats the same call with nothing else changed, so the empty frame shows that an ordered
  // attack is enough to silence the text, just as it hides the button.
  field.AttackHintDone = 1;
  ClearFb();
  field.DrawAttackHint();
  EXPECT_EQ(CountDrawn(), 0);
}

}  // namespace
