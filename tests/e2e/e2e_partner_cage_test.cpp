// The client as the program builds it, headless, against the scripted
// server, caging a partner: Ann's bag holds the pet cage and she has two
// partners, Mira and Kit. Ctrl+I opens the bag and a double click on the
// cage asks whether to use it up; OK shows the cage window, which lists
// both partners by name beside their panels. Mira's line is refused ("Cant
// be applied": her kind never goes into a cage); Kit's line sends the cage
// request (19/7, her pet slot and the cage's bag slot), and the server's
// answer (19/12 action 1) marks her caged and closes the window. The demo
// server plays the same steps (--demo-service-panels).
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
#include "gui/lists/img_list_item.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "panels/partner_cage_forms.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/service_panels_session.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PartnerPanelsScene;
using e2e::Centre;

const std::string kCageKit = e2e::B({19, 7, Scene::kKitSlot, Scene::kCageSlot});

bool PartnersIn() {
  if (!LocalPlayer || LocalPlayer->Inventory[Scene::kCageSlot].ItemId != Scene::kCage) return false;
  const TFollowNpc* kit = LocalPlayer->Pets[Scene::kKitSlot].get();
  return kit && kit->LookReady != 0 && kit->Name == "Kit";
}

class E2ePartnerCage : public e2e::ServicePanelsFixture {
 protected:
  // The screen point of the cage window's list line.
  static std::string Line(int32_t line) {
    const TPoint list = HvNPCCageForm->PartnerList->AbsolutePos();
    return e2e::PointText(list.X + 90, list.Y + THv_SummonFNpcForm::kRowStep * line + 15);
  }

  void PlayTheCage(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Pump(PartnersIn)) << e2e::FirstFailure(server);
    OpenTheBag();
    if (HasFatalFailure()) return;
    const std::string cage = Centre(*EquipForm->Icons[Scene::kCageSlot]);
    ASSERT_TRUE(Run("2 move " + cage + "\n3 dblclick " + cage + "\n5 move 700 560\n", nullptr, [] {
      return MsgBox && MsgBox->Visible && MsgBox->OkButton->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(MsgBox->Text, "Pet Cage disappear after use. Sure?");
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MsgBox->OkButton)), nullptr,
                    [] { return HvNPCCageForm && HvNPCCageForm->Visible; }));
    EXPECT_EQ(HvNPCCageForm->ItemSlot, Scene::kCageSlot);
    ASSERT_TRUE(Run("2 move 700 560\n", nullptr, [] { return true; }));
    for (int i = 0; i < 3; ++i)
      Frame();
    const TPoint at = HvNPCCageForm->AbsolutePos();
    const int32_t nameX = at.X + THv_SummonFNpcForm::kListX;
    const int32_t nameY = at.Y + THv_SummonFNpcForm::kListY;
    // Both names, white: each partner's state is 1.
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{nameX + 30, nameY, nameX + 150, nameY + 31},
                               "Mira", 0xFFFFFF));
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{nameX + 30, nameY + 34, nameX + 150, nameY + 65},
                               "Kit", 0xFFFFFF));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_cage.png", ShownFrame(), 800, 600),
                "");
    }

    ASSERT_TRUE(Run(e2e::ClickAt(Line(0)), nullptr, [] { return Told("Cant be applied"); }));
    EXPECT_TRUE(e2e::Requests(server, 19, 7).empty());
    ASSERT_TRUE(Run(e2e::ClickAt(Line(1)), nullptr, [] {
      return LocalPlayer->Pets[Scene::kKitSlot]->Caged == 1;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 19, 7), std::vector<std::string>{kCageKit});
    EXPECT_FALSE(HvNPCCageForm->Visible);
    // "Kit has been put into the pet cage".
    EXPECT_TRUE(Told("Kit\xA4\x77\xA9\xF1\xA4\x4A\xC3\x64\xAA\xAB\xC5\xA2"));
  }
};

TEST_F(E2ePartnerCage, TheCageTakesKitAndRefusesMira) {
  PlayScripted(
      [](Server& server) { server.ExpectBody(kCageKit).Send(fixtures::CagedBody(kCageKit)); },
      [this](Server& server, bool golden) { PlayTheCage(server, golden); });
}

// The demo server of --demo-service-panels played by the same requests.
TEST_F(E2ePartnerCage, TheDemoServerCagesByRequests) {
  PlayDemo([this](Server& server, bool golden) { PlayTheCage(server, golden); },
           // Another body than a cage request is not answered.
           [this](Server& demo) {
             ExpectAnswers(demo, e2e::B({19, 7, 2}), {});
           });
}

}  // namespace
