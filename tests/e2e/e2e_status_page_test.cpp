// The status window's own stat points, played by hand against the demo
// server of --demo-status: Ctrl+I shows the status page with three free
// points (golden frame of the window); the raise arrow of STR pressed twice
// and that of CON once move the points into the rows, OK sends them as one
// 8/1 (the player, two stats, their amounts), and the server's answer shows
// the stats higher and no points left.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::StatusScene;
constexpr uint8_t kStr = 28, kCon = 29;

int32_t Stat(int32_t code) {
  return LocalPlayer ? LocalPlayer->GetAttribute(code) : -1;
}

bool EntryArrived() {
  return LocalPlayer && Stat(38) == Scene::kPoints && Stat(kStr) == Scene::kStr;
}

std::string ClickScript(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  const std::string centre =
      std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
  return "2 move " + centre + "\n3 click " + centre + "\n5 move 700 560\n";
}

const char* kCtrlI = "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n";

class E2eStatusPage : public e2e::InputClientFixture {};

TEST_F(E2eStatusPage, ArrowsMovePointsAndOkSendsThemAsOneAssignment) {
  DemoPlay play;
  play.Status = true;
  const ServerChoice choice("", true, play);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(EntryArrived)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      kCtrlI, nullptr, [] { return EquipForm->Visible; }, 20));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/status_page.png", PixelsOf(*EquipForm),
                                  EquipForm->Width, EquipForm->Height),
            "");

  for (const int32_t row : {1, 1, 2}) {
    ASSERT_TRUE(EquipForm->RaiseButtons[size_t(row)]->Visible) << row;
    const int32_t before = Stat(38);
    ASSERT_TRUE(Run(ClickScript(*EquipForm->RaiseButtons[size_t(row)]), nullptr, [&] {
      return Stat(38) == before - 1;
    })) << row;
  }
  EXPECT_EQ(EquipForm->PendingPoints[1], 2);
  EXPECT_EQ(EquipForm->PendingPoints[2], 1);
  ASSERT_TRUE(EquipForm->OkButton->Visible);
  ASSERT_TRUE(Run(ClickScript(*EquipForm->OkButton), nullptr, [] {
    return Stat(kStr) == Scene::kStr + 2 && Stat(kCon) == Scene::kCon + 1;
  })) << e2e::FirstFailure(*demo);
  std::vector<std::string> sent;
  for (const std::string& body : demo->Received())
    if (body.size() >= 2 && body[0] == 8 && body[1] == 1) sent.push_back(body);
  EXPECT_EQ(sent,
            (std::vector<std::string>{
                fixtures::BodyWriter(8, 1).u8(0).u8(2).u8(kStr).u32(2).u8(kCon).u32(1).take()}));
  EXPECT_EQ(Stat(38), 0);
  Frame();
  EXPECT_FALSE(EquipForm->OkButton->Visible);
  for (int32_t k = 1; k <= 5; ++k)
    EXPECT_FALSE(EquipForm->RaiseButtons[size_t(k)]->Visible) << k;
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
