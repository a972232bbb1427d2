// The client as the program builds it, headless, against the demo server of
// --demo-equip-sets, by hand: Ctrl+I opens the status window, its set button
// the equipment sets window. The straw hat and the short sword dragged from the
// bag onto the set's slots go into set 1 (one 23/166 each); the knight sword
// is refused for the character's level and sends nothing. The window shows
// the set on its preview figure with the attribute panel. The change-over
// (23/167) goes once; a second one 1,500 ms later is refused, one 1,501 ms
// later goes; the server's answers put the set on. The mode menu turns the
// window to the partner's sets, where a drop and Change go with mode 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/equip_image.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "fixtures/demo_equip_sets.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/sample_equip_sets.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::EquipSetsScene;

constexpr uint16_t kHat = fixtures::kStrawHat;

// The timed box's entry with this text; null when none.
const TGy_TalkMsgFormPlus_1::TEntry* TimedEntry(const std::string& text) {
  const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  if (!box) return nullptr;
  for (int32_t i = 1; i <= box->QueueCount; ++i)
    if (box->Queue[size_t(i)].Text == text) return &box->Queue[size_t(i)];
  return nullptr;
}

// A drag by hand: press on one control, move over the other, a frame drawn
// with the pointer there, release, then the pointer away.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 press " + a + " left\n4 move " + b + "\n5 move " + b + "\n7 release " + b +
         " left\n9 move 700 560\n";
}

class E2eEquipSets : public e2e::InputClientFixture {
 protected:
  const TFq_GrBasic& SetSlot(int32_t index) { return *EQChgForm->SetSlots[size_t(index)].Icon; }
  const TFq_GrBasic& BagIcon(int32_t slot) { return *EquipForm->Icons[size_t(slot)]; }
};

TEST_F(E2eEquipSets, TheSetIsSavedByDragsAndChangedOverByHand) {
  const ServerChoice choice("", true, {.EquipSets = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(),
      [] {
        return LocalPlayer &&
               LocalPlayer->Inventory[Scene::kRobeSlot].ItemId == fixtures::kSampleClothRobe;
      },
      "the bag");
  if (!demo) return;

  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->EquipSetsButton)), nullptr,
                  [] { return EQChgForm && EQChgForm->Visible; }));

  // The window opens over the middle of the status window; dragged by its
  // title it goes to the left edge, beside the bag.
  ASSERT_TRUE(Run(
      "2 move 400 105\n3 press 400 105 left\n5 move 250 105\n7 move 108 105\n"
      "9 release 108 105 left\n11 move 700 560\n",
      nullptr, [] { return EQChgForm->Left == 0; }, 40))
      << EQChgForm->Left;

  // The hat onto the first slot and the sword onto the weapon's: one record
  // each, the dropped item marked into set 1.
  ASSERT_TRUE(Run(DragScript(BagIcon(Scene::kHatSlot), SetSlot(1)), nullptr, [&] {
    return e2e::Requests(*demo, 23, 166).size() == 1;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(DragScript(BagIcon(Scene::kSwordSlot), SetSlot(3)), nullptr, [&] {
    return e2e::Requests(*demo, 23, 166).size() == 2;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 166),
            (std::vector<std::string>{fixtures::EquipSetsMarkRequest(Scene::kHatSlot, 100),
                                      fixtures::EquipSetsMarkRequest(Scene::kSwordSlot, 100)}));

  // The knight sword asks for level 60: the wear check's own text, nothing
  // sent, the sword still shown in the slot.
  ASSERT_TRUE(Run(DragScript(BagIcon(Scene::kKnightSwordSlot), SetSlot(3)), nullptr,
                  [] { return TimedEntry("Insufficient level") != nullptr; }));
  EXPECT_EQ(e2e::Requests(*demo, 23, 166).size(), 2u);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kKnightSwordSlot].Attribute4, 0);
  Frame();
  EXPECT_EQ(EQChgForm->SetSlots[1].Icon->ItemId, kHat);
  EXPECT_EQ(EQChgForm->SetSlots[3].Icon->ItemId, fixtures::EquipScene::kShortSword);
  EXPECT_EQ(EQChgForm->Preview->EquipLooks[3].ItemId, fixtures::EquipScene::kShortSword);
  for (int i = 0; i < 70; ++i)
    Frame();  // the refusal's text has gone
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/equip_sets_window.png", ShownFrame(), 800, 600),
            "");

  // The change-over goes once.
  session_.Clock().Advance(2'000);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EQChgForm->ChangeOverButton)), nullptr, [&] {
    return e2e::Requests(*demo, 23, 167).size() == 1;
  })) << e2e::FirstFailure(*demo);
  const uint32_t accepted = EQChgForm->LastChangeOverTick;

  // The release of a click lands exactly `after` ms after the accepted one.
  const auto clickAfter = [&](uint32_t after, const std::function<bool()>& done) {
    int32_t frame = 0;
    return Run(
        e2e::ClickAt(e2e::Centre(*EQChgForm->ChangeOverButton)),
        [&] {
          if (++frame == 4) session_.Clock().SetTicks(accepted + after);
        },
        done);
  };
  ASSERT_TRUE(
      clickAfter(1'500, [] { return TimedEntry("Changeover is too frequent") != nullptr; }));
  EXPECT_EQ(e2e::Requests(*demo, 23, 167).size(), 1u);
  ASSERT_TRUE(clickAfter(1'501, [&] { return e2e::Requests(*demo, 23, 167).size() == 2; }));
  EXPECT_EQ(e2e::Requests(*demo, 23, 167),
            (std::vector<std::string>{fixtures::EquipSetsChangeOverRequest(1),
                                      fixtures::EquipSetsChangeOverRequest(1)}));

  // The server puts the set on: the hat and the sword are worn and the set
  // window shows them where they are worn.
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->EquipLooks[1].ItemId == kHat &&
           LocalPlayer->EquipLooks[3].ItemId == fixtures::EquipScene::kShortSword;
  })) << e2e::FirstFailure(*demo);
  Frame();
  EXPECT_EQ(EQChgForm->SetSlots[1].OwnLocation, 51);
  EXPECT_EQ(EQChgForm->SetSlots[3].OwnLocation, 53);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The mode menu turns the window to Mira's sets: the hat dragged onto her
// first slot marks it in her set 1 (mode 1), and Change asks for her
// change-over.
TEST_F(E2eEquipSets, ThePartnersSetIsChosenByTheModeMenuAndChangedOver) {
  const ServerChoice choice("", true, {.EquipSets = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(),
      [] {
        return LocalPlayer && LocalPlayer->CurrentPet() &&
               LocalPlayer->Inventory[Scene::kRobeSlot].ItemId == fixtures::kSampleClothRobe;
      },
      "the bag and the partner");
  if (!demo) return;
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->EquipSetsButton)), nullptr,
                  [] { return EQChgForm && EQChgForm->Visible; }));
  ASSERT_TRUE(Run(
      "2 move 400 105\n3 press 400 105 left\n5 move 250 105\n7 move 108 105\n"
      "9 release 108 105 left\n11 move 700 560\n",
      nullptr, [] { return EQChgForm->Left == 0; }, 40))
      << EQChgForm->Left;

  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EQChgForm->ModeButton)), nullptr,
                  [] { return EQChgForm->PartnerModeButton->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EQChgForm->PartnerModeButton)), nullptr,
                  [] { return EQChgForm->PartnerMode; }));
  EXPECT_FALSE(EQChgForm->PartnerModeButton->Visible);

  ASSERT_TRUE(Run(DragScript(BagIcon(Scene::kHatSlot), SetSlot(1)), nullptr, [&] {
    return e2e::Requests(*demo, 23, 166).size() == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 166),
            std::vector<std::string>{e2e::B({23, 166, 1, Scene::kHatSlot, 100})});
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kHatSlot].Attribute5, 100);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kHatSlot].Attribute4, 0);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(EQChgForm->SetSlots[1].Icon->ItemId, kHat);
  EXPECT_EQ(EQChgForm->Preview->EquipLooks[1].ItemId, kHat);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/equip_sets_partner.png", ShownFrame(), 800, 600), "");

  session_.Clock().Advance(2'000);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EQChgForm->ChangeOverButton)), nullptr, [&] {
    return e2e::Requests(*demo, 23, 167).size() == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 167),
            std::vector<std::string>{fixtures::EquipSetsChangeOverRequest(1, true)});
  EXPECT_EQ(e2e::Requests(*demo, 23, 167)[0], e2e::B({23, 167, 1, 1, 0}));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
