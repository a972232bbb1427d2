/*
 * Runs the battle command bar against a built fight field, and its member table by itself. The
 * fixture puts an own fighter in slot 5 and an enemy in slot 9 and replaces the bar's outgoing
 * links with recorders, so a test gives a command and then reads the recorded calls, the buttons
 * or the field. Most tests first name the commanded slot on the field and then show that fighter,
 * because the bar refuses any other. Movement depends on the test clock: advance it, then paint.
 * The bar, field, player and mouse are reached through globals, which the fixture sets up and
 * takes down.
 */
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_start.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "fixtures/fixture_writers.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/gui/window_registry_recorder.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// --- Member table ----------------------------------------------------------------

TEST(BattleMemberTable, EntriesByKindAndPetSlot) {
  // Entry 1 is the character's, entry 2 the current pet's, and entries 3 to 11 are claimed by
  // partners in the order of their first write. Index 0 means no entry.
  TBattleMemberTable t;
  t.SetMemberMode(24, 7, 3);  // claims entry 3
  t.SetMemberMode(24, 2, 5);  // claims entry 4
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases = {
      {1, 9, 1},               // the character, whatever the pet slot
      {4, 6, 2},               // the current pet, whatever the pet slot
      {24, 7, 3},              // the partner's own entry
      {24, 2, 4}, {24, 0, 5},  // pet slot 0 finds the first free entry
      {24, 9, 0},              // an unclaimed partner has none
      {3, 0, 0},               // other kinds have none
      {32, 1, 0},
  };
  for (const auto& [kind, slot, want] : cases)
    EXPECT_EQ(t.MemberIndex(kind, slot), want) << kind << "/" << slot;
  // Pet slot 2 reads back the mode of its own entry 4, while an unclaimed partner reads as mode 0.
  EXPECT_EQ(t.MemberAutoMode(24, 2), 5);
  EXPECT_EQ(t.MemberAutoMode(24, 9), 0);
}

TEST(BattleMemberTable, ATenthPartnerGetsNoEntry) {
  TBattleMemberTable t;
  // Nine partners fill entries 3 to 11, so the next one finds nothing free.
  for (int32_t s = 1; s <= 9; ++s)
    t.SetMemberMode(24, s, 3);
  t.SetMemberMode(24, 10, 5);
  t.SetMemberLock(24, 10, true, 40);
  t.SetMemberStandMode(24, 10, 2);
  EXPECT_EQ(t.MemberIndex(24, 10), 0);
  EXPECT_EQ(t.MemberAutoMode(24, 10), 0);
  // The three refused writes carried mode 5, a lock and a stand mode. Had any landed in a
  // neighbour's entry, its mode would no longer be 3 or its lock no longer 0.
  for (int32_t i = 3; i <= 11; ++i) {
    EXPECT_EQ(t.FMembers[size_t(i)].AutoMode, 3) << i;
    EXPECT_EQ(t.FMembers[size_t(i)].Locked, 0) << i;
  }
}

TEST(BattleMemberTable, RegisteringAgainKeepsTheLock) {
  TBattleMemberTable t;
  // The flag picks the kind of lock, not whether there is one: with false the entry still ends up
  // locked, with LockKind 2 and target 17.
  t.SetMemberLock(24, 4, false, 17);  // a partner's first write claims a free entry
  t.SetMemberMode(24, 4, 3);
  // A second registration finds the entry by kind and pet slot and replaces the mode alone, here 3
  // by 5.
  t.SetMemberMode(24, 4, 5);
  const TBattleMember m = t.MemberOf(24, 4);
  EXPECT_EQ(m.AutoMode, 5);
  EXPECT_EQ(m.Locked, 1);
  EXPECT_EQ(m.LockTarget, 17);
  EXPECT_EQ(m.LockKind, 2);
  t.ClearMembers();
  EXPECT_EQ(t.MemberIndex(24, 4), 0);
}

// --- The bar on a field ------------------------------------------------------------

struct Recorded {
  // Calls made through the bar's links, as short texts in the order they came.
  std::vector<std::string> Calls;
};

// A bar on an open field in a running command phase. The player's side is 2, so slot 5 is the
// player's own fighter and slot 9 belongs to the other side. The links write to rec_, which lets a
// test compare a whole sequence of calls at once.
class BattleBarTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    LocalPlayer = &player_;
    MouseInfo = &mouse_;
    player_.BattleRole = 1;
    bar_ = std::make_unique<TGY_BattleMainForm>();
    BattleMainForm = bar_.get();
    field_ = &builder_.Open();
    // The ground's camera at rest: the field's camera alone moves the view.
    Pv_TBattleGround* ground = NewBattleGround(nullptr);
    // Both coordinates are put at the ground's start point, so that the field's camera alone
    // shifts what the tests measure.
    ground->FCameraX = Pv_TBattleGround::kStartX;
    ground->FCameraY = Pv_TBattleGround::kStartY;
    field_->PlayerSide = 2;
    field_->CommandCountdown = 30;  // a command phase runs
    own_ = &builder_.Place({.Slot = 5, .Id = 77, .Kind = 1, .Side = 2, .X = 20, .Y = 50});
    enemy_ = &builder_.Place({.Slot = 9, .Id = 88, .Kind = 3, .Side = 1, .X = 25, .Y = 50});
    mouse_.SetCursorKind(0);  // the field's opening sets the battle cursor
    TBattleMainFormLinks& l = BattleMainFormLinks();
    auto note = [this](std::string s) { rec_.Calls.push_back(std::move(s)); };
    // The recorders hold a pointer to this fixture, so they must not outlive it; TearDown empties
    // the links for that reason.
    l.SelectSkill = [note](uint16_t k, uint8_t o, int32_t s) {
      note("select " + std::to_string(k) + " " + std::to_string(o) + " " + std::to_string(s));
    };
    l.CheckUseSkill = [note](int32_t s) { note("check " + std::to_string(s)); };
    // The trailing " p" marks that the flag was true, so "moveway 5 p" and "moveway 5" are
    // different results.
    l.ShowMoveWay = [note](int32_t s, bool p) {
      note("moveway " + std::to_string(s) + (p ? " p" : ""));
    };
    l.SendAutoModeRequest = [note](uint8_t c) { note("5/18 " + std::to_string(c)); };
  }
  void TearDown() override {
    BattleMainFormLinks() = {};
    PlayerLinks().SelectBattleMember = nullptr;
    PlayerLinks().SetBattleAutoMark = nullptr;
    // The bar is destroyed before the ground, mouse, player and queue it worked with are released.
    bar_.reset();
    FreeBattleGround();
    // The move pick is a global flag; left set, it would carry over into the next test.
    MovePicking = false;
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }
  // The field's commanded slot has to be set first, since ShowFighter turns down a fighter who is
  // not the commanded one.
  void Command(int32_t slot) {
    field_->CommandedSlot = slot;
    bar_->ShowFighter(slot);
  }
  std::vector<int32_t> ShownButtons() const {
    std::vector<int32_t> shown;
    // The button array counts from 1 and runs through kButtons, so entry 0 is not read.
    for (int32_t i = 1; i <= TGY_BattleMainForm::kButtons; ++i)
      if (bar_->FButtons[size_t(i)]->Visible) shown.push_back(i);
    return shown;
  }
  TPoint At(int32_t i) const {
    return {bar_->FButtons[size_t(i)]->Left, bar_->FButtons[size_t(i)]->Top};
  }

  TPlayer player_;
  TMouseInfo mouse_;
  fixtures::FightFieldBuilder builder_;
  TFightField* field_ = nullptr;
  TFightHum* own_ = nullptr;
  TFightHum* enemy_ = nullptr;
  std::unique_ptr<TGY_BattleMainForm> bar_;
  Recorded rec_;
};

TEST_F(BattleBarTest, OffersOnlyTheCommandButtonsAndWithdrawsThem) {
  // Enabling offers seven buttons without looking at the fighter; the conditions for 12 and 13 are
  // applied later, by the frame rule inside Paint.
  bar_->SetButtonsEnabled(true);
  EXPECT_EQ(ShownButtons(), (std::vector<int32_t>{1, 4, 5, 6, 7, 12, 13}));
  bar_->Paint();  // the frame rule settles 12 and 13: no energy, no special skill
  EXPECT_EQ(ShownButtons(), (std::vector<int32_t>{1, 4, 5, 6, 7}));
  bar_->SetButtonsEnabled(false);
  EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(BattleBarTest, FansOutAroundTheCommandedFighterInTheRingLayout) {
  bar_->ApplyLayout(1, 0);
  bar_->Paint();  // nothing is shown yet: no button moves
  EXPECT_EQ(At(1), (TPoint{78, 16}));

  Command(5);
  EXPECT_EQ(field_->LastFollowed, 5) << "the camera goes to the shown fighter";
  EXPECT_EQ(bar_->FShownFighter, 5);
  EXPECT_EQ(bar_->FAnimState, 1);
  // Ring positions are offsets from the fighter's screen point, with the field's camera at rest
  // here.
  const TPoint base{own_->ScreenX, own_->ScreenY};
  bar_->Paint();  // progress 0: every button starts at button 10's point
  EXPECT_EQ(At(4), (TPoint{base.X + 78, base.Y + 16}));
  clock_.Advance(100);
  bar_->Paint();  // half way along the curve with the anchor (78, 16)
  // Half way, the start and the end weigh a quarter each and the anchor a half. For button 6 that
  // is 19.5 - 18.5 + 39 = 40 to the right of the fighter, and 4 + 4 + 8 = 16 down.
  EXPECT_EQ(At(6), (TPoint{base.X + int32_t(0.25 * 78 + 0.25 * -74 + 0.5 * 78),
                           base.Y + int32_t(0.25 * 16 + 0.25 * 16 + 0.5 * 16)}));
  // At 100 ms the motion was half done, so it lasts 200 ms and the total of 250 ms is past its
  // end. Two paints run before the settled state 3 is read.
  clock_.Advance(150);
  bar_->Paint();
  bar_->Paint();
  EXPECT_EQ(bar_->FAnimState, 3);
  EXPECT_EQ(At(6), (TPoint{base.X - 74, base.Y + 16}));
  EXPECT_EQ(At(1), (TPoint{base.X + 78, base.Y + 16}));

  // Showing the same fighter again only refreshes its looks.
  rec_.Calls.clear();
  // A repeated show must not start the fan-out again: the state stays 3 and no link is called.
  bar_->ShowFighter(5);
  EXPECT_TRUE(rec_.Calls.empty());
  EXPECT_EQ(bar_->FAnimState, 3);
}

// The ring is placed where the field draws its fighter: the field's camera
// moves both alike.
TEST_F(BattleBarTest, TheRingFollowsTheFighterThroughTheFieldsCamera) {
  Command(5);
  // Moved after the command, because showing a fighter also makes the field follow it.
  field_->CameraX = 500;
  field_->CameraY = 200;
  clock_.Advance(250);
  bar_->Paint();
  bar_->Paint();
  ASSERT_EQ(bar_->FAnimState, 3);
  // Where the fighter is drawn (its vertical offset holds the camera).
  const TPoint fighter{own_->ScreenX - 500, own_->ScreenY + own_->StepOffsetY()};
  EXPECT_EQ(own_->StepOffsetY(), -200 + field_->CellHeightOffset(own_->FCellX, own_->FCellY));
  // The offsets 78 and -74 are the same as with the camera at rest, so the base point is all that
  // moved.
  EXPECT_EQ(At(1), (TPoint{fighter.X + 78, fighter.Y + 16}));
  EXPECT_EQ(At(6), (TPoint{fighter.X - 74, fighter.Y + 16}));
}

TEST_F(BattleBarTest, ShowsOnlyTheCommandedOwnFighter) {
  field_->CommandedSlot = 5;
  bar_->ShowFighter(9);  // not the commanded one
  // -1 means that no fighter has been shown yet, and a refused call leaves it there.
  EXPECT_EQ(bar_->FShownFighter, -1);
  // Now slot 9 is the commanded one, so the refusal comes from its side, 1 against the player's 2.
  // The camera must not go to it either.
  field_->CommandedSlot = 9;
  bar_->ShowFighter(9);  // another side's fighter has no command class
  EXPECT_EQ(bar_->FShownFighter, -1);
  EXPECT_NE(field_->LastFollowed, 9);
  // Slot 0 is accepted as "nobody": it replaces the shown fighter and takes the buttons away.
  bar_->ShowFighter(0);
  EXPECT_EQ(bar_->FShownFighter, 0);
  EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(BattleBarTest, DraggingWorksInTheFixedLayoutOnly) {
  bar_->ButtonRightDown(4);  // ring layout
  EXPECT_EQ(bar_->FDraggedButton, 0);

  bar_->ApplyLayout(2, 0);
  EXPECT_EQ(At(1), (TPoint{549, 500}));
  EXPECT_EQ(bar_->FButtons[1]->Hint, "RMB to drag");
  // Button 8 cannot be dragged even in the fixed layout, so no drag begins.
  bar_->ButtonRightDown(8);
  EXPECT_EQ(bar_->FDraggedButton, 0);
  bar_->ButtonRightDown(4);
  bar_->DragButtonTo(100, 200);
  // The button's corner goes to the pointer less (19, 13): 100 - 19 = 81 and 200 - 13 = 187.
  EXPECT_EQ(bar_->FButtonPos[4], (TPoint{81, 187}));
  for (int32_t i = 1; i <= 13; ++i)
    EXPECT_EQ(bar_->FButtonAnchor[size_t(i)], (TPoint{0, 0})) << i;
  // Once the button is released, a further drag call finds nothing to move and the place stays.
  bar_->ButtonRightUp();
  bar_->DragButtonTo(300, 300);
  EXPECT_EQ(bar_->FButtonPos[4], (TPoint{81, 187}));

  // A newly shown fighter's buttons appear at once; a new battle puts them
  // back.
  Command(5);
  // One paint without any clock advance is enough here: with the anchors at zero there is no
  // fan-out to wait for, unlike in the ring layout.
  bar_->Paint();
  EXPECT_EQ(At(4), (TPoint{81, 187}));
  // Applying the layout again discards the dragged place and restores the anchor that dragging had
  // zeroed.
  bar_->ApplyLayout(2, 0);
  EXPECT_EQ(bar_->FButtonPos[4], (TPoint{511, 500}));
  EXPECT_EQ(bar_->FButtonAnchor[4], (TPoint{663, 500}));
}

TEST_F(BattleBarTest, AMovedFighterGreysAndRefusesMoveAndAutoMode) {
  Command(5);
  // After a move, buttons 3, 5 and 6 turn grey while 4 stays usable. The looks change when
  // UpdateButtonLooks runs, not when the flag is written, so the test calls it each time.
  own_->FHasMoved = 1;
  bar_->UpdateButtonLooks(5);
  for (int32_t i : {3, 5, 6})
    EXPECT_TRUE(bar_->ButtonGrey(i)) << i;
  EXPECT_FALSE(bar_->ButtonGrey(4));
  rec_.Calls.clear();
  // With the map emptied, a value in the fighter's own cell can come from nowhere but a new flood.
  own_->FMoveMap.fill(0);
  bar_->DoCommand(5);
  // Refused commands must leave no trace: no recorded call, no move pick and an untouched map.
  bar_->DoCommand(6);
  EXPECT_TRUE(rec_.Calls.empty());
  EXPECT_FALSE(MovePicking);
  EXPECT_EQ(own_->FMoveMap[size_t(BattleCellIndex(own_->FCellX, own_->FCellY))], 0);

  own_->FHasMoved = 0;
  bar_->UpdateButtonLooks(5);
  EXPECT_FALSE(bar_->ButtonGrey(6));
  // The same command now goes through: picking starts, the cursor becomes kind 7 and the command
  // buttons are withdrawn so that the field can be clicked.
  bar_->DoCommand(6);
  EXPECT_TRUE(MovePicking);
  EXPECT_EQ(mouse_.NormalKind, 7);
  // The move pick floods the fighter's range from its own cell.
  EXPECT_EQ(own_->FMoveMap[size_t(BattleCellIndex(own_->FCellX, own_->FCellY))], 1);
  EXPECT_FALSE(bar_->FButtons[1]->Visible);
}

TEST_F(BattleBarTest, TheEquipmentCommandWaitsForItsNormalLook) {
  auto form = std::make_unique<TFq_EquipForm2>();
  // The global points to a form that this test owns, so it is cleared before the form goes.
  EquipForm = form.get();
  form->Visible = false;
  Command(5);
  // The look is set by hand, which shows that the command is refused by the button's look and not
  // by the state of the fighter.
  bar_->SetButtonLook(4, true);  // no usable battle item after a move
  bar_->DoCommand(4);
  EXPECT_FALSE(form->Visible);
  bar_->SetButtonLook(4, false);
  bar_->DoCommand(4);
  EXPECT_TRUE(form->Visible);
  EquipForm = nullptr;
}

TEST_F(BattleBarTest, CommandsReachTheirOwners) {
  Command(5);
  // Command 12 asks this link for a skill and selects what it returns, hence "select 12001" below.
  BattleMainFormLinks().PickSavedSkill = [](int32_t) { return uint16_t(12001); };
  // With no skill on the fighter, command 1 stops after the selection; the check that follows is
  // tested further down with a skill in place.
  own_->FSkillId = 0;
  const std::vector<std::pair<int32_t, std::vector<std::string>>> cases = {
      {1, {"select 60021 1 0"}},  // no skill chosen after it: no check
      {5, {"moveway 5 p"}},      {7, {}}, {12, {"select 12001 1 0"}}, {2, {}}, {11, {}},
  };
  // The record is emptied before every command, so each expected list holds that command's calls
  // alone. Commands 2, 7 and 11 reach no link.
  for (const auto& [n, want] : cases) {
    rec_.Calls.clear();
    bar_->DoCommand(n);
    EXPECT_EQ(rec_.Calls, want) << n;
  }
  // The skill button opens and closes the picker.
  {
    TGy_BattleSkillForm picker;
    BattleSkillForm = &picker;
    bar_->DoCommand(7);
    EXPECT_TRUE(picker.Visible);
    bar_->DoCommand(7);
    EXPECT_FALSE(picker.Visible);
  }
  // With a skill on the fighter the same command goes on to the check, which gets the fighter's
  // slot, 5.
  own_->FSkillId = 10001;
  rec_.Calls.clear();
  bar_->DoCommand(1);
  EXPECT_EQ(rec_.Calls, (std::vector<std::string>{"select 60021 1 0", "check 5"}));

  // The shown fighter of side 1 refuses the attack-side commands while
  // another is commanded.
  own_->FSide = 1;
  // The shown fighter is now on side 1 and is not the commanded one, and the two commands that
  // worked before record nothing.
  field_->CommandedSlot = 9;
  rec_.Calls.clear();
  bar_->DoCommand(5);
  bar_->DoCommand(1);
  EXPECT_TRUE(rec_.Calls.empty());
}

// "Done" marks the commanded fighter as commanded and passes the command on.
TEST_F(BattleBarTest, DoneMarksTheFighterCommanded) {
  Command(5);
  bar_->DoCommand(13);
  EXPECT_EQ(own_->FCommandIssued, 1);
  // The check asks just that slot 5 is no longer commanded and leaves open who comes next.
  EXPECT_NE(field_->CommandedSlot, 5);
}

TEST_F(BattleBarTest, FrameRuleOffersWithdrawsAndRunsAutoPlayOnce) {
  bar_->Show();
  // The slot is written without calling ShowFighter, so it is the frame rule itself that has to
  // bring the buttons up.
  field_->CommandedSlot = 5;
  own_->FSkillId = 0;
  bar_->FrameLogic();
  EXPECT_TRUE(bar_->FButtons[1]->Visible);

  own_->FSkillId = 10001;  // chosen: withdrawn
  bar_->FrameLogic();
  EXPECT_FALSE(bar_->FButtons[1]->Visible);

  // The field acting (no command phase) withdraws them and drops the
  // commanded fighter.
  own_->FSkillId = 0;
  bar_->FrameLogic();
  ASSERT_TRUE(bar_->FButtons[1]->Visible);
  // A countdown of -1 stands for no command phase; the frame rule reacts by dropping the commanded
  // slot to 0.
  field_->CommandCountdown = -1;
  bar_->FrameLogic();
  EXPECT_FALSE(bar_->FButtons[1]->Visible);
  EXPECT_EQ(field_->CommandedSlot, 0);
  field_->CommandCountdown = 30;
  field_->CommandedSlot = 5;

  // Under automatic battle each frame refreshes the member table and sends
  // nothing.
  own_->FSkillId = 0;
  player_.AutoPlayRunning = 1;
  player_.AutoPlayOptions[1] = 1;
  // The player reaches the bar through this link, so it is joined to the real method in place of a
  // recorder.
  PlayerLinks().SelectBattleMember = [this](int32_t k, int32_t s) { bar_->SelectMember(k, s); };
  bar_->FrameLogic();
  bar_->FrameLogic();
  // With automatic battle running and this option on, the character's entry gets mode 5; a plain
  // registration in the other tests gives 3.
  EXPECT_EQ(bar_->Members.FMembers[1].AutoMode, 5);
  EXPECT_EQ(bar_->AutoModeOfFighter(5), 5);
  EXPECT_EQ(bar_->MemberValue(5, 1), 5);
  EXPECT_TRUE(SendQueue->empty());

  // Another side's commanded fighter ends the phase.
  field_->CommandedSlot = 9;
  // The phase is running again with 20 left, yet a commanded fighter of the other side makes the
  // bar end it at once: countdown -1 and slot 0.
  field_->CommandCountdown = 20;
  bar_->FrameLogic();
  EXPECT_EQ(field_->CommandCountdown, -1);
  EXPECT_EQ(field_->CommandedSlot, 0);
}

TEST_F(BattleBarTest, AutoButtonClearsOnlyTheModeAndAsksTheServer) {
  // The lock is written before the registration, so the test can see that registering and clicking
  // both leave it alone.
  bar_->SetMemberLock(1, 0, true, 9);
  bar_->RegisterMember(1, 0);
  EXPECT_STREQ(bar_->AutoButtonHint(), "Target");
  // The click sets the mode to 0, keeps target 9 and sends one request with code 5 through the
  // link.
  bar_->AutoButtonClick(1);
  EXPECT_EQ(bar_->Members.FMembers[1].AutoMode, 0);
  EXPECT_EQ(bar_->Members.FMembers[1].LockTarget, 9);
  EXPECT_EQ(rec_.Calls, (std::vector<std::string>{"5/18 5"}));
  // The entry can be registered again after being cleared and returns to mode 3.
  bar_->RegisterMember(1, 0);
  EXPECT_EQ(bar_->Members.FMembers[1].AutoMode, 3);
  EXPECT_STREQ(bar_->AutoButtonHint(), "Target");
}

TEST_F(BattleBarTest, RegistersPetsByTheirPartyPlace) {
  // Neither call may claim an entry: there is no current pet, and pet 3 has no place in the party.
  // Entry 3 therefore stays the first free one.
  bar_->RegisterMember(4, 0);   // no current pet
  bar_->RegisterMember(24, 3);  // not in the battle party
  EXPECT_EQ(bar_->Members.FMembers[2].AutoMode, 0);
  EXPECT_EQ(bar_->Members.FirstFreeMember(), 3);

  player_.BattleParty[1] = 3;
  bar_->RegisterMember(24, 3);
  EXPECT_EQ(bar_->MemberIndex(24, 3), 3);
  // FPetRow ties the fighter to pet 3, so a question about slot 12 is answered from the entry
  // registered for kind 24 and pet 3.
  builder_.Place({.Slot = 12, .Id = 90, .Kind = 24, .Side = 2, .X = 22, .Y = 52}).FPetRow = 3;
  EXPECT_EQ(bar_->AutoModeOfFighter(12), 3);
  bar_->ClearMemberOfFighter(12);
  EXPECT_EQ(bar_->AutoModeOfFighter(12), 0);
}

TEST_F(BattleBarTest, PlayerRefreshRegistersEveryPetInListOrder) {
  // Both links lead to the bar itself, so the refresh writes to the real member table.
  PlayerLinks().SelectBattleMember = [this](int32_t k, int32_t s) { bar_->SelectMember(k, s); };
  PlayerLinks().SetBattleAutoMark = [this](int32_t k, int32_t s, uint8_t m) {
    bar_->SetAutoMark(k, s, m);
  };
  for (int32_t slot : {2, 6}) {
    player_.Pets[size_t(slot)] = std::make_unique<TFollowNpc>(-1, 0);
    player_.Pets[size_t(slot)]->LookReady = 1;
  }
  // Pet 6 comes before pet 2 in list order, although its slot number is higher.
  player_.Pets[6]->ListOrder = 1;
  player_.Pets[2]->ListOrder = 2;
  // Pet 2 is the current pet and goes to entry 2; pet 6 stands in the party and claims the first
  // partner entry, 3.
  player_.CurrentPetSlot = 2;
  player_.BattleParty[1] = 6;
  player_.AutoPlayRunning = 1;
  // Option 2 of a record hands its position mode over.
  player_.AutoBattleRecords[0].Options[1] = 1;
  player_.AutoBattleRecords[0].StandMode = 2;
  player_.AutoBattleRecords[6].Options[1] = 1;
  player_.AutoBattleRecords[6].StandMode = 1;
  player_.AutoBattleRecords[2].StandMode = 2;  // not enabled: not handed over

  // Record 0 belongs to the character and the others to the pet of the same slot. Stand modes 2
  // and 1 arrive in entries 1 and 3, while entry 2 is registered but keeps 0 because its record
  // has the option off.
  player_.RefreshBattleButtons();
  EXPECT_EQ(bar_->Members.FMembers[1].StandMode, 2);
  EXPECT_NE(bar_->Members.FMembers[2].AutoMode, 0);  // the current pet
  EXPECT_EQ(bar_->Members.FMembers[2].StandMode, 0);
  EXPECT_EQ(bar_->MemberIndex(24, 6), 3);
  EXPECT_EQ(bar_->Members.FMembers[3].StandMode, 1);
}

TEST_F(BattleBarTest, DrawsTheOfferedButtonsBesideTheFighterWithTheirLooks) {
  constexpr fixtures::Rgb kNormal{200, 40, 40}, kGrey{90, 90, 90};
  for (int32_t n : {1, 4, 5, 6, 7}) {
    // Every offered button gets two pictures in plain colours, "_1" for its normal look and "_2"
    // for its grey one, so one pixel tells which was drawn.
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(38, 78, kNormal)),
                      "Btn_Battle_" + std::to_string(n) + "_1", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(38, 78, kGrey)),
                      "Btn_Battle_" + std::to_string(n) + "_2", "", 0, true);
  }
  own_->ScreenX = 300;
  own_->ScreenY = 300;
  own_->FSkillId = 0;
  // Having moved greys buttons 5 and 6, while 1, 4 and 7 keep their normal look.
  own_->FHasMoved = 1;
  Command(5);
  clock_.Advance(250);
  TFq_HInputDevice device;
  bar_->Visible = true;
  // Wiped before painting, so a black pixel afterwards means that nothing was drawn there.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  bar_->PaintTree(device);
  bar_->PaintTree(device);  // the fan-out has ended: every button at its place
  // Packs 8-bit channels into RGB565. For {200, 40, 40} that is 25, 10 and 5, giving 0xC945.
  auto colour = [](fixtures::Rgb c) {
    return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
  };
  const std::vector<std::tuple<int32_t, TPoint, fixtures::Rgb>> cases = {
      {1, {78, 16}, kNormal}, {4, {2, 16}, kNormal},   {5, {40, 16}, kGrey},
      {6, {-74, 16}, kGrey},  {7, {-36, 16}, kNormal},
  };
  // Samples inside each button, 19 right and 13 down from its corner. Button 1 is read at (300 +
  // 78 + 19, 300 + 16 + 13) = (397, 329).
  for (const auto& [n, at, c] : cases)
    EXPECT_EQ(Fb(300 + at.X + 19, 300 + at.Y + 13), colour(c)) << n;
  EXPECT_EQ(Fb(300 - 112 + 19, 300 + 16 + 13), 0);  // no special skill: button 12 hidden
}

// Once settled, the bar shows the commanded fighter's skill marks along its
// top (from x + 94, y 121).
TEST_F(BattleBarTest, TheSettledBarShowsTheCommandedFightersMarks) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(26, 26, {0, 200, 0})), "Icon_sk0s", "", 0,
                    true);
  builder_.Place({.Slot = 1, .Id = 76, .Kind = 1, .Side = 2, .X = 10, .Y = 50});
  own_->AddSkillMark(11001, 0);
  own_->AddSkillMark(11002, 0);
  // The settled mode 3 comes first and the sliding mode 1 second, each on a wiped screen, so marks
  // left from the first pass cannot be taken for new ones.
  for (const uint8_t mode : {uint8_t(3), uint8_t(1)}) {
    Command(5);
    bar_->Visible = true;
    // Written straight to the field to skip the slide.
    bar_->FBarMode = mode;
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
    TFq_HInputDevice device;
    bar_->PaintTree(device);
    const bool settled = mode == 3;
    EXPECT_EQ(Fb(94 + 7, 128) != 0, settled) << int(mode);
    EXPECT_EQ(Fb(94 + 15 + 7, 128) != 0, settled) << "the second mark";
    // Marks stand 15 pixels apart, so the probes are at x 101, 116 and 131; with two marks the
    // third place has to stay black.
    EXPECT_EQ(Fb(94 + 30 + 7, 128), 0);
  }
}

TEST_F(BattleBarTest, SlidesInAndSettles) {
  bar_->SetBarMode(1);
  bar_->Paint();
  // A negative offset means that the bar still hangs above its resting place.
  EXPECT_LT(bar_->FBarOffset.Y, 0);
  clock_.Advance(600);
  bar_->Paint();
  EXPECT_EQ(bar_->FBarMode, 3);
  EXPECT_EQ(bar_->FBarOffset.Y, 0);
}

TEST(BattleBarRegistration, TheFactoryMakesTheHiddenBar) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_battleBar(factories);
  std::unique_ptr<TFq_Component> w(factories.Make("TGY_BattleMainForm"));
  ASSERT_TRUE(w);
  // Making the window also sets the global, and destroying it clears the global again, as the last
  // check shows.
  EXPECT_EQ(static_cast<TFq_Component*>(BattleMainForm), w.get());
  EXPECT_FALSE(w->Visible);
  w.reset();
  EXPECT_EQ(BattleMainForm, nullptr);
}

}  // namespace

namespace {

TEST_F(BattleBarTest, ANewBattleFieldEmptiesTheMembersAndPutsTheButtonsBack) {
  bar_->RegisterMember(1, 0);
  bar_->SetMemberLock(1, 0, true, 9);
  ASSERT_NE(bar_->Members.FMembers[1].LockTarget, 0);
  bar_->SetLayout(2, 0);
  // An arbitrary place that the layout does not use, so finding the button elsewhere proves that
  // it was put back.
  bar_->FButtons[1]->SetPosition(3, 4);
  // The builder's field has to be closed first, so that OpenBattleField starts a new one.
  CloseFightField();
  ASSERT_NE(OpenBattleField(0, 0, 0), nullptr);
  // Opening the field must reach the bar by itself, as the test calls no reset on it.
  EXPECT_EQ(bar_->Members.FMembers[1].LockTarget, 0);
  EXPECT_EQ(bar_->FLayout, 2) << "the layout stays";
  EXPECT_FALSE(bar_->FButtons[1]->Left == 3 && bar_->FButtons[1]->Top == 4);
}

}  // namespace
