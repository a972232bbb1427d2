// The client as the program builds it, headless, against the demo server of
// --demo-instance (fixtures/demo_instance.h), played by requests written
// straight to the connection as the instance windows would send them: the
// queue, refused creations, a room created that Ben joins, a full queued
// room, the start with its objectives, the way into the room's cave, the
// kills to the instance's completion and the way out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "data/dup_mis_manage.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/create_dup_select_list.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_scene_info.h"
#include "features/travel/map_frame.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "features/travel/stage_widgets.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_instance.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/memo.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::InstanceScene;
using Sample = fixtures::SampleInstances;
using fixtures::BodyWriter;

constexpr size_t kCaverns = 0;

bool Holds(const std::vector<std::string>& bodies, const std::string& body) {
  return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// The entry's last body: the Bat Grotto's completion flag.
bool EntryArrived() {
  return LocalPlayer && LocalPlayer->TestFlagBit(Sample::kInstances[Sample::kCompleted].Flag) == 1;
}

class E2eInstance : public e2e::InputClientFixture {
 protected:
  // A request's answers come first, then whatever answers the requests the
  // client's windows send back on their own (the room list after a
  // creation, the queue page after a refused join).
  void Expect(fixtures::FakeGameServer& server, const std::string& request,
              const std::vector<std::string>& answers) {
    ExpectAnswers(server, request, answers, true);
  }
};

TEST_F(E2eInstance, TheDemoServerAnswersTheInstanceRequests) {
  const ServerChoice choice("", true, {.Instance = true});
  const fixtures::DemoWorld world = fixtures::InstanceWorld();
  const Sample::Instance& done = Sample::kInstances[Sample::kCompleted];
  fixtures::FakeGameServer* server =
      EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the completed instance's flag");
  if (!server) return;
  ASSERT_EQ(LocalPlayer->MapNo, Scene::kMap);

  // The client holds the sample's instances in the demo's order: their
  // rooms, scenes and the marks that name them.
  ASSERT_TRUE(DupMisList);
  ASSERT_EQ(DupMisList->Count(), Sample::kInstances.size());
  for (size_t i = 0; i < Sample::kInstances.size(); ++i) {
    const Sample::Instance& inst = Sample::kInstances[i];
    const uint16_t room = fixtures::SampleInstanceFirstRoom(i);
    EXPECT_EQ(DupMisList->SceneOfMap(room + 9), inst.Scene) << inst.Name;
    const TDupSceneInfo info = DupSceneInfo(room);
    EXPECT_EQ(info.RequiredLevel, inst.Level) << inst.Name;
    EXPECT_EQ(info.Title(), inst.MarkId ? inst.Title : inst.Name);
  }
  EXPECT_EQ(DupSceneInfo(fixtures::SampleInstanceFirstRoom(kCaverns)).Description(),
            Sample::kInstances[kCaverns].Text);
  EXPECT_EQ(DupSceneInfo(fixtures::SampleInstanceFirstRoom(11)).TimeText(), "None");

  // The window's question: the start count, the first queue page (five of
  // seven rooms), nothing hidden. The arrow's page 2 holds the other two.
  const std::vector<uint8_t> queue = fixtures::InstanceQueueMembers();
  const std::string page1 = fixtures::InstanceRoomListBody(1, queue);
  Expect(*server, BodyWriter(85, 1).take(),
         {fixtures::InstanceStartCountBody(Scene::kStartCount), page1,
          fixtures::InstanceHiddenBody()});
  EXPECT_EQ(fixtures::Hex(page1.substr(0, 5)), "55 01 02 01 05");
  const std::string page2 = fixtures::InstanceRoomListBody(2, queue);
  EXPECT_EQ(fixtures::Hex(page2.substr(0, 5)), "55 01 02 02 02");
  Expect(*server, BodyWriter(85, 2).u8(2).take(), {page2});

  // Refused creations: above her level, already done, no instance.
  const Sample::Instance& frost = Sample::kInstances[4];
  ASSERT_GT(frost.Level, Scene::kLevel);
  Expect(*server, BodyWriter(85, 3).u16(frost.Scene).u8(0).take(),
         {fixtures::InstanceResultBody(2)});
  Expect(*server, BodyWriter(85, 3).u16(done.Scene).u8(0).take(),
         {fixtures::InstanceResultBody(3)});
  Expect(*server, BodyWriter(85, 3).u16(Scene::kMap).u8(0).take(),
         {fixtures::InstanceResultBody(255)});

  // Her Caverns room: the first room that no queued room holds.
  const Sample::Instance& caverns = Sample::kInstances[kCaverns];
  const uint16_t room = fixtures::SampleInstanceFirstRoom(kCaverns);
  ASSERT_EQ(Scene::kQueue[0].Room, room + 1);
  // The window asks again on its own (as result 0 makes it) and Ben joins.
  Expect(*server, BodyWriter(85, 3).u16(caverns.Scene).u8(4).bytes("hi!!").take(),
         {fixtures::InstanceResultBody(0),
          fixtures::InstanceRoomStateBody(1, room, 1, "Ann", world.AccountNumber),
          fixtures::InstanceMemberJoinedBody(2, world.OtherId, room),
          fixtures::InstanceStartCountBody(Scene::kStartCount),
          fixtures::InstanceStartCountBody(Scene::kStartCount), page1,
          fixtures::InstanceHiddenBody()});
  EXPECT_EQ(LocalPlayer->DupState, 1);
  EXPECT_EQ(LocalPlayer->DupRoom, room);
  Expect(*server, BodyWriter(85, 10).take(),
         {fixtures::InstanceMemberListBody({world.AccountNumber, world.OtherId})});
  Expect(*server, BodyWriter(85, 4).u16(room).take(),
         {fixtures::InstanceRoomDetailsBody(
             room, {{"Ann", world.AccountNumber}, {world.OtherName, world.OtherId}})});
  // A queued room's details; joining one while in her own is refused.
  Expect(*server, BodyWriter(85, 4).u16(Scene::kQueue[0].Room).take(),
         {fixtures::InstanceRoomDetailsBody(Scene::kQueue[0].Room,
                                            {{"Dora", 7'003}, {"Eli", 7'004}})});
  Expect(*server, BodyWriter(85, 5).u16(Scene::kQueue[0].Room).take(),
         {fixtures::InstanceJoinResultBody(255)});

  // Entering before the start does nothing; the start brings the count-down
  // and the objectives.
  Expect(*server, BodyWriter(85, 9).take(), {});
  Expect(*server, BodyWriter(85, 7).take(),
         fixtures::InstanceStartBodies(kCaverns, room, Scene::kStartCount + 1));
  const std::vector<std::string> started =
      fixtures::InstanceStartBodies(kCaverns, room, Scene::kStartCount + 1);
  EXPECT_EQ(started[1], BodyWriter(85, 9).u8(1).u32(caverns.Minutes).take());
  EXPECT_EQ(started[2], BodyWriter(85, 10).u8(3).u8(1).u8(3).u16(Sample::kSlimeNpc).take());

  // Entering moves her into the room: the Caverns' cave, with its slimes,
  // and the first slime falls as she arrives.
  const size_t beforeEntry = server->Answered().size();
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(85, 9).take()));
  ASSERT_TRUE(Pump([&] {
    return LocalPlayer->MapNo == room &&
           Holds(AnsweredSince(*server, beforeEntry),
                 fixtures::InstanceProgressBody(Scene::kSlimeSlot, 1, "Ann"));
  })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(SceneMap);
  EXPECT_EQ(SceneMap->MapNumber, caverns.Scene);
  EXPECT_EQ(SceneMap->Width, Sample::kCaveWidth);
  ASSERT_TRUE(MapNpcs[1]);
  EXPECT_EQ(MapNpcs[1]->Id, Sample::kSlimeNpc);
  EXPECT_TRUE(Holds(AnsweredSince(*server, beforeEntry),
                    fixtures::MapsArrivalBody(world, room, Sample::kEntryX, Sample::kEntryY)));

  // Each "fight" brings the next kill; the fifth report beats the boss,
  // completes the instance and sets its completion flag; a sixth brings
  // nothing.
  const std::string fight = BodyWriter(2, 2).bytes(Scene::kFightWord).take();
  for (uint8_t kill = 1; kill <= 4; ++kill)
    Expect(*server, fight, fixtures::InstanceKillAnswers(world, kCaverns, kill));
  Expect(*server, fight, {});
  ASSERT_TRUE(Pump([&] { return LocalPlayer->TestFlagBit(caverns.Flag) == 1; }));
  EXPECT_EQ(fixtures::InstanceKillAnswers(world, kCaverns, 4)[1], fixtures::InstanceResultBody(4));

  // Leaving takes her out of the room and back to the market.
  const size_t beforeLeave = server->Answered().size();
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(85, 6).take()));
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kMap; })) << e2e::FirstFailure(*server);
  EXPECT_EQ(AnsweredSince(*server, beforeLeave).front(), fixtures::InstanceLeftBody());
  EXPECT_EQ(SceneMap->MapNumber, Scene::kMap);
  // Now done, the Caverns are refused as a new room.
  Expect(*server, BodyWriter(85, 3).u16(caverns.Scene).u8(0).take(),
         {fixtures::InstanceResultBody(3)});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// Joining queued rooms: a full one and one above her level are refused, an
// open one takes her in; leaving it before the start lets her in no more.
TEST_F(E2eInstance, QueuedRoomsTakeHerInOrRefuse) {
  const ServerChoice choice("", true, {.Instance = true});
  fixtures::FakeGameServer* server =
      EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the completed instance's flag");
  if (!server) return;
  const auto join = [](uint16_t room) { return BodyWriter(85, 5).u16(room).take(); };
  Expect(*server, join(Scene::kQueue[4].Room), {fixtures::InstanceJoinResultBody(1)});
  Expect(*server, join(Scene::kQueue[5].Room), {fixtures::InstanceJoinResultBody(2)});
  Expect(*server, join(Sample::kFirstRoom + 5), {fixtures::InstanceJoinResultBody(6)});
  const Scene::QueuedRoom& open = Scene::kQueue[1];
  Expect(*server, join(open.Room),
         {fixtures::InstanceJoinResultBody(0),
          fixtures::InstanceRoomStateBody(1, open.Room, 2, "Finn", 7'005)});
  std::vector<uint8_t> queue = fixtures::InstanceQueueMembers();
  ++queue[1];
  Expect(*server, BodyWriter(85, 1).take(),
         {fixtures::InstanceStartCountBody(Scene::kStartCount),
          fixtures::InstanceRoomListBody(1, queue), fixtures::InstanceHiddenBody()});
  // Leaving her joined room: no room closes, the queue has her no more.
  Expect(*server, BodyWriter(85, 6).take(), {fixtures::InstanceLeftBody()});
  Expect(*server, BodyWriter(85, 2).u8(1).take(),
         {fixtures::InstanceRoomListBody(1, fixtures::InstanceQueueMembers())});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The same road by hand: the map frame's instance button, the creation
// list, the note typed into its prompt, the room's start, the way into the
// cave with its overlay, the kills said in the local chat, the result, the
// way out, and the stage window on its mission page.
class E2eInstanceByHand : public E2eInstance {
 protected:
  // The scene's random touches (light patches, idle turns) the same on every run.
  E2eInstanceByHand() { platform::SetRng(&rng_); }
  ~E2eInstanceByHand() override { platform::SetRng(nullptr); }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  bool OkOnQuestion(const std::string& text) {
    if (!Run("", nullptr, [] { return MsgBox3 && MsgBox3->Visible; })) return false;
    EXPECT_EQ(MsgBox3->Text, text);
    return Click(*MsgBox3->OkButton, [] { return !MsgBox3->Visible; });
  }
  bool ChatHolds(const std::string& line) const {
    if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
    const auto& store = TalkMsgForm->ChatList->Store;
    return std::any_of(store.begin(), store.end(), [&](const auto& entry) {
      return entry.Text.find(line) != std::string::npos;
    });
  }
  bool Say(const std::string& word) {
    return Run(
        "2 click 250 586\n4 text " + word + "\n5 key 13\n", nullptr, [] { return true; }, 10);
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eInstanceByHand, CreateStartEnterFinishAndLeaveARoom) {
  const ServerChoice choice("", true, {.Instance = true});
  fixtures::FakeGameServer* server =
      EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the completed instance's flag");
  if (!server) return;
  ASSERT_TRUE(MainMapFrame && MainMapFrame->OpenStageBtn && MainMapFrame->OpenStageBtn->Visible);

  // The instance button: nothing started and no room queued yet, so the
  // creation window opens; the window's question (85/1) brings the queue.
  ASSERT_TRUE(Click(*MainMapFrame->OpenStageBtn, [] { return CreateDupMisForm->Visible; }));
  ASSERT_TRUE(Pump([] { return DupMisForm->StartCount == Scene::kStartCount; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 85, 1).size(), 1u);
  TCreateDupSelectList& list = *CreateDupMisForm->ShownList;
  ASSERT_EQ(list.Count(), 10);
  EXPECT_EQ(CreateDupMisForm->PageCount, 2);
  // The first row: the Flooded Caverns, level 1, its details beside it.
  const TRect rows = list.AbsoluteRect();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(rows.Left + 40, rows.Top + 14)), nullptr,
                  [] { return CreateDupMisForm->SelectedRow == 0; }));
  Play("2 move 700 560\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/instance_create_list.png", ShownFrame(), 800, 600),
      "");
  // The completed Bat Grotto reads whole on its row, beside its mark.
  for (int32_t row = 0; row < list.Count(); ++row) {
    std::string title;
    ASSERT_TRUE(list.GetLine(row, title));
    if (title.find("Grotto") == std::string::npos) continue;
    const TRect line{rows.Left, rows.Top + list.LineHeight * row, rows.Right,
                     rows.Top + list.LineHeight * (row + 1)};
    EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), line, title), "") << row;
  }

  // OK opens the note prompt with the keyboard in its memo; its OK sends
  // the room (85/3): the instance, the note's length and the note.
  ASSERT_TRUE(Click(*CreateDupMisForm->OkButton, [] { return EnterDupMsgForm->Visible; }));
  Play("2 text hi all\n");
  ASSERT_TRUE(Click(*EnterDupMsgForm->OkButton, [] { return !EnterDupMsgForm->Visible; }));
  const Sample::Instance& caverns = Sample::kInstances[kCaverns];
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*server, 85, 3).empty(); }));
  EXPECT_EQ(
      e2e::Requests(*server, 85, 3),
      std::vector<std::string>{BodyWriter(85, 3).u16(caverns.Scene).u8(6).bytes("hi all").take()});
  // "Instance created", her room on the info page, Ben in it.
  const uint16_t room = fixtures::SampleInstanceFirstRoom(kCaverns);
  ASSERT_TRUE(Pump([&] {
    return LocalPlayer->DupState == 1 && LocalPlayer->DupRoom == room && DupMisForm->Visible &&
           DupMisForm->RoomStatus.MemberCount == 2;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(DupMisForm->Page, TDupMisForm::kInfoPage);
  EXPECT_EQ(DupMisForm->RoomStatus.Title, caverns.Title);

  // Start: the count-down from the scene's time limit and the objectives.
  ASSERT_TRUE(Click(*DupMisForm->StartButton, [] { return LocalPlayer->DupState == 2; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Pump([] { return DupMisForm->RoomStatus.BossNpc == Sample::kBossNpc; }));
  EXPECT_EQ(DupMisForm->RoomStatus.RemainingMinutes, caverns.Minutes);
  EXPECT_EQ(DupMisForm->RoomStatus.Objectives[Scene::kSlimeSlot].Required, Scene::kSlimes);
  // A minute on the session's clock takes one off.
  session_.Clock().Advance(61'000);
  ASSERT_TRUE(Pump([&] { return DupMisForm->RoomStatus.RemainingMinutes == caverns.Minutes - 1; }));

  // Enter, asked and confirmed (85/9): into the room's cave, where the
  // overlay shows the time left and the open objectives.
  ASSERT_TRUE(DupMisForm->EnterButton->Visible);
  ASSERT_TRUE(Click(*DupMisForm->EnterButton, [] { return MsgBox3->Visible; }));
  ASSERT_TRUE(OkOnQuestion("Enter to instance room?"));
  ASSERT_TRUE(Pump([&] { return LocalPlayer->MapNo == room; })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 85, 9).size(), 1u);
  ASSERT_TRUE(Pump([] {
    return DupMisForm->RoomStatus.Objectives[Scene::kSlimeSlot].Current == 1;
  })) << e2e::FirstFailure(*server);
  // The view settles on her before the frame is compared.
  Play("2 move 200 400\n");
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/instance_overlay.png", ShownFrame(), 800, 600),
            "");
  // The objectives stand below the small map and its shortcut bar.
  const int32_t belowMap = MainMapFrame->AbsoluteRect().Bottom;
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TRect{560, belowMap, 800, 320}, "Beat Elder"), "");

  // Each "fight" said in the local chat brings the next kill; the fifth
  // beats the elder and the result tells the instance is complete.
  for (int kill = 0; kill < 4 && !HasFatalFailure(); ++kill)
    ASSERT_TRUE(Say("fight"));
  ASSERT_TRUE(Pump([] { return DupMisForm->RoomStatus.BossDefeated == 1; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Pump([] { return TimedMsgBox && TimedMsgBox->Visible; }));
  EXPECT_EQ(TimedMsgBox->Text, "Instance complete, get the reward\rRoom will clear in 10m");
  EXPECT_TRUE(ChatHolds("Instance complete, get rewarded"));
  EXPECT_EQ(DupMisForm->RoomStatus.ClearPrefix, "Clears in ");
  EXPECT_EQ(DupMisForm->RoomStatus.RemainingMinutes, 10);
  // The overlay at the top tells the clearing's count-down by its label,
  // the minutes readable beside it.
  Frame();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TRect{330, 0, 480, 40}, "Clear:"), "");
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TRect{400, 0, 480, 40}, "10 min"), "");

  // Leave, asked and confirmed (85/6): the room is closed and she is out.
  ASSERT_TRUE(Click(*MainMapFrame->OpenStageBtn, [] { return DupMisForm->Visible; }));
  DupMisForm->SelectPage(TDupMisForm::kInfoPage);
  ASSERT_TRUE(Click(*DupMisForm->LeaveButton, [] { return MsgBox3->Visible; }));
  ASSERT_TRUE(OkOnQuestion("Want to leave instance?"));
  ASSERT_TRUE(Pump([] { return LocalPlayer->DupState == 0 && LocalPlayer->DupRoom == 0; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kMap; })) << e2e::FirstFailure(*server);

  // The stage window's mission tab from the instance window: the story line,
  // the quest begun last at its end.
  if (!DupMisForm->Visible) {
    ASSERT_TRUE(Click(*MainMapFrame->OpenStageBtn, [] { return DupMisForm->Visible; }))
        << CreateDupMisForm->Visible << StageForm->Visible;
  }
  // The timed box over the tabs goes first.
  ASSERT_TRUE(Pump([] { return !TimedMsgBox->Visible; }));
  ASSERT_TRUE(Click(*DupMisForm->MissionTab, [] { return StageMissionPage->Visible; }));
  EXPECT_TRUE(StageForm->Visible);
  EXPECT_EQ(StageForm->Mode, THb_StageForm::kMissions);
  EXPECT_EQ(StageMissionPage->MainList->Count(), 2);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand against a scripted server: a room of seven members, five to a
// page. The members page button asks for the list (85/10); its right arrow
// asks for page 2 (85/11) and stops there, the left arrow goes back to page
// 1 and stops there; the page number drawn follows.
class E2eInstanceMembers : public e2e::InputClientFixture {
 protected:
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // The requests of the arrows and of the page button so far.
  static size_t Asked(const fixtures::FakeGameServer& server, uint8_t minor) {
    return e2e::Requests(server, 85, minor).size();
  }
  // The page number's place on the window: at (179, 430), two digits and
  // the separator wide.
  std::vector<uint16_t> PageNumberPixels() const {
    const std::vector<uint16_t> frame = ShownFrame();
    const TPoint at = DupMisForm->AbsolutePos();
    std::vector<uint16_t> out;
    for (int32_t y = at.Y + 428; y < at.Y + 446; ++y)
      for (int32_t x = at.X + 170; x < at.X + 215; ++x)
        out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  }
  static std::string MemberPage(uint8_t page, std::vector<uint32_t> ids) {
    BodyWriter body(85, 6);
    body.u8(2).u8(page).u8(7).u8(uint8_t(ids.size()));
    for (const uint32_t id : ids)
      body.u32(id);
    return body.take();
  }
  void Still() {
    Play("2 move 700 560\n");
    for (int i = 0; i < 3; ++i)
      Frame();
  }
};

TEST_F(E2eInstanceMembers, TheMembersPageTurnsWithItsArrows) {
  // The sample installation first: the login carries its item file.
  Start();
  const fixtures::DemoWorld world = fixtures::InstanceWorld();
  const uint16_t room = fixtures::SampleInstanceFirstRoom(kCaverns);
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  // Past level 5 the map frame shows its instance button; instances were
  // started before, so it opens her room, not the creation window.
  fixtures::OwnAttributesBuilder attributes;
  attributes.Exp = 50'000;
  server.Send(attributes.Body())
      .Send(fixtures::InstanceStartCountBody(3))
      .Send(fixtures::InstanceRoomStateBody(1, room, 7, "Ann", world.AccountNumber))
      .Hold()
      .Send(MemberPage(1, {world.AccountNumber, 7'003, 7'004, 7'005, 7'006}))
      .Hold()
      .Send(MemberPage(2, {7'007, 7'008}))
      .Hold()
      .Send(MemberPage(1, {world.AccountNumber, 7'003, 7'004, 7'005, 7'006}));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return LocalPlayer->DupState == 1 && DupMisForm->StartCount == 3; }))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(MainMapFrame && MainMapFrame->OpenStageBtn && DupMisForm);
  ASSERT_TRUE(Pump([] { return MainMapFrame->OpenStageBtn->Visible; }));

  // The instance button opens the window on her room; the members button
  // asks for the list.
  ASSERT_TRUE(Click(*MainMapFrame->OpenStageBtn, [] { return DupMisForm->Visible; }));
  ASSERT_TRUE(DupMisForm->PageButtons[2] && DupMisForm->PageButtons[2]->Visible);
  ASSERT_TRUE(Click(*DupMisForm->PageButtons[2], [&] { return Asked(server, 10) == 1; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(DupMisForm->Page, TDupMisForm::kMembersPage);
  server.Release();
  ASSERT_TRUE(Pump([] { return DupMisForm->MemberPageCount == 2; })) << e2e::FirstFailure(server);
  Still();
  EXPECT_EQ(DupMisForm->MemberPage, 1);
  EXPECT_TRUE(DupMisForm->MemberNext->Visible && DupMisForm->MemberPrev->Visible);
  const std::vector<uint16_t> pageOne = PageNumberPixels();

  // Left on the first page: nothing is asked.
  ASSERT_TRUE(Click(*DupMisForm->MemberPrev, [] { return true; }));
  Still();
  EXPECT_EQ(Asked(server, 11), 0u);
  EXPECT_EQ(DupMisForm->MemberPage, 1);

  // Right: page 2 is asked and drawn.
  ASSERT_TRUE(Click(*DupMisForm->MemberNext, [&] { return Asked(server, 11) == 1; }));
  EXPECT_EQ(e2e::Requests(server, 85, 11).back(), BodyWriter(85, 11).u8(2).take());
  server.Release();
  ASSERT_TRUE(Pump([] { return DupMisForm->MemberIds.size() == 2; })) << e2e::FirstFailure(server);
  Still();
  EXPECT_EQ(DupMisForm->MemberPage, 2);
  const std::vector<uint16_t> pageTwo = PageNumberPixels();
  EXPECT_NE(pageTwo, pageOne) << "the page number drawn follows";

  // Right on the last page: nothing more is asked.
  ASSERT_TRUE(Click(*DupMisForm->MemberNext, [] { return true; }));
  Still();
  EXPECT_EQ(Asked(server, 11), 1u);
  EXPECT_EQ(DupMisForm->MemberPage, 2);

  // Left: page 1 again.
  ASSERT_TRUE(Click(*DupMisForm->MemberPrev, [&] { return Asked(server, 11) == 2; }));
  EXPECT_EQ(e2e::Requests(server, 85, 11).back(), BodyWriter(85, 11).u8(1).take());
  server.Release();
  ASSERT_TRUE(Pump([] { return DupMisForm->MemberIds.size() == 5; })) << e2e::FirstFailure(server);
  Still();
  EXPECT_EQ(DupMisForm->MemberPage, 1);
  EXPECT_EQ(PageNumberPixels(), pageOne);
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

}  // namespace
