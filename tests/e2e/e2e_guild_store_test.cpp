// The client as the program builds it, headless, against the scripted
// server, depositing materials in the guild storehouse: Ann's bag holds
// three iron ores and a jade. "store" typed in the local chat brings the
// storehouse (104/8) and its stocks (39/69); a click on each material
// marks it and the gain figures show group A 12 and group C 5; the arrow
// deposits both slots (39/63); the deposit's end (39/70) releases the
// marks and the grown stocks come back. The demo server plays the same
// steps (--demo-service-panels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/guild_manage.h"
#include "fixtures/demo_guild_store.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_service_panels.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "panels/org_storehouse_forms.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::GuildStoreScene;
using e2e::Centre;

const std::string kWord = fixtures::BodyWriter(2, 2).bytes(Scene::kWord).take();
const std::string kDeposit = e2e::B({39, 63, Scene::kOreSlot, Scene::kJadeSlot});

bool BagIn() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kJadeSlot].ItemId == Scene::kJade;
}

class E2eGuildStore : public e2e::InputClientFixture {
 protected:
  bool Shows(const TFq_Editor& e, const std::string& text) {
    const TRect r = e.AbsoluteRect();
    return e2e::TextShown(ShownFrame(), TRect{r.Left, r.Top - 2, r.Right, r.Bottom + 2}, text, 0xFFFFFF);
  }

  void PlayTheDeposit(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Pump(BagIn)) << e2e::FirstFailure(server);
    ASSERT_TRUE(InputBar);
    ASSERT_TRUE(Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + Scene::kWord +
                        "\n4 key 13\n5 move 790 590\n",
                    nullptr, [] { return OrgStoreHouseForm && OrgStoreHouseForm->Visible; }))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(Pump([] { return OrganManage && OrganManage->GuildStoreStock[2] == 340; }));
    TLy_OrgStoreHouseForm& store = *OrgStoreHouseForm;
    for (const uint8_t slot : {Scene::kOreSlot, Scene::kJadeSlot})
      ASSERT_TRUE(Run("2 click " + Centre(*store.Icons[slot]) + "\n3 move 790 590\n", nullptr,
                      [&store, slot] { return store.DepositMarks[slot] == 1; }));
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_TRUE(Shows(*store.StockEditors[2], "340"));
    EXPECT_TRUE(Shows(*store.GainEditors[1], "5"));
    EXPECT_TRUE(Shows(*store.GainEditors[2], "12"));
    EXPECT_EQ(EquipForm->Icons[Scene::kOreSlot]->BusyKind, TLy_OrgStoreHouseForm::kStoreBusy);
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/guild_store_marked.png", ShownFrame(), 800, 600),
          "");
    }

    // The arrow between the stocks and the bag deposits.
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*store.DepositButton)), nullptr,
                    [&store] { return store.DepositMarks[Scene::kOreSlot] == 0; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 39, 63), std::vector<std::string>{kDeposit});
    ASSERT_TRUE(Pump([] { return OrganManage->GuildStoreStock[2] == 352; }));
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_EQ(EquipForm->Icons[Scene::kOreSlot]->BusyKind, 0);
    EXPECT_TRUE(Shows(*store.StockEditors[1], "125"));
    EXPECT_TRUE(Shows(*store.StockEditors[2], "352"));
  }
};

TEST_F(E2eGuildStore, MarkedMaterialsShowTheirGainsAndGoIntoTheStorehouse) {
  const fixtures::DemoWorld world = fixtures::ServicePanelsWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::ServicePanelsEntryBodies())
    server.Send(body);
  const auto& s = Scene::kStocks;
  server.ExpectBody(kWord)
      .Send(fixtures::BodyWriter(104, 8).take())
      .Send(fixtures::GuildStocksBody(s[0], s[1], s[2]));
  server.ExpectBody(kDeposit);
  for (const std::string& body : fixtures::DepositedBodies(kDeposit))
    server.Send(body);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  PlayTheDeposit(server, true);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The demo server of --demo-service-panels played by the same requests.
TEST_F(E2eGuildStore, TheDemoServerTakesTheDepositByRequests) {
  const ServerChoice choice("", true, {.ServicePanels = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  PlayTheDeposit(*demo, false);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
