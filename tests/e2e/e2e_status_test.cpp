// The client as the program builds it, headless, against the scripted
// server: after the world entry the server sends the character's attributes
// with three free stat points and her partner Mira. Ctrl+I opens the status
// window and Ctrl+A the character status window beside it. The "+" of the
// STR row pressed twice and that of the CON row once send three one-point
// raises (8/1: the player, one stat, amount 1), each answered by the stat one
// higher and a point fewer, which the window shows. The right arrow pages to
// Mira, and the camp button opens the camp window. The demo server answers
// the same raises (fixtures/demo_rules.h, --demo-status).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/money_menu.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "hud/gm_target.h"
#include "hud/menus/system_menus.h"
#include "hud/moral_form.h"
#include "hud/status_info_form.h"
#include "items/equip_form.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::StatusScene;
using Bodies = std::vector<std::string>;

constexpr uint8_t kStr = 28, kCon = 29;

std::string Raise(uint8_t code) {
  return fixtures::BodyWriter(8, 1).u8(0).u8(1).u8(code).u32(1).take();
}

// The raises (8/1) the server received, in order.
Bodies Raises(const fixtures::FakeGameServer& server) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && body[0] == 8 && body[1] == 1) out.push_back(body);
  return out;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// A click by hand: the pointer there for a frame, press and release, then
// away from every window.
std::string ClickScript(const TFq_GrBasic& control) {
  const std::string at = Centre(control);
  return "2 move " + at + "\n3 click " + at + "\n5 move 700 560\n";
}

const char* kCtrlI = "2 key 17 down\n3 key 73\n4 key 17 up\n";
const char* kCtrlX = "2 key 17 down\n3 key 88\n4 key 17 up\n5 move 700 560\n";
const char* kCtrlA = "2 key 17 down\n3 key 65\n4 key 17 up\n5 move 700 560\n";
const char* kCtrlG = "2 key 17 down\n3 key 71\n4 key 17 up\n5 move 700 560\n";

TPlayers* Ben(uint32_t id) {
  const int32_t slot = HumManage ? HumManage->PlayerSlotById(id) : 0;
  return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
}

int32_t Stat(int32_t code) {
  return LocalPlayer ? LocalPlayer->GetAttribute(code) : -1;
}

bool EntryArrived() {
  return LocalPlayer && Stat(38) == Scene::kPoints && Stat(kStr) == Scene::kStr &&
         LocalPlayer->PetCount == 1;
}

class E2eStatus : public e2e::InputClientFixture {
 protected:
  // What the status bar shows, read while no window covers it.
  e2e::StatusBarFigures ReadTheBar() {
    const e2e::StatusBarFigures bar = e2e::ShownStatusBar(ShownFrame());
    EXPECT_FALSE(bar.MaxHp.empty() || bar.MaxSp.empty());
    return bar;
  }
  // The character status window's HP and SP rows read what the status bar
  // showed: the same values and the same maxima.
  void ExpectTheBarsFigures(const e2e::StatusBarFigures& bar) {
    const std::vector<uint16_t> frame = ShownFrame();
    const TPoint at = StatusInfoForm->AbsolutePos();
    const auto row = [&at](int32_t y) {
      return TRect{at.X + 130, at.Y + y - 2, at.X + 228, at.Y + y + 18};
    };
    EXPECT_TRUE(e2e::ShowsText(frame, row(200), bar.Hp + "/" + bar.MaxHp))
        << "the bar's HP " << bar.Hp << "/" << bar.MaxHp << ", the window's "
        << StatusInfoForm->RowTexts[2];
    EXPECT_TRUE(e2e::ShowsText(frame, row(218), bar.Sp + "/" + bar.MaxSp))
        << "the bar's SP " << bar.Sp << "/" << bar.MaxSp << ", the window's "
        << StatusInfoForm->RowTexts[3];
  }
};

TEST_F(E2eStatus, PlusRaisesStrTwiceAndConOncePagesToMiraAndOpensTheCamp) {
  const fixtures::DemoWorld world = fixtures::StatusWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold();
  for (const std::string& body : fixtures::StatusEntryBodies())
    server.Send(body);
  const struct {
    uint8_t Code;
    uint16_t Value, Points;
  } raises[] = {{kStr, Scene::kStr + 1, 2}, {kStr, Scene::kStr + 2, 1}, {kCon, Scene::kCon + 1, 0}};
  for (const auto& r : raises) {
    server.ExpectBody(Raise(r.Code)).Hold();
    for (const std::string& body : fixtures::StatRaiseAnswerBodies(r.Code, r.Value, r.Points))
      server.Send(body);
  }
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && EquipForm && StatusInfoForm && MoralForm);
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(RunUntilReleased(server, EntryArrived)) << e2e::FirstFailure(server);

  Frame();
  const e2e::StatusBarFigures bar = ReadTheBar();
  // Ctrl+I, then Ctrl+A: both windows, the character status window on top.
  ASSERT_TRUE(Run(
      kCtrlI, nullptr, [] { return EquipForm->Visible; }, 20));
  ASSERT_TRUE(Run(
      kCtrlA, nullptr, [] { return StatusInfoForm->Visible; }, 20));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(StatusInfoForm->ShownPosition, 0);
  EXPECT_EQ(StatusInfoForm->RowTexts[7], "14+6");  // STR with the ATK bonus
  EXPECT_EQ(StatusInfoForm->RowTexts[5], "3");
  ExpectTheBarsFigures(bar);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/status_windows.png", ShownFrame(), 800, 600),
            "");

  // "+" on STR twice, then on CON: each raise leaves alone, and its answer
  // shows in the window before the next press.
  const std::vector<std::uint8_t> pressed = {2, 2, 3};
  for (size_t i = 0; i < pressed.size(); ++i) {
    bool answered = false;
    const uint16_t points = raises[i].Points;
    ASSERT_TRUE(StatusInfoForm->StatButtons[pressed[i]]->Visible);
    ASSERT_TRUE(Run(ClickScript(*StatusInfoForm->StatButtons[pressed[i]]),
                    AnswerWhenLeft(
                        server, [&] { return Raises(server).size() == i + 1; }, answered),
                    [&] { return answered && Stat(38) == points; }))
        << i << " " << e2e::FirstFailure(server);
    Frame();
    EXPECT_EQ(StatusInfoForm->RowTexts[5], std::to_string(points));
  }
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(Raises(server), (Bodies{Raise(kStr), Raise(kStr), Raise(kCon)}));
  EXPECT_EQ(Stat(kStr), Scene::kStr + 2);
  EXPECT_EQ(Stat(kCon), Scene::kCon + 1);
  EXPECT_EQ(StatusInfoForm->RowTexts[7], "16+6");
  EXPECT_EQ(StatusInfoForm->RowTexts[8], "13");
  // No points left: the "+" buttons are gone.
  for (int32_t k = 1; k <= 6; ++k)
    EXPECT_FALSE(StatusInfoForm->StatButtons[size_t(k)]->Visible) << k;

  // The right arrow: Mira, her name where the character's stood, without
  // the duties button.
  const std::vector<uint16_t> ann = PixelsOf(*StatusInfoForm);
  ASSERT_TRUE(Run(ClickScript(*StatusInfoForm->NextButton), nullptr,
                  [] { return StatusInfoForm->ShownPosition == 1; }));
  Frame();
  EXPECT_EQ(StatusInfoForm->Page.Name, "Mira");
  EXPECT_FALSE(StatusInfoForm->DutiesButton->Visible);
  EXPECT_NE(PixelsOf(*StatusInfoForm), ann) << "the page did not change";

  // The camp button: the camp window with its chart shrunk to a dot.
  ASSERT_TRUE(
      Run(ClickScript(*StatusInfoForm->CampButton), nullptr, [] { return MoralForm->Visible; }));
  Frame();
  const std::vector<uint16_t> frame = ShownFrame();
  const TPoint chart{MoralForm->Left + 109, MoralForm->Top + 145};
  EXPECT_EQ(frame[size_t(chart.Y) * 800 + size_t(chart.X)], 0x001F);

  // An ordinary account arms the GM question mode through the menus:
  // Ctrl+X opens the pop-up menu, "Misc" the GM picks, "Ask" mode 6. A
  // click on Ben then asks nothing of the server.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(Run("2 key 27\n3 move 700 560\n", nullptr, [] { return true; }));
  ASSERT_FALSE(StatusInfoForm->Visible || EquipForm->Visible || MoralForm->Visible);
  ASSERT_TRUE(Run(
      kCtrlX, nullptr, [] { return Xe_GamePopupMenu && Xe_GamePopupMenu->Visible; }, 20));
  ASSERT_TRUE(Run(ClickScript(*Xe_GamePopupMenu->Buttons[4]), nullptr,
                  [] { return Vu_GMPickMenu && Vu_GMPickMenu->Visible; }));
  ASSERT_TRUE(
      Run(ClickScript(*Vu_GMPickMenu->ModeButtons[0]), nullptr, [] { return MouseMode == 6; }));
  EXPECT_FALSE(Vu_GMPickMenu->Visible);
  ASSERT_TRUE(WaitForViewAtRest());
  const TPlayers* ben = Ben(world.OtherId);
  ASSERT_TRUE(ben);
  const int32_t benSlot = HumManage->PlayerSlotById(world.OtherId);
  const std::optional<e2e::ScreenPoint> onBen = PointOver(
      ben->PosX - SceneMap->ViewX, ben->PosY - SceneMap->ViewY,
      [benSlot](const TTargetRecord& t) { return t.Active && t.Kind == 2 && t.Index == benSlot; });
  ASSERT_TRUE(onBen) << "no point of the screen hovers Ben";
  const size_t before = server.Received().size();
  ASSERT_TRUE(Run("2 click " + std::to_string(onBen->X) + " " + std::to_string(onBen->Y) + "\n",
                  nullptr, [] { return true; }));
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(MouseMode, 6);
  EXPECT_EQ(Vu_GMForm ? Vu_GMForm->QuestionTarget : 1u, 0u);
  EXPECT_EQ(server.Received().size(), before);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-status played by hand: Ctrl+A, "+" on STR; the
// answer shows the stat one higher and the points one fewer.
TEST_F(E2eStatus, TheDemoServerAnswersARaiseByHand) {
  DemoPlay play;
  play.Status = true;
  const ServerChoice choice("", true, play);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(EntryArrived)) << e2e::FirstFailure(*demo);
  Frame();
  const e2e::StatusBarFigures bar = ReadTheBar();
  ASSERT_TRUE(Run(
      kCtrlA, nullptr, [] { return StatusInfoForm->Visible; }, 20));
  Frame();
  ExpectTheBarsFigures(bar);
  ASSERT_TRUE(Run(ClickScript(*StatusInfoForm->StatButtons[2]), nullptr, [] {
    return Stat(kStr) == Scene::kStr + 1;
  })) << e2e::FirstFailure(*demo);
  Frame();
  EXPECT_EQ(Stat(38), Scene::kPoints - 1);
  EXPECT_EQ(StatusInfoForm->RowTexts[7], "15+6");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The business menu of --demo-status by hand: Ctrl+G shows it with her
// 9000 gold; a level-10 character online long enough, away from the first
// sample map, opens the item stall window from it, and its Drop gold the
// drop-gold window.
TEST_F(E2eStatus, TheBusinessMenuOpensTheItemStallAndTheGoldDrop) {
  DemoPlay play;
  play.Status = true;
  const ServerChoice choice("", true, play);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(EntryArrived)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Pump([] { return LocalPlayer->OnlineTimeEnough == 1; }));
  ASSERT_TRUE(Run(
      kCtrlG, nullptr, [] { return MoneyMenu && MoneyMenu->Visible; }, 20));
  Frame();
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), MoneyMenu->AbsoluteRect(), "9000", 0xFFFFFF));
  ASSERT_TRUE(Run(ClickScript(*MoneyMenu->ItemStallButton), nullptr, [] {
    return ItemStallForm && ItemStallForm->Visible;
  })) << (TimedMsgBox && TimedMsgBox->Visible ? TimedMsgBox->Text : "");
  EXPECT_FALSE(MoneyMenu->Visible);
  ItemStallForm->Hide();
  ASSERT_TRUE(Run(
      kCtrlG, nullptr, [] { return MoneyMenu->Visible; }, 20));
  ASSERT_TRUE(Run(ClickScript(*MoneyMenu->DropGoldButton), nullptr, [] {
    return ThrowMoenyMenu && ThrowMoenyMenu->Visible;
  })) << (TimedMsgBox && TimedMsgBox->Visible ? TimedMsgBox->Text : "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// Any character of the demo list: Ctrl+A shows the maxima the status bar
// shows, HP 120/150 and SP 30/40.
TEST_F(E2eStatus, TheListCharactersStatusWindowAgreesWithTheStatusBar) {
  const ServerChoice choice("", true, DemoPlay{});
  ASSERT_TRUE(choice.Demo());
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(
      Pump([] { return LocalPlayer->GetAttribute(25) == int32_t(fixtures::ListFigures::Hp); }));
  Frame();
  const e2e::StatusBarFigures bar = ReadTheBar();
  EXPECT_EQ(bar.MaxHp, std::to_string(fixtures::ListFigures::MaxHp));
  EXPECT_EQ(bar.MaxSp, std::to_string(fixtures::ListFigures::MaxSp));
  ASSERT_TRUE(Run(
      kCtrlA, nullptr, [] { return StatusInfoForm->Visible; }, 20));
  Frame();
  ExpectTheBarsFigures(bar);
}

}  // namespace
