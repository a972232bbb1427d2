// The client as the program builds it, headless, against the scripted
// server: automatic battle and automatic play (fixtures/auto_play_demo.h).
// In the battle Ann opens the skill picker from the command bar (golden:
// the picker with its list), then the bar's auto-mode command and its
// "normal auto": her fighter sends exactly one strike (50/1) by itself and
// nothing more in the 100 frames after. Back on the map she uses the
// remote control from the bag (23/76), which opens the automatic-play
// window; with automatic battle and supplies ticked, OK sends 5/18 with
// state 6 and 23/78 with the settings, byte for byte, writes the profiles,
// and her low HP makes the frame use the first HP item of the bag (23/82).
// In the next fight automatic play commands her: one strike with no input.
// A right click on the remote in the bag stops automatic play: 23/79 and
// 5/18 with state 7. At the next world entry the profiles give the settings back and
// the window shows the same ticks. The demo server plays the same rules
// (--demo-auto-play).
//
// Steps that wait for a window or a field step built elsewhere run when
// their switch below is on; each such check names what it waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "battle/field/fight_field.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"
#include "fixtures/auto_play_demo.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/base/gr_basic.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::AutoPlayScene;
using Turn = fixtures::BattleTurnScene;

constexpr bool kSkillPickerBuilt = true;
// The bar's auto-mode popup (TFieldPlayerMoveWay) turns automatic battle on
// inside a battle.
constexpr bool kMoveWayBuilt = true;
constexpr bool kAutoBattleBuilt = true;
constexpr bool kAutoPlayBuilt = true;

constexpr int32_t kHp = 25;
constexpr uint8_t kPickerButton = 7, kAutoModeButton = 5;
constexpr uint8_t kNormalAuto = 1;  // the auto-mode popup's "normal auto" choice

std::string PointText(int32_t x, int32_t y) {
  return std::to_string(x) + " " + std::to_string(y);
}

std::string Centre(const TFq_GrBasic& control) {
  const TRect r = control.AbsoluteRect();
  return PointText((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A click as a person gives it: the pointer there first, then away.
std::string ClickAt(const std::string& at) {
  return "2 move " + at + "\n3 click " + at + "\n5 move 780 20\n";
}

std::string RightClickAt(const std::string& at) {
  return "2 move " + at + "\n3 rclick " + at + "\n5 move 780 20\n";
}

std::string DoubleClickAt(const std::string& at) {
  return "2 move " + at + "\n3 dblclick " + at + "\n5 move 780 20\n";
}

TFq_Component* Window(const char* cls) {
  return WindowOfClass(cls);
}

bool WindowShown(const char* cls) {
  const TFq_Component* w = Window(cls);
  return w && w->Visible;
}

// The shown child of a window that carries the tag.
const TFq_GrBasic* ChildWithTag(const TFq_GrBasic* w, int32_t tag) {
  if (!w) return nullptr;
  for (const TFq_GrBasic* c : w->Children)
    if (c && c->Visible && c->Tag == tag) return c;
  return nullptr;
}

// A point of the automatic-play window, from its top left corner.
std::string AutoPlayWindowPoint(int32_t dx, int32_t dy) {
  const TPoint at = Window("TZi_AutoPlayForm")->AbsolutePos();
  return PointText(at.X + dx, at.Y + dy);
}

std::string OptionBox(uint8_t n) {
  return AutoPlayWindowPoint(Scene::kOptionLeft + Scene::kOptionSize / 2,
                             Scene::kOptionTops[n] + Scene::kOptionSize / 2);
}

std::string OkButton() {
  return AutoPlayWindowPoint(Scene::kOkLeft + Scene::kButtonWidth / 2,
                             Scene::kButtonTop + Scene::kButtonHeight / 2);
}

bool BagIn() {
  return LocalPlayer && LocalPlayer->InventoryReceived != 0 &&
         LocalPlayer->Inventory[Scene::kRemoteSlot].ItemId == Scene::kRemote &&
         LocalPlayer->GetAttribute(kHp) == Scene::kLowHp;
}

// The profile files of the installation's User folder whose names start
// with the prefix, with their sizes.
std::vector<uintmax_t> ProfileSizes(const std::string& root, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::vector<uintmax_t> sizes;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(root) / "User", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && e.path().extension() == ".asd")
      sizes.push_back(e.file_size(ec));
  }
  return sizes;
}

// The strikes an automatic fighter on Ann's cell may send: the basic attack
// on one of the two enemies beside her.
bool IsAutoStrike(const std::string& request) {
  for (const fixtures::AutoPlayScene::Cell target : {Scene::kElderCell, Scene::kOtherCell})
    if (request == fixtures::AutoStrikeRequest(Scene::kOwnCell, target, Scene::kBasicAttack,
                                               uint8_t(e2e::kBattleRandomValue)))
      return true;
  return false;
}

size_t CountMinor(const std::vector<std::string>& requests, uint8_t major, uint8_t minor) {
  return size_t(std::count_if(requests.begin(), requests.end(), [&](const std::string& r) {
    return r.size() >= 2 && uint8_t(r[0]) == major && uint8_t(r[1]) == minor;
  }));
}

class E2eAutoPlay : public e2e::ScriptedBattleFixture {
 protected:
  // The bag opened by Ctrl+I when it is not open.
  bool OpenBag() {
    if (EquipForm->Visible) return true;
    return Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 780 20\n", nullptr,
        [] { return EquipForm->Visible; }, 30);
  }
  // A double click on the remote control in the bag: the requests that left.
  std::vector<std::string> UseRemote(fixtures::FakeGameServer& server) {
    if (!OpenBag()) return {"no bag"};
    e2e::TakeInMessages();
    const size_t before = server.Received().size();
    if (!Script(DoubleClickAt(Centre(*EquipForm->Icons[Scene::kRemoteSlot])), 10))
      return {"no frames"};
    e2e::TakeInMessages();
    return e2e::RequestsSince(server, before);
  }
  // A click on the command bar's button once it stands (its fan-out over).
  bool ClickBarButton(uint8_t n) {
    if (!FramesUntil(
            [n] {
              return BattleMainForm && BattleMainForm->FButtons[n]->Visible &&
                     BattleMainForm->FAnimState != 1 && BattleMainForm->FAnimState != 2;
            },
            120))
      return false;
    return Script(ClickAt(Centre(*BattleMainForm->FButtons[n])), 8);
  }
  // Logs out as a person does: the settings button of the button bar, the
  // window's log-out button and OK in the question.
  bool LogOutByHand() {
    if (!Run(ClickAt(Centre(*MainBtnForm->Buttons[7])), nullptr,
             [] { return SystemForm->Visible; }))
      return false;
    if (!Run(ClickAt(Centre(*SystemForm->CommandButtons[8])), nullptr,
             [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }))
      return false;
    return Run(ClickAt(Centre(*MsgBox->OkButton)), nullptr, [] { return FCtrl->InWorld == 0; });
  }
};

TEST_F(E2eAutoPlay, PickerAutomaticBattleAutomaticPlayAndTheProfilesBack) {
  fixtures::FakeGameServer server(LongScript());
  EnterBattleWorld(server, {fixtures::AutoPlayEntryBodies(),
                            BattleOpening(fixtures::AutoPlayAttributesBody(Scene::kLowHp)),
                            fixtures::AutoPlayRoundBodies(Turn::kFirstCounter),
                            fixtures::AutoPlayBattleEndBodies(world_),
                            fixtures::AutoPlaySupplyAnswerBodies(Scene::kPotionSlot),
                            BattleOpening(fixtures::AutoPlayAttributesBody(Scene::kMaxHp)),
                            fixtures::AutoPlayRoundBodies(Turn::kFirstCounter),
                            fixtures::AutoPlayBattleEndBodies(world_, Scene::kMaxHp)});
  if (HasFatalFailure()) return;

  // The bag with the remote control, and Ann's HP below half.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(BagIn, 60)) << e2e::FirstFailure(server);

  // The battle opens with Lulu; round 1 commands Ann.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil(
      [] { return e2e::ActionsAtRest() && e2e::FighterById(fixtures::BattleStartScene::kPetId); }));
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(e2e::OwnFighterCommanded, 30));
  ASSERT_TRUE(FramesUntil(e2e::ActionsAtRest));

  // The picker: the bar's skill button opens it with Ann's list (golden).
  // It stays open over the bar until the battle ends.
  e2e::TakeInMessages();
  const size_t beforePicker = server.Received().size();
  ASSERT_TRUE(ClickBarButton(kPickerButton));
  ASSERT_TRUE(Script("", 10));
  if (kSkillPickerBuilt) {
    // The skill picker shows with its list, as the golden shows.
    EXPECT_TRUE(WindowShown("TGy_BattleSkillForm"));
    EXPECT_EQ(
        fixtures::CheckGolden("tests/e2e/golden/auto_play_picker.png", ShownFrame(), 800, 600), "");
  }
  // Looking at the skills gives no command.
  e2e::TakeInMessages();
  EXPECT_EQ(e2e::RequestsSince(server, beforePicker), std::vector<std::string>{});
  EXPECT_TRUE(e2e::OwnFighterCommanded());

  // Automatic battle on: the bar's auto-mode command and the popup's
  // "normal auto"; Ann's fighter strikes once by itself.
  e2e::TakeInMessages();
  const size_t beforeAuto = server.Received().size();
  if (kMoveWayBuilt) {
    // The picker lies over the bar's auto-mode button: its close button
    // shuts it first, as a person would.
    ASSERT_TRUE(BattleSkillForm && BattleSkillForm->FCloseButton);
    ASSERT_TRUE(Script(ClickAt(Centre(*BattleSkillForm->FCloseButton)), 8));
    ASSERT_TRUE(FramesUntil([] { return !WindowShown("TGy_BattleSkillForm"); }, 10));
  }
  ASSERT_TRUE(ClickBarButton(kAutoModeButton));
  if (kMoveWayBuilt) {
    // Waits for the auto-mode popup TFieldPlayerMoveWay: its choice 1.
    ASSERT_TRUE(FramesUntil([] { return WindowShown("TFieldPlayerMoveWay"); }, 10));
    const TFq_GrBasic* normal = ChildWithTag(Window("TFieldPlayerMoveWay"), kNormalAuto);
    ASSERT_TRUE(normal);
    ASSERT_TRUE(Script(ClickAt(Centre(*normal)), 8));
  }
  if (kMoveWayBuilt && kAutoBattleBuilt) {
    // The auto-mode popup, then the field's automatic command: a 50/1 with
    // no input.
    ASSERT_TRUE(FramesUntil(
        [&] {
          e2e::TakeInMessages();
          return CountMinor(e2e::RequestsSince(server, beforeAuto), 50, 1) > 0;
        },
        300));
  }
  ASSERT_TRUE(Script("", 100));
  e2e::TakeInMessages();
  const std::vector<std::string> afterAuto = e2e::RequestsSince(server, beforeAuto);
  if (kMoveWayBuilt) {
    // The auto-mode popup's choice sends its state once.
    EXPECT_EQ(CountMinor(afterAuto, 5, 18), 1u);
    EXPECT_TRUE(std::find(afterAuto.begin(), afterAuto.end(),
                          fixtures::AutoStateRequest(Scene::kMoveChoiceState)) != afterAuto.end());
  }
  if (kMoveWayBuilt && kAutoBattleBuilt) {
    // The popup and the automatic command: exactly one strike, the basic
    // attack on an enemy beside Ann, and nothing else in the 100 frames
    // after it.
    EXPECT_EQ(CountMinor(afterAuto, 50, 1), 1u);
    EXPECT_EQ(std::count_if(afterAuto.begin(), afterAuto.end(), IsAutoStrike), 1);
    EXPECT_EQ(afterAuto.size(), 2u);
  }

  // The battle's end: Ann escapes back onto the map, her HP still low.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleLeft()) << "role " << int(LocalPlayer->BattleRole);
  ASSERT_TRUE(FramesUntil(BagIn, 30));
  EXPECT_EQ(FightField(), nullptr);

  // The remote control from the bag: 23/76 with its slot, and the
  // automatic-play window shows.
  EXPECT_EQ(UseRemote(server),
            std::vector<std::string>{fixtures::RemoteUseRequest(Scene::kRemoteSlot)});
  EXPECT_TRUE(WindowShown("TZi_AutoPlayForm"));
  EXPECT_EQ(LocalPlayer->RemoteSlot, Scene::kRemoteSlot);

  // Automatic battle and supplies ticked, OK: 5/18 with state 6 and 23/78
  // with the settings, then the first HP item of the bag used on Ann.
  std::vector<std::vector<uint16_t>> ticked;
  if (kAutoPlayBuilt) {
    // The automatic-play window: the ticks, OK and its requests.
    ASSERT_TRUE(Script(ClickAt(OptionBox(Scene::kBattleOption)), 6));
    ASSERT_TRUE(Script(ClickAt(OptionBox(Scene::kSupplyOption)), 6));
    ASSERT_TRUE(Script("", 3));
    for (const TFq_GrBasic* c : Window("TZi_AutoPlayForm")->Children)
      if (c && c->Visible && c->Width == Scene::kOptionSize && c->Height == Scene::kOptionSize)
        ticked.push_back(PixelsOf(*c));
    e2e::TakeInMessages();
    const size_t beforeOk = server.Received().size();
    ASSERT_TRUE(Script(ClickAt(OkButton()), 10));
    ASSERT_TRUE(FramesUntil(
        [&] {
          e2e::TakeInMessages();
          return e2e::RequestsSince(server, beforeOk).size() >= 3;
        },
        60));
    ASSERT_TRUE(Script("", 30));
    e2e::TakeInMessages();
    EXPECT_EQ(
        e2e::RequestsSince(server, beforeOk),
        (std::vector<std::string>{fixtures::AutoStateRequest(Scene::kStartWithBattleState),
                                  fixtures::AutoPlayStartRequest(fixtures::AutoPlayFirstStart()),
                                  fixtures::SupplyUseRequest(Scene::kPotionSlot, Scene::kPotion)}));
    EXPECT_FALSE(WindowShown("TZi_AutoPlayForm"));
    EXPECT_EQ(LocalPlayer->AutoPlayRunning, 1);
    // Both profiles written whole.
    EXPECT_EQ(ProfileSizes(dir_.Path(), "sd"), std::vector<uintmax_t>{Scene::kSdProfileBytes});
    EXPECT_EQ(ProfileSizes(dir_.Path(), "adv"), std::vector<uintmax_t>{Scene::kAdvProfileBytes});
  }
  // The supply's answer: one potion used up, the HP full again.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return LocalPlayer->GetAttribute(kHp) == Scene::kMaxHp; }, 30));
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kPotionSlot].Count, Scene::kPotions - 1);

  // The next fight with automatic play running (its automatic-battle
  // option on): in round 1 Ann's fighter sends exactly one strike with no
  // input, and nothing more in the 100 frames after it.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  ASSERT_TRUE(FramesUntil(
      [] { return e2e::ActionsAtRest() && e2e::FighterById(fixtures::BattleStartScene::kPetId); }));
  e2e::TakeInMessages();
  const size_t beforeRound = server.Received().size();
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil([] { return FightField()->RoundNumber == 1; }, 30));
  if (kAutoPlayBuilt && kAutoBattleBuilt) {
    // Automatic play runs with option 1: the field strikes by itself.
    ASSERT_TRUE(FramesUntil(
        [&] {
          e2e::TakeInMessages();
          return CountMinor(e2e::RequestsSince(server, beforeRound), 50, 1) > 0;
        },
        300));
  }
  ASSERT_TRUE(Script("", 100));
  e2e::TakeInMessages();
  const std::vector<std::string> roundRequests = e2e::RequestsSince(server, beforeRound);
  if (kAutoPlayBuilt && kAutoBattleBuilt) {
    // Option 1 and the automatic command: one strike, the basic attack
    // on an enemy beside Ann.
    EXPECT_EQ(CountMinor(roundRequests, 50, 1), 1u);
    EXPECT_EQ(std::count_if(roundRequests.begin(), roundRequests.end(), IsAutoStrike), 1);
  }
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleLeft()) << "role " << int(LocalPlayer->BattleRole);

  // Stopped from the bag: while automatic play runs the remote's slot is
  // busy, and a right click on it stops automatic play: 23/79 and 5/18
  // with state 7.
  ASSERT_TRUE(OpenBag());
  e2e::TakeInMessages();
  const size_t beforeStop = server.Received().size();
  ASSERT_TRUE(Script(RightClickAt(Centre(*EquipForm->Icons[Scene::kRemoteSlot])), 10));
  e2e::TakeInMessages();
  if (kAutoPlayBuilt) {
    // The remote's menu stops automatic play.
    EXPECT_EQ(e2e::RequestsSince(server, beforeStop),
              (std::vector<std::string>{fixtures::AutoPlayStopRequest(),
                                        fixtures::AutoStateRequest(Scene::kStopState)}));
    EXPECT_FALSE(WindowShown("TZi_AutoPlayForm"));
    EXPECT_EQ(LocalPlayer->AutoPlayRunning, 0);
    EXPECT_EQ(LocalPlayer->RemoteSlot, 0);
  }
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];

  // The next world entry reads the profiles back: the applied settings
  // are the ones OK applied, and the window shows the same ticks.
  ASSERT_TRUE(LogOutByHand());
  fixtures::FakeGameServer again(LongScript());
  e2e::ScriptDemoWorldEntry(again, world_);
  for (const std::string& body : fixtures::AutoPlayEntryBodies())
    again.Send(body);
  again.Start();
  WalkRoadIntoWorld(again);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(BagIn)) << e2e::FirstFailure(again);
  if (kAutoPlayBuilt) {
    // The profiles are read at the world entry and applied.
    const fixtures::AutoPlayStartSettings first = fixtures::AutoPlayFirstStart();
    for (size_t n = 1; n <= 11; ++n)
      EXPECT_EQ(LocalPlayer->AutoPlayOptions[n], first.Options[n]) << "option " << n;
    for (size_t n = 1; n <= 7; ++n)
      EXPECT_EQ(LocalPlayer->AutoPlayNumbers[n], first.Numbers[n]) << "number " << n;
    EXPECT_EQ(LocalPlayer->SupplySlotFirst, first.SupplySlotFirst);
    EXPECT_EQ(LocalPlayer->SupplySlotLast, first.SupplySlotLast);
  }
  EXPECT_EQ(UseRemote(again),
            std::vector<std::string>{fixtures::RemoteUseRequest(Scene::kRemoteSlot)});
  if (kAutoPlayBuilt) {
    // The automatic-play window draws its boxes as before OK.
    ASSERT_TRUE(Script("", 3));
    std::vector<std::vector<uint16_t>> shown;
    for (const TFq_GrBasic* c : Window("TZi_AutoPlayForm")->Children)
      if (c && c->Visible && c->Width == Scene::kOptionSize && c->Height == Scene::kOptionSize)
        shown.push_back(PixelsOf(*c));
    EXPECT_EQ(shown, ticked);
  }
  EXPECT_TRUE(again.Failures().empty()) << again.Failures()[0];
}

// The demo server of --demo-auto-play, played by requests written straight
// to the connection (the clicks are the scripted test's): the world entry
// brings the bag and the low HP; the fight opens round 1; the automatic
// state and the strike are answered by the battle's end; the remote, the
// start and the supply use on the map by one potion used up and the HP
// full; the next fight keeps the HP full; the stop is taken.
TEST_F(E2eAutoPlay, TheDemoServerEndsTheBattleAndAnswersTheSupply) {
  const ServerChoice choice("", true, {.AutoPlay = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  OpenDemoBattle(*demo);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(BagIn());
  EXPECT_TRUE(e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell));

  // Automatic battle's state and its strike: the battle ends.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::AutoStateRequest(Scene::kMoveChoiceState)));
  ASSERT_TRUE(net::Wk_AddSedQueue(
      fixtures::AutoStrikeRequest(Scene::kOwnCell, Scene::kElderCell, Scene::kBasicAttack, 0)));
  ASSERT_TRUE(Pump([] {
    return !FightField() && LocalPlayer->BattleRole == 0 && !Form1->TransitionRunning();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->GetAttribute(kHp), Scene::kLowHp);

  // Automatic play: the remote, the start, the potion used.
  for (const std::string& request :
       {fixtures::RemoteUseRequest(Scene::kRemoteSlot),
        fixtures::AutoStateRequest(Scene::kStartWithBattleState),
        fixtures::AutoPlayStartRequest(fixtures::AutoPlayFirstStart()),
        fixtures::SupplyUseRequest(Scene::kPotionSlot, Scene::kPotion)})
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->GetAttribute(kHp) == Scene::kMaxHp &&
           LocalPlayer->Inventory[Scene::kPotionSlot].Count == Scene::kPotions - 1;
  })) << e2e::FirstFailure(*demo);

  // The next fight opens and ends with the HP she has now: full, so no
  // supply is due and the bag keeps its potions and herbs.
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(11, 2)
                                      .u8(3)
                                      .u32(fixtures::NpcTalkScene::kNpcId)
                                      .u16(fixtures::NpcTalkScene::kRole)
                                      .take()));
  ASSERT_TRUE(Pump([] { return FightField() && LocalPlayer->BattleRole != 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->GetAttribute(kHp), Scene::kMaxHp);
  ASSERT_TRUE(net::Wk_AddSedQueue(
      fixtures::AutoStrikeRequest(Scene::kOwnCell, Scene::kElderCell, Scene::kBasicAttack, 0)));
  ASSERT_TRUE(Pump([] {
    return !FightField() && LocalPlayer->BattleRole == 0 && !Form1->TransitionRunning();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->GetAttribute(kHp), Scene::kMaxHp);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kPotionSlot].Count, Scene::kPotions - 1);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kHerbSlot].Count, Scene::kHerbs);

  // The stop is taken without an answer.
  const size_t before = demo->Received().size();
  for (const std::string& request :
       {fixtures::AutoPlayStopRequest(), fixtures::AutoStateRequest(Scene::kStopState)})
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
  ASSERT_TRUE(Pump([&] { return e2e::RequestsSince(*demo, before).size() >= 2; }));
  EXPECT_EQ(e2e::RequestsSince(*demo, before),
            (std::vector<std::string>{fixtures::AutoPlayStopRequest(),
                                      fixtures::AutoStateRequest(Scene::kStopState)}));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
