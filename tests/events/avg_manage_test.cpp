/*
 * Drives cut scenes from the server's event steps down to the picture, the talk boxes and the
 * requests sent back. A test writes a small scene pack, plays it by a step or a direct call and
 * then advances frames, in which the scene updates before the event. The two share a hold: while a
 * line, choice, timer or shake is open the event must not continue, and its end releases it. Help
 * mode adds a second lock, on the player's walking, which also keeps the picture from closing.
 */
#include <gtest/gtest.h>

#include "actors/box_speaker.h"
#include "actors/map_npc.h"
#include "data/robot_talk_layouts.h"
#include "data/talk_table.h"
#include "features/events/avg_manage.h"
#include "features/events/event_messages.h"
#include "fixtures/cg_writers.h"
#include "fixtures/scene_city_writers.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/events/events_fixture.h"
#include "world/actor_click.h"
#include "world/actor_set.h"

namespace {

using fixtures::CgCondition;
using fixtures::CgResult;
using fixtures::CgScene;
using nettest::B;
using Sample = fixtures::CgSampleScene;
using Step = fixtures::EventStep;

class AvgManageTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    tables::ListNoticeSink notices;
    talk_.LoadFromBytes(fixtures::SampleTalkTable().Write(), {}, notices);
    TalkTable = &talk_;
    StoryMsgBox = &story_;
    MsgBox = &msgBox_;
    ChoiceMsgBox = &choice_;
    ChoiceMsgBox3 = &choice3_;
    HumManage = &actors_;
    player_.Id = 600'000;
    player_.SceneNumber = 101;
    AvgManage = &cg_;
    LeaveCGForm = &leave_;
  }
  // The globals point at members of this fixture, so they are cleared before those members are
  // destroyed and before the base class takes down its own part.
  void TearDown() override {
    AvgManage = nullptr;
    LeaveCGForm = nullptr;
    TalkTable = nullptr;
    StoryMsgBox = nullptr;
    MsgBox = nullptr;
    ChoiceMsgBox = nullptr;
    ChoiceMsgBox3 = nullptr;
    HumManage = nullptr;
    ForgetBoxSpeakers();
    EventsTest::TearDown();
  }
  // Replaces the whole pack with this one scene. The directory cache must be forgotten between the
  // write and the index load, or a file list from before the write could be used.
  void InstallScene(const CgScene& scene, int32_t number = Sample::kNumber) {
    dir_.Write("Data/CGEve.cmg", fixtures::MakeCgPack({{number, fixtures::MakeCgScene(scene)}}));
    platform::ForgetDirectoryCache();
    cg_.LoadCGIndex();
  }
  void Run(const Step& s) {
    net_.Connect.Handlers.DispatchMessage(20, fixtures::EventStepBody(1, s).substr(1));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      cg_.UpdateFrame();
      events_.FrameUpdate();
    }
  }
  uint32_t ActorId(size_t slot) const {
    return cg_.Actors[slot]->InUse ? cg_.Actors[slot]->CharId : 0;
  }

  TFTalk talk_;
  TAvgMsgForm story_;
  TFq_TalkMsgFormPlus msgBox_;
  THv_TalkMsgFormPlus choice_;
  THv_TalkMsgFormPlus_2 choice3_;
  THumManage actors_;
  TAvgManage cg_;
  TLeaveCGForm leave_;
};

// A result 31 plays the sample scene: the elder's line, his question as a
// list; the second answer brings his thanks; then the scene leaves and the
// event asks for its next step.
TEST_F(AvgManageTest, AResult31SceneTalksAsksAndLeavesSoTheEventGoesOn) {
  // Both rounds use the same objects, so the second one also shows that a scene can be installed
  // and played again after it has left.
  for (const int choice : {1, 0}) {
    SCOPED_TRACE(choice);
    InstallScene(fixtures::SampleCgScene());
    net_.ClearSent();
    events_.Running = 1;
    Run({.ResultKind = 25, .Operand = 1, .Type = 0, .Value = 9});
    EXPECT_EQ(std::tuple(cg_.Presentation, cg_.BackgroundName), std::tuple(1, "bgp9"));
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 6})});
    Run({.ResultKind = 31, .Type = 1, .Value = Sample::kNumber});
    Frames(3);
    EXPECT_EQ(cg_.BackgroundName, "bgp1");
    EXPECT_EQ(ActorId(2), Sample::kNpcId);
    EXPECT_EQ(story_.Text, "The well has run dry again. Will you help us?");
    // The open line holds the event: the scene waits and Continue is 0 until the box is closed.
    // The question below holds it in the same way until an answer is clicked.
    EXPECT_EQ(std::tuple(cg_.Waiting, events_.Continue), std::tuple(1, 0));
    story_.Close();
    Frames(3);
    ASSERT_TRUE(choice_.ChoiceMode);
    EXPECT_EQ(choice_.ChoiceList->Lines,
              (std::vector<std::string>{"Tell me about the well.", "I will help.", "Not today."}));
    EXPECT_EQ(cg_.Waiting, 1);
    // Emptied so that, after the first answer, an empty text proves that no further line was
    // spoken. The answer code is 30 plus the clicked index, so the second line gives 31.
    story_.Text.clear();
    choice_.ChoiceClick(choice);
    EXPECT_EQ(std::tuple(cg_.Answer, cg_.Waiting), std::tuple(30 + choice, 0));
    Frames(4);
    if (choice == 1) {
      EXPECT_EQ(story_.Text, "I will help.");
      EXPECT_EQ(cg_.Active, 1);
      story_.Close();
      Frames(4);
    } else {
      EXPECT_EQ(story_.Text, "");
    }
    EXPECT_EQ(cg_.Active, 0);
    EXPECT_EQ(Requests(), (std::vector<std::string>{B({20, 6}), B({20, 6})}))
        << "leaving the scene lets the event go on once";
    Frames(3);
    EXPECT_EQ(Requests().size(), 2u);
    // No server replies to the request here, so the wait it started is ended by hand before the
    // next round.
    events_.Waiting = 0;
  }
}

TEST_F(AvgManageTest, HoldingGroupsRunInTurnAndAFailingGroupIsSkippedWhole) {
  auto place = [](uint16_t npc, int32_t slot) { return CgResult{1, 4, npc, 0, 0, slot}; };
  CgScene s;
  s.Head.List = {1, 2};
  // The last number of a condition is the size of its group. The first condition holds and places
  // 11; the next two form a group whose second part fails, so 12 must not appear even though the
  // first part held; the fourth places 13.
  s.Events.push_back(fixtures::CgEvent(1, {{{1, 0, 0, 1}, {place(11, 1)}},
                                           // A group of two whose second fails.
                                           {{0, 0, 0, 2}, {place(12, 2)}},
                                           {{9, 0, 0, 0}, {}},
                                           {{0, 0, 0, 1}, {place(13, 3)}}}));
  // A group size of 0 counts as one condition; a player check of an
  // unknown kind keeps the outcome before it.
  player_.BodyType = 3;
  // With BodyType 3 the check for 6 holds and places 14, while the check for 5 fails, or slot 4
  // would end up with 15. The last two conditions form one group: the first holds, the unknown
  // kind leaves that as it is, and 16 takes slot 1 from the 11 placed by the first event.
  s.Events.push_back(fixtures::CgEvent(2, {{{3, 1, 6, 0}, {place(14, 4)}},
                                           {{3, 1, 5, 1}, {place(15, 4)}},
                                           {{1, 0, 0, 2}, {place(16, 1)}},
                                           {{3, 2, 1, 0}, {}}}));
  InstallScene(s);
  cg_.Presentation = 1;
  cg_.PlayCGEvent(Sample::kNumber);
  Frames(12);
  EXPECT_EQ(std::vector<uint32_t>({ActorId(1), ActorId(2), ActorId(3), ActorId(4)}),
            std::vector<uint32_t>({16, 0, 13, 14}));
  EXPECT_EQ(std::tuple(cg_.Run.Running, cg_.Pending, cg_.Active), std::tuple(0, 0, 1));
}

// Equal numbers are not enough: 41, 0 and 50 fail against themselves. The pair 300 and 44 guards
// the width of the comparison, since 300 cut to 8 bits is 44 and would match by accident.
TEST(CgAnswerCheck, TheWantedCodeByItsFirstDigit) {
  for (const auto& [wanted, answer, holds] :
       {std::tuple(20, 20, true), std::tuple(21, 21, true), std::tuple(29, 29, true),
        std::tuple(32, 32, true), std::tuple(31, 32, false), std::tuple(39, 39, true),
        std::tuple(40, 40, true), std::tuple(41, 41, false), std::tuple(4, 4, true),
        std::tuple(300, 44, false), std::tuple(0, 0, false), std::tuple(50, 50, false)}) {
    SCOPED_TRACE(wanted);
    EXPECT_EQ(CgAnswerMatches(uint16_t(wanted), uint8_t(answer)), holds);
  }
}

TEST_F(AvgManageTest, ChoiceListsStayWithinTenLinesAndAnotherModeCountsAsClosed) {
  CgScene s;
  s.Head.List = {1};
  // This group wants the code 40, which stands for a closed box. Actor 77 therefore appears only
  // if the second interaction counts as closed without anyone clicking.
  s.Events.push_back(fixtures::CgEvent(1, {{{1, 0, 0, 1}, {{5, 1, 1, 2, 0, 0}, {5, 1, 2, 2}}},
                                           {{2, 2, 40, 1}, {{1, 4, 77, 0, 0, 1}}}}));
  // Nine list entries, one of whose texts holds a line break: still ten
  // lines at most, so the codes stay 30..39.
  fixtures::TableFileWriter talks = fixtures::SampleTalkTable();
  talks.Add()
      .U16(tables::talk_field::Id, 90)
      .Str(tables::talk_field::Text, tables::talk_field::TextCapacity, "one\rtwo");
  tables::ListNoticeSink notices;
  talk_.LoadFromBytes(talks.Write(), {}, notices);
  fixtures::CgInteract many{1, "", 1, 0, {{3, 1, 1}, {90, 1, 3}}};
  for (int i = 0; i < 8; ++i)
    many.Entries.push_back({4, 1, 3});
  s.Interacts = {many, {2, "", 2, 0, {{3, 1, 1}}}};
  InstallScene(s);
  cg_.Presentation = 1;
  cg_.PlayCGEvent(Sample::kNumber);
  Frames(2);
  ASSERT_TRUE(choice_.ChoiceMode);
  ASSERT_EQ(choice_.ChoiceList->Lines.size(), 9u);
  // The line break inside text 90 has become a space, so the entry takes one line and the later
  // indices do not shift: index 8 gives 38.
  EXPECT_EQ(choice_.ChoiceList->Lines[0], "one two");
  choice_.ChoiceClick(8);
  EXPECT_EQ(cg_.Answer, 38);
  // The second record is of mode 2: it cannot be answered, so it counts as
  // closed and the group asking for 40 runs.
  Frames(6);
  EXPECT_EQ(std::tuple(cg_.CurrentSurface, cg_.Answer, cg_.Waiting), std::tuple(0, 0, 0));
  EXPECT_EQ(ActorId(1), 77u);
}

// The stage's timers and shakes hold the event and let it go when they end.
TEST_F(AvgManageTest, TimersAndShakesReleaseTheEventWhenTheyEnd) {
  events_.Running = 1;
  Run({.ResultKind = 25, .Operand = 1, .Type = 0, .Value = 1});
  Frames(1);
  net_.ClearSent();
  // A pause of 0 ms lasts 1,000 ms.
  Run({.ResultKind = 25, .Operand = 8, .Type = 2, .Value = 0});
  EXPECT_EQ(std::tuple(cg_.WaitOn, events_.Continue), std::tuple(1, 0));
  // The pause ends only when more than its time has passed: at exactly 1,000 ms the event is still
  // held, one millisecond later it goes on.
  clock_.Advance(1'000);
  Frames(1);
  EXPECT_EQ(events_.Continue, 0);
  clock_.Advance(1);
  Frames(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 6})});
  // A shake of a kind nobody holds would wait forever: it goes on at once.
  net_.ClearSent();
  Run({.ResultKind = 25, .Operand = 9, .Type = 1, .Value = 500});
  EXPECT_EQ(events_.Continue, 1);
  // A player actor shakes for its time.
  Run({.ResultKind = 25, .Operand = 5, .Type = 0, .Value = 0, .Talk = 1});
  EXPECT_EQ(cg_.Actors[1]->HomeX, 300);
  Run({.ResultKind = 25, .Operand = 9, .Type = 1, .Value = 200});
  EXPECT_EQ(events_.Continue, 0);
  clock_.Advance(201);
  // Only the scene is updated here, not the event, so that Continue can be read before the event
  // acts on it.
  cg_.UpdateFrame();
  EXPECT_EQ(std::tuple(cg_.Actors[1]->Shaking, events_.Continue), std::tuple(0, 1));
  // Op 8 of a kind that starts no timer holds nothing.
  Run({.ResultKind = 25, .Operand = 8, .Type = 3, .Value = 500});
  EXPECT_EQ(events_.Continue, 1);
}

TEST_F(AvgManageTest, AKind2FinishKeepsThePictureUntilStopCutScene) {
  cg_.StartCutScene(1, 0);
  player_.WalkBlocked = 1;
  cg_.FinishCutScene(0, false);
  EXPECT_EQ(cg_.Presentation, 1) << "help mode holds it";
  player_.WalkBlocked = 0;
  // A finish of kind 2 is only noted: the picture stays up until StopCutScene carries it out. In
  // the second half no such finish came first, so the stop changes nothing.
  cg_.FinishCutScene(2, false);
  EXPECT_EQ(cg_.Presentation, 1);
  cg_.StopCutScene(1);
  EXPECT_EQ(cg_.Presentation, 0);
  cg_.StartCutScene(1, 0);
  cg_.StopCutScene(0);
  EXPECT_EQ(cg_.Presentation, 1) << "only a deferred finish stops";
  cg_.FinishCutScene(0, false);
  EXPECT_EQ(cg_.Presentation, 0);
}

TEST_F(AvgManageTest, AClickOnThePictureRunsItsLumpOnlyWhileNothingRuns) {
  CgScene s;
  s.Lumps = {{1, {"", 100, 100, {2}}, 200, 200}};
  s.Events.push_back(fixtures::CgEvent(2, {{{0, 0, 0, 1}, {{1, 4, 21, 0, 0, 1}}}}));
  InstallScene(s);
  cg_.Presentation = 1;
  cg_.PlayCGEvent(Sample::kNumber);
  Frames(1);
  TFq_HInputDevice device;
  cg_.Run.Running = 1;
  cg_.ClickScene(150, 150);
  EXPECT_EQ(cg_.Pending, 0);
  // Painting is what refreshes the visibility of the form and its button, so the tree is painted
  // before each check.
  leave_.PaintTree(device);
  EXPECT_FALSE(leave_.LeaveButton->Visible) << "hidden while the script runs";
  cg_.Run.Running = 0;
  cg_.ClickScene(100, 150);
  EXPECT_EQ(cg_.Pending, 0) << "the edge is outside";
  cg_.ClickScene(150, 150);
  Frames(3);
  EXPECT_EQ(ActorId(1), 21u);
  // The leave button shows while nothing runs; it runs the head list (here
  // empty) and leaves.
  leave_.PaintTree(device);
  ASSERT_TRUE(leave_.Visible && leave_.LeaveButton->Visible);
  leave_.LeaveButton->OnLeftUp();
  EXPECT_EQ(std::tuple(cg_.Active, events_.Continue), std::tuple(0, 1));
  leave_.PaintTree(device);
  EXPECT_FALSE(leave_.Visible);
}

TEST_F(AvgManageTest, AHelpTriggerActsOncePerEntryIntoHelpMode) {
  // The trigger belongs to scene 101, where the fixture puts the player, and to help page 4.
  // Positions lose 32 across and 40 down: the pointer at 300, 240 shows at 268, 200, and the area
  // at 132, 140 starts at 100, 100. It is 50 wide and 20 high, so 120, 110 hits it while x 100
  // lies on its edge.
  const std::string text =
      fixtures::MakeCgEveText({{101, 4, 300, 240, 1, 1, {{132, 140, 50, 20, 9}}}});
  cg_.Triggers = {};
  ReadCgEveTriggers(text, cg_.Triggers);
  events_.Tables.Roles.emplace_back();  // role 1
  cg_.HelpPage = 4;
  cg_.SetHelpMode(1);
  EXPECT_EQ(player_.WalkBlocked, 0) << "only while the presentation shows";
  cg_.StartCutScene(1, 0);
  cg_.HelpPage = 4;
  cg_.SetHelpMode(1);
  EXPECT_EQ(std::tuple(player_.WalkBlocked, cg_.HelpPointerX, cg_.HelpPointerY),
            std::tuple(1, 268, 200));
  EXPECT_FALSE(cg_.ClickHelpTrigger(mbLeft, 100, 110)) << "the edge is outside";
  EXPECT_FALSE(cg_.ClickHelpTrigger(mbRight, 120, 110));
  EXPECT_TRUE(cg_.ClickHelpTrigger(mbLeft, 120, 110));
  // The accepted click sends two requests: one with the trigger's own number 9, then the event
  // request with trigger kind 4 and role 1.
  EXPECT_EQ(Requests(), (std::vector<std::string>{B({88, 9, 9}), B({20, 4, 1, 0})}));
  EXPECT_EQ(std::tuple(events_.TargetNpc, events_.TriggerKind, events_.Waiting),
            std::tuple(1, 4, 1));
  EXPECT_FALSE(cg_.ClickHelpTrigger(mbLeft, 120, 110)) << "once per entry";
  cg_.SetHelpMode(2);
  EXPECT_EQ(std::tuple(player_.WalkBlocked, cg_.HelpPage), std::tuple(0, 0));
}

TEST_F(AvgManageTest, HelpModeIsThePlayersWalkLock) {
  int npcClicks = 0;
  ActorClickLinks().EventClickNpc = [&] { ++npcClicks; };
  MapNpcs[3] = std::make_unique<TMapNpc>(1503);
  MapNpcs[3]->PosX = player_.PosX + 600;  // far: a free click walks there
  MapNpcs[3]->PosY = player_.PosY;
  cg_.StartCutScene(1, 0);
  cg_.SetHelpMode(1);
  ASSERT_EQ(player_.WalkBlocked, 1);
  const auto click = [] {
    HumManage->SetSelectedTarget(MapNpcs[3]->TargetId);
    ClickTargetActor(*MapNpcs[3], false);
  };
  click();
  // The two outcomes exclude each other: a locked click raises the count and leaves the approach
  // slot 0, a free one leaves the count at 1 and sets slot 3.
  EXPECT_EQ(std::pair(npcClicks, int(player_.ApproachNpcSlot)), std::pair(1, 0))
      << "the click goes to the event, the player does not walk";
  cg_.FinishCutScene(0, false);
  EXPECT_EQ(cg_.Presentation, 1) << "help mode holds the picture";
  cg_.SetHelpMode(2);
  EXPECT_EQ(player_.WalkBlocked, 0);
  click();
  EXPECT_EQ(std::pair(npcClicks, int(player_.ApproachNpcSlot)), std::pair(1, 3))
      << "free again: the player walks to the far NPC";

  // Without a local player there is no help mode to enter or leave.
  LocalPlayer = nullptr;
  cg_.SetHelpMode(1);
  EXPECT_FALSE(cg_.InHelpMode());
  EXPECT_FALSE(cg_.ClickHelpTrigger(mbLeft, 120, 110));
  cg_.SetHelpMode(2);
  // The same call was refused above while help mode held the picture; with no player there is no
  // lock, so it closes.
  cg_.FinishCutScene(0, false);
  EXPECT_EQ(cg_.Presentation, 0);
  LocalPlayer = &player_;
  // The link's lambda refers to the local counter, and the NPCs are global, so both must be gone
  // before the test returns.
  ResetActorClickLinks();
  ClearMapNpcs();
}

}  // namespace
