// The demo server's GM console rules played by requests: the console and
// the composer build each request, a plain socket carries it framed and
// scrambled to the demo server on 127.0.0.1, and its answers go back into
// the client's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/demo_gm_console.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "platform/message_box.h"
#include "tests/support/demo_connection.h"
#include "tests/tools/gm_world.h"

namespace {

using Scene = fixtures::GmConsoleDemoScene;

using DemoSocket = testsupport::DemoConnection;

struct GmConsoleDemo : ::testing::Test {
  GmWorld w;
  TGmForm& gm = w.GmConsole;
  platform::RecordingMessageBox box;
  fixtures::FakeGameServer server;
  fixtures::DemoWorld world;
  GmConsoleDemo() {
    platform::SetMessageBoxService(&box);
    world.GmConsole = true;
    world.AccountNumber = 50;
    w.Player.Id = world.AccountNumber;
    fixtures::AddDemoRules(server, world);
    server.Start();
  }
  ~GmConsoleDemo() override { platform::SetMessageBoxService(nullptr); }
  // Plays what the client queued since the last call; each request expects
  // `answers` bodies, which the client's dispatcher takes.
  void Play(DemoSocket& line, size_t answers) {
    const Strings requests = w.Sent();
    w.ClearSent();
    for (const std::string& request : requests)
      for (const std::string& answer : line.Exchange(request, answers))
        w.Connect.DispatchBody(answer);
  }
};

TEST_F(GmConsoleDemo, QueryLettersAndShoutsAreAnswered) {
  DemoSocket line(server);
  ASSERT_TRUE(line.Connected());
  // The log-in road is the demo's own; the console's requests follow it.
  gm.RunControl("GSIDEdit Xy11234");
  gm.RunControl("Button62");
  Play(line, 6);
  EXPECT_TRUE(gm.Visible);
  EXPECT_EQ(gm.Memo1, (Strings{"ID:5001 Name: Ben", "ID:5002 Name: Lia", "ID:5003 Name: Mira"}));
  EXPECT_EQ(gm.Memo5, Strings{"Game ID:777"});
  ASSERT_EQ(gm.StringGrid3.size(), 4u);
  EXPECT_EQ(gm.StringGrid3[3], (TGmForm::GridRow{"5003", "Mira", "2"}));
  ASSERT_EQ(gm.StringGrid5.size(), 3u);
  EXPECT_EQ(gm.StringGrid5[1][2], "Please help, I am stuck");
  EXPECT_EQ(gm.StringGrid5[2][0], "5003");
  EXPECT_EQ(gm.StringGrid4.back()[2], "hello all");

  // A reply to Ben: asked for, found, delivered, freed.
  gm.RunControl("StringGrid5 1");
  gm.RunControl("Edit4 on my way");
  gm.RunControl("Button46");
  EXPECT_EQ(w.Gm.GmMessageTable[1].TargetId, Scene::kBenId);
  Play(line, 1);  // 199/1 is answered: the reply goes out as 199/3
  Play(line, 1);  // 199/3 is answered by its delivery
  EXPECT_EQ(w.Gm.GmMessageTable[1].Index, 0);

  // A shout a minute after its start comes back as a world line.
  gm.RunControl("MsgEdit1 Market opens now");
  gm.RunControl("BtnStart1");
  w.Clock.Advance(60'001);
  gm.AutoShoutTick();
  const Strings shout = w.Sent();
  ASSERT_EQ(shout.size(), 1u);
  EXPECT_EQ(line.Exchange(shout[0], 1), shout);
}

}  // namespace

namespace {

std::string CalcRequest(double a, double b, uint32_t op) {
  std::string out(1, char(78));
  for (const double v : {a, b}) {
    char bytes[8];
    __builtin_memcpy(bytes, &v, 8);
    out.append(bytes, 8);
  }
  return out + std::string{char(op), char(0), char(0), char(0)};
}

TEST_F(GmConsoleDemo, TheCalculatorIsAnsweredWithItsResult) {
  DemoSocket line(server);
  ASSERT_TRUE(line.Connected());
  EXPECT_EQ(line.Exchange(CalcRequest(12, 3, 1), 1),
            Strings{fixtures::BodyWriter(78, 1).f64(15).take()});
  EXPECT_EQ(line.Exchange(CalcRequest(8, 0, 3), 1), (Strings{std::string{char(78), char(2)}}));
}

}  // namespace
