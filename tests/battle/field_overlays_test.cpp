// The pictures the field draws over its fighters each frame: the acted,
// think and wait icons, the time warning, the HP bars, the skill splash, the
// cracking floor, the gates closing again, the name line, and the fighter's
// own companion, side emblem and cell point.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/fight_manage.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"
#include "fixtures/font_writers.h"
#include "graphics/ensign.h"
#include "gui/boxes/story_msg_box.h"
#include "hud/chat_input_bar.h"
#include "platform/arith_errors.h"
#include "player/player_state_messages.h"
#include "player/usability_checks.h"
#include "tests/support/battle_field_test.h"
#include "text/draw_font.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

// Id of the single row in the NPC table that SetUp builds. A fighter given this id as its CharId
// is looked up as kind 23. The value has to fit in 16 bits, because it is written to the table as
// a U16.
constexpr uint32_t kKind23Npc = 3333;
constexpr uint32_t kOtherPlayer = 500;

// Shared ground for the overlay tests. Expected positions and pixel counts are worked out by hand
// from the numbers Put sets and from the sizes of the single-colour pictures, so a change to
// either shifts the expectations of many tests at once.
class OverlayTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kKind23Npc)).U8(tables::npc_field::Kind, 23);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    // The global points into this fixture, so the table is valid just as long as the test object
    // is.
    NpcTable = &npcs_;
  }
  // The link tables are global and hold lambdas set by single tests, one of which captures its
  // fixture. They are emptied here so that no later test calls into an object that is gone. The
  // base fixture, set up first, is taken down last.
  void TearDown() override {
    ResetFightFieldLinks();
    HeadTextLinks() = {};
    OwnAttributeLinks() = {};
    UsabilityLinks() = {};
    FightHumLinks() = {};
    BattleFieldTest::TearDown();
  }

  // A picture in one colour makes its pixel count the proof that it was drawn whole: a 6 x 6
  // picture must add exactly 36 pixels of its colour.
  void Solid(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
  }
  // Frames stacked top to bottom, each w x h in its own colour.
  void Strip(const std::string& name, int32_t w, int32_t h,
             const std::vector<fixtures::Rgb>& colours) {
    // Frame i fills rows i * h to i * h + h - 1. With h = 8, frame 2 is rows 16 to 23, so giving
    // one frame its own colour shows which frame was drawn.
    fixtures::Picture pic(w, h * int32_t(colours.size()));
    for (size_t i = 0; i < colours.size(); ++i)
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
          pic.At(x, int32_t(i) * h + y) = colours[i];
    PicDB->AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
  }
  // Colours are compared after conversion to 16 bits, so two test colours that fall on the same
  // 565 value would be counted together. Black cannot be counted either, since it equals the
  // cleared background.
  static int Count(fixtures::Rgb c) {
    const uint16_t v = P565(c.R, c.G, c.B);
    return int(std::count(FrameBuffer, FrameBuffer + size_t(800) * 600, v));
  }
  // Drawing adds to what the frame already holds, so a test that draws twice must clear in between
  // or the first picture stays in its counts.
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }

  // A fighter standing at screen point (300, 300) with its head 90 pixels
  // up, under a camera of (10, 20) and with head offsets (3, 4).
  TFightHum& Put(int32_t slot, uint8_t kind, uint8_t side, uint32_t owner = 0,
                 uint32_t id = kOtherPlayer) {
    // Tests often hold the field before they call this and go on using their own reference, so
    // opening here must give back the field that is already open with its settings kept.
    TFightField& field = b_.Open();
    field.CameraX = 10;
    field.CameraY = 20;
    TFightHum& f = b_.Place(
        {.Slot = slot, .Id = id, .Kind = kind, .Side = side, .X = 10, .Y = 20, .Owner = owner});
    // The screen point is overwritten after placing, so the expected pixels do not depend on where
    // cell (10, 20) lies. That the cell and the camera share the numbers 10 and 20 has no meaning.
    f.ScreenX = 300;
    f.ScreenY = 300;
    f.BattleHeadOffset = 90;
    // Together with the camera these give a fixed shift: 3 - 10 = -7 across and 4 - 20 = -16 down.
    // The icon positions expected below contain this shift.
    f.FStepOffsetX = 3;
    f.FStepOffsetY = 4;
    return f;
  }

  TFNpc npcs_;
};

// The F2 and F3 colours stand for one particular frame of a strip, so that a count tells the frame
// as well as the icon.
constexpr fixtures::Rgb kThink{255, 0, 0}, kThinkF2{200, 0, 0}, kWait{0, 0, 255},
    kActed{0, 200, 60}, kRing{255, 255, 0}, kRingF3{120, 120, 0};

// --- Acted, think and wait icons -----------------------------------------------------------

class IconTest : public OverlayTest {
 protected:
  // A field with the icons (the field frees its pictures when it goes).
  TFightField& Round() {
    // Frame 2 alone differs. The wait strip is the same in its four frames, so its count does not
    // depend on the animation phase.
    Strip("Icon_Think", 10, 8, {kThink, kThink, kThinkF2, kThink});
    Strip("Icon_Wait", 10, 8, {kWait, kWait, kWait, kWait});
    Solid("Battle_Acted", 6, 6, kActed);
    TFightField& field = b_.Open();
    // Side 1 becomes the acting side. Without a started round the side markers stay away, as one
    // case below checks.
    field.RoundStarted = 1;
    field.AttackerSide = 1;
    return field;
  }
};

TEST_F(IconTest, AnActedFighterOfTheActingSideShowsTheActedIconAndNoThinking) {
  TFightField& field = Round();
  TFightHum& f = Put(3, 2, 1);
  // Picks frame 2 of the think strip, which is why the count below is of kThinkF2 and not of
  // kThink.
  field.PhaseC = 2;
  field.DrawActedMarks();
  field.DrawSideMarkers();
  EXPECT_EQ(Count(kActed), 0);
  // Frame 2 at the head anchor: x = 300 + (3 - 10) - 10 / 2, y = 300 +
  // (4 - 20) - 90 - 55.
  EXPECT_EQ(Count(kThinkF2), 80);
  EXPECT_EQ(DrawnBox().Left, 288);
  EXPECT_EQ(DrawnBox().Top, 139);

  f.FCommandIssued = 1;
  ClearFb();
  field.DrawActedMarks();
  field.DrawSideMarkers();
  // All drawn pixels are counted here, not one colour: 36 is the acted icon alone, while a think
  // icon left over would bring the total to 116.
  EXPECT_EQ(CountDrawn(), 36);
  // x = 300 + 20 + 3 - 10, y = 300 - 90 + 4 - 20.
  EXPECT_EQ(DrawnBox().Left, 313);
  EXPECT_EQ(DrawnBox().Top, 194);
}

// With side 1 acting, side 3 shows the icon and side 4 does not, because side 4 is treated as the
// waiting side 2.
TEST_F(IconTest, TheActedIconShowsOnTheActingSideAndOnSidesOutsideTheTwo) {
  struct Case {
    const char* what;
    uint8_t side;
    uint8_t actionsPlaying;
    bool shown;
  } cases[] = {
      {"the acting side", 1, 0, true},
      {"the waiting side", 2, 0, false},
      {"side 4 counts as side 2", 4, 0, false},
      {"a third side", 3, 0, true},
      {"not while the actions play", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightField& field = Round();
    // The command flag is set in every case, so a missing icon can come only from the side or from
    // the playing actions.
    Put(3, 2, c.side).FCommandIssued = 1;
    field.ActionsPlaying = c.actionsPlaying;
    ClearFb();
    field.DrawActedMarks();
    EXPECT_EQ(Count(kActed), c.shown ? 36 : 0);
    // Closed inside the loop so that the next case starts from a fresh field and keeps none of the
    // changes made here.
    CloseFightField();
  }
}

// Side 1 acts and may think, side 2 waits. The cases then take away one condition at a time: who
// owns the fighter, its kind, its state, or the state of the round.
TEST_F(IconTest, SideMarkersByKindSideAndState) {
  enum Icon { kNone, kThinks, kWaits };
  struct Case {
    const char* what;
    uint8_t kind;
    uint8_t side;
    uint32_t owner;
    std::function<void(TFightField&, TFightHum&)> change;
    Icon icon;
  };
  const auto none = [](TFightField&, TFightHum&) {};
  const std::vector<Case> cases = {
      {"another player thinks", 2, 1, 0, none, kThinks},
      {"a stranger's pet thinks", 4, 1, 77, none, kThinks},
      {"an own pet does not", 4, 1, kPlayerId, none, kNone},
      {"an own partner does not", 24, 1, kPlayerId, none, kNone},
      {"the player's character does not", 1, 1, 0, none, kNone},
      {"a monster thinks while the player waits", 3, 1, 0,
       [](TFightField& f, TFightHum&) { f.PlayerSide = 2; }, kThinks},
      {"a monster does not on the player's own turn", 3, 1, 0,
       [](TFightField& f, TFightHum&) { f.PlayerSide = 1; }, kNone},
      {"a kind-23 NPC does not", 3, 1, 0,
       [](TFightField& f, TFightHum& h) {
         // The player's side is set to waiting as well, which on its own would let a monster
         // think. So the NPC's kind is what hides the icon here.
         f.PlayerSide = 2;
         h.CharId = kKind23Npc;
       },
       kNone},
      {"another player waits", 2, 2, 0, none, kWaits},
      {"the player's character waits", 1, 2, 0, none, kWaits},
      {"a partner waits", 24, 2, 77, none, kWaits},
      {"a monster does not wait", 3, 2, 0, none, kNone},
      {"a marked target shows no icon", 2, 2, 0,
       [](TFightField&, TFightHum& h) { h.FTargetMark = 2; }, kNone},
      {"an automatic hold shows no icon", 2, 2, 0,
       [](TFightField&, TFightHum& h) { h.FAutoHold = 1; }, kNone},
      {"a fallen fighter shows none", 2, 2, 0,
       [](TFightField&, TFightHum& h) { h.StoreAttribute(25, 0); }, kNone},
      {"a waiting fighter that acted still waits", 2, 2, 0,
       [](TFightField&, TFightHum& h) { h.FCommandIssued = 1; }, kWaits},
      {"nothing before the round starts", 2, 1, 0,
       [](TFightField& f, TFightHum&) { f.RoundStarted = 0; }, kNone},
      {"nothing while the actions play", 2, 2, 0,
       [](TFightField& f, TFightHum&) { f.ActionsPlaying = 1; }, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightField& field = Round();
    TFightHum& f = Put(3, c.kind, c.side, c.owner);
    // Runs after the field and the fighter are set up, so a case can override anything they were
    // given.
    c.change(field, f);
    ClearFb();
    field.DrawSideMarkers();
    // Both colours are checked in each case, so an expected wait icon also proves that no think
    // icon was drawn. The phase must not select frame 2 here, since that frame has another colour.
    EXPECT_EQ(Count(kThink), c.icon == kThinks ? 80 : 0);
    EXPECT_EQ(Count(kWait), c.icon == kWaits ? 80 : 0);
    CloseFightField();
  }
}

// Of two fighters on side 2, the player's own character gets the icon and the other player does
// not. The fighter on side 3 gets it too, which makes two icons of 80 pixels.
TEST_F(IconTest, InACastleSceneOnlyThePlayersCharacterWaitsOnItsOwnSide) {
  UsabilityLinks().IsCastleScene = [](uint16_t) { return true; };
  TFightField& field = Round();
  Put(1, 1, 2, 0, kPlayerId);
  // Moved 100 pixels along, as the next one is moved 200, so that the 10-pixel icons cannot cover
  // one another and spoil the count.
  Put(2, 2, 2).ScreenX = 400;
  Put(3, 2, 3).ScreenX = 500;
  field.DrawSideMarkers();
  // The character and the player of another side.
  EXPECT_EQ(Count(kWait), 2 * 80);
}

TEST_F(IconTest, ARetreatingUnitShowsTheRetreatIconAndNoOther) {
  // Entry 3 is the one that retreats, so the icon appears only if the unit placed below is matched
  // to that entry.
  FightFieldLinks().SoldierRetreatFlag = [](int32_t entry) { return uint8_t(entry == 3 ? 1 : 0); };
  Strip("Icon_Retreat", 10, 8, {kRing, kRing, kRing, kRing});
  TFightField& field = Round();
  // Replaces the side set by Round: the unit on side 1 is now on the waiting side, and the checks
  // below show that it gets neither a wait nor a think icon beside the retreat one.
  field.AttackerSide = 2;
  Put(4, 7, 1, 77, 11535);
  field.BattleKind = 13;  // a city war
  field.DrawRetreatIcons();
  field.DrawSideMarkers();
  EXPECT_EQ(Count(kRing), 80);
  EXPECT_EQ(Count(kWait) + Count(kThink), 0);
  // The head anchor: x = 300 - 7 - 5, y = 300 - 16 - 90 - 55.
  EXPECT_EQ(DrawnBox().Left, 288);
  EXPECT_EQ(DrawnBox().Top, 139);
  ClearFb();
  // The unit and its retreat flag stay as they were, so the empty frame is due to the battle kind
  // alone.
  field.BattleKind = 1;
  field.DrawRetreatIcons();
  EXPECT_EQ(CountDrawn(), 0) << "only in city wars";
}

// --- Command and target marks -----------------------------------------------------------------

class MarkTest : public OverlayTest {
 protected:
  // The four angle marks in their own colours (frame 0 drawn).
  TFightField& Marks() {
    // Each mark has a colour of its own, so the counts below tell which of the four was drawn. One
    // frame of 8 x 4 makes 32 pixels.
    Strip("Icon_Angle_B", 8, 4, {kMark1, kMark1, kMark1, kMark1});
    Strip("Icon_Angle_R", 8, 4, {kMark2, kMark2, kMark2, kMark2});
    Strip("Icon_Angle_G", 8, 4, {kMark3, kMark3, kMark3, kMark3});
    Strip("Icon_Angle_Y", 8, 4, {kMark4, kMark4, kMark4, kMark4});
    TFightField& field = b_.Open();
    field.AttackerSide = 1;
    // The commanded fighter must be placed in slot 1 by the tests that use this field.
    field.CommandedSlot = 1;
    // Still running: the countdown case sets it to -1 to make the mark go.
    field.CommandCountdown = 5;
    return field;
  }
  static constexpr fixtures::Rgb kMark1{200, 0, 0}, kMark2{0, 200, 40}, kMark3{0, 0, 200},
      kMark4{200, 200, 40};
};

TEST_F(MarkTest, TheCommandedFighterShowsTheFirstMarkWhileItMayStillAct) {
  struct Case {
    const char* what;
    std::function<void(TFightField&, TFightHum&)> change;
    bool shown;
  };
  const auto none = [](TFightField&, TFightHum&) {};
  const std::vector<Case> cases = {
      {"while its command is open", none, true},
      {"not for a spectator",
       [](TFightField&, TFightHum&) { LocalPlayer->BattleRole = TPlayer::kSpectatorRole; }, false},
      {"not after the countdown", [](TFightField& f, TFightHum&) { f.CommandCountdown = -1; },
       false},
      {"not once it acted", [](TFightField&, TFightHum& h) { h.FCommandIssued = 1; }, false},
      {"not while it is a target itself", [](TFightField&, TFightHum& h) { h.FTargetMark = 2; },
       false},
      {"not on the waiting side", [](TFightField&, TFightHum& h) { h.FSide = 2; }, false},
      {"on either side in a building battle",
       [](TFightField& f, TFightHum& h) {
         // The row before shows that side 2 alone hides the mark. Here the same side is used with
         // battle kind 5, and the mark is back.
         h.FSide = 2;
         f.BattleKind = 5;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The spectator case changes the player's role, and the player outlives the field, so the role
    // is put back before each case.
    player_.BattleRole = 1;
    TFightField& field = Marks();
    TFightHum& f = Put(1, 1, 1, 0, kPlayerId);
    c.change(field, f);
    ClearFb();
    field.ShowCommandedMark();
    EXPECT_EQ(Count(kMark1), c.shown ? 32 : 0);
    CloseFightField();
  }
}

TEST_F(MarkTest, TargetMarksShowWhileTheCommandedFighterDoesNotHideThem) {
  TFightField& field = Marks();
  Put(1, 1, 1, 0, kPlayerId);
  // The value of the mark picks the picture: 2 gives the second strip and 4 the fourth, which the
  // two counts below tell apart by colour.
  Put(5, 3, 2).FTargetMark = 2;
  TFightHum& ally = Put(6, 2, 1);
  ally.FTargetMark = 4;
  // Standing 100 pixels from the foe, the ally's mark cannot overlap the other one.
  ally.ScreenX = 400;
  field.DrawTargetMarks();
  EXPECT_EQ(Count(kMark2), 32);
  EXPECT_EQ(Count(kMark4), 32);
  // The flag is set on the commanded fighter and not on the targets, yet it takes both of their
  // marks away.
  field.Fighter(1)->FMarksHidden = 1;
  ClearFb();
  field.DrawTargetMarks();
  EXPECT_EQ(CountDrawn(), 0);
}

class AimTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // A single-target skill reaching 1..3 cells, and the dodge command.
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // The two rows are the same but for the id. If 60021 marks nobody in the test below, that
    // comes from the id and not from its reach or kind.
    for (uint16_t id : {uint16_t(11000), uint16_t(60021)})
      sw.Add()
          .U16(sf::Id, id)
          .U8(sf::ActionKind, 1)
          .U8(sf::MaxGrade, 3)
          .U8(sf::ShortReach, 3)
          .U8(sf::LongReach, 3);
    UseSkills(sw);
  }
};

// The skill is looked up, the cell under the mouse is found, and the fighters it would hit get a
// target mark. Nothing is drawn here: the mark on the foe is the result.
TEST_F(AimTest, TheSkillUnderTheMouseMarksTheFightersItWouldHit) {
  struct Case {
    const char* what;
    uint16_t skill;
    int32_t distance;
    uint8_t acted;
    bool marked;
  } cases[] = {
      {"a foe in reach", 11000, 2, 0, true},
      {"a foe out of reach", 11000, 6, 0, false},
      {"a command without a target", 60021, 2, 0, false},
      {"a fighter that acted", 11000, 2, 1, false},
      {"a skill the table lacks", 11500, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightField& field = b_.Open();
    field.CommandedSlot = 1;
    TFightHum& a = b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40});
    a.FSkillId = c.skill;
    a.FCommandIssued = c.acted;
    player_.SkillGrades.fill(0);
    // The foe is put exactly the given number of steps away in one direction. With a reach of 3, 2
    // steps are inside it and 6 are outside.
    const TBattleCell at = StepCell({20, 40}, c.distance, GridRB);
    TFightHum& foe = b_.Place({.Slot = 10, .Id = 77, .Kind = 3, .Side = 2, .X = at.X, .Y = at.Y});
    // Makes the foe's cell snap to itself, so that the mouse lookup ends on the cell the foe
    // stands on.
    field.SnapMap[BattleCellIndex(at.X, at.Y)] = {uint8_t(at.X), uint8_t(at.Y)};
    const TFightCell& cell = *field.CellAt(at.X, at.Y);
    // Cell records hold field coordinates and the mouse holds display coordinates, so the camera
    // is taken off.
    mouse_.x = cell.ScreenX - field.CameraX;
    mouse_.y = cell.ScreenY - field.CameraY;
    // Checked before aiming: if the mouse missed the cell, the cases that expect no mark would
    // pass for the wrong reason.
    ASSERT_EQ(field.MouseCell(true), at);
    field.MarkAimedTargets();
    EXPECT_EQ(foe.FTargetMark != 0, c.marked);
    CloseFightField();
  }
}

TEST_F(AimTest, AFixedViewAimsAtTheFighterTheManagerHolds) {
  TFightManage manage;
  // The global points at a local object and has to be cleared before this test returns.
  FightManage = &manage;
  // The held slot is 10 in both passes, so the hover flag alone decides whether the foe is marked.
  for (uint8_t hovering : {1, 0}) {
    TFightField& field = b_.FixedView(1).Open();
    field.CommandedSlot = 1;
    b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40}).FSkillId = 11000;
    player_.SkillGrades.fill(0);
    const TBattleCell at = StepCell({20, 40}, 2, GridRB);
    TFightHum& foe = b_.Place({.Slot = 10, .Id = 77, .Kind = 3, .Side = 2, .X = at.X, .Y = at.Y});
    // The mouse points nowhere near.
    mouse_.x = 0;
    mouse_.y = 0;
    manage.FHoverActive = hovering;
    manage.FHoverSlot = 10;
    field.MarkAimedTargets();
    EXPECT_EQ(foe.FTargetMark != 0, hovering == 1);
    CloseFightField();
  }
  FightManage = nullptr;
}

// --- The time warning --------------------------------------------------------------------------

TEST_F(OverlayTest, TheTimeWarningShowsOverEveryFighterWithoutAReportedAction) {
  // A lock counts only if it names a real slot: 7 hides the warning, while 101 lies beyond the
  // slots and leaves it showing.
  struct Case {
    const char* what;
    uint8_t kind;
    std::function<void(TFightField&, TFightHum&)> change;
    bool shown;
  };
  const auto none = [](TFightField&, TFightHum&) {};
  const std::vector<Case> cases = {
      {"the player's character", 1, none, true},
      {"a clone", 32, none, true},
      {"a player-type fighter", 9, none, true},
      {"a monster has no command to give", 3, none, false},
      {"a reported action", 1, [](TFightField&, TFightHum& f) { f.FRoundReport = 1; }, false},
      {"a fallen fighter", 2, [](TFightField&, TFightHum& f) { f.StoreAttribute(25, 0); }, false},
      {"a fighter not ready", 2, [](TFightField&, TFightHum& f) { f.FJoinPending = 1; }, false},
      {"a fighter held by another", 2, [](TFightField&, TFightHum& f) { f.FLockSlot = 7; }, false},
      {"a lock beyond the slots holds nothing", 2,
       [](TFightField&, TFightHum& f) { f.FLockSlot = 101; }, true},
      {"a fighter still entering", 2,
       [](TFightField& field, TFightHum&) { field.Attacks[3]->ActionKind = 38; }, false},
      {"no warning", 2, [](TFightField& field, TFightHum&) { field.TimeWarning = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last frame has its own colour, so the count of 30 x 8 = 240 pixels also proves that
    // PhaseA = 3 picked frame 3.
    Strip("E119", 30, 8, {kRing, kRing, kRing, kRingF3});
    TFightField& field = b_.Open();
    field.TimeWarning = 1;
    field.PhaseA = 3;
    TFightHum& f = Put(3, c.kind, 1);
    c.change(field, f);
    ClearFb();
    field.DrawTimeWarning();
    EXPECT_EQ(Count(kRingF3), c.shown ? 240 : 0);
    if (c.shown) {
      // x = 300 - 30 / 2 + 20 + 3 - 10, y = 300 - 90 + 4 - 20.
      EXPECT_EQ(DrawnBox().Left, 298);
      EXPECT_EQ(DrawnBox().Top, 194);
    }
    // Takes back the entering action that one case sets, so that it cannot hide the fighter in a
    // later case.
    field.Attacks[3]->ActionKind = 0;
    CloseFightField();
  }
}

// --- HP bars
// ---------------------------------------------------------------------------------------

// Records the pictures the figure drawing puts into the frame.
class RecordingPictures : public TFigurePictures {
 public:
  // Keeps the picture's index and drops its position: the HP bar test asks whether a picture was
  // drawn, not where.
  void DrawToBuffer(int32_t index, int32_t, int32_t) override { Drawn.push_back(index); }
  void DrawRectToBuffer(int32_t, int32_t, int32_t, const TRect&) override {}
  std::vector<int32_t> Drawn;
};

TEST_F(OverlayTest, HpBarsShowOverReadyFightersThatWantThem) {
  RecordingPictures pictures;
  // The recorder takes the place of the figure pictures while this test runs. It is a local
  // object, so the link is cleared at the end.
  SetFigurePictures(&pictures);
  struct Case {
    const char* what;
    uint8_t kind;
    std::function<void(TFightField&, TFightHum&)> change;
    bool shown;
  };
  const auto none = [](TFightField&, TFightHum&) {};
  // Kind 23 counts for a fighter of kind 3 only in part of the rows: the same CharId hides a
  // monster's bar but leaves a pet's bar showing.
  const std::vector<Case> cases = {
      {"a player", 2, none, true},
      {"a monster", 3, none, true},
      {"a kind-23 NPC", 3, [](TFightField&, TFightHum& f) { f.CharId = kKind23Npc; }, false},
      {"a pet that copies a kind-23 NPC", 4,
       [](TFightField&, TFightHum& f) { f.CharId = kKind23Npc; }, true},
      {"the bar switched off", 2, [](TFightField&, TFightHum& f) { f.FShowHpBar = 0; }, false},
      {"a fighter not ready", 2, [](TFightField&, TFightHum& f) { f.FJoinPending = 1; }, false},
      {"a fighter not on the field", 2, [](TFightField&, TFightHum& f) { f.FShown = 0; }, false},
      {"a fighter still entering", 2,
       [](TFightField& field, TFightHum&) { field.Attacks[3]->ActionKind = 38; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightField& field = b_.Open();
    TFightHum& f = Put(3, c.kind, 1);
    // A number chosen to recognise the bar's rail among the recorded pictures. It is counted by
    // value, so other pictures drawn with it do not disturb the result.
    f.HpRailPicture = 77;
    c.change(field, f);
    pictures.Drawn.clear();
    field.DrawFighterHpBars();
    EXPECT_EQ(std::count(pictures.Drawn.begin(), pictures.Drawn.end(), 77), c.shown ? 1 : 0);
    field.Attacks[3]->ActionKind = 0;
    CloseFightField();
  }
  SetFigurePictures(nullptr);
}

// --- The skill splash and the cracking floor --------------------------------------------------

TEST_F(OverlayTest, ASplashNotYetLoadedShowsFromTheNextFrame) {
  // The picture is put in a pack instead of being added directly, so that it is known by name but
  // not yet loaded when the first frame asks for it.
  Write("Pic/splash.Bmg",
        fixtures::MakePackFirstFormat({{"SkSplash.bmp", Bmp(40, 10, {9, 200, 9})}}));
  PicDB->OpenPack(ExeDir + "pic\\splash.Bmg");
  TFightField& field = b_.Open();
  field.SplashShown = 1;
  TFightHum& f = Put(2, 2, 1);
  f.FGroundMode = 1;
  f.FActing = 1;
  f.FActionPicName = "SkSplash";
  field.DrawSkillSplash();
  EXPECT_EQ(CountDrawn(), 0) << "the first frame only loads it";
  field.DrawSkillSplash();
  EXPECT_EQ(CountDrawn(), 400);
  // Centred on the display: (800 - 40) / 2, 45 from the top.
  EXPECT_EQ(DrawnBox().Left, 380);
  EXPECT_EQ(DrawnBox().Top, 45);
  // The picture is loaded by now and the fighter is still acting, so an empty frame can come only
  // from the mode.
  f.FGroundMode = 0;
  ClearFb();
  field.DrawSkillSplash();
  EXPECT_EQ(CountDrawn(), 0) << "only during a ground-mode action";
}

TEST_F(OverlayTest, CracksGrowOneStagePerFrameToTheLast) {
  const std::vector<fixtures::Rgb> stages = {{10, 0, 0}, {20, 0, 0},  {40, 0, 0},
                                             {80, 0, 0}, {160, 0, 0}, {240, 0, 0}};
  // The names run from splinter01 to splinter06. The fixed zero in front holds for fewer than ten
  // stages.
  for (size_t s = 0; s < stages.size(); ++s)
    Solid("splinter0" + std::to_string(s + 1), 4, 4, stages[s]);
  TFightField& field = b_.Open();
  field.CameraX = 10;
  field.CameraY = 20;
  // The map is stored column by column, so x is multiplied by the grid's height. The reference
  // lets the test lay a crack as well as read it.
  const auto stage = [&](int32_t x, int32_t y) -> uint8_t& {
    return field.TrapMap[size_t(x) * kBattleGridHeight + size_t(y)];
  };
  // The first cell of the first band.
  stage(8, 14) = 1;
  std::vector<int> shown, kept;
  for (int frame = 0; frame < 8; ++frame) {
    ClearFb();
    field.DrawSplinters();
    int drawn = 0;
    // Finds the stage by its colour: a whole 4 x 4 picture gives 16 pixels. The result stays 0 if
    // no stage was drawn.
    for (size_t s = 0; s < stages.size(); ++s)
      if (Count(stages[s]) == 16) drawn = int(s) + 1;
    shown.push_back(drawn);
    kept.push_back(stage(8, 14));
  }
  // A cell is drawn at its present stage and then moved on: frame 0 shows 1 and stores 2, frame 4
  // shows 5 and stores 6. From frame 5 on, 6 is both shown and kept.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));
  EXPECT_EQ(kept, (std::vector<int>{2, 3, 4, 5, 6, 6, 6, 6}));
  const TFieldPixel p = BattleCellToScreen(8, 14);
  // The camera is taken off both ways, and the picture sits a further 10 pixels up.
  EXPECT_EQ(DrawnBox().Left, p.X - 10);
  EXPECT_EQ(DrawnBox().Top, p.Y - 20 - 10);
  // Cells without a crack stay whole.
  EXPECT_EQ(stage(7, 15), 0);
}

TEST_F(OverlayTest, ALateSpectatorSeesTheRowsOfPastRoundsBroken) {
  TFightField& field = b_.Open();
  const auto stage = [&](int32_t x, int32_t y) {
    return int(field.TrapMap[size_t(x) * kBattleGridHeight + size_t(y)]);
  };
  field.RoundNumber = 4;
  field.DrawSplinters();
  EXPECT_EQ(stage(8, 14), 0) << "a fighter sees only the cracks laid";
  // Field and round stay the same, so the rows broken by the second draw come from the spectator's
  // role.
  player_.BattleRole = TPlayer::kSpectatorRole;
  field.DrawSplinters();
  // Band 1: row 1 from (8, 14) down and left, row 2 from (8, 15); row 3
  // from (9, 16) is not broken yet. Band 2: rows from (18, 34), (17, 33);
  // row 3 from (17, 32).
  for (auto [x, y] : {std::pair{8, 14}, {7, 15}, {7, 16}, {8, 15}, {18, 34}, {17, 35}, {17, 33}})
    EXPECT_EQ(stage(x, y), 6) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 16}, {17, 32}})
    EXPECT_EQ(stage(x, y), 0) << x << "," << y;
}

// --- Gates
// ---------------------------------------------------------------------------------------------

TEST_F(OverlayTest, OpenGatesOfTheWaitingSideStartClosing) {
  TFightField& field = b_.Open();
  // Makes side 2 the waiting side, whose open gates are to close.
  field.AttackerSide = 1;
  struct Case {
    const char* what;
    uint16_t building, base;
    uint8_t side, state;
    uint8_t after;
  } cases[] = {
      {"a gate of the waiting side", 117, 0, 2, 3, 4},
      {"a castle gate by its element", 0, 23036, 2, 3, 4},
      {"a gate of the acting side", 117, 0, 1, 3, 3},
      {"a gate still opening", 117, 0, 2, 2, 2},
      {"a wall", 116, 0, 2, 3, 3},
  };
  // Elements are numbered from 1, so case i is stored at i + 1 and the count is also the last
  // number in use.
  field.ElementCount = uint16_t(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto e = std::make_unique<TFieldElement>();
    e->BuildingId = cases[i].building;
    e->BaseTemplate = cases[i].base;
    e->Side = cases[i].side;
    e->GateState = cases[i].state;
    // Starts away from 0, so that the return to the first frame can be seen. It happens just for
    // the gates that go from state 3 to 4; the others keep their 3.
    e->CurrentFrame = 3;
    field.Elements[i + 1] = std::move(e);
  }
  field.StepElementStates();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TFieldElement& e = *field.Elements[i + 1];
    EXPECT_EQ(e.GateState, cases[i].after) << cases[i].what;
    EXPECT_EQ(e.CurrentFrame, cases[i].after == 4 ? 0 : 3) << cases[i].what;
  }
}

// --- The name line
// -----------------------------------------------------------------------------------

TEST(NameLine, TheFirstTextDropsAOneCharacterTagAndKeepsTenBytes) {
  // Two bytes long, the second of which is in the ASCII range. After nine letters it would fill
  // bytes 10 and 11, so it is dropped whole and nine letters remain; after eight it ends on byte
  // 10 and stays.
  const std::string big5 = "\xA4\x40";  // one Big5 character
  // The tag is cut together with all that follows it, then the name is held to ten bytes, and the
  // blank is added last. So the result can be eleven bytes long.
  struct Case {
    const char* what;
    std::string name;
    std::string text;
  } cases[] = {
      {"a short name", "Hero", "Hero "},
      {"a one-character tag and what follows it", "Ab<x>cd", "Ab "},
      {"a longer tag stays", "Ab<xy>cd", "Ab<xy>cd "},
      {"a closing mark before the opening one", "A>b<c>", "A>b<c> "},
      {"a tag at the start leaves the blank", "<x>Name", " "},
      {"ten bytes at most", "ABCDEFGHIJKL", "ABCDEFGHIJ "},
      {"a Big5 character across the tenth byte goes whole", "ABCDEFGHI" + big5, "ABCDEFGHI "},
      {"a Big5 character within ten bytes stays", "ABCDEFGH" + big5 + "Z", "ABCDEFGH" + big5 + " "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameLineFirstText(c.name), c.text) << c.what;
}

class NameLineDrawTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    // The font draws into the same frame buffer that the pixel checks read.
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    delete DrawFont;
    DrawFont = nullptr;
    // The glyph caches belong to the class and not to the deleted font, so they are emptied
    // separately before the next test makes a font of its own.
    TDrawFont::ResetGlyphCaches();
    OverlayTest::TearDown();
  }
};

TEST_F(NameLineDrawTest, TheMapNameFollowsEightPixelsPerByteOfTheName) {
  TFightField& field = b_.Open();
  // The tag is cut off, which leaves "AB " with its blank: 3 bytes, or 24 pixels at 8 a byte. The
  // map name is therefore expected at 495 + 24 = 519.
  FightFieldLinks().NameLineName = [] { return std::string("AB<c>"); };
  field.DrawNameLine();
  // Only "AB " so far: no actor set, no map name.
  const TRect name = DrawnBox();
  EXPECT_NEAR(name.Left, 495, 1);
  EXPECT_GE(name.Top, 525);
  EXPECT_LT(name.Right, 495 + 24);

  // Nothing is assigned to a global here: once the actor set exists, the next draw finds its map
  // name.
  auto actors = std::make_unique<THumManage>();
  actors->MapName = "M";
  ClearFb();
  field.DrawNameLine();
  int32_t mapLeft = -1;
  // Looks column by column from where the name ends and stops at the first lit one. If no map name
  // was drawn, the -1 stays and fails the check below.
  for (int32_t x = 495 + 24; x < 800 && mapLeft < 0; ++x)
    for (int32_t y = 520; y < 545; ++y)
      if (Fb(x, y) != 0) mapLeft = x;
  EXPECT_NEAR(mapLeft, 495 + 3 * 8, 1);

  // A chat bar sliding open moves the line left.
  TFq_InputBar bar;
  InputBar = &bar;
  bar.SlideOpen = true;
  ClearFb();
  field.DrawNameLine();
  // Cleared straight after the draw, before the checks, since the bar is a local object.
  InputBar = nullptr;
  EXPECT_NEAR(DrawnBox().Left, 453, 1);

  TAvgMsgForm story;
  StoryMsgBox = &story;
  story.Shown = true;
  ClearFb();
  field.DrawNameLine();
  StoryMsgBox = nullptr;
  EXPECT_EQ(CountDrawn(), 0) << "the story box hides the name line";
}

// --- The fighter's own overlays ------------------------------------------------------------------

constexpr fixtures::Rgb kAttackIcon{248, 16, 16}, kDefendIcon{16, 16, 248};

class EmblemTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    InitEnsignPalette();
    // One palette index for every pixel, so any point inside the emblem can be tested for having
    // been drawn.
    emblem_.fill(0x11);
    HeadTextLinks().Ensign = [this](int32_t index) -> const TEnsignPixels* {
      return index == 0 ? &emblem_ : nullptr;
    };
    // Guild 5 is the only one with an emblem, at index 0. Any other guild gets -1, for which the
    // link above is never given a picture.
    OwnAttributeLinks().IndexOfEnsign = [](uint32_t guild) { return guild == 5 ? 0 : -1; };
    WHumManage = &world_;
    // The record goes into the slot that the world's own lookup names for this id, because the
    // guild of another player is found through it.
    auto& entry = WorldPlayers[size_t(world_.FindWorldSlot(kOtherPlayer))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = kOtherPlayer;
    entry->GuildNumber = 5;
  }
  void TearDown() override {
    FreeWorldPlayers();
    WHumManage = nullptr;
    EnsignPalette.fill(0);
    OverlayTest::TearDown();
  }
  TEnsignPixels emblem_{};
  TWHumManage world_;
};

TEST_F(EmblemTest, CityBattlesShowTheSideIconBesideTheGuildsEmblem) {
  struct Case {
    const char* what;
    uint8_t battle, kind, side;
    uint32_t id, owner, ownGuild;
    // An icon alone starts at 300 - 13 = 287. With an emblem beside it, it moves to 300 - 26 =
    // 274.
    int32_t iconLeft;  // -1: nothing
    bool emblem;
    fixtures::Rgb icon;
  };
  const Case cases[] = {
      {"the player's character without a guild", 5, 1, 1, kPlayerId, 0, 0, 300 - 13, false,
       kAttackIcon},
      {"a defender of another player's guild", 5, 2, 2, kOtherPlayer, 0, 0, 300 - 26, true,
       kDefendIcon},
      {"a pet of that player shows its owner's guild", 5, 4, 1, 12002, kOtherPlayer, 0, 300 - 26,
       true, kAttackIcon},
      {"an own pet shows the player's guild", 5, 4, 1, 12002, kPlayerId, 5, 300 - 26, true,
       kAttackIcon},
      {"a guild without an emblem shows nothing", 5, 1, 1, kPlayerId, 0, 9, -1, false, kAttackIcon},
      {"a monster shows nothing", 5, 3, 1, 4444, 0, 0, -1, false, kAttackIcon},
      {"a kind-23 unit shows nothing", 5, 7, 1, kKind23Npc, kPlayerId, 0, -1, false, kAttackIcon},
      {"not outside city battles", 13, 1, 1, kPlayerId, 0, 0, -1, false, kAttackIcon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_.GuildId = c.ownGuild;
    // Follows the same rule as the guild lookup in SetUp. Having no guild and having one without
    // an emblem are different cases: guild 0 still shows the icon, guild 9 shows nothing at all.
    player_.EnsignIndex = c.ownGuild == 5 ? 0 : -1;
    Solid("Icon_Attack", 4, 4, kAttackIcon);
    Solid("Icon_Defend", 4, 4, kDefendIcon);
    TFightField& field = b_.BattleKind(c.battle).Open();
    (void)field;
    TFightHum& f = Put(3, c.kind, c.side, c.owner, c.id);
    ClearFb();
    f.DrawSideEmblem(300, 300);
    // The camera and the head offsets play no part here, unlike with the icons above: the point is
    // passed in, and the top is 300 - 90 - 50 = 160.
    const int32_t top = 300 - 90 - 50;
    if (c.iconLeft < 0) {
      EXPECT_EQ(CountDrawn(), 0);
    } else {
      EXPECT_EQ(Count(c.icon), 16);
      EXPECT_EQ(DrawnBox().Left, c.iconLeft);
      EXPECT_EQ(DrawnBox().Top, top);
      // The 4-pixel icon ends at 277 or at 290, so a lit pixel at 300 can belong only to the
      // emblem.
      EXPECT_EQ(Fb(300, top) != 0, c.emblem);
    }
    CloseFightField();
  }
}

TEST_F(OverlayTest, TheCompanionStandsInTheNeighbouringPoseOfItsFighter) {
  TFightField& field = b_.Open();
  (void)field;
  TFightHum& f = Put(3, 4, 1, kPlayerId, 12002);
  f.FCompanion = std::make_unique<THuman>(-1);
  // Set 11 is the fighter's own set, and the companion is expected in that same set because 3 is
  // odd.
  f.FrameSet = 8 + 3;  // direction 3
  f.FrameIndex = 6;
  f.BodyType = 2;
  f.DrawCompanion();
  // Taken once and used after the second draw too, so drawing must update this companion and not
  // put a new one in its place.
  const THuman& c = *f.FCompanion;
  EXPECT_EQ(c.ScreenX, 300);
  EXPECT_EQ(c.ScreenY, 300);
  ASSERT_EQ(THuman::DirectionOfFrameSet(f.FrameSet), 3);
  EXPECT_EQ(c.FrameSet, 3 + 8) << "an odd direction takes the set 8 on";
  EXPECT_EQ(c.FrameCapOn, 1);
  EXPECT_EQ(c.FrameCapSet, c.FrameSet);
  // The low two bits of the fighter's frame are kept and moved up by 4: 6 & 3 is 2, which gives 6.
  EXPECT_EQ(c.FrameIndex, (6 & 3) + 4);
  EXPECT_EQ(c.FrameRange, 6 + 4);
  // The fighter's own value is 2, so the 0 shows that it was not copied.
  EXPECT_EQ(c.BodyType, 0) << "a pet's companion has no body kind";
  EXPECT_EQ(c.CharId, 12002u);

  FightHumLinks().FiguresRaised = [] { return true; };
  // With a companion NPC set, the companion takes that id in place of the fighter's 12002. With
  // the figures raised as well, it stands 20 pixels below the fighter's point.
  f.FCompanionNpcId = 14108;
  f.DrawCompanion();
  EXPECT_EQ(c.ScreenY, 320);
  EXPECT_EQ(c.Kind, 4);
  EXPECT_EQ(c.CharId, 14108u);
}

TEST_F(OverlayTest, TheCellPointIsTheCellRecordsAndOffTheGridARangeError) {
  TFightField& field = b_.Open();
  TFightHum& f = Put(3, 2, 1);
  int32_t x = 0, y = 0;
  f.CellScreenPoint(x, y);
  // Put moved the fighter's screen point to (300, 300), yet the result must match the record of
  // cell (10, 20): it is read from the cell and not from the fighter.
  EXPECT_EQ(x, field.CellAt(10, 20)->ScreenX);
  EXPECT_EQ(y, field.CellAt(10, 20)->ScreenY);
  // The row is still 20, so the column alone takes the cell off the grid. It must end in an error
  // and not in a read past the cells.
  f.FCellX = 51;
  EXPECT_THROW(f.CellScreenPoint(x, y), ERangeError);
}

}  // namespace
