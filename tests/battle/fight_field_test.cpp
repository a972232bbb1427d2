/*
 * Opens battle fields and checks what they answer about their parts: creation and freeing, cells,
 * buildings, fighters, command predicates and the action slot. The field is one global object, so
 * a test that wants a new one has to close the old one first. The fixture supplies the send queue,
 * mouse and local player that the field reads through global pointers, and withdraws them only
 * after the field is closed. Bare fields come from OpenFightField, while tests that need fighters
 * on cells go through FightFieldBuilder and its Place. Behaviour outside the field, such as the
 * screen transition or the event music, is replaced by hooks set in FightFieldLinks.
 */
#include "battle/field/fight_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "actors/light.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/fight_channel.h"
#include "data/fight_scene_tables.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "hud/main_status.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "world/ground_obj.h"

namespace {

// The globals point at members of this object, so they are valid for one test only and have to be
// cleared before the object dies.
class FightFieldTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    // Role 1 makes the local player a fighter. The tests below switch to 4 for a spectator and to
    // 0 for a player outside a battle.
    player_.BattleRole = 1;
  }
  void TearDown() override {
    // Closing comes first because it resets the mouse, reads the player's pet slot and may push a
    // request into SendQueue. All three must still be in place at that moment.
    CloseFightField();
    // The hooks are lambdas that capture locals of the test body by reference, so none may stay
    // installed for the next test.
    ResetFightFieldLinks();
    BattlePictureNames().clear();
    SoundReady = 0;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }
  // Copies the queue without draining it. A test with several scenarios has to clear SendQueue
  // itself, or earlier requests show up again.
  std::vector<std::string> Sent() const { return {SendQueue->begin(), SendQueue->end()}; }

  TMouseInfo mouse_;
  TPlayer player_;
};

TEST_F(FightFieldTest, OpensOneFieldWithEverySlotAndFreesIt) {
  std::vector<int32_t> transitions;
  std::function<void()> done;
  // The hook stores the completion handler instead of running it, so the test decides when the
  // transition ends, even after the field is gone.
  FightFieldLinks().StartTransition = [&](int32_t kind, std::function<void()> handler) {
    transitions.push_back(kind);
    done = std::move(handler);
  };
  EXPECT_EQ(FightField(), nullptr);
  // The arguments are the music selector, the fixed view and the side mode, in that order; the
  // checks of SideMode and FixedView below rest on this.
  TFightField* field = OpenFightField(0, 0, 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(FightField(), field);
  EXPECT_EQ(FightFieldFighters(), field) << "the parts' accessors reach the same field";
  EXPECT_EQ(FightFieldCommand(), field);
  EXPECT_EQ(FightFieldGrid(), field);
  EXPECT_EQ(FightFieldView(), field);
  // The arguments of a second start are dropped: SideMode stays 1 and FixedView stays 0 further
  // down, although 0 and 1 are passed here.
  EXPECT_EQ(OpenFightField(3, 1, 0), field) << "a second start keeps the field";
  // Slots run from 0 to 100 inclusive and each holds a fighter and an attack that know their own
  // number, so code may use these slots without a null test. Slot 101 is the first to give null.
  for (int slot = 0; slot <= 100; ++slot) {
    ASSERT_NE(field->Fighter(slot), nullptr) << slot;
    EXPECT_EQ(field->Fighter(slot)->FSlot, slot);
    ASSERT_NE(field->Attacks[slot], nullptr);
    EXPECT_EQ(field->Attacks[slot]->Slot, slot);
  }
  EXPECT_EQ(field->Fighter(101), nullptr);
  EXPECT_EQ(field->GroundObjects[50]->Tag, 50);
  EXPECT_NE(field->Elements[200], nullptr);
  EXPECT_EQ(field->ElementLights[200], nullptr) << "a blast light is made when first asked for";
  // The first call creates the light and stores it in ElementLights; the second must return that
  // same object and not build another.
  TExplodeLight& blast = field->ElementLight(200);
  EXPECT_EQ(&field->ElementLight(200), &blast);
  EXPECT_EQ(field->ElementLights[200].get(), &blast);
  EXPECT_EQ(field->SideMode, 1);
  EXPECT_EQ(field->FixedView, 0);
  EXPECT_EQ(field->CommandCountdown, -1);
  EXPECT_EQ(field->ResultCountdown, 5);
  EXPECT_EQ(field->SideBannerY, 275);
  EXPECT_EQ(field->PortraitFigure->TargetId, -2);
  EXPECT_EQ(mouse_.NormalKind, 6);
  EXPECT_TRUE(mouse_.InBattle);
  // One entry proves that the second start ran no transition of its own.
  EXPECT_EQ(transitions, std::vector<int32_t>{1});
  EXPECT_EQ(FighterField() != nullptr, true) << "the fighters reach the field";
  EXPECT_TRUE(FighterField()->HeaderFlag());

  CloseFightField();
  EXPECT_EQ(FightField(), nullptr);
  EXPECT_EQ(FighterField(), nullptr);
  EXPECT_EQ(FightFieldFighters(), nullptr);
  EXPECT_EQ(FightFieldCommand(), nullptr);
  EXPECT_EQ(FightFieldGrid(), nullptr);
  EXPECT_EQ(FightFieldView(), nullptr);
  EXPECT_EQ(mouse_.NormalKind, 0);
  EXPECT_FALSE(mouse_.InBattle);
  EXPECT_TRUE(Sent().empty()) << "no follower to restore";
  // The stored handler outlives the field it was made for, so it has to look the field up again
  // and cope with finding none.
  done();             // a transition that ends after the field went does nothing
  CloseFightField();  // nothing to free
}

TEST_F(FightFieldTest, TheStatusBarFollowsTheBattleScreenForAFighterOnly) {
  TFq_MainStatus bar;
  // The bar is a local, which is why MainStatus is set back to null at the end of the test.
  MainStatus = &bar;
  std::function<void()> done;
  FightFieldLinks().StartTransition = [&](int32_t, std::function<void()> handler) {
    done = std::move(handler);
  };
  TFightField& field = *OpenFightField(0, 0, 0);
  EXPECT_EQ(bar.BattleMode, 0) << "not before the screen is shown";
  EXPECT_EQ(field.ClockSeconds, 180);
  EXPECT_EQ(field.ClockKind, 1);
  // Running the handler stands for the end of the transition. Only then does the bar change to
  // battle mode, while the clock values are already set at opening.
  done();
  EXPECT_EQ(bar.BattleMode, 1);
  CloseFightField();
  EXPECT_EQ(bar.BattleMode, 0);

  player_.BattleRole = 4;  // watching
  OpenFightField(0, 0, 0);
  done();
  EXPECT_EQ(bar.BattleMode, 0);
  // Set by hand so that a close which touched the bar would show: it would turn this 1 into 0.
  bar.BattleMode = 1;
  CloseFightField();
  EXPECT_EQ(bar.BattleMode, 1) << "a spectator's bar is left alone";
  MainStatus = nullptr;
}

TEST_F(FightFieldTest, FreeingSendsTheFollowerRequestOnlyWithoutAFollowingPet) {
  // The id is written directly into the field and read again at closing, which is when the request
  // is sent.
  OpenFightField(0, 0, 0)->RestoreFollowerId = 7;
  CloseFightField();
  // The whole list is compared, so exactly one frame may be sent, with nothing before or after it.
  EXPECT_EQ(Sent(), std::vector<std::string>{fixtures::FromHex("F4 44 06 00 13 01 07 00 00 00")});

  SendQueue->clear();
  player_.CurrentPetSlot = 2;  // a pet follows
  OpenFightField(0, 0, 0)->RestoreFollowerId = 7;
  CloseFightField();
  EXPECT_TRUE(Sent().empty());

  player_.CurrentPetSlot = 0;
  // A newly opened field starts with id 0 and takes nothing over from the one closed before, which
  // held 7.
  OpenFightField(0, 0, 0);  // RestoreFollowerId stays 0
  CloseFightField();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FightFieldTest, FailingCreationLeavesNoField) {
  // The transition hook stands for any step of the creation that throws.
  FightFieldLinks().StartTransition = [](int32_t, std::function<void()>) {
    throw std::runtime_error("transition");
  };
  // The exception has to reach the caller, and by then the global field pointer, the fighters'
  // view and the mouse must be back as they were before the start.
  EXPECT_THROW(OpenFightField(0, 0, 0), std::runtime_error);
  EXPECT_EQ(FightField(), nullptr);
  EXPECT_EQ(mouse_.NormalKind, 0) << "the battle cursor is taken back";
  EXPECT_FALSE(mouse_.InBattle);
  EXPECT_EQ(FighterField(), nullptr);
  EXPECT_TRUE(Sent().empty()) << "the leaving steps do not run for a field never made";
  FightFieldLinks().StartTransition = nullptr;
  EXPECT_NE(OpenFightField(0, 0, 0), nullptr) << "the next start works";
}

// The event byte decides when the selector is not 0 and the byte is 1 to 3: 1 gives BGM0014, 2 and
// 3 give BGM0003. Otherwise the map decides, with 10991 giving BGM0003 and 100 giving BGM0014.
// Event 9 on map 10991 therefore falls back to BGM0003. Without sound the name stays empty.
TEST_F(FightFieldTest, MusicFollowsSoundSelectorAndMap) {
  struct Case {
    uint8_t soundReady;
    uint8_t selector;
    uint16_t map;
    uint8_t eventMusic;
    std::string music;  // under the installation folder; "" none
  };
  const std::vector<Case> cases = {
      {0, 0, 10991, 0, ""},
      {1, 0, 10991, 0, "Sound\\BGM0003.wav"},
      {1, 0, 100, 0, "Sound\\BGM0014.wav"},
      {1, 5, 100, 1, "Sound\\BGM0014.wav"},
      {1, 5, 100, 2, "Sound\\BGM0003.wav"},
      {1, 5, 100, 3, "Sound\\BGM0003.wav"},
      {1, 5, 10991, 9, "Sound\\BGM0003.wav"},
      {1, 5, 100, 0, "Sound\\BGM0014.wav"},
  };
  for (const Case& c : cases) {
    SoundReady = c.soundReady;
    player_.SceneNumber = c.map;
    // The value -1 lies outside a byte's range, so it survives only if SetBattleMusicByte was not
    // called.
    int32_t stored = -1;
    FightFieldLinks().EventMusicByte = [&](uint8_t selector) {
      // Answers for selector 5 alone, so a field that passed on a different selector would read 0
      // and fall back to the map's music.
      return selector == 5 ? c.eventMusic : uint8_t{0};
    };
    FightFieldLinks().SetBattleMusicByte = [&](uint8_t m) { stored = m; };
    const std::string music = OpenFightField(c.selector, 0, 0)->BattleMusic;
    EXPECT_EQ(music, c.music.empty() ? "" : ExeDir + c.music)
        << int(c.selector) << " on " << c.map << " event " << int(c.eventMusic);
    // The byte is stored only when it really chose the music; a fallback to the map leaves the
    // stored byte untouched.
    const bool known = c.selector != 0 && c.eventMusic >= 1 && c.eventMusic <= 3;
    EXPECT_EQ(stored, known ? c.eventMusic : -1);
    CloseFightField();
  }
}

TEST_F(FightFieldTest, PicturesByNameWithTheirSizesAndFallbacks) {
  // Each picture is a vertical strip of equal frames, and the field keeps the height of one frame.
  // E119 is 160 high with 4 frames, so 40; Icon_Think is 96 / 4 = 24, Btn_View_3 is 90 / 3 = 30
  // and Win_Target is 80 / 2 = 40.
  WriteBmp("Menu/Skins/Default/E119.bmp", Solid(40, 160, {9, 9, 9}));
  WriteBmp("Menu/Skins/Default/Icon_Think.bmp", Solid(24, 96, {9, 9, 9}));
  WriteBmp("Menu/Skins/Default/Btn_View_3.bmp", Solid(30, 90, {9, 9, 9}));
  WriteBmp("Pic/Win_Target.bmp", Solid(50, 80, {9, 9, 9}));
  // Critical_3 is nowhere: its stand-in Critical_1 comes from the packs.
  Write("Pic/c.Bmg", fixtures::MakePackFirstFormat({{"Critical_1.bmp", Bmp(4, 4, {1, 2, 3})}}));
  Db().OpenPack(ExeDir + "pic\\c.Bmg");

  TFightField& field = *OpenFightField(0, 0, 0);
  EXPECT_GE(field.RingPicture, 0);
  EXPECT_EQ(field.RingWidth, 40);
  EXPECT_EQ(field.RingFrameHeight, 40);
  EXPECT_EQ(field.ThinkWidth, 24);
  EXPECT_EQ(field.ThinkFrameHeight, 24);
  EXPECT_EQ(field.ViewButtonFrameHeight, 30);
  EXPECT_GE(field.TargetMarkerPicture, 0) << "the loose file under pic";
  EXPECT_EQ(field.TargetMarkerWidth, 50);
  EXPECT_EQ(field.TargetMarkerFrameHeight, 40);
  EXPECT_EQ(field.WaitPicture, -1) << "missing pictures are -1";
  EXPECT_EQ(field.MissionPictures[0], -1);
  EXPECT_EQ(field.AnglePictures[0], -1);
  EXPECT_GE(Db().Names.ObjectOf("Critical_1"), 0) << "the pack was asked for the stand-in";

  // The field registers the names of pictures it loads in a global list. Closing has to empty that
  // list, or the names would outlive the field.
  const std::vector<std::string> names = BattlePictureNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "E119"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Win_Target"), names.end());
  CloseFightField();
  EXPECT_TRUE(BattlePictureNames().empty()) << "freed with the field";
}

// --- Cells -------------------------------------------------------------------

TEST_F(FightFieldTest, CellCentresAndTheSlantedFormation) {
  // The expected centres fit columns 100 apart, rows 25 apart and odd rows moved half a column to
  // the right. Cell (10, 20) is at (9 * 100, 20 * 25) = (900, 500), and (10, 21) gains 50 to stand
  // at x 950.
  TFightField& plain = *OpenFightField(0, 0, 0);
  EXPECT_EQ(plain.CellAt(0, 7)->ScreenX, 0) << "column 0 keeps the zeros";
  EXPECT_EQ(plain.CellAt(7, 0)->ScreenY, 0) << "row 0 keeps the zeros";
  EXPECT_EQ(plain.CellAt(10, 20)->ScreenX, 900);
  EXPECT_EQ(plain.CellAt(10, 20)->ScreenY, 500);
  EXPECT_EQ(plain.CellAt(10, 21)->ScreenX, 950);
  EXPECT_EQ(plain.CellAt(5, 24)->ScreenX, 400) << "no shift without the fixed view";
  EXPECT_EQ(plain.CellAt(4, 25)->ScreenX, 350);
  // Columns end at 50, so 51 is the first that gives null.
  EXPECT_EQ(plain.CellAt(51, 0), nullptr);
  CloseFightField();

  TFightField& fixed = *OpenFightField(0, 1, 0);
  // (4, 26) copies (5, 28): x 400 + 50 - 50 = 400; (6, 28) copies
  // (10, 26) (900 - 25); (5, 31) copies (11, 30) (1000 + 25).
  const struct {
    int32_t x, y, screenX, screenY;
  } cases[] = {
      {5, 24, 450, 600}, {4, 25, 425, 650}, {4, 26, 400, 700},  {3, 27, 375, 750},
      {5, 25, 550, 600}, {6, 28, 875, 650}, {5, 31, 1025, 750}, {10, 24, 850, 600},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed.CellAt(c.x, c.y)->ScreenX, c.screenX) << c.x << "," << c.y;
    EXPECT_EQ(fixed.CellAt(c.x, c.y)->ScreenY, c.screenY) << c.x << "," << c.y;
  }
}

TEST_F(FightFieldTest, ANewFieldsGridIsTheLayoutOfAZeroedOne) {
  // The view goes plain, slanted, plain, so the third round also shows that a slanted field leaves
  // no trace in the grid of the next one.
  for (uint8_t fixedView : {0, 1, 0}) {
    TFightField& f = *OpenFightField(0, fixedView, 0);
    // Copied by value, because the field's own cells are zeroed and computed again before the two
    // are compared.
    const TFieldGrid::TCells opened = f.Cells;
    f.Cells = {};
    f.ComputeCellPositions();
    for (size_t i = 0; i < opened.size(); ++i) {
      ASSERT_EQ(opened[i].ScreenX, f.Cells[i].ScreenX) << int(fixedView) << " cell " << i;
      ASSERT_EQ(opened[i].ScreenY, f.Cells[i].ScreenY) << int(fixedView) << " cell " << i;
    }
    CloseFightField();
  }
}

TEST_F(FightFieldTest, SlantedCopiesCarryWholeRecords) {
  // A tracer in each source shows where its record lands.
  TFightField& f = *OpenFightField(0, 1, 0);
  // Each tracer is ten times the column plus the last digit of the row, so the sixteen sources all
  // differ: (5, 28) gives 58 and (10, 26) gives 106. The largest, 118 for (11, 28), still fits the
  // byte.
  for (int32_t x : {5, 6, 10, 11})
    for (int32_t y : {24, 26, 28, 30})
      f.CellAt(x, y)->ChipValue = uint8_t(x * 10 + y % 10);
  // Runs the layout again over cells that now hold tracers. ChipValue travels only if the copy
  // takes the whole record and not just the screen position.
  f.ComputeCellPositions();
  EXPECT_EQ(f.CellAt(4, 26)->ChipValue, 58) << "from (5, 28)";
  EXPECT_EQ(f.CellAt(6, 28)->ChipValue, 106) << "from (10, 26)";
  EXPECT_EQ(f.CellAt(5, 26)->ChipValue, 66) << "from (6, 26)";
  // (5, 24) is copied onto itself first; (5, 25) reads (6, 24).
  EXPECT_EQ(f.CellAt(5, 24)->ChipValue, 54);
  EXPECT_EQ(f.CellAt(5, 25)->ChipValue, 64);
}

TEST_F(FightFieldTest, CellQueriesAnswerOffTheGridNeutrally) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  b.Place({.Slot = 3, .Id = 500, .X = 10, .Y = 20});
  // With id 0 the slot counts as empty. OccupiedFighterAt therefore refuses it although the cell's
  // slot byte names it.
  f.Fighter(4)->CharId = 0;
  f.CellAt(11, 20)->FighterSlot = 4;  // a slot byte naming a fighter without id
  f.CellAt(12, 20)->Height = -1;
  f.CellAt(12, 21)->Height = 2;
  f.CellAt(13, 20)->Kind = 6;
  f.TrapMap[BattleCellIndex(14, 20)] = 1;
  // A snap target with column 0 is still a real target. Only {0, 0} means that the cell has none,
  // as cell (16, 20) shows below.
  f.SnapMap[BattleCellIndex(15, 20)] = {0, 5};

  EXPECT_EQ(f.OccupiedFighterAt(10, 20), 3);
  EXPECT_EQ(f.OccupiedFighterAt(11, 20), 0);
  EXPECT_EQ(f.FighterAt(11, 20), 4) << "FighterAt reads the slot byte alone";
  // Covers one step past each edge, the (255, 255) position and the smallest 32-bit number. That
  // number is written as a subtraction because 2147483648 does not fit an int literal.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {-1, 0}, {51, 0}, {0, 101}, {255, 255}, {-2147483647 - 1, 5}}) {
    EXPECT_EQ(f.OccupiedFighterAt(x, y), 0);
    EXPECT_EQ(f.FighterAt(x, y), 0);
    EXPECT_EQ(f.CellHeightOffset(x, y), 0);
    EXPECT_FALSE(f.IsRiverCell(x, y));
    EXPECT_FALSE(f.HasTrap(x, y));
    EXPECT_FALSE(f.IsBattleAreaCell(x, y));
    EXPECT_EQ(f.BuildingAt(x, y, false), 0);
    EXPECT_EQ(f.SnapCell(x, y, true), (TBattleCell{x, y}));
  }
  // Each height step moves the picture 50 pixels the other way on screen: -1 gives +50 and 2 gives
  // -100.
  EXPECT_EQ(f.CellHeightOffset(12, 20), 50);
  EXPECT_EQ(f.CellHeightOffset(12, 21), -100);
  EXPECT_TRUE(f.IsRiverCell(13, 20));
  EXPECT_TRUE(f.HasTrap(14, 20));
  EXPECT_EQ(f.SnapCell(15, 20, false), (TBattleCell{0, 5}));
  EXPECT_EQ(f.SnapCell(16, 20, false), (TBattleCell{0, 0}));
  // The last argument decides what a cell without a target answers: true gives the cell itself,
  // false gives (0, 0).
  EXPECT_EQ(f.SnapCell(16, 20, true), (TBattleCell{16, 20}));
}

TEST_F(FightFieldTest, OnlyTheBuildingUnderTheMouseIsHovered) {
  struct Case {
    const char* what;
    int32_t cellX;
    uint16_t buildingId;
    uint8_t cellKind;
    bool hovered;
  };
  const Case cases[] = {
      {"a building under the mouse", 10, 130, 1, true},
      {"a wall never", 10, 122, 1, false},
      {"a cell of kind 0", 10, 130, 0, false},
      {"the mouse on another cell", 12, 130, 1, false},
  };
  for (const Case& c : cases) {
    TFightField& f = *OpenFightField(0, 0, 0);
    TFieldElement& e = *f.Elements[2];
    e.CellCount = 1;
    e.Cells[0] = {10, 20};
    e.Shown = 1;
    e.BuildingId = c.buildingId;
    // The update has to clear hovers of all other buildings too, not just set the new one, or two
    // could be lit at once.
    f.Elements[1]->Hover = 1;  // a stale hover of another building
    f.ElementCount = 2;
    f.CellAt(10, 20)->Kind = c.cellKind;
    // The mouse look-up goes through the snap map, so the cell is mapped to itself here; otherwise
    // the mouse would find no cell.
    f.SnapMap[BattleCellIndex(c.cellX, 20)] = {uint8_t(c.cellX), 20};
    const TFightCell& at = *f.CellAt(c.cellX, 20);
    // Cell centres are field pixels and the mouse is in screen pixels, so the camera is taken off
    // here and the field adds it again.
    mouse_.x = at.ScreenX - f.CameraX;
    mouse_.y = at.ScreenY - f.CameraY;
    f.UpdateHoveredBuilding();
    EXPECT_EQ(e.Hover, c.hovered ? 1 : 0) << c.what;
    EXPECT_EQ(f.Elements[1]->Hover, 0) << c.what;
    CloseFightField();
  }
}

TEST_F(FightFieldTest, BuildingsOnCells) {
  TFightField& f = *OpenFightField(0, 0, 0);
  const auto place = [&](int slot, std::vector<std::pair<int16_t, int16_t>> cells) {
    TFieldElement& e = *f.Elements[slot];
    e.CellCount = uint16_t(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
      e.Cells[i] = {cells[i].first, cells[i].second};
    e.Shown = 1;
    // A lambda with a deduced return type would return a copy of the element. The wrapper keeps
    // the reference, so later changes to wall, sunk and later reach the field.
    return std::ref(e);
  };
  // The third cell, (60, 60), lies outside the 51 by 101 grid and must be skipped when the cell
  // map is filled.
  TFieldElement& wall = place(1, {{10, 10}, {10, 11}, {60, 60}});
  TFieldElement& sunk = place(2, {{20, 20}});
  TFieldElement& later = place(3, {{10, 11}});
  sunk.Sunk = 1;
  // Slots above ElementCount are not looked at, so the count has to be set before the first query.
  f.ElementCount = 3;
  f.CellAt(10, 10)->Kind = 1;
  f.CellAt(10, 11)->Kind = 1;

  // This first query fills the map from cell to building in slot order. That order is why slot 3
  // replaces slot 1 on the cell they share.
  EXPECT_EQ(f.BuildingAt(10, 10, false), 1);
  EXPECT_EQ(f.BuildingAt(10, 11, false), 3) << "a shared cell holds the later slot";
  EXPECT_EQ(f.BuildingAt(20, 20, false), 0) << "kind 0 cell";
  EXPECT_EQ(f.BuildingAreaAt(20, 20), 2) << "sunk and shown, kind not tested";
  EXPECT_TRUE(f.IsBattleAreaCell(20, 20));
  EXPECT_EQ(f.ElementIndexAt(20, 20), 0);

  wall.Destroyed = 1;
  EXPECT_EQ(f.BuildingAt(10, 10, false), 0);
  EXPECT_EQ(f.ElementIndexAt(10, 10), 1) << "whatever the state";
  wall.Destroyed = 0;
  wall.DurabilityFlag = 1;
  wall.MaxDurability = 10;
  wall.Damage = 10;
  // The last argument asks for buildings that still stand. Damage 10 reaches MaxDurability 10, so
  // true refuses the building while false still finds it.
  EXPECT_EQ(f.BuildingAt(10, 10, true), 0);
  EXPECT_EQ(f.BuildingAt(10, 10, false), 1);
  later.Sunk = 1;
  // The map holds one slot per cell. When the later building sinks, the query does not fall back
  // to the wall beneath it, although the wall is in order again.
  EXPECT_EQ(f.BuildingAt(10, 11, false), 0);

  // The map is filled once: buildings placed later are not seen.
  place(4, {{30, 30}});
  f.ElementCount = 4;
  f.CellAt(30, 30)->Kind = 1;
  EXPECT_EQ(f.ElementIndexAt(30, 30), 0);
}

TEST_F(FightFieldTest, FootprintsOverlapAndRemoval) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  b.Place({.Slot = 2, .Id = 700, .X = 10, .Y = 20, .Reach = 3});
  // Counting over the whole grid also catches marks outside the expected footprint, which the
  // single checks below could not.
  int marked = 0;
  for (int32_t x = 0; x < kBattleGridWidth; ++x)
    for (int32_t y = 0; y < kBattleGridHeight; ++y)
      marked += f.CellAt(x, y)->FighterSlot == 2;
  EXPECT_EQ(marked, 9) << "size 3 covers nine cells";
  // Diagonal steps move one row each, so the cell straight below is two rows down. A reach of 3
  // touches rows 18 to 22 on this column and leaves row 24 free.
  EXPECT_EQ(f.FighterAt(10, 22), 2) << "two rows down: one RB and one LB step";
  EXPECT_EQ(f.FighterAt(10, 18), 2);
  EXPECT_EQ(f.FighterAt(11, 20), 2);
  EXPECT_EQ(f.FighterAt(10, 24), 0);

  // Reach is not a radius that grows evenly: 2 and 4 mark just the fighter's own cell, unlike 3.
  for (uint8_t size : {2, 4}) {
    b.Place({.Slot = 5 + size, .Id = 800u + size, .X = 30, .Y = 10 * size, .Reach = size});
    EXPECT_EQ(f.FighterAt(30, 10 * size), 5 + size);
    EXPECT_EQ(f.FighterAt(30, 10 * size + 1), 0) << int(size) << " covers its cell alone";
  }

  // A second fighter on an occupied cell: the first removal keeps the cell
  // data and only clears the mark, the second clears the footprint.
  b.Place({.Slot = 20, .Id = 900, .X = 40, .Y = 40});
  b.Place({.Slot = 21, .Id = 901, .X = 40, .Y = 40});
  // Overlap is 1 with two fighters here, so it records the extra one and is not a head count. The
  // slot byte names whoever was placed last.
  EXPECT_EQ(f.CellAt(40, 40)->Overlap, 1);
  EXPECT_EQ(f.FighterAt(40, 40), 21);
  const uint8_t used = f.UsedSlotCount;
  f.RemoveFighter(20);
  EXPECT_EQ(f.CellAt(40, 40)->Overlap, 0);
  EXPECT_EQ(f.FighterAt(40, 40), 21) << "occupant data kept";
  // Removal puts a new, empty fighter into the slot instead of null, which keeps the rule that
  // every slot holds one.
  EXPECT_EQ(f.Fighter(20)->CharId, 0u) << "a fresh fighter in the slot";
  EXPECT_EQ(f.LastRemovedSlot, 20);
  EXPECT_EQ(f.UsedSlotCount, used - 1);
  f.RemoveFighter(21);
  EXPECT_EQ(f.FighterAt(40, 40), 0);

  // A record at (255, 255) writes nothing and removes safely.
  b.Place({.Slot = 30, .Id = 950, .X = 255, .Y = 255, .Reach = 3});
  f.RemoveFighter(30);
  // Slot 0 and slot 101 lie outside the slots used for fighters. There is nothing to compare
  // afterwards; the calls just have to return.
  f.RemoveFighter(0);
  f.RemoveFighter(101);
}

TEST_F(FightFieldTest, ALeavingFighterGivesItsSlotToAFreshOne) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& npc = b.Place({.Slot = 7, .Id = 20011, .Kind = 3, .X = 12, .Y = 30, .Reach = 3});
  EXPECT_EQ(f.OccupiedFighterAt(12, 30), 7);
  npc.LeaveBattle();  // through the view the fighters have of their field
  // The slot is read again because removal replaced the fighter. The reference npc must not be
  // used after LeaveBattle.
  const TFightHum* fresh = f.Fighter(7);
  EXPECT_EQ(fresh->CharId, 0u);
  EXPECT_EQ(fresh->FSlot, 7);
  EXPECT_EQ(f.FighterAt(12, 30), 0);
  EXPECT_EQ(f.FighterAt(12, 31), 0) << "the whole footprint";
}

TEST_F(FightFieldTest, TheFightersReadTheFieldsFlagsMouseAndHeadPoints) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& own = b.Place({.Slot = 4, .Id = 42, .Kind = 1, .X = 10, .Y = 20});
  TFighterField& view = *FighterField();
  EXPECT_FALSE(view.HideNames());
  f.NamesHidden = 1;
  f.WatchedSide = 2;
  EXPECT_TRUE(view.HideNames());
  EXPECT_EQ(view.WatchedSide(), 2);
  // The hidden unit counts only while its flag byte is exactly 1.
  f.HiddenUnitId = 11528;
  f.HiddenUnitFlag = 2;
  EXPECT_EQ(view.HiddenUnit(), 0);
  f.HiddenUnitFlag = 1;
  EXPECT_EQ(view.HiddenUnit(), 11528);
  EXPECT_EQ(view.Fighter(4), &own);
  EXPECT_EQ(view.Fighter(101), nullptr);
  EXPECT_FALSE(view.GroundExists()) << "no battle ground made";
  EXPECT_FALSE(view.GroundShown());

  // The mouse's screen point plus the camera; off the grid far right.
  const TFightCell& cell = *f.CellAt(10, 20);
  f.CameraX = 300;
  f.CameraY = 200;
  // In the plain layout the centre (900, 500) less the camera (300, 200) puts the mouse at (600,
  // 300), and MouseCell must lead back to (10, 20).
  mouse_.x = cell.ScreenX - 300;
  mouse_.y = cell.ScreenY - 200;
  EXPECT_EQ(view.MouseCell().X, 10);
  EXPECT_EQ(view.MouseCell().Y, 20);
  mouse_.x = 100000;
  EXPECT_EQ(view.MouseCell().X, -1);
  MouseInfo = nullptr;
  EXPECT_EQ(view.MouseCell().X, -1) << "no mouse";
  // Put back because closing the field resets the cursor kind and the battle mark on this object.
  MouseInfo = &mouse_;

  EXPECT_EQ(view.HeadPoint(4).X, own.ScreenX);
  EXPECT_EQ(view.HeadPoint(4).Y, own.ScreenY);
  EXPECT_EQ(view.HeadPoint(200).X, 0) << "a slot off the field";

  // Both waits are raised together so that clearing one shows that it leaves the other alone.
  f.ActionLightWait = f.LeaveLightWait = 1;
  view.ClearActionLightWait();
  EXPECT_EQ(f.ActionLightWait, 0);
  EXPECT_EQ(f.LeaveLightWait, 1);
  view.ClearLeaveLightWait();
  EXPECT_EQ(f.LeaveLightWait, 0);
}

TEST_F(FightFieldTest, TossedItemsFlyBetweenCellCentres) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  // The target is passed as row, then column, the reverse of the start cell: 22, 11 means cell
  // (11, 22). The second call passes 20, 10, which is its own start cell (10, 20).
  FighterField()->TossItem(10, 20, 0, 22, 11);
  FighterField()->TossItem(10, 20, 0, 20, 10);
  ASSERT_EQ(f.TossLights.Count(), 2u);
  const TFightCell& from = *f.CellAt(10, 20);
  const TFightCell& to = *f.CellAt(11, 22);
  EXPECT_EQ(f.TossLights.Light(0).X, from.ScreenX);
  EXPECT_EQ(f.TossLights.Light(0).TargetX, to.ScreenX);
  EXPECT_EQ(f.TossLights.Light(0).TargetY, to.ScreenY);
  // Start and end are the same point here, so the target is raised by 100 pixels to give the item
  // a path to fly.
  EXPECT_EQ(f.TossLights.Light(1).TargetY, from.ScreenY - 100) << "straight up on one cell";
}

// --- Fighter look-ups, kinds, predicates -------------------------------------

TEST_F(FightFieldTest, FighterLookUps) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  b.Place({.Slot = 1, .Id = 42, .Kind = 1, .X = 5, .Y = 5});
  b.Place({.Slot = 2, .Id = 43, .Kind = 4, .X = 6, .Y = 5});
  // Slots 2 and 3 share id 43. The look-up has to pass over slot 2, a pet of kind 4, and go on to
  // slot 3, a player of kind 2.
  b.Place({.Slot = 3, .Id = 43, .Kind = 2, .X = 7, .Y = 5});
  EXPECT_EQ(f.CommandedFighter(), nullptr);
  f.CommandedSlot = 2;
  EXPECT_EQ(f.CommandedFighter(), f.Fighter(2));
  EXPECT_EQ(f.FighterIndexById(42), 1);
  EXPECT_EQ(f.FighterIndexById(43), 3) << "players only";
  EXPECT_EQ(f.FighterIndexById(44), 0);
  f.Fighter(3)->FShown = 0;
  EXPECT_EQ(f.FighterIndexById(43), 0) << "on the field only";
  // With role 0 even id 42, found a moment ago in slot 1, is no longer reported.
  player_.BattleRole = 0;
  EXPECT_EQ(f.FighterIndexById(42), 0) << "outside a battle";
}

TEST_F(FightFieldTest, TurnReadyOnlyForAShownFighterWhoseTurnTheCounterReached) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  for (int32_t slot : {1, 50, 100}) {
    // Halving the slot gives columns 0, 25 and 50, all within the grid.
    b.Place({.Slot = slot, .Id = uint32_t(slot), .X = slot / 2, .Y = 4});
    f.TurnValues[size_t(slot)] = 2;
  }
  // counter, shown, turn, ready
  const std::tuple<uint8_t, uint8_t, uint8_t, bool> cases[] = {
      {3, 1, 2, true},  {3, 1, 3, true},  {3, 1, 4, false},    {0, 1, 0, false},
      {3, 1, 0, false}, {3, 0, 2, false}, {255, 1, 255, true}, {0, 1, 1, false}};
  // A fighter is ready when it is shown, has a turn value of at least 1 and the counter has
  // reached that value. Counter 3 admits turns 1 to 3 but not 4, and turn 0 means no turn even
  // when the counter is 0 as well.
  for (const auto& [counter, shown, turn, ready] : cases) {
    f.TurnCounter = counter;
    f.Fighter(50)->FShown = shown;
    f.TurnValues[50] = turn;
    EXPECT_EQ(f.IsFighterTurnReady(50), ready)
        << int(counter) << " " << int(shown) << " " << int(turn);
  }
  f.TurnCounter = 3;
  EXPECT_TRUE(f.IsFighterTurnReady(1));
  EXPECT_TRUE(f.IsFighterTurnReady(100));
  // The slot parameter is wide, so values outside 1 to 100 must be refused before they index the
  // arrays.
  for (const int64_t slot : {101, 0, -1, 65536})
    EXPECT_FALSE(f.IsFighterTurnReady(slot)) << slot;
}

TEST_F(FightFieldTest, BattleKindSets) {
  TFightField& f = *OpenFightField(0, 0, 0);
  struct Case {
    uint8_t kind;
    bool city, cityWar, building;
  };
  // The three sets overlap without being equal: 13 is a city war without buildings, and 17 adds
  // buildings but is still no city battle. Kinds 5, 12 and 18 belong to all three.
  for (const Case& c : std::vector<Case>{{5, true, true, true},
                                         {12, true, true, true},
                                         {18, true, true, true},
                                         {13, false, true, false},
                                         {17, false, true, true},
                                         {0, false, false, false},
                                         {8, false, false, false}}) {
    f.BattleKind = c.kind;
    EXPECT_EQ(f.IsCityBattle(), c.city) << int(c.kind);
    EXPECT_EQ(f.IsCityWarBattle(), c.cityWar) << int(c.kind);
    EXPECT_EQ(f.IsBuildingBattle(), c.building) << int(c.kind);
  }
}

TEST_F(FightFieldTest, SoldiersAreOwnedUnitsInCityWars) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.BattleKind(13).Open();
  b.Place({.Slot = 4, .Id = 1, .Kind = 7, .X = 1, .Y = 1, .Owner = 9});
  b.Place({.Slot = 5, .Id = 2, .Kind = 7, .X = 2, .Y = 1});
  EXPECT_TRUE(f.IsSoldier(4));
  EXPECT_FALSE(f.IsSoldier(5)) << "no owner";
  EXPECT_FALSE(f.IsSoldier(101));
  // The same owned unit stops being a soldier once the battle kind leaves the city war set, so the
  // answer depends on both.
  f.BattleKind = 8;
  EXPECT_FALSE(f.IsSoldier(4));
}

TEST_F(FightFieldTest, CommandPredicates) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& c = b.Place({.Slot = 1, .Id = 42, .Kind = 1, .X = 5, .Y = 5});
  bool picking = false;
  bool moveButton = true;
  // Both hooks read locals by reference, so changing picking or moveButton changes the field's
  // next answer without setting the hook again.
  FightFieldLinks().PickingTarget = [&] { return picking; };
  FightFieldLinks().MoveButtonEnabled = [&] { return moveButton; };

  EXPECT_FALSE(f.IsChoosingTarget()) << "no fighter commanded";
  f.CommandedSlot = 1;
  // A held item is enough to aim with. FCommandIssued blocks a skill further down but does not
  // block the item.
  c.FItemId = 33001;
  c.FCommandIssued = 1;
  EXPECT_TRUE(f.IsChoosingTarget()) << "an item aims even after the fighter acted";
  picking = true;
  EXPECT_FALSE(f.IsChoosingTarget());
  picking = false;
  c.FItemId = 0;
  c.FCommandIssued = 0;
  for (uint16_t skill : {0, 60021, 60041}) {
    c.FSkillId = skill;
    EXPECT_FALSE(f.IsChoosingTarget()) << skill;
  }
  c.FSkillId = 10001;
  EXPECT_FALSE(f.IsChoosingTarget()) << "no skill table";
  fixtures::TableFileWriter writer(tables::kSkillLayout);
  writer.Add().U16(tables::skill_field::Id, 10001);
  TFSkill skills;
  tables::ListNoticeSink notices;
  skills.LoadFromBytes(writer.Write(), {}, notices);
  // Points at a local table, so SkillTable is set back to null below, before the table dies and
  // before the fixture closes the field.
  SkillTable = &skills;
  EXPECT_TRUE(f.IsChoosingTarget());
  c.FSkillId = 10002;
  EXPECT_FALSE(f.IsChoosingTarget()) << "a skill the table does not know";
  c.FSkillId = 10001;
  // Each flag is raised alone and lowered again, so one blocked answer cannot hide the next; any
  // one of them stops a skill from aiming.
  for (uint8_t* flag : {&c.FCommandIssued, &c.FMoveForAction, &c.FWalking}) {
    *flag = 1;
    EXPECT_FALSE(f.IsChoosingTarget());
    *flag = 0;
  }
  SkillTable = nullptr;

  EXPECT_FALSE(f.IsMoveCommandOpen()) << "no move range built";
  // Stays 1 for the rest of the test. Each later condition is then the sole reason for a refusal
  // and is undone before the next is tried.
  c.FMoveForAction = 1;
  EXPECT_TRUE(f.IsMoveCommandOpen());
  moveButton = false;
  EXPECT_FALSE(f.IsMoveCommandOpen());
  moveButton = true;
  c.FHasMoved = 1;
  EXPECT_FALSE(f.IsMoveCommandOpen());
  c.FHasMoved = 0;
  c.FPathCount = 2;
  EXPECT_FALSE(f.IsMoveCommandOpen());
  c.FPathCount = 0;
  f.FixedView = 1;
  EXPECT_FALSE(f.IsMoveCommandOpen());
}

TEST_F(FightFieldTest, ClonesAndSameFighters) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  b.Place({.Slot = 1, .Id = 30001, .Kind = 4, .Side = 1, .X = 1, .Y = 1, .Owner = 42});
  b.Place({.Slot = 2, .Id = 30001, .Kind = 32, .Side = 1, .X = 2, .Y = 1, .Owner = 42});
  b.Place({.Slot = 3, .Id = 30001, .Kind = 32, .Side = 1, .X = 3, .Y = 1, .Owner = 42});
  b.Place({.Slot = 4, .Id = 30001, .Kind = 4, .Side = 2, .X = 4, .Y = 1, .Owner = 42});
  b.Place({.Slot = 5, .Id = 50, .Kind = 3, .Side = 2, .X = 5, .Y = 1});
  // The count takes in the source in slot 1 as well as the clones in slots 2 and 3. The id, owner
  // and side must match, so slot 4 on side 2 is left out.
  EXPECT_EQ(f.CountSameFighter(2), 3);
  EXPECT_EQ(f.CountSameFighter(4), 1) << "other side";
  EXPECT_EQ(f.CountSameFighter(5), 1) << "a fighter without clones";
  // The owner of a clone is the matching fighter that is not itself a clone of kind 32. Asked
  // about slot 1, the look-up returns slot 1 itself.
  EXPECT_EQ(f.CloneOwnerIndex(3), 1);
  EXPECT_EQ(f.CloneOwnerIndex(1), 1);
  f.Fighter(1)->Kind = 32;
  EXPECT_EQ(f.CloneOwnerIndex(3), 0) << "no source on the field";
}

TEST_F(FightFieldTest, AJointPartnerIsTheActorsOwnPetOrPartnerWithThatId) {
  struct Case {
    const char* what;
    std::vector<fixtures::FighterPlacement> others;
    uint32_t slot;
  };
  // Kind 4 is a pet and kind 24 a partner. Their Owner has to be the actor's id, 42, and the
  // result 0 means nobody. In the third case slot 9 is placed before slot 3, so slot order wins
  // over placing order.
  const std::vector<Case> cases = {
      {"a pet of the actor", {{.Slot = 4, .Id = 30001, .Kind = 4, .Owner = 42}}, 4},
      {"a partner of the actor", {{.Slot = 7, .Id = 30001, .Kind = 24, .Owner = 42}}, 7},
      {"the first of two in slot order",
       {{.Slot = 9, .Id = 30001, .Kind = 24, .Owner = 42},
        {.Slot = 3, .Id = 30001, .Kind = 4, .Owner = 42}},
       3},
      {"another owner's pet", {{.Slot = 4, .Id = 30001, .Kind = 4, .Owner = 43}}, 0},
      {"the actor's pet of another id", {{.Slot = 4, .Id = 30002, .Kind = 4, .Owner = 42}}, 0},
      {"a clone of the pet", {{.Slot = 4, .Id = 30001, .Kind = 32, .Owner = 42}}, 0},
      {"a monster with that id", {{.Slot = 4, .Id = 30001, .Kind = 3, .Owner = 42}}, 0},
      {"the last slot", {{.Slot = 100, .Id = 30001, .Kind = 24, .Owner = 42}}, 100},
      {"nobody else", {}, 0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& f = b.Open();
    const TFightHum& actor = b.Place({.Slot = 1, .Id = 42, .Kind = 1});
    int32_t x = 2;
    // Taken by value because the column is filled in here: each fighter gets its own cell,
    // starting next to the actor's.
    for (fixtures::FighterPlacement p : c.others) {
      p.X = x++;
      b.Place(p);
    }
    EXPECT_EQ(f.FindJointPartnerSlot(actor, 30001), c.slot) << c.what;
  }
}

TEST_F(FightFieldTest, StartFacingsTurnOnlyTheirFighters) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& own = b.Place({.Slot = 1, .Id = 42, .Kind = 1, .X = 5, .Y = 5});
  TFightHum& pet = b.Place({.Slot = 2, .Id = 30001, .Kind = 4, .X = 6, .Y = 5});
  TFightHum& npc = b.Place({.Slot = 3, .Id = 77, .Kind = 3, .X = 7, .Y = 5});
  // FrameSet holds the result of the turn, not the facing itself. In these cases it equals 17 less
  // the facing: 3 gives 14, 7 gives 10 and 2 gives 15.
  const auto facing = [](const TFightHum& h) { return int(h.FrameSet); };
  struct Case {
    TStartFacing record;
    int own, pet, npc;
  };
  const std::vector<Case> cases = {
      {{5, 5, 3, 1, 2}, 14, 0, 0},      // kind 2 turns the player
      {{5, 5, 3, 1, 1}, 0, 0, 0},       // kind 1 does not
      {{6, 5, 7, 999, 1}, 0, 0, 0},     // kind 1 turns a pet only by its id
      {{6, 5, 7, 30001, 1}, 0, 10, 0},  //
      {{6, 5, 2, 1, 2}, 0, 15, 0},      // any other kind always
      {{7, 5, 3, 1, 2}, 0, 0, 0},       // other fighters never
      {{5, 5, 0, 1, 2}, 0, 0, 0},       // facing 0 turns nothing
      {{5, 5, 3, 0, 2}, 0, 0, 0},       // an empty record
  };
  for (const Case& c : cases) {
    for (TFightHum* h : {&own, &pet, &npc})
      h->FrameSet = 0;
    f.StartFacings = {};
    // Placed behind four empty records, so the search must pass over empties and not stop at the
    // first.
    f.StartFacings[4] = c.record;
    for (int slot : {1, 2, 3})
      f.ApplyStartFacings(slot);
    EXPECT_EQ(facing(own), c.own) << int(c.record.X) << " kind " << int(c.record.Kind);
    EXPECT_EQ(facing(pet), c.pet) << int(c.record.X) << " kind " << int(c.record.Kind);
    EXPECT_EQ(facing(npc), c.npc);
  }
  f.DefaultFacing = 2;
  // Side 2 takes the facing as it is, while side 1 gets the opposite one, four steps round a
  // circle of eight: 2 becomes 6, and 8 becomes 12 - 8 = 4.
  EXPECT_EQ(f.DefaultFacingForSide(1), 6);
  EXPECT_EQ(f.DefaultFacingForSide(2), 2);
  f.DefaultFacing = 8;
  EXPECT_EQ(f.DefaultFacingForSide(1), 4);
}

TEST_F(FightFieldTest, DefaultFacingFromTheEntryCells) {
  // Each record's first type-3 cell P and first type-2 cell Q.
  const std::vector<std::pair<std::string, uint8_t>> facings = {
      {"left and up", 8},        {"left and down", 6},      {"right and up", 2},
      {"right and down", 4},     {"same row, left", 8},     {"same row, right", 4},
      {"same column, above", 8}, {"same column, below", 4}, {"same cell", 8},
      {"no kind-3 point", 0},    {"first of each kind", 4},
  };
  const std::vector<fixtures::FacingEnterCase> cases = fixtures::FacingEnterCases();
  // Cases and expected facings are paired by position, so the lengths must agree here and the
  // names are compared again in the loop.
  ASSERT_EQ(cases.size(), facings.size());
  std::vector<fixtures::EnterFileRecord> records;
  for (const fixtures::FacingEnterCase& c : cases)
    records.push_back(c.Record);
  TFightEnterInfo table;
  tables::ListNoticeSink notices;
  table.LoadFromBytes(fixtures::MakeEnterFile(records), notices);
  ASSERT_EQ(table.Count(), cases.size());
  // The table is a local of this test, so the global pointer has to be cleared before it goes out
  // of scope.
  FightEnterTable = &table;
  TFightField& f = *OpenFightField(0, 0, 0);
  // 77 is no facing, so it shows whether the function wrote anything. That separates "did nothing"
  // from the real result 0 of a record without a kind-3 point.
  f.DefaultFacing = 77;
  f.ComputeDefaultFacing();
  EXPECT_EQ(f.DefaultFacing, 77) << "no battle entry: nothing happens";
  for (size_t i = 0; i < cases.size(); ++i) {
    // Entries are numbered from 1, and 0 stands for no battle entry, hence the i + 1.
    f.EnterIndex = int32_t(i + 1);
    f.DefaultFacing = 77;
    f.ComputeDefaultFacing();
    ASSERT_EQ(cases[i].Name, facings[i].first);
    EXPECT_EQ(f.DefaultFacing, facings[i].second) << cases[i].Name;
  }
  FightEnterTable = nullptr;
}

// --- Action slot ---------------------------------------------------------------

TEST_F(FightFieldTest, ActionSlotEndsTheRunningActionEvenWhenTheNewOneIsRefused) {
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TAttack& a = *f.Attacks[5];
  // Either argument may be out of range: targets 101 and -1, or kinds 65536 and -1. The other one
  // is valid each time, so each check is tested on its own.
  for (std::pair<int32_t, int32_t> bad : {std::pair{1, 101}, {1, -1}, {65536, 5}, {-1, 5}}) {
    a.StartAction(38, 5);
    // The running action is ended before the new arguments are checked. A caller that catches the
    // error is left with an idle slot, not with the old action.
    EXPECT_THROW(a.StartAction(bad.first, bad.second), net::RangeError);
    EXPECT_EQ(a.ActionKind, 0) << "the running entry ended";
    EXPECT_EQ(a.EnterFight, nullptr);
    EXPECT_FALSE(a.IsActionDone());
  }
  a.StartAction(38, 5);
  EXPECT_FALSE(a.IsActionDone());
  a.StepAction();
  EXPECT_FALSE(a.IsActionDone());
  a.StepAction();
  EXPECT_TRUE(a.IsActionDone()) << "the entry ends in its third frame";

  f.Fighter(5)->FSkillId = 10003;
  // Kind 1 takes its skill from the fighter in this slot, 10003. Kinds 39 and 258 below ignore it
  // and play the fixed skills 60041 and 60040. These kinds run through Player, whereas 38 ran
  // through EnterFight.
  a.StartAction(1, 7);
  EXPECT_EQ(a.EnterFight, nullptr);
  ASSERT_NE(a.Player, nullptr);
  EXPECT_EQ(a.Player->SkillId, 10003);
  EXPECT_EQ(a.Player->TargetSlot, 7u);
  a.StartAction(39, 5);
  EXPECT_EQ(a.Player->SkillId, 60041);
  a.StartAction(258, 5);
  EXPECT_EQ(a.Player->SkillId, 60040);
  a.Player.reset();
  EXPECT_TRUE(a.IsActionDone()) << "no player counts as done";
  a.CancelAction();
  EXPECT_EQ(a.ActionKind, 0);
  // Done means that an action is set and its player has finished or is gone. An idle slot of kind
  // 0 therefore reports false, and waiting for done on a cancelled slot would never end.
  EXPECT_FALSE(a.IsActionDone());
}

}  // namespace
