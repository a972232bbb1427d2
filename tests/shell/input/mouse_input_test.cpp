// Presses, releases and the wheel of the main window: what swallows a press,
// the chat names, when a press on the ground walks, the battle camera drag
// and the zoom wheel.
#include <memory>

#include "actors/battle_view.h"
#include "actors/map_npc.h"
#include "actors/traffic_tool.h"
#include "battle/ui/battle_main_form.h"
#include "features/events/avg_manage.h"
#include "features/events/star_system.h"
#include "features/housing/utensil_manage.h"
#include "features/mall/exp_card_form.h"
#include "features/mall/shopping_form.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "items/item_menu.h"
#include "login/robot_style.h"
#include "minigames/quiz/conundrum_game.h"
#include "panels/player_rb_form.h"
#include "platform/cursors.h"
#include "platform/display_globals.h"
#include "player/traffic_manage.h"
#include "tests/shell/input/input_fixture.h"
#include "tests/support/fight_field_builder.h"
#include "text/startup_helpers.h"
#include "world/world_players.h"

namespace {

// The quiz window shown for one scope.
struct ShownQuiz {
  ShownQuiz() {
    ConundrumGame = &game;
    game.Visible = true;
  }
  ~ShownQuiz() { ConundrumGame = nullptr; }
  TConundrumGame game;
};

TEST_F(MainInputTest, PressOnGroundWalksToTheMapPointAndStartsTheHeldWalk) {
  form_.HoldWalkActive = 1;
  Click(100, 60);
  EXPECT_TRUE(Walked());
  EXPECT_EQ(ArrowX, 700);  // router's mouse plus the view origin
  EXPECT_EQ(ArrowY, 560);
  EXPECT_EQ(ArrowFrame, 1);
  EXPECT_EQ(form_.HoldWalkActive, 0);
  EXPECT_EQ(form_.HoldWalkSince, Now());
  EXPECT_EQ(form_.LastInputTick, GetTickCount());
  EXPECT_EQ(mouse_.Held, 0);  // released again
  EXPECT_EQ(mouseInfo_.x, 100);

  // While the button is held the frame repeats the walk every 400 ms.
  input_.ButtonDown(0, 100, 60, 1);
  EXPECT_EQ(mouse_.Held, 1);
  clock_.Advance(400);
  EXPECT_FALSE(mouse_.Elapsed(400));
  clock_.Advance(1);
  EXPECT_TRUE(mouse_.Elapsed(400));
  EXPECT_FALSE(mouse_.Elapsed(400));  // restamped
  input_.ButtonUp(0, 100, 60);
  clock_.Advance(1'000);
  EXPECT_FALSE(mouse_.Elapsed(400));
}

// A press on the ground ends a mouse mode: the mode and the normal kind go
// back to 0, and the display keeps the cursor of mode 0 (none of its own).
// The drop reads the shift state of the press: the release stores its own
// only after the router has handled it.
TEST_F(MainInputTest, ADropSeesTheShiftStateOfThePressAndTheDoubleClickMark) {
  struct DropRecorder : TFq_GrBasic {
    void LeftButtonUp(TShiftState, int32_t, int32_t) override { Seen.push_back(fMouse->Shift); }
    std::vector<uint8_t> Seen;
  } drop;
  router_.DragObject = &drop;
  input_.SetModifiers(ssCtrl);
  input_.ButtonDown(0, 300, 200, 1);
  input_.SetModifiers(0);
  input_.ButtonUp(0, 300, 200);
  EXPECT_EQ(mouse_.Shift, 0);
  input_.ButtonDown(0, 300, 200, 2);
  input_.ButtonUp(0, 300, 200);
  router_.DragObject = nullptr;
  EXPECT_EQ(drop.Seen, (std::vector<uint8_t>{ssCtrl | ssLeft, ssLeft | ssDouble}));
}

TEST_F(MainInputTest, GroundPressEndsTheMouseMode) {
  FillByteTableFF();  // as the main window's creation does
  form_.SetupMouse(20);
  mouseInfo_.SetCursorKind(18);
  Click(100, 60);
  EXPECT_EQ(MouseMode, 0);
  EXPECT_EQ(mouseInfo_.NormalKind, 0);
  EXPECT_EQ(platform::CurrentCursors().DisplayCursor(), -1);
  platform::CurrentCursors().Clear();
}

TEST_F(MainInputTest, PressWhileADeferredQuitIsPendingIsIgnoredEntirely) {
  RecordingControl control;
  router_.FStopObject = &control;
  form_.DeferredAction = 2;
  const uint32_t before = form_.LastInputTick;
  clock_.Advance(50);
  form_.DXDraw1MouseDown(0, ssLeft, 10, 10);
  EXPECT_EQ(router_.FFocusedObject, nullptr);  // the router never saw it
  EXPECT_EQ(form_.LastInputTick, before);
  EXPECT_FALSE(mouseInfo_.ButtonDown);
  EXPECT_FALSE(Walked());

  // Without it the control takes the press and the world does not walk.
  form_.DeferredAction = 0;
  form_.DXDraw1MouseDown(0, ssLeft, 10, 10);
  EXPECT_EQ(router_.FFocusedObject, &control);
  EXPECT_FALSE(Walked());
  router_.FStopObject = nullptr;
  router_.FFocusedObject = nullptr;
}

TEST_F(MainInputTest, ScreensThatHoldThePressKeepItFromTheWorld) {
  struct Case {
    const char* name;
    std::function<bool()> shell::TInputLinks::*hook;
  };
  const Case cases[] = {
      {"character viewer", &shell::TInputLinks::CharacterViewerVisible},
  };
  {
    SCOPED_TRACE("quiz");
    ShownQuiz quiz;
    ArrowActive = 0;
    Click(300, 200);
    EXPECT_FALSE(Walked());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell::ResetInputLinks();
    shell::InputLinks().*c.hook = [] { return true; };
    ArrowActive = 0;
    Click(300, 200);
    EXPECT_FALSE(Walked());
  }
  // The star sky holds it while it runs.
  shell::ResetInputLinks();
  Pv_StarSystem sky;
  sky.State = Pv_StarSystem::StateSky;
  StarSystem = &sky;
  ArrowActive = 0;
  Click(300, 200);
  EXPECT_FALSE(Walked());
  StarSystem = nullptr;
  // The robot transformation holds it while its effects play.
  shell::ResetInputLinks();
  TOq_RobotStyle robot;
  robot.EffectsPending = true;
  RobotStyleForm = &robot;
  ArrowActive = 0;
  Click(300, 200);
  EXPECT_FALSE(Walked());
  RobotStyleForm = nullptr;
  // So does the mall window while it shows.
  TKz_ShoppingForm mall;
  mall.Visible = true;
  ShoppingForm = &mall;
  ArrowActive = 0;
  Click(300, 200);
  EXPECT_FALSE(Walked());
  ShoppingForm = nullptr;
}

// The shared map-click check holds the press too: here through one of the
// player's busy flags.
TEST_F(MainInputTest, BlockedMapClicksGoToTheWindows) {
  player_.PointShopBusy = 1;
  Click(300, 200);
  EXPECT_FALSE(Walked());
  player_.PointShopBusy = 0;
  Click(300, 200);
  EXPECT_TRUE(Walked());
}

TEST_F(MainInputTest, GroundPressWalksNowhereWhileThePlayerIsHeld) {
  struct Case {
    const char* name;
    std::function<void()> hold;
  };
  const Case cases[] = {
      {"map 10136", [this] { player_.SceneNumber = 10136; }},
      {"photo book", [this] { player_.PhotoBookFlag = 1; }},
      {"guide book", [this] { player_.GuideBookOpen = 1; }},
      {"CG scene",
       [] {
         AvgManage = new TAvgManage();
         AvgManage->Presentation = 1;
       }},
      {"locked", [] { shell::InputLinks().PlayerLocked = [] { return true; }; }},
      {"mouse mode", [] { MouseMode = 20; }},
      {"blocking byte", [this] { player_.WalkBlocked = 1; }},
      {"in battle", [this] { player_.BattleState = 1; }},
      {"connection lost", [this] { ctrl_.ConnectionLost = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold();
    ArrowActive = 0;
    Click(300, 200);
    EXPECT_FALSE(Walked());
    shell::ResetInputLinks();
    player_.SceneNumber = 10001;
    player_.PhotoBookFlag = 0;
    player_.GuideBookOpen = 0;
    player_.WalkBlocked = 0;
    player_.BattleState = 0;
    ctrl_.ConnectionLost = 0;
    MouseMode = 0;
    delete AvgManage;
  }
  Click(300, 200);
  EXPECT_TRUE(Walked());
}

TEST_F(MainInputTest, SelectedTargetBlocksALeftWalkButNotARightOne) {
  // With the actor clicks off (no house owner), the selection stays as it
  // is.
  TUtensilManage noHouse;
  UtensilManage = &noHouse;
  hum_->SetSelectedTarget(1501);
  Click(300, 200, 0);
  EXPECT_FALSE(Walked());
  Click(300, 200, 1);
  EXPECT_TRUE(Walked());
  UtensilManage = nullptr;
}

TEST_F(MainInputTest, LeftPressOnAnActorClicksItInsteadOfWalking) {
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  traffic.Vehicles[2]->Deployed = 1;
  hum_->SetHoverTarget(3401);  // a deployed vehicle
  Click(300, 200);
  // The vehicle manager took it as its selection, and it took the mark.
  EXPECT_EQ(traffic.SelectedIndex, 2);
  EXPECT_EQ(traffic.Vehicles[2]->Clicked, 1);
  TrafficManage = nullptr;
  EXPECT_EQ(hum_->SelectedTarget.Id, 3401);
  EXPECT_FALSE(Walked());

  // Open ground drops the selection and walks.
  hum_->SetHoverTarget(-1);
  Click(300, 200);
  EXPECT_EQ(hum_->SelectedTarget.Active, 0);
  EXPECT_TRUE(Walked());
}

TEST_F(MainInputTest, RightPressInAVehicleStopsOnlyOnOpenGround) {
  std::vector<std::string> calls;
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  TFq_TalkMsgFormPlus timed;
  TimedMsgBox = &timed;
  RideInSlot(3);
  // The player at (1000, 800) stands in map cell (50, 40).
  for (const uint8_t attr : {0, 8, 3}) {
    map_.SetCell(50, 40, attr);
    form_.DXDraw1MouseDown(1, ssRight, 300, 200);
    // The vehicle manager took the ridden slot for the park request.
    if (traffic.PendingSlot == 3) calls.push_back("deploy");
    traffic.PendingSlot = 0;
  }
  TrafficManage = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"deploy", "deploy"}));
  EXPECT_EQ(timed.Text, "Unable to stop here");
  EXPECT_EQ(timed.DurationMs, 2000);
  EXPECT_FALSE(Walked());
  TimedMsgBox = nullptr;
}

TEST_F(MainInputTest, ARightPressWhileRidingIsTheDismountNotTheVehicleStop) {
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  RideInSlot(3);
  map_.SetCell(50, 40, 0);  // open ground under the player at (1000, 800)
  player_.OnHorse = 1;
  form_.DXDraw1MouseDown(1, ssRight, 300, 200);
  EXPECT_EQ(traffic.PendingSlot, 0);
  player_.OnHorse = 0;
  form_.DXDraw1MouseDown(1, ssRight, 300, 200);
  EXPECT_EQ(traffic.PendingSlot, 3);
  TrafficManage = nullptr;
}

TEST_F(MainInputTest, FurnitureInUseKeepsTheFacingUnlessItIsTheTurningKind) {
  map_.ViewX = 0;
  map_.ViewY = 0;
  player_.CraftWorkFlag = 1;  // at work on a job started in person
  player_.CraftJob = 1;
  TUtensilManage furniture;
  furniture.Objects[3].FurnitureNo = 7;
  UtensilManage = &furniture;
  player_.FurnitureInUse = 7;
  for (const auto& [item, turns] : {std::pair<uint16_t, bool>{100, false}, {39116, true}}) {
    SCOPED_TRACE(item);
    furniture.Objects[3].ItemId = item;
    player_.FrameSet = 0;  // facing up
    form_.DXDraw1MouseDown(1, ssRight, 1000, 1000);
    EXPECT_EQ(player_.FrameSet != 0, turns);
  }
  UtensilManage = nullptr;
}

// The player at work on a job it started in person only turns to a right
// press; once the job stops running the press walks again. A partner at the
// machine between jobs holds the player the same way.
TEST_F(MainInputTest, ARightPressWhileWorkingAtAMachineOnlyTurns) {
  const struct {
    const char* Name;
    uint8_t WorkFlag;
    int32_t Job;
    uint32_t Partner;
    bool Walks;
  } cases[] = {
      {"at work", 1, 2, 0, false},
      {"suspended", 1, 0, 0, true},
      {"partner between jobs", 0, 0, 14002, false},
      {"free", 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ArrowActive = 0;
    player_.CraftWorkFlag = c.WorkFlag;
    player_.CraftJob = c.Job;
    player_.CraftPartnerSlot = c.Partner != 0 ? 3 : 0;
    player_.WorkingPetId = c.Partner;
    player_.FrameSet = 0;  // facing up
    Click(1000, 1000, 1);
    EXPECT_EQ(Walked(), c.Walks);
    if (!c.Walks) {
      EXPECT_NE(player_.FrameSet, 0) << "turned to the point";
    }
  }
}

// A piece of furniture takes a press only through the input router (its
// drag, then the drop's click with its guards and reach): a hovered piece
// the router did not take is no click, and the press goes to the ground.
TEST_F(MainInputTest, AHoveredPieceTheRouterDidNotTakeIsNoClick) {
  TUtensilManage furniture;
  player_.Id = 500;
  furniture.OwnerId = 500;
  furniture.Objects[3].FurnitureNo = 7;
  furniture.Objects[3].ItemId = 39099;
  furniture.Objects[3].Hovered = true;
  UtensilManage = &furniture;
  Click(300, 200);
  EXPECT_EQ(furniture.CurrentObject, 0) << "no click dispatch";
  EXPECT_TRUE(Walked());
  UtensilManage = nullptr;
}

class ChatNameTest : public MainInputTest {
 protected:
  void SetUp() override {
    MainInputTest::SetUp();
    log_ = std::make_unique<TTalkMsgForm>();
    TalkMsgForm = log_.get();
    log_->Visible = true;
    log_->ChatList->Visible = true;
    PlayerRBForm = &popup_;
    bar_ = std::make_unique<TFq_InputBar>();
    InputBar = bar_.get();
    WHumManage = new TWHumManage();
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(99))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = 99;
    entry->Name = "Ben";
  }
  void TearDown() override {
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    InputBar = nullptr;
    bar_.reset();
    TalkMsgForm = nullptr;
    log_.reset();
    PlayerRBForm = nullptr;
    ResetChatLinks();
    MainInputTest::TearDown();
  }
  std::unique_ptr<TTalkMsgForm> log_;
  std::unique_ptr<TFq_InputBar> bar_;
  TPlayerRBForm popup_;
};

TEST_F(ChatNameTest, RightPressOpensThePopupLeftWhispersOwnNameDoesNothing) {
  log_->ChatList->HoverSenderId = 99;
  form_.DXDraw1MouseDown(1, ssRight, 40, 500);
  EXPECT_TRUE(popup_.Visible);
  EXPECT_EQ(popup_.TargetId, 99u);
  EXPECT_EQ(popup_.MenuKind, 4);
  EXPECT_TRUE(log_->LineClicked);
  EXPECT_FALSE(Walked());

  form_.DXDraw1MouseDown(0, ssLeft, 40, 500);
  EXPECT_FALSE(popup_.Visible);
  EXPECT_EQ(bar_->WhisperTarget, 99u);
  EXPECT_FALSE(Walked());

  log_->ChatList->HoverSenderId = kOwnId;
  form_.DXDraw1MouseDown(1, ssRight, 40, 500);
  EXPECT_FALSE(popup_.Visible);
  EXPECT_FALSE(Walked());

  // During a castle war the name is marked but nothing opens.
  log_->ChatList->HoverSenderId = 99;
  const uint16_t scene = player_.SceneNumber;
  player_.SceneNumber = 10065;
  player_.CastleWarFlag = 1;
  form_.DXDraw1MouseDown(1, ssRight, 40, 500);
  EXPECT_FALSE(popup_.Visible);
  player_.SceneNumber = scene;
  player_.CastleWarFlag = 0;

  // Off the names the press goes on to the world (a frame has passed since
  // the whisper put the focus on the bar's text box).
  if (InputDevice) InputDevice->ClearStopObject();
  log_->ChatList->HoverSenderId = 0;
  form_.DXDraw1MouseDown(0, ssLeft, 40, 500);
  EXPECT_FALSE(log_->LineClicked);
  EXPECT_TRUE(Walked());
}

TEST_F(MainInputTest, QuickRightReleaseEndsTheBattleCommandAFarLateOneDragsTheCamera) {
  // The end of the command choice offers the commands again.
  BattleViewLinks().FieldExists = [] { return true; };
  fixtures::FightFieldBuilder battle;
  battle.Open();
  TGY_BattleMainForm bar;
  BattleMainForm = &bar;
  const auto ended = [&bar] { return bar.FButtons[1]->Visible ? 1 : 0; };
  player_.BattleState = 1;
  struct Case {
    uint32_t ms;
    int32_t dx;
    int32_t dy;
    bool ends;
  };
  const Case cases[] = {
      {100, 40, 0, true},                         // quick
      {149, 0, 40, true},                         // not more than 149 ms
      {150, 30, 0, false},                        // a drag
      {150, 0, -30, false}, {150, 29, 29, true},  // near
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ms) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    bar.SetButtonsEnabled(false);
    BattleArrowActive = 1;
    input_.ButtonDown(1, 300, 300, 1);
    EXPECT_EQ(mouse_.PressX, 300);
    clock_.Advance(c.ms);
    input_.ButtonUp(1, 300 + c.dx, 300 + c.dy);
    EXPECT_EQ(ended(), c.ends ? 1 : 0);
    EXPECT_EQ(BattleArrowActive, c.ends ? 0 : 1);
  }
  BattleMainForm = nullptr;
  ResetBattleViewLinks();
}

TEST_F(MainInputTest, CtrlWheelZoomsAsWellAsScrolling) {
  std::vector<std::string> calls;
  const TRect savedZoom = ZoomRect;
  ZoomRect = Rect(0, 0, 800, 600);
  form_.ZoomStep = 0;
  // The focused list scrolls with the wheel.
  TFq_Component list;
  list.OnWheelUp = [&] { calls.push_back("list up"); };
  list.OnWheelDown = [&] { calls.push_back("list down"); };
  router_.FFocusedObject = &list;
  input_.Motion(10, 10);
  input_.Wheel(1);
  EXPECT_EQ(form_.ZoomStep, 0);
  input_.KeyDown(platform::kVkControl);
  input_.Wheel(-1);
  input_.Wheel(-1);
  EXPECT_EQ(form_.ZoomStep, 2);  // wheel down zooms in
  input_.Wheel(1);
  input_.KeyUp(platform::kVkControl);
  EXPECT_EQ(calls, (std::vector<std::string>{"list up", "list down", "list down", "list up"}));
  EXPECT_EQ(form_.ZoomStep, 1);
  EXPECT_EQ(ZoomRect, Rect(20, 15, 780, 585));
  EXPECT_EQ(form_.LastInputTick, GetTickCount());

  // Nothing while the quiz holds the world.
  calls.clear();
  {
    ShownQuiz quiz;
    input_.KeyDown(platform::kVkControl);
    input_.Wheel(-1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(form_.ZoomStep, 1);
  }
  router_.FFocusedObject = nullptr;
  ZoomRect = savedZoom;
}

TEST_F(MainInputTest, FishingTurnsOnlyTowardNearWater) {
  // The player stands in cell (50, 40) of a map whose view is at the origin.
  map_.ViewX = 0;
  map_.ViewY = 0;
  player_.X = 50 * 20 + 10;
  player_.Y = 40 * 20 + 10;
  player_.Fishing = 1;
  player_.CraftWorkFlag = 1;  // at work on a job started in person
  player_.CraftJob = 1;
  struct Case {
    int32_t cellX;  // the mouse cell
    int32_t cellY;
    uint8_t attr;
    bool turns;
  };
  const Case cases[] = {
      {55, 60, 2, true},   // |5 + 1| = 6 across
      {56, 60, 2, false},  // 7 across, 21 down
      {56, 40, 2, true},   // 7 across, but |0 + 1| down: one axis suffices
      {43, 60, 2, true},   // |-7 + 1| = 6
      {42, 60, 2, false},  // |-8 + 1| = 7
      {57, 46, 2, false},  // 8 and 7
      {55, 60, 1, false},  // not water
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cellX) + "," + std::to_string(c.cellY));
    // Cells of the map grid count from 1: cell n covers 20(n - 1) + 1 .. 20n.
    const int32_t x = c.cellX * 20 + 10;
    const int32_t y = c.cellY * 20 + 10;
    map_.SetCell(c.cellX + 1, c.cellY + 1, c.attr);
    player_.FrameSet = 0;  // facing up
    input_.Motion(x, y);
    form_.DXDraw1MouseDown(1, ssRight, x, y);
    EXPECT_EQ(player_.FrameSet != 0, c.turns);
    EXPECT_FALSE(Walked());
    map_.SetCell(c.cellX + 1, c.cellY + 1, 0);
  }
}

}  // namespace

namespace {

// A press on the map while a choice box waits reminds the player to choose;
// a press on a choice does not.
TEST_F(MainInputTest, APressBesideAWaitingChoiceBoxRemindsThePlayerToChoose) {
  TFq_TalkMsgFormPlus timed;
  TimedMsgBox = &timed;
  for (const bool second : {false, true}) {
    std::unique_ptr<TFq_TalkMsgFormPlus> box;
    if (second) {
      box = std::make_unique<THv_TalkMsgFormPlus_2>();
      ChoiceMsgBox2 = static_cast<THv_TalkMsgFormPlus_2*>(box.get());
    } else {
      box = std::make_unique<THv_TalkMsgFormPlus>();
      ChoiceMsgBox = static_cast<THv_TalkMsgFormPlus*>(box.get());
    }
    box->AskChoiceOnly(
        "Which?", "one\rtwo", [](int32_t) {}, false, false);
    box->Visible = true;
    box->SetOpened(true);
    timed.Text.clear();
    const TPoint list = box->ChoicePanel->AbsolutePos();
    form_.DXDraw1MouseDown(0, ssLeft, list.X + 5, list.Y + 5);
    EXPECT_NE(timed.Text, "Choose ") << second;
    Click(20, 20);
    EXPECT_EQ(timed.Text, "Choose ") << second;
    EXPECT_EQ(timed.DurationMs, 2000) << second;
    // Only the middle strip keeps the character from walking.
    EXPECT_EQ(Walked(), second);
    ChoiceMsgBox = nullptr;
    ChoiceMsgBox2 = nullptr;
  }
  TimedMsgBox = nullptr;
}

// Outside the world the web-shop button follows the mouse, shows pressed on a
// press inside it and opens the shop on a release inside it; in the world the
// same places are only the map.
TEST_F(MainInputTest, WebShopButtonOutsideTheWorldOnly) {
  // Each request is a line of the developer log.
  const auto shops = [this] {
    int n = 0;
    for (const std::string& line : form_.Memo1.Lines())
      n += line.rfind("web shop", 0) == 0;
    return n;
  };
  ctrl_.InWorld = 0;
  input_.Motion(100, 580);
  EXPECT_EQ(form_.WebBtnState, 1);
  input_.Motion(100, 590);
  EXPECT_EQ(form_.WebBtnState, 0);
  input_.ButtonDown(0, 236, 589, 1);
  EXPECT_EQ(form_.WebBtnState, 2);
  input_.ButtonUp(0, 236, 589);
  EXPECT_EQ(shops(), 1);
  input_.ButtonDown(0, 237, 589, 1);
  input_.ButtonUp(0, 237, 589);  // just outside
  EXPECT_EQ(shops(), 1);

  ctrl_.InWorld = 1;
  form_.WebBtnState = 0;
  input_.Motion(100, 580);
  input_.ButtonDown(0, 100, 580, 1);
  input_.ButtonUp(0, 100, 580);
  EXPECT_EQ(form_.WebBtnState, 0);
  EXPECT_EQ(shops(), 1);
}

}  // namespace

// The card stack pop-up stays for a press on its use button and closes for
// a press on its other button or on the ground.
TEST_F(MainInputTest, APressClosesTheCardStackPopUpUnlessOnItsUseButton) {
  TShareCard_BtnForm popup;
  ShareCardBtnForm = &popup;
  popup.OpenAt(7, 300, 200);
  router_.FStopObject = popup.UseAllButton;
  form_.DXDraw1MouseDown(0, ssLeft, 320, 185);
  EXPECT_TRUE(popup.Visible) << "a press on the use button";
  popup.UseAllButton->Look = 0;
  router_.FStopObject = popup.CancelButton;
  form_.DXDraw1MouseDown(0, ssLeft, 320, 210);
  EXPECT_FALSE(popup.Visible) << "a press on the cancel button";
  popup.OpenAt(7, 300, 200);
  router_.FStopObject = nullptr;
  form_.DXDraw1MouseDown(0, ssLeft, 600, 400);
  EXPECT_FALSE(popup.Visible) << "a press on the ground";
  ShareCardBtnForm = nullptr;
}

// The replenish menu stays for a press on any of its buttons.
TEST_F(MainInputTest, APressClosesTheReplenishMenuUnlessOnItsButtons) {
  TIy_BtnForm menu;
  ReplenishMenu = &menu;
  menu.ButtonMode = 1;
  menu.Show();
  menu.CancelButton->Look = 2;
  router_.FStopObject = menu.CancelButton;
  form_.DXDraw1MouseDown(0, ssLeft, 0, 0);
  EXPECT_TRUE(menu.Visible);
  menu.CancelButton->Look = 0;
  router_.FStopObject = nullptr;
  form_.DXDraw1MouseDown(0, ssLeft, 600, 400);
  EXPECT_FALSE(menu.Visible);
  ReplenishMenu = nullptr;
}

TEST_F(MainInputTest, RightPressOnAnActorOpensItsMenuAndEndsThere) {
  MapNpcs[2] = std::make_unique<TMapNpc>(1502);
  MapNpcs[2]->CharId = 1502;
  std::vector<std::string> popups;
  TPlayerRBForm popup;
  PlayerRBForm = &popup;
  ActorSetLinks().OpenPlayerPopup = [&](uint32_t id, uint8_t kind, int32_t x, int32_t y) {
    popups.push_back(std::to_string(id) + " kind " + std::to_string(kind) + " at " +
                     std::to_string(x) + "," + std::to_string(y));
    popup.Open(id, kind, x, y);
  };
  hum_->SetHoverTarget(1502);
  form_.DXDraw1MouseDown(1, ssRight, 300, 200);
  EXPECT_EQ(popups, std::vector<std::string>{"1502 kind 5 at 300,200"});
  EXPECT_EQ(hum_->SelectedTarget.Id, 1502);
  EXPECT_FALSE(Walked());
  PlayerRBForm = nullptr;
  ClearMapNpcs();
}
