// The client as the program builds it, headless, against the scripted
// server, with the equipment tools: Ann's bag holds the restore tool and the
// short sword, the element tool, the flame blade forged to 5 and the
// unforged frost blade. Ctrl+I opens the bag; a double click on the restore
// tool opens its window, the sword dragged onto the equipment place shows
// its materials (two ore, one wood), and OK with the question confirmed
// sends the restore (94/17); the server's new bag holds the materials. A
// double click on the element tool opens the element window; the flame
// blade onto the first place and the frost blade onto the second, OK and
// the question (forging down to 4) send the change (94/21), and the
// server's result (104/18) writes both levels and closes the window. A
// double click on the ruby spar opens the spar window; the frost blade
// dropped on its target is previewed with the stone, and OK sends the
// insertion (94/7), which the server's bag shows. The
// blessing and auto-teach icons the entry switched on stand left of the
// small map; a click on each asks for its days (94/22, 94/28), which the
// timed box tells. "gift" typed in the local chat brings the gift window
// with the one friend of the other gender; her line fills the name, and OK
// sends the gift (94/27), whose sent wish the timed box tells. The demo
// server plays the same steps (--demo-service-panels2).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_service_panels2.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_compound.h"
#include "fixtures/sample_service_panels2.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "panels/equip_tool_forms.h"
#include "panels/exchange_exp_forms.h"
#include "panels/gift_form.h"
#include "panels/magic_spar_form.h"
#include "panels/ride_pet_exp_form.h"
#include "panels/status_icons.h"
#include "player/player.h"
#include "tests/e2e/bag_session.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ServicePanels2Scene;
using e2e::Centre;

const std::string kRestore = e2e::B({94, 17, Scene::kRestoreToolSlot, Scene::kSwordSlot});
const std::string kChange =
    e2e::B({94, 21, Scene::kElementToolSlot, Scene::kFlameSlot, Scene::kFrostSlot});
const std::string kInsert = e2e::B({94, 7, Scene::kSparSlot, Scene::kFrostSlot});
// Three steps of Storm's EXP to Gale; two share cards of Gale's.
const std::string kTransfer = e2e::B({94, 20, Scene::kStormSlot, Scene::kGaleSlot, 3, 0, 0, 0});
const std::string kCards = e2e::B({100, 2, 2, 0, Scene::kGaleSlot});
const std::string kAdopt = e2e::B({94, 19, Scene::kTicketSlot, 2});
const std::string kBlessingDays = e2e::B({94, 22});
const std::string kTeachDays = e2e::B({94, 28});
const std::string kGiftWord = fixtures::BodyWriter(2, 2).bytes(Scene::kGiftWord).take();
const std::string kGift = fixtures::BodyWriter(94, 27).u32(Scene::kMiaId).u8(1).take();

bool BagIn() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kSwordSlot].ItemId == Scene::kSword &&
         LocalPlayer->Inventory[Scene::kFlameSlot].ForgeLevel == Scene::kFlameForge;
}

uint8_t Busy(uint8_t slot) {
  return EquipForm->Icons[slot]->BusyKind;
}

class E2eServicePanels2 : public e2e::BagClientFixture {
 protected:
  void PlayTheRestore(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kRestoreToolSlot, EquipRestoreForm, server);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Busy(Scene::kRestoreToolSlot), TEquipRestoreForm::kBusyKind);
    MoveAside(*EquipRestoreForm, 200);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        Run(e2e::DragOnto(*EquipForm->Icons[Scene::kSwordSlot], *EquipRestoreForm->Icons[1]),
            nullptr, [] { return EquipRestoreForm->EquipSlot == Scene::kSwordSlot; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(Busy(Scene::kSwordSlot), TEquipRestoreForm::kBusyKind);
    Frame();
    // The ore's count, white beside its place.
    const TRect ore = EquipRestoreForm->Icons[2]->AbsoluteRect();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(),
                               TRect{ore.Right + 8, ore.Top + 4, ore.Right + 30, ore.Top + 26}, "2",
                               0xFFFFFF));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_restore.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*EquipRestoreForm->OkButton)), nullptr,
                    [] { return MsgBox && MsgBox->Visible; }));
    ConfirmTheQuestion("Sure to restore equip?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer->Inventory[Scene::kSwordSlot].ItemId == fixtures::kSampleIronOre;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 17), std::vector<std::string>{kRestore});
    EXPECT_FALSE(EquipRestoreForm->Visible);
    EXPECT_EQ(Busy(Scene::kSwordSlot), 0);
    EXPECT_EQ(Busy(Scene::kRestoreToolSlot), 0);
  }

  void PlayTheElementChange(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kElementToolSlot, ElementChangeForm, server);
    if (HasFatalFailure()) return;
    MoveAside(*ElementChangeForm, 200);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        Run(e2e::DragOnto(*EquipForm->Icons[Scene::kFlameSlot], *ElementChangeForm->Icons[1]),
            nullptr, [] { return ElementChangeForm->FirstSlot == Scene::kFlameSlot; }))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(
        Run(e2e::DragOnto(*EquipForm->Icons[Scene::kFrostSlot], *ElementChangeForm->Icons[2]),
            nullptr, [] { return ElementChangeForm->SecondSlot == Scene::kFrostSlot; }))
        << e2e::FirstFailure(server);
    Frame();
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_element.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*ElementChangeForm->OkButton)), nullptr,
                    [] { return MsgBox && MsgBox->Visible; }));
    ConfirmTheQuestion("Transfer reduce forging to #R4/#R, equipment become untradeable. Sure?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] { return !ElementChangeForm->Visible; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 21), std::vector<std::string>{kChange});
    EXPECT_EQ(LocalPlayer->Inventory[Scene::kFlameSlot].ForgeLevel, 0);
    EXPECT_EQ(LocalPlayer->Inventory[Scene::kFrostSlot].ForgeLevel, Scene::kFlameForge - 1);
    for (const uint8_t slot : {Scene::kElementToolSlot, Scene::kFlameSlot, Scene::kFrostSlot})
      EXPECT_EQ(Busy(slot), 0) << int(slot);
  }

  // The ruby spar opens the spar window; the frost blade dropped on its
  // target shows in the preview with the stone, and OK sends the insertion.
  void PlayTheSpar(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kSparSlot, MagicSparForm, server);
    if (HasFatalFailure()) return;
    MoveAside(*MagicSparForm, 200);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Busy(Scene::kSparSlot), TMagicSparForm::kBusyKind);
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kFrostSlot], *MagicSparForm->Icons[1]),
                    nullptr, [] { return MagicSparForm->WeaponSlot == Scene::kFrostSlot; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(MagicSparForm->Icons[2]->InsertedItemId, fixtures::kSampleSpar);
    Frame();
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_spar.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*MagicSparForm->OkButton)), nullptr, [] {
      return LocalPlayer->Inventory[Scene::kFrostSlot].InsertedItemId == fixtures::kSampleSpar;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 7), std::vector<std::string>{kInsert});
    EXPECT_FALSE(MagicSparForm->Visible);
    EXPECT_EQ(Busy(Scene::kFrostSlot), 0);
  }

  // The status window pages to Gale; its transfer button opens the ride-pet
  // window with Storm as the source, three steps are given and OK with the
  // question sends them; the server's mark closes the window and the button.
  void PlayTheRidePet(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Run("", nullptr, [] { return LocalPlayer->PetCount == 2; }))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*EquipForm->NextButton)), nullptr, [] {
      return EquipForm->MemberIndex == 1 && EquipForm->RidePetExpButton->Visible;
    }));
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*EquipForm->RidePetExpButton)), nullptr, [] {
      return RidePetEXPChang->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(RidePetEXPChang->TargetSlot, Scene::kGaleSlot);
    EXPECT_EQ(RidePetEXPChang->SourceSlot, Scene::kStormSlot);
    for (int32_t k = 1; k <= 3; ++k)
      ASSERT_TRUE(Run(e2e::ClickAt(Centre(*RidePetEXPChang->AddButton)), nullptr,
                      [k] { return RidePetEXPChang->AmountBar->Position == k; }));
    Run("9 move 700 560\n", nullptr, [] { return true; });
    Frame();
    const TPoint at = RidePetEXPChang->AbsolutePos();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 124, at.Y + 271, at.X + 175, at.Y + 291},
                               "30000", 0xFFFFFF));
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 124, at.Y + 344, at.X + 175, at.Y + 364},
                               "27000", 0xFFFFFF));
    // The source's name under its figure, centred in the band.
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 90, at.Y + 222, at.X + 135, at.Y + 242},
                               "Storm", 0xFFFFFF));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_ride.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*RidePetEXPChang->OkButton)), nullptr,
                    [] { return MsgBox && MsgBox->Visible; }));
    ConfirmTheQuestion("Converting will decrease LV and stats. Are you sure?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] { return !RidePetEXPChang->Visible; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 20), std::vector<std::string>{kTransfer});
    EXPECT_EQ(LocalPlayer->Pets[Scene::kGaleSlot]->RideExpConverted, 1);
    Frame();
    EXPECT_FALSE(EquipForm->RidePetExpButton->Visible);
  }

  // With Gale shown, the share card opens the conversion window beside the
  // status window; two cards and OK with the question send the request.
  void PlayTheShareCards(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kCardSlot, ExchangeExpForm, server);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ExchangeExpForm->PetSlot, Scene::kGaleSlot);
    for (int32_t k = 1; k <= 2; ++k)
      ASSERT_TRUE(Run(e2e::ClickAt(Centre(*ExchangeExpForm->AddButton)), nullptr,
                      [k] { return ExchangeExpForm->CardSlider->Position == k; }));
    Run("9 move 700 560\n", nullptr, [] { return true; });
    Frame();
    const TPoint at = ExchangeExpForm->AbsolutePos();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 124, at.Y + 61, at.X + 175, at.Y + 81},
                               "24000", 0xFFFFFF));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_cards.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*ExchangeExpForm->OkButton)), nullptr,
                    [] { return MsgBox && MsgBox->Visible; }));
    ConfirmTheQuestion("Making EXP Share Card will reduce LV and EXP. Are you sure?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] { return ExchangeExpForm->CardSlider->Position == 0; }));
    ASSERT_TRUE(Run("", nullptr, [&server] { return !e2e::Requests(server, 100, 2).empty(); }));
    EXPECT_EQ(e2e::Requests(server, 100, 2), std::vector<std::string>{kCards});
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*ExchangeExpForm->CloseButton)), nullptr,
                    [] { return !ExchangeExpForm->Visible; }));
  }

  // The steed ticket asks which steed to adopt; the second line sends its
  // number, and the server's full team is told.
  void PlayTheTicket(fixtures::FakeGameServer& server) {
    const std::string at = Centre(*EquipForm->Icons[Scene::kTicketSlot]);
    ASSERT_TRUE(Run("2 move " + at + "\n3 dblclick " + at + "\n5 move 700 560\n", nullptr, [] {
      return MsgBox && MsgBox->Visible && MsgBox->ChoiceList && MsgBox->ChoiceList->Visible &&
             MsgBox->ChoiceList->Count() == 2;
    })) << e2e::FirstFailure(server);
    std::string line;
    ASSERT_TRUE(MsgBox->ChoiceList->GetLine(1, line));
    EXPECT_EQ(line, "higher MATKGale Steed");
    for (int i = 0; i < 3; ++i)
      Frame();
    TFq_SelectText& choices = *MsgBox->ChoiceList;
    const TPoint list = choices.AbsolutePos();
    const int32_t step = choices.LineHeight + choices.LineSpacing;
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(list.X + choices.Width / 2,
                                                list.Y + (1 - choices.TopIndex) * step + step / 2)),
                    nullptr, [] { return TimedMsgBox && TimedMsgBox->Visible; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 19), std::vector<std::string>{kAdopt});
    EXPECT_EQ(TimedMsgBox->Text, "Team is full");
    ASSERT_TRUE(Run("", nullptr, [] { return !TimedMsgBox->Visible; }));
  }

  // Both icons stand left of the small map once the bag is put away; each
  // click asks for its days, which the timed box tells.
  void PlayTheIcons(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
        [] { return !EquipForm->Visible; }, 20));
    ASSERT_TRUE(Run("", nullptr, [] {
      return BlessingInfo->Width == TServiceStatusIcon::kSize &&
             AutoTeachInfo->Width == TServiceStatusIcon::kSize &&
             !(TimedMsgBox && TimedMsgBox->Visible);
    })) << "the entry switched both on";
    const std::string blessing = e2e::PointText(BlessingInfo->Left + 20, BlessingInfo->Top + 20);
    ASSERT_TRUE(Run("2 move " + blessing + "\n", nullptr, [] { return true; }));
    Frame();
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_icons.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(blessing), nullptr, [] {
      return TimedMsgBox && TimedMsgBox->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 22), std::vector<std::string>{kBlessingDays});
    EXPECT_EQ(TimedMsgBox->Text.rfind("X-mas blessing", 0), 0u) << TimedMsgBox->Text;
    ASSERT_TRUE(Run("", nullptr, [] { return !TimedMsgBox->Visible; }));
    const std::string teach = e2e::PointText(AutoTeachInfo->Left + 20, AutoTeachInfo->Top + 20);
    ASSERT_TRUE(Run(e2e::ClickAt(teach), nullptr, [] {
      return TimedMsgBox && TimedMsgBox->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 94, 28), std::vector<std::string>{kTeachDays});
    EXPECT_EQ(TimedMsgBox->Text.rfind("Days remain", 0), 0u) << TimedMsgBox->Text;
  }

  // The chat word opens the gift window with Mia alone (Tom is a man, as
  // Ann is); her line fills the name field and OK sends the gift.
  void PlayTheGift(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Run("", nullptr, [] { return !(TimedMsgBox && TimedMsgBox->Visible); }));
    ASSERT_TRUE(InputBar);
    ASSERT_TRUE(Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + Scene::kGiftWord +
                        "\n4 key 13\n5 move 790 590\n",
                    nullptr, [] { return GiftForm && GiftForm->Visible; }))
        << e2e::FirstFailure(server);
    TGiftForm& gift = *GiftForm;
    EXPECT_EQ(gift.NameList->Lines, std::vector<std::string>{"Mia"});
    for (int i = 0; i < 3; ++i)
      Frame();
    const TRect list = gift.NameList->AbsoluteRect();
    EXPECT_TRUE(e2e::TextShown(
        ShownFrame(), TRect{list.Left, list.Top, list.Left + 60, list.Top + 26}, "Mia", 0xFFFFFF));
    const TPoint at = gift.AbsolutePos();
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 100, at.Y + 312, at.X + 160, at.Y + 338},
                               "1/1", 0xFFFFFF));
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/service_panels2_gift.png", ShownFrame(),
                                      800, 600),
                "");
    }
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(list.Left + 30, list.Top + 13)), nullptr,
                    [&gift] { return gift.NameEditor->Text == "Mia"; }));
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*gift.OkButton)), nullptr, [] {
      return TimedMsgBox && TimedMsgBox->Visible;
    })) << e2e::FirstFailure(server);
    EXPECT_FALSE(gift.Visible);
    EXPECT_EQ(e2e::Requests(server, 94, 27), std::vector<std::string>{kGift});
    EXPECT_EQ(TimedMsgBox->Text, "Cupid sent Valentine wishes to [Mia]");
  }
};

TEST_F(E2eServicePanels2, TheToolsRestoreASwordAndMoveForging) {
  const fixtures::DemoWorld world = fixtures::ServicePanels2World();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::ServicePanels2EntryBodies())
    server.Send(body);
  server.ExpectBody(kRestore)
      .Send(fixtures::RestoredBagBody())
      .ExpectBody(kChange)
      .Send(fixtures::ElementChangedBody(kChange))
      .ExpectBody(kInsert)
      .Send(fixtures::SparInsertedBody(kInsert))
      .ExpectBody(kTransfer)
      .Send(fixtures::TransferDoneBody(kTransfer))
      .ExpectBody(kCards)
      .ExpectBody(kAdopt)
      .Send(fixtures::BodyWriter(104, 16).u8(Scene::kTeamFull).take())
      .ExpectBody(kBlessingDays)
      .Send(fixtures::BlessingDaysBody())
      .ExpectBody(kTeachDays)
      .Send(fixtures::BodyWriter(104, 25).u8(2).u8(Scene::kTeachDays).take())
      .ExpectBody(kGiftWord)
      .Send(fixtures::BodyWriter(104, 23).u8(1).take())
      .ExpectBody(kGift)
      .Send(fixtures::GiftSentBody(kGift));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  OpenTheBag(server, BagIn);
  if (HasFatalFailure()) return;
  PlayTheRestore(server, true);
  if (HasFatalFailure()) return;
  PlayTheElementChange(server, true);
  if (HasFatalFailure()) return;
  PlayTheSpar(server, true);
  if (HasFatalFailure()) return;
  PlayTheRidePet(server, true);
  if (HasFatalFailure()) return;
  PlayTheShareCards(server, true);
  if (HasFatalFailure()) return;
  PlayTheTicket(server);
  if (HasFatalFailure()) return;
  PlayTheIcons(server, true);
  if (HasFatalFailure()) return;
  PlayTheGift(server, true);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The demo server of --demo-service-panels2 played by the same requests.
TEST_F(E2eServicePanels2, TheDemoServerPlaysTheToolsByRequests) {
  const ServerChoice choice("", true, {.ServicePanels2 = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  OpenTheBag(*demo, BagIn);
  if (HasFatalFailure()) return;
  PlayTheRestore(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheElementChange(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheSpar(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheRidePet(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheShareCards(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheTicket(*demo);
  if (HasFatalFailure()) return;
  PlayTheIcons(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheGift(*demo, false);
  if (HasFatalFailure()) return;
  // A change request of another length is not answered.
  ExpectAnswers(*demo, e2e::B({94, 21, 3, 4}), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
