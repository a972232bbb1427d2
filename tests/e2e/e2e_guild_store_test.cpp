// The client as the program builds it, headless, against the scripted
// server, depositing materials in the guild storehouse: Ann's bag holds
// three iron ores and a jade. "store" typed in the local chat brings the
// storehouse (104/8) and its stocks (39/69); a click on each material
// marks it and the gain figures show group A 12 and group C 5; the arrow
// deposits both slots (39/63); the deposit's end (39/70) releases the
// marks and the grown stocks come back. The demo server plays the same
// steps (--demo-service-panels).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/social/social_form.h"
#include "fixtures/demo_guild_marriage.h"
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
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/service_panels_session.h"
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

class E2eGuildStore : public e2e::ServicePanelsFixture {
 protected:
  bool Shows(const TFq_Editor& e, const std::string& text) {
    const TRect r = e.AbsoluteRect();
    return e2e::TextShown(ShownFrame(), TRect{r.Left, r.Top - 2, r.Right, r.Bottom + 2}, text,
                          0xFFFFFF);
  }

  void PlayTheDeposit(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->Inventory[1].ItemId != 0; }))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(InputBar);
    ASSERT_TRUE(Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + Scene::kWord +
                        "\n4 key 13\n5 move 790 590\n",
                    nullptr, [] { return OrgStoreHouseForm && OrgStoreHouseForm->Visible; }))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(
        Pump([] { return BagIn() && LocalPlayer && LocalPlayer->GuildResources[2] == 340; }));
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
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*store.DepositButton)), nullptr, [&store] {
      return store.DepositMarks[Scene::kOreSlot] == 0;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 39, 63), std::vector<std::string>{kDeposit});
    ASSERT_TRUE(Pump([] { return LocalPlayer->GuildResources[2] == 352; }));
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_EQ(EquipForm->Icons[Scene::kOreSlot]->BusyKind, 0);
    EXPECT_TRUE(Shows(*store.StockEditors[1], "125"));
    EXPECT_TRUE(Shows(*store.StockEditors[2], "352"));
  }
};

TEST_F(E2eGuildStore, MarkedMaterialsShowTheirGainsAndGoIntoTheStorehouse) {
  PlayScripted(
      [](Server& server) {
        server.ExpectBody(kWord);
        for (const std::string& body :
             fixtures::StoreWordBodies(fixtures::ServicePanelsBagBody(true)))
          server.Send(body);
        server.ExpectBody(kDeposit);
        for (const std::string& body : fixtures::DepositedBodies(kDeposit))
          server.Send(body);
      },
      [this](Server& server, bool golden) { PlayTheDeposit(server, golden); });
}

// The demo server of --demo-service-panels played by the same requests.
TEST_F(E2eGuildStore, TheDemoServerTakesTheDepositByRequests) {
  PlayDemo([this](Server& server, bool golden) { PlayTheDeposit(server, golden); });
}

// The contribution card, as a person opens it in --demo-guild-marriage:
// Ctrl+E, the Guild tab, the member page, Ben's Contribution button. The
// card shows his name, his rank (Sergeant, in the small face, with its
// icon) and the figures 39/23 gave him at the entry.
class E2eContributionCard : public e2e::InputClientFixture {
 protected:
  E2eContributionCard() { platform::SetRng(&rng_); }
  ~E2eContributionCard() override { platform::SetRng(nullptr); }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(Centre(control)) + "5 move 700 100\n", nullptr, done);
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eContributionCard, AMemberRowOpensTheMembersCard) {
  using Guild = fixtures::GuildMarriageScene;
  const ServerChoice choice("", true, {.GuildMarriage = true, .GuildMarriageByRequests = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(
      choice.Demo(), [] { return GuildMembers[Guild::kBenSlot].ArmyRank == Guild::kBenRank; },
      "the guild's records");
  if (!server) return;
  ASSERT_TRUE(EmotiomForm && GuildPages && ContributiveInfoForm);
  ASSERT_TRUE(Run("2 key 17 down\n3 key 69\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  ASSERT_TRUE(Click(*GuildPages->SubTabs[2], [] { return GuildPages->GuildPage == 2; }));
  ASSERT_EQ(GuildPages->SlotOfRow(2), Guild::kBenSlot);
  ASSERT_TRUE(
      Click(*GuildPages->Rows[2].Contribution, [] { return ContributiveInfoForm->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  const TContributiveInfoForm& card = *ContributiveInfoForm;
  EXPECT_EQ(card.MemberIndex, Guild::kBenSlot);
  const TPoint at = card.AbsolutePos();
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 28, at.Y + 52, at.X + 34, at.Y + 58}, "Ben",
                             0xFFFFFF, 2));
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 134, at.Y + 52, at.X + 140, at.Y + 58},
                             "Sergeant", 0x00FFFF, 0, 0, 12));
  const auto shows = [this](const TFq_Editor& e, uint32_t v) {
    const TRect r = e.AbsoluteRect();
    return e2e::TextShown(ShownFrame(), TRect{r.Left, r.Top - 4, r.Right, r.Bottom},
                          std::to_string(v), 0xFFFFFF);
  };
  EXPECT_TRUE(shows(*card.ValueEditors[1], Guild::kBenBattle));
  EXPECT_TRUE(shows(*card.ValueEditors[2], Guild::kBenService));
  EXPECT_TRUE(shows(*card.ValueEditors[4], Guild::kBenDonated));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/contribution_card.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Click(*card.CloseButton, [&card] { return !card.Visible; }));
}

}  // namespace
