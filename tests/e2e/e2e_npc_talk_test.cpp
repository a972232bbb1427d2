// The client as the program builds it, headless, against the scripted
// server, talking to an NPC from the click to the end of the event: the
// character enters the elder's map far from him; a click on the elder walks
// it to 40 px short of him (one walking request) and, on arrival, clicks him
// again, which starts his event (20/1 with his role). The server's talk step
// shows his line in the story box; a click on the box asks for the next
// step (20/6); the menu step shows three choices, and choosing the second
// answers 31 (20/9). The end of the event (20/8) clears every event flag, so
// the next ground click walks again, and a right click on Ben opens the
// player popup of kind 1. The demo server plays the same steps
// (fixtures/demo_rules.h, --demo-npc-talk).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "features/events/event_manage.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "hud/main_buttons.h"
#include "net/queues.h"
#include "panels/player_rb_form.h"
#include "player/player.h"
#include "shell/input/input_script.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::NpcTalkScene;

constexpr const char* kTalkText = "The well has run dry again. Will you help us?";
constexpr const char* kChoiceTexts[] = {"Tell me about the well.", "I will help.", "Not today."};
// Where the walk to the elder ends: 40 px short of him in x and in y, on the
// side the character comes from (it enters left of him and below him).
constexpr int32_t kApproachX = Scene::kX - 40;
constexpr int32_t kApproachY = Scene::kY + 40;
// A ground point after the event, open and clear of every actor.
constexpr int32_t kGroundX = 620;
constexpr int32_t kGroundY = 340;

bool IsRequest(const std::string& body, uint8_t major, uint8_t minor) {
  return body.size() >= 2 && uint8_t(body[0]) == major && uint8_t(body[1]) == minor;
}

int32_t Cell(int32_t pixel) {
  return pixel / 20;
}

TPlayers* Ben(uint32_t id) {
  const int32_t slot = HumManage ? HumManage->PlayerSlotById(id) : 0;
  return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
}

// The box that shows a choice list, once it has opened, of those a menu
// step may use.
// The rightmost x in [x0, x1) of a white text pixel in rows [y0, y1) of the
// shown frame; x0 - 1 without one.
int32_t RightmostText(const std::vector<uint16_t>& shown, int32_t x0, int32_t y0, int32_t x1,
                      int32_t y1) {
  int32_t right = x0 - 1;
  for (int32_t y = std::max(y0, 0); y < std::min(y1, 600); ++y)
    for (int32_t x = std::max(x0, 0); x < std::min(x1, 800); ++x)
      if (shown[size_t(y) * 800 + size_t(x)] == 0xFFFF) right = std::max(right, x);
  return right;
}

// As drawn: each answer on a row of its own, the longest whole on its row
// (a wrapped answer would end early and spill over the next rows).
void ExpectAnswersOnTheirRows(const std::vector<uint16_t>& shown, const TFq_SelectText& choices) {
  const TPoint at = choices.AbsolutePos();
  const int32_t step = choices.LineHeight + choices.LineSpacing;
  for (int32_t row = 0; row < 3; ++row) {
    const int32_t right =
        RightmostText(shown, at.X, at.Y + row * step, 800, at.Y + (row + 1) * step);
    const int32_t length = int32_t(std::string_view(kChoiceTexts[row]).size());
    EXPECT_GE(right, at.X + (length - 1) * 8) << "row " << row;
    EXPECT_LT(right, at.X + (length + 1) * 8 + 4) << "row " << row;
  }
}

TFq_TalkMsgFormPlus* BoxWithChoices() {
  for (TFq_TalkMsgFormPlus* box : std::initializer_list<TFq_TalkMsgFormPlus*>{
           MsgBox, ChoiceMsgBox, ChoiceMsgBox2, ChoiceMsgBox3})
    if (box && box->Visible && box->ChoiceList && box->ChoiceList->Visible &&
        box->ChoiceList->Count() > 0)
      return box;
  return nullptr;
}

class E2eNpcTalk : public e2e::InputClientFixture {};

TEST_F(E2eNpcTalk, AFarNpcIsWalkedToTalksOffersThreeChoicesAndTheEndFreesTheWorld) {
  const fixtures::DemoWorld world = fixtures::NpcTalkWorld();
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  const std::string elderClick = fixtures::BodyWriter(20, 1).u16(Scene::kRole).take();
  server
      .Hold()
      // The walk to the elder, then the click on arrival.
      .Expect(6, 1)
      .ExpectBody(elderClick)
      .Hold()
      .Send(fixtures::NpcTalkStepBody())
      // The click on the story box asks for the next step.
      .ExpectBody(e2e::B({20, 6}))
      .Hold()
      .Send(fixtures::NpcMenuStepBody())
      // The second choice.
      .ExpectBody(e2e::B({20, 9, 31}))
      .Hold()
      .Send(e2e::B({20, 8}))
      // The ground click after the end walks.
      .Expect(6, 1);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SceneMap && LocalPlayer && EventManage && HumManage);
  e2e::StartSessionClock(session_.Clock());

  // The scene and Ben come in once the world entry's requests have left.
  ASSERT_TRUE(
      RunUntilReleased(server, [&] { return Ben(world.OtherId) && MapNpcs[Scene::kRole]; }));
  TMapNpc& elder = *MapNpcs[Scene::kRole];
  ASSERT_EQ(elder.NpcId(), Scene::kNpcId);
  ASSERT_GT(std::abs(elder.X - LocalPlayer->PosX), 170);

  // The click on the far elder: one walk, the click again on arrival.
  const std::optional<e2e::ScreenPoint> onElder = PointOver(
      elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
  ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
  bool answered = false;
  ASSERT_TRUE(Run("2 click " + std::to_string(onElder->X) + " " + std::to_string(onElder->Y) + "\n",
                  AnswerWhenLeft(
                      server, [] { return EventManage->Waiting == 1; }, answered),
                  [&] { return answered; }))
      << e2e::FirstFailure(server) << " (Ann at " << LocalPlayer->PosX << "," << LocalPlayer->PosY
      << ", walking to slot " << LocalPlayer->ApproachNpcSlot << ")";
  {
    const std::vector<std::string> received = server.Received();
    const auto walks = std::count_if(received.begin(), received.end(),
                                     [](const std::string& b) { return IsRequest(b, 6, 1); });
    EXPECT_EQ(walks, 1);
    const auto walk = std::find_if(received.begin(), received.end(),
                                   [](const std::string& b) { return IsRequest(b, 6, 1); });
    ASSERT_NE(walk, received.end());
    ASSERT_GE(walk->size(), 7u);
    const auto byte = [&walk](size_t i) { return uint8_t((*walk)[i]); };
    const int32_t sentX = byte(3) | byte(4) << 8, sentY = byte(5) | byte(6) << 8;
    EXPECT_EQ(Cell(sentX), Cell(kApproachX));
    EXPECT_EQ(Cell(sentY), Cell(kApproachY));
    EXPECT_EQ(std::count(received.begin(), received.end(), elderClick), 1);
  }
  EXPECT_EQ(Cell(LocalPlayer->PosX), Cell(kApproachX));
  EXPECT_EQ(Cell(LocalPlayer->PosY), Cell(kApproachY));
  EXPECT_EQ(LocalPlayer->ApproachNpcSlot, 0);
  EXPECT_EQ(EventManage->TriggerKind, 1);

  // The talk step: the elder's line in the story box.
  ASSERT_TRUE(StoryMsgBox);
  int32_t shownFor = 0;
  // The walk's timed notice goes first: how long it stays depends on the
  // machine's speed, so the picture waits for it.
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] {
        return StoryMsgBox->Visible && ++shownFor > 10 && !(TimedMsgBox && TimedMsgBox->Visible);
      },
      600));
  EXPECT_NE(StoryMsgBox->Text.find(kTalkText), std::string::npos) << StoryMsgBox->Text;
  EXPECT_EQ(EventManage->Running, 1);
  EXPECT_EQ(EventManage->Continue, 0);
  EXPECT_EQ(EventManage->Waiting, 0);
  // The story box alone: the bars around it come and go with the talk's
  // timing.
  {
    constexpr int32_t kLeft = 40, kTop = 385, kWidth = 700, kHeight = 180;
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> box;
    for (int32_t y = kTop; y < kTop + kHeight; ++y)
      box.insert(box.end(), frame.begin() + y * 800 + kLeft,
                 frame.begin() + y * 800 + kLeft + kWidth);
    EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/npc_talk_frame.png", box, kWidth, kHeight),
              "");
  }

  // A click on the box: 20/6, answered by the menu of three choices.
  const TRect box = StoryMsgBox->AbsoluteRect();
  ASSERT_TRUE(Run(
      "2 click " + std::to_string((box.Left + box.Right) / 2) + " " +
          std::to_string((box.Top + box.Bottom) / 2) + "\n",
      AnswerWhenLeft(
          server, [] { return EventManage->Waiting == 1; }, answered),
      [&] { return answered && BoxWithChoices(); }, 60))
      << e2e::FirstFailure(server);
  TFq_TalkMsgFormPlus* menu = BoxWithChoices();
  ASSERT_TRUE(menu);
  TFq_SelectText& choices = *menu->ChoiceList;
  ASSERT_EQ(choices.Count(), 3);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NE(choices.Lines[i].find(kChoiceTexts[i]), std::string::npos) << choices.Lines[i];
  EXPECT_EQ(EventManage->Dialog, 1);
  ASSERT_TRUE(Run("", nullptr, [] { return true; }));
  ExpectAnswersOnTheirRows(ShownFrame(), choices);

  // The second line: 20/9 with 31, answered by the end of the event.
  const TPoint list = choices.AbsolutePos();
  const int32_t step = choices.LineHeight + choices.LineSpacing;
  const int32_t secondX = list.X + choices.Width / 2;
  const int32_t secondY = list.Y + (1 - choices.TopIndex) * step + step / 2;
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(secondX) + " " + std::to_string(secondY) + "\n",
      AnswerWhenLeft(
          server, [] { return EventManage->Dialog == 0; }, answered),
      [&] { return answered && EventManage->Running == 0; }, 60))
      << e2e::FirstFailure(server);
  EXPECT_EQ(EventManage->Running, 0);
  EXPECT_EQ(EventManage->Waiting, 0);
  EXPECT_EQ(EventManage->Continue, 0);
  EXPECT_EQ(EventManage->Dialog, 0);
  EXPECT_FALSE(BoxWithChoices());
  {
    const std::vector<std::string> received = server.Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), e2e::B({20, 6})), 1);
    EXPECT_EQ(std::count(received.begin(), received.end(), e2e::B({20, 9, 31})), 1);
  }

  // The next ground click walks: the script's last step takes its 6/1.
  ASSERT_TRUE(Run("2 click " + ScreenText(kGroundX, kGroundY) + "\n", nullptr, [&] {
    return server.Done();
  })) << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  // The button bar the click on the elder swept away is back.
  ASSERT_TRUE(MainBtnForm);
  EXPECT_TRUE(MainBtnForm->Visible);
  // Ann walks on and the view follows her: Ben is aimed at once it rests.
  ASSERT_TRUE(WaitForViewAtRest());

  // A right click on Ben opens the player popup of kind 1 for him.
  TPlayers* ben = Ben(world.OtherId);
  ASSERT_TRUE(ben);
  const int32_t benSlot = HumManage->PlayerSlotById(world.OtherId);
  const std::optional<e2e::ScreenPoint> onBen = PointOver(
      ben->PosX - SceneMap->ViewX, ben->PosY - SceneMap->ViewY,
      [benSlot](const TTargetRecord& t) { return t.Active && t.Kind == 2 && t.Index == benSlot; });
  ASSERT_TRUE(onBen) << "no point of the screen hovers Ben";
  ASSERT_TRUE(PlayerRBForm);
  ASSERT_TRUE(Run(
      "2 rclick " + std::to_string(onBen->X) + " " + std::to_string(onBen->Y) + "\n", nullptr,
      [] { return PlayerRBForm->Visible; }, 10));
  EXPECT_EQ(PlayerRBForm->MenuKind, 1);
  EXPECT_EQ(PlayerRBForm->TargetId, world.OtherId);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-npc-talk: the first character enters the
// elder's map at the usual point, far from him, with Ben standing by.
TEST_F(E2eNpcTalk, TheDemoServerEntersTheEldersMapFarFromHimWithBenInView) {
  const fixtures::DemoWorld world = fixtures::NpcTalkWorld();
  const ServerChoice choice("", true, {.NpcTalk = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([&] { return Ben(world.OtherId) && MapNpcs[Scene::kRole]; }))
      << e2e::FirstFailure(*demo);

  EXPECT_EQ(LocalPlayer->SceneNumber, Scene::kMap);
  EXPECT_EQ(LocalPlayer->PosX, world.X);
  EXPECT_EQ(LocalPlayer->PosY, world.Y);
  const TMapNpc& elder = *MapNpcs[Scene::kRole];
  EXPECT_EQ(elder.NpcId(), Scene::kNpcId);
  EXPECT_EQ(elder.X, Scene::kX);
  EXPECT_EQ(elder.Y, Scene::kY);
  EXPECT_GT(std::abs(elder.X - LocalPlayer->PosX), 170);
  const TPlayers& ben = *Ben(world.OtherId);
  EXPECT_EQ(ben.PosX, world.OtherX);
  EXPECT_EQ(ben.PosY, world.OtherY);

  // Its event rules, by requests written straight to the connection (the
  // click that sends them is the scripted test's), in this order: the
  // elder's 20/1 is answered by his talk step, the 20/6 after it by his
  // menu, the choice by the end of the event; a request the talk does not
  // expect ends the event at once.
  const std::string talk = fixtures::NpcTalkStepBody(), menu = fixtures::NpcMenuStepBody();
  struct Case {
    std::string Request;
    std::string Step;  // the step the answer stores; "" for the end (20/8)
  } cases[] = {
      {fixtures::BodyWriter(20, 1).u16(Scene::kRole).take(), talk.substr(2)},
      {e2e::B({20, 6}), menu.substr(2)},
      {e2e::B({20, 9, 31}), ""},
      {e2e::B({20, 6}), ""},
      {fixtures::BodyWriter(20, 1).u16(Scene::kRole + 1).take(), ""},
      {fixtures::BodyWriter(20, 4).u16(1).take(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Request));
    EventManage->Instruction.fill(0);
    EventManage->Running = 1;
    ASSERT_TRUE(net::Wk_AddSedQueue(c.Request));
    ASSERT_TRUE(Pump([&] {
      const std::string stored(EventManage->Instruction.begin(), EventManage->Instruction.end());
      return c.Step.empty() ? EventManage->Running == 0 : stored == c.Step;
    })) << e2e::FirstFailure(*demo);
  }
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-npc-talk played as a person plays it: a click
// on the far elder walks to him and talks, a click on his line brings his
// three answers (drawn on rows of their own), a click on the second ends
// the event, and a ground click walks again.
TEST_F(E2eNpcTalk, TheDemoTalkIsPlayedByClicks) {
  const fixtures::DemoWorld world = fixtures::NpcTalkWorld();
  const ServerChoice choice("", true, {.NpcTalk = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([&] { return Ben(world.OtherId) && MapNpcs[Scene::kRole]; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(WaitForViewAtRest());

  const TMapNpc& elder = *MapNpcs[Scene::kRole];
  const std::optional<e2e::ScreenPoint> onElder = PointOver(
      elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
  ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(onElder->X) + " " + std::to_string(onElder->Y) + "\n", nullptr,
      [] { return StoryMsgBox->Visible && EventManage->Waiting == 0 && EventManage->Running; },
      1'000))
      << e2e::FirstFailure(*demo);

  const TRect box = StoryMsgBox->AbsoluteRect();
  ASSERT_TRUE(Run(
      "2 click " + std::to_string((box.Left + box.Right) / 2) + " " +
          std::to_string((box.Top + box.Bottom) / 2) + "\n",
      nullptr, [] { return BoxWithChoices() != nullptr; }, 1'000))
      << e2e::FirstFailure(*demo);
  TFq_SelectText& choices = *BoxWithChoices()->ChoiceList;
  ASSERT_EQ(choices.Count(), 3);
  ASSERT_TRUE(Run("", nullptr, [] { return true; }));
  ExpectAnswersOnTheirRows(ShownFrame(), choices);
  const TPoint at = choices.AbsolutePos();
  const int32_t step = choices.LineHeight + choices.LineSpacing;
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(at.X + choices.Width / 2) + " " +
          std::to_string(at.Y + (1 - choices.TopIndex) * step + step / 2) + "\n",
      nullptr, [] { return EventManage->Running == 0; }, 1'000))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(BoxWithChoices());

  // The ground click after the end walks.
  const size_t before = demo->Received().size();
  ASSERT_TRUE(Run(
      "2 click " + ScreenText(LocalPlayer->PosX + 60, LocalPlayer->PosY + 20) + "\n", nullptr,
      [&] {
        const std::vector<std::string> received = demo->Received();
        return std::any_of(received.begin() + std::ptrdiff_t(before), received.end(),
                           [](const std::string& b) { return IsRequest(b, 6, 1); });
      },
      1'000));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
