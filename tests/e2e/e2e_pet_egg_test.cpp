// The client as the program builds it, headless, against the scripted
// server, fusing two pets: Ann's bag holds the pet egg and she has Mira and
// Kit. Ctrl+I opens the bag and a double click on the egg opens the fusion
// window with Mira on the left and Kit on the right. Fuse asks first, as
// Kit has potential; OK plays the seven pictures, 300 ms apart, and the
// fusion request (94/1, both pet slots) leaves after the last. The server's
// new pet (93) stands in the window with its name for two seconds, then the
// window waits for a new choice. The demo server plays the same steps
// (--demo-service-panels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_partner_panels.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_service_panels.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "panels/pet_egg_forms.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/service_panels_session.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PartnerPanelsScene;
using e2e::Centre;

const std::string kFusion = e2e::B({94, 1, Scene::kMiraSlot, Scene::kKitSlot});

bool BagIn() {
  if (!LocalPlayer || LocalPlayer->Inventory[Scene::kEggSlot].ItemId == 0) return false;
  const TFollowNpc* kit = LocalPlayer->Pets[Scene::kKitSlot].get();
  return kit && kit->LookReady != 0 && kit->Name == "Kit";
}

class E2ePetEgg : public e2e::ServicePanelsFixture {
 protected:
  // A name drawn white in the window's span starting at x, on line y.
  bool NameShown(const std::string& name, int32_t x, int32_t y, int32_t span) {
    const TPoint at = PetEggForm->AbsolutePos();
    return e2e::TextShown(ShownFrame(),
                          TRect{at.X + x, at.Y + y - 2, at.X + x + span, at.Y + y + 18}, name,
                          0xFFFFFF);
  }

  void PlayTheFusion(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Pump(BagIn)) << e2e::FirstFailure(server);
    OpenTheBag();
    if (HasFatalFailure()) return;
    const std::string egg = Centre(*EquipForm->Icons[Scene::kEggSlot]);
    ASSERT_TRUE(Run("2 move " + egg + "\n3 dblclick " + egg + "\n5 move 790 590\n", nullptr, [] {
      return PetEggForm && PetEggForm->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(PetEggForm->SlotA, Scene::kMiraSlot);
    EXPECT_EQ(PetEggForm->SlotB, Scene::kKitSlot);
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_TRUE(NameShown("Mira", 24, 224, 168));
    EXPECT_TRUE(NameShown("Kit", 207, 224, 168));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/pet_egg.png", ShownFrame(), 800, 600), "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*PetEggForm->FuseButton)), nullptr,
                    [] { return MsgBox && MsgBox->Visible && MsgBox->OkButton->Visible; }));
    EXPECT_EQ(MsgBox->Text, "Fusion will remove pets potential");
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MsgBox->OkButton)), nullptr,
                    [] { return PetEggForm->Running == 1; }));
    ASSERT_TRUE(Pump([] { return PetEggForm->ResultShown == 1; })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 1), std::vector<std::string>{kFusion});
    EXPECT_EQ(PetEggForm->Result->CharId, Scene::kFusedPet);
    Frame();
    EXPECT_TRUE(NameShown("Pony", 115, 324, 169));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/pet_egg_fused.png", ShownFrame(), 800, 600),
                "");
    }
    ASSERT_TRUE(Pump([] { return PetEggForm->ResultShown == 0; }));
    EXPECT_EQ(PetEggForm->SlotA + PetEggForm->SlotB, 0);
  }
};

TEST_F(E2ePetEgg, MiraAndKitFuseIntoPony) {
  PlayScripted(
      [](Server& server) { server.ExpectBody(kFusion).Send(fixtures::FusedBody(kFusion)); },
      [this](Server& server, bool golden) { PlayTheFusion(server, golden); });
}

// The demo server of --demo-service-panels played by the same requests.
TEST_F(E2ePetEgg, TheDemoServerFusesByRequests) {
  PlayDemo([this](Server& server, bool golden) { PlayTheFusion(server, golden); },
           // A body without both slots is not answered.
           [this](Server& demo) {
             ExpectAnswers(demo, e2e::B({94, 1, 1}), {});
           });
}

}  // namespace
