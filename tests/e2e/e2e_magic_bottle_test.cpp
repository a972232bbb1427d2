// The client as the program builds it, headless, against the scripted
// server, filling the HP bottle and the hard drive from the bag: Ann's bag
// holds the HP bottle, an HP supply potion, the hard drive and a memory
// card. Ctrl+I opens the bag; a right click on the HP bottle offers Refill,
// which pours the potion (94/3); the server's stores come back (23/174) and
// the balance window, opened by the kit, shows the HP store grown by the
// potion's 5,000. A right click on the hard drive and Refill send the card
// (94/10); the drive store (104/2) and the cards added (104/3) come back:
// "Added to Drive 13000". The demo server plays the same steps
// (--demo-service-panels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_partner_panels.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_service_panels.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_partner_panels.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_menu.h"
#include "panels/balance_form.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/service_panels_session.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PartnerPanelsScene;
using Panels = fixtures::ServicePanelsScene;
using e2e::Centre;

const std::string kPour = e2e::B({94, 3, 1, Scene::kPotionSlot, 0, 0, 0, 0});
const std::string kCards = e2e::B({94, 10, 1, Scene::kCardSlot});
constexpr uint32_t kPoured = Panels::kHpStore + fixtures::kSampleHpPotionPoints;

bool BagIn() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kCardSlot].ItemId != 0 &&
         LocalPlayer->HpBottleStore == int32_t(Panels::kHpStore);
}

class E2eMagicBottle : public e2e::ServicePanelsFixture {
 protected:
  // A right click on the bag slot and the menu's Refill.
  bool Refill(uint8_t slot, uint8_t mode) {
    const TPoint at = EquipForm->Icons[slot]->AbsolutePos();
    const std::string p = e2e::PointText(at.X + 16, at.Y + 16);
    if (!Run("2 move " + p + "\n3 rclick " + p + "\n", nullptr,
             [] { return ReplenishMenu && ReplenishMenu->Visible; }))
      return false;
    if (ReplenishMenu->ButtonMode != mode) return false;
    return Run(e2e::ClickAt(Centre(*ReplenishMenu->ReplenishButton)), nullptr,
               [] { return !ReplenishMenu->Visible; });
  }

  void PlayTheStores(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Pump(BagIn)) << e2e::FirstFailure(server);
    OpenTheBag();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Refill(Panels::kHpBottleSlot, 1));
    ASSERT_TRUE(Pump([] { return LocalPlayer->HpBottleStore == int32_t(kPoured); }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 3), std::vector<std::string>{kPour});

    // The balance window shows the grown store.
    const std::string kit = Centre(*EquipForm->Icons[Panels::kKitSlot]);
    ASSERT_TRUE(Run("2 move " + kit + "\n3 dblclick " + kit + "\n5 move 700 560\n", nullptr,
                    [] { return BalanceForm && BalanceForm->Visible; }));
    for (int i = 0; i < 3; ++i)
      Frame();
    const TRect r = BalanceForm->HpStoreEditor->AbsoluteRect();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{r.Left, r.Top - 2, r.Right, r.Bottom},
                               std::to_string(kPoured), 0xFFFFFF));
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*BalanceForm->CloseButton)), nullptr,
                    [] { return !BalanceForm->Visible; }));

    ASSERT_TRUE(Refill(Scene::kDriveSlot, 2));
    ASSERT_TRUE(Pump([] { return LocalPlayer->MemoryStore == Scene::kCardWorth; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 10), std::vector<std::string>{kCards});
    ASSERT_TRUE(Pump([] { return Told("Added to Drive 13000"); }));
    for (int i = 0; i < 3; ++i)
      Frame();
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/magic_bottle_drive.png", ShownFrame(), 800, 600),
          "");
    }
  }
};

TEST_F(E2eMagicBottle, ThePotionFillsTheBottleAndTheCardTheDrive) {
  PlayScripted(
      [](Server& server) {
        uint32_t drive = 0;
        server.ExpectBody(kPour).Send(fixtures::BottleStoresBody(kPoured, Panels::kSpStore));
        server.ExpectBody(kCards);
        for (const std::string& body : fixtures::CardsAddedBodies(kCards, drive))
          server.Send(body);
      },
      [this](Server& server, bool golden) { PlayTheStores(server, golden); });
}

// The demo server of --demo-service-panels played by the same requests.
TEST_F(E2eMagicBottle, TheDemoServerFillsTheStoresByRequests) {
  PlayDemo(
      [this](Server& server, bool golden) { PlayTheStores(server, golden); },
      // A request without the card is answered as taking nothing.
      [this](Server& demo) {
        ExpectAnswers(demo, e2e::B({94, 10, 1, 3}), {fixtures::BodyWriter(104, 3).u8(2).take()});
      });
}

}  // namespace
