// The client as the program builds it, headless, against the demo server of
// --demo-house-furniture: in her own house Ann drags a stone from the bag
// onto the cupboard's first slot (62/41) and sets her door plate (62/46);
// as a visitor of Ben's house ("visit") she opens the vending machine's
// list and buys two stones from the sale stand through the buy dialog
// (62/23). Her stall case's window takes a new price (62/58), and the
// emptied door plate is cleared (62/45). The bed's window hands Mira back
// (62/44) and puts her to bed again (62/43). The gauge machine the word
// "gauge" brings swings its bar while Ann uses it (23/100).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "app/demo_server_start.h"
#include "data/attribute_codes.h"
#include "features/housing/bed_form.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/door_plate_form.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "fixtures/demo_house_furniture.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/partner_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::HouseFurnitureScene;

// The screen point of a placed piece: its anchor, 15 pixels down.
std::string PiecePoint(uint16_t number, int32_t dy = 15) {
  const int32_t slot = UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
  const TGdUtensil* o = slot ? UtensilManage->At(slot) : nullptr;
  if (!o) return "0 0";
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(o->MapX - vx, o->MapY - vy + dy);
}

// The stand's good on screen: its picture's middle.
std::string GoodPoint() {
  const TStallInFurItem& g = UtensilGoods().SaleItems[Scene::kStandIndex];
  const TPoint at = g.AbsolutePos();
  return e2e::PointText(at.X + g.Width / 2, at.Y + g.Height / 2);
}

// The apples on the stall case.
std::string CaseGoodPoint() {
  const TStallInFurItem& g = UtensilGoods().CaseItems[Scene::kSaleEntry];
  const TPoint at = g.AbsolutePos();
  return e2e::PointText(at.X + g.Width / 2, at.Y + g.Height / 2);
}

std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n9 move 700 100\n";
}

class E2eHouseFurniture : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          return UtensilManage && UtensilManage->IndexOfUtensil(Scene::kStandNumber) != 0 &&
                 UtensilGoods().VendItems[Scene::kAppleIndex].ItemId == Scene::kApple &&
                 LocalPlayer->Inventory[Scene::kStoneSlot].ItemId == Scene::kStone;
        },
        "the house's pieces and goods");
  }
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + word +
                   "\n4 key 13\n5 move 790 590\n",
               nullptr, done);
  }
  // Into Ben's house as a visitor.
  bool Visit() {
    return Say(Scene::kVisitWord, [] {
      return UtensilManage->OwnerId == Scene::kBenId && !UtensilManage->OwnHouse();
    });
  }
};

TEST_F(E2eHouseFurniture, TheOwnerStoresAStoneAndSetsTheDoorPlate) {
  const ServerChoice choice("", true, {.HouseFurniture = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);

  // The cupboard's click opens its three slots.
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kCupboardNumber)), nullptr, [] {
    return UseCupboardForm && UseCupboardForm->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(UseCupboardForm->Capacity, 3);
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_furniture_cupboard.png",
                                  PixelsOf(*UseCupboardForm), UseCupboardForm->Width,
                                  UseCupboardForm->Height),
            "");
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  Frame();
  // The status window moves aside by its title, clear of the cupboard.
  ASSERT_TRUE(MoveStatusWindowRight());
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kStoneSlot], *UseCupboardForm->Icons[1]),
                  nullptr, [&] { return !e2e::Requests(*demo, 62, 41).empty(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 41),
            std::vector<std::string>{fixtures::HouseFurnitureStoreRequest()});
  // The server's storing fills the slot the stone was dropped on.
  ASSERT_TRUE(Run("2 move 700 560\n", nullptr, [] {
    return UseCupboardForm->Icons[1]->ItemId == Scene::kStone;
  })) << e2e::FirstFailure(*demo);
  Still(2);
  Play(e2e::ClickAt(e2e::Centre(*UseCupboardForm->CloseButton)));
  Play("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n");
  Still(2);

  // The door plate's click opens its dialog; the typed text goes on OK.
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kPlateNumber)), nullptr, [] {
    return DoorPlateForm && DoorPlateForm->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*DoorPlateForm->TextEdit) + "\n3 text " +
                      Scene::kPlateText + "\n4 move 790 590\n",
                  nullptr, [] { return DoorPlateForm->TextEdit->Text == Scene::kPlateText; }));
  Still(2);
  // The dialog alone: the pieces behind it blink at random moments.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_furniture_plate.png", PixelsOf(*DoorPlateForm),
                            DoorPlateForm->Width, DoorPlateForm->Height),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*DoorPlateForm->OkButton)), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 46).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_FALSE(DoorPlateForm->Visible);
  EXPECT_EQ(e2e::Requests(*demo, 62, 46),
            std::vector<std::string>{fixtures::HouseFurniturePlateRequest()});
  ASSERT_TRUE(Run("2 move 700 560\n", nullptr, [] {
    return LocalPlayer->DoorPlate == Scene::kPlateText;
  })) << e2e::FirstFailure(*demo);

  // Emptied, the plate is cleared (62/45).
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kPlateNumber)), nullptr, [] {
    return DoorPlateForm->Visible;
  })) << e2e::FirstFailure(*demo);
  std::string erase = "2 click " + e2e::Centre(*DoorPlateForm->TextEdit) + "\n";
  for (int k = 0; k < 12; ++k)
    erase += std::to_string(3 + k) + " key 8\n";
  ASSERT_TRUE(Run(erase + "16 move 790 590\n", nullptr,
                  [] { return DoorPlateForm->TextEdit->Text.empty(); }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*DoorPlateForm->OkButton)), nullptr, [] {
    return LocalPlayer->DoorPlate.empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 45),
            std::vector<std::string>{fixtures::HouseFurniturePlateClearRequest()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The own stall case: the click on its apples opens the sale entry's
// window, whose Setup takes a new price (62/58) that the server confirms.
TEST_F(E2eHouseFurniture, TheOwnersStallCaseTakesANewPrice) {
  const ServerChoice choice("", true, {.HouseFurniture = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->SaleEntries[Scene::kSaleEntry].ItemId == Scene::kApple &&
           UtensilGoods().CaseItems[Scene::kSaleEntry].ItemId == Scene::kApple;
  }));
  Still(6);
  ASSERT_TRUE(Run(e2e::ClickAt(CaseGoodPoint()), nullptr, [] {
    return StallCaseForm && StallCaseForm->Visible;
  })) << CaseGoodPoint();
  EXPECT_EQ(StallCaseForm->Entry, Scene::kSaleEntry);
  EXPECT_EQ(StallCaseForm->Icons[3]->Count, 20) << "120 apples: 50, 50 and 20";
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_furniture_stall_case.png",
                            PixelsOf(*StallCaseForm), StallCaseForm->Width, StallCaseForm->Height),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StallCaseForm->SetupButton)), nullptr,
                  [] { return StallItemInFurForm && StallItemInFurForm->Visible; }));
  EXPECT_EQ(StallItemInFurForm->PriceEdit->Text, "30");
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*StallItemInFurForm->PriceEdit) +
                      "\n3 key 8\n4 key 8\n5 text 35\n6 move 790 590\n",
                  nullptr, [] { return StallItemInFurForm->PriceEdit->Text == "35"; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StallItemInFurForm->OkButton)), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 58).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 58),
            std::vector<std::string>{fixtures::HouseFurnitureCasePriceRequest()});
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr, [] {
    return StallCaseForm->Price == Scene::kNewCasePrice;
  })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(StallCaseForm->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseFurniture, AVisitorListsTheVendingMachineAndBuysFromTheStand) {
  const ServerChoice choice("", true, {.HouseFurniture = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(4);
  ASSERT_TRUE(Visit()) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("", nullptr, [] {
    return UtensilGoods().SaleItems[Scene::kStandIndex].ItemId == Scene::kStone;
  }));
  Still(4);

  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kVendingNumber)), nullptr, [] {
    return VendingMachineForm && VendingMachineForm->Visible;
  })) << e2e::FirstFailure(*demo);
  Still(2);
  EXPECT_EQ(VendingMachineForm->ItemList->Count(), 5);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_furniture_vending.png",
                                  PixelsOf(*VendingMachineForm), VendingMachineForm->Width,
                                  VendingMachineForm->Height),
            "");
  Play(e2e::ClickAt(e2e::Centre(*VendingMachineForm->CloseButton)));
  Still(2);

  ASSERT_TRUE(Run(e2e::ClickAt(GoodPoint()), nullptr, [] {
    return BuyItemForm && BuyItemForm->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(BuyItemForm->Mode, 0);
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*BuyItemForm->QuantityEdit) +
                      "\n3 key 8\n4 text 2\n5 move 790 590\n",
                  nullptr, [] { return BuyItemForm->QuantityEdit->Text == "2"; }));
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_furniture_buy.png",
                                  PixelsOf(*BuyItemForm), BuyItemForm->Width, BuyItemForm->Height),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*BuyItemForm->OkButton)), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 23).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 23),
            std::vector<std::string>{fixtures::HouseFurnitureBuyRequest(2)});
  EXPECT_FALSE(BuyItemForm->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// A list line of the bed window on the screen: its middle.
std::string LinePoint(const TGy_ImgListItem& list, int32_t line) {
  const TRect r = list.AbsoluteRect();
  return e2e::PointText((r.Left + r.Right) / 2,
                        r.Top + list.LineHeight * line + list.LineHeight / 2);
}

// The bed's click lays Ann down and opens its window: Mira, kept in it,
// comes back into the party by the right arrow (62/44) and goes to bed
// again by the left one (62/43).
TEST_F(E2eHouseFurniture, TheBedHandsMiraBackAndTakesHerAgain) {
  const ServerChoice choice("", true, {.HouseFurniture = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(Run("", nullptr, [] {
    return UtensilManage->BedRecords[Scene::kBedRecord].NpcId() ==
           fixtures::PartnerScene::kFollowerId;
  }));
  Still(6);
  ASSERT_EQ(LocalPlayer->PetSlotByOrder(1), 0);
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kBedNumber)), nullptr, [] {
    return UseBedForm && UseBedForm->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(UseBedForm->FurnitureNo, Scene::kBedNumber);
  EXPECT_EQ(LocalPlayer->FurnitureInUse, Scene::kBedNumber) << "Ann lies on it";
  Still(4);
  ASSERT_TRUE(UseBedForm->Visible) << "the window stays";
  ASSERT_EQ(UseBedForm->BedList->Count(), 1);
  EXPECT_EQ(UseBedForm->PartnerList->Count(), 0);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_furniture_bed.png", PixelsOf(*UseBedForm),
                                  UseBedForm->Width, UseBedForm->Height),
            "");

  // Checked and handed back: Mira stands in the party again.
  ASSERT_TRUE(Run(e2e::ClickAt(LinePoint(*UseBedForm->BedList, 0)), nullptr,
                  [] { return UseBedForm->BedList->CheckMarks.at(0); }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*UseBedForm->RightArrow)), nullptr, [] {
    return LocalPlayer->PetSlotByOrder(1) == Scene::kPartnerSlot &&
           UseBedForm->PartnerList->Count() == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 44),
            std::vector<std::string>{fixtures::HouseFurnitureTakeOutRequest()});
  EXPECT_EQ(LocalPlayer->Pets[Scene::kPartnerSlot]->Name, "Mira");
  EXPECT_EQ(UseBedForm->BedList->Count(), 0);
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_furniture_bed_back.png",
                                  PixelsOf(*UseBedForm), UseBedForm->Width, UseBedForm->Height),
            "");

  // Checked on the right and put to bed: she leaves the party again.
  ASSERT_TRUE(Run(e2e::ClickAt(LinePoint(*UseBedForm->PartnerList, 0)), nullptr, [] {
    return UseBedForm->PartnerList->CheckMarks.at(0);
  })) << "an own partner may be checked";
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*UseBedForm->LeftArrow)), nullptr, [] {
    return UtensilManage->BedRecords[Scene::kBedRecord].NpcId() ==
               fixtures::PartnerScene::kFollowerId &&
           LocalPlayer->PetSlotByOrder(1) == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 43),
            std::vector<std::string>{fixtures::HouseFurnitureBedStoreRequest()});
  EXPECT_EQ(UseBedForm->BedList->Count(), 1);
  EXPECT_EQ(UseBedForm->PartnerList->Count(), 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The screen around the gauge machine's anchor: its bar over the left
// and its poise beside it.
constexpr int32_t kGaugeW = 80, kGaugeH = 120;

// The word "gauge" stands the gauge machine beside Ann. Its bar and poise
// rest until her click seats her at it (23/100); then they swing.
TEST_F(E2eHouseFurniture, TheGaugeMachineSwingsWhileAnnUsesIt) {
  const ServerChoice choice("", true, {.HouseFurniture = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(4);
  ASSERT_TRUE(Say(Scene::kGaugeWord, [] {
    return UtensilManage->IndexOfUtensil(Scene::kGaugeNumber) != 0;
  })) << e2e::FirstFailure(*demo);
  Still(4);
  const TGdUtensil& gauge = *UtensilManage->At(UtensilManage->IndexOfUtensil(Scene::kGaugeNumber));
  const auto around = [&] {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t y = gauge.ScreenY - 90; y < gauge.ScreenY - 90 + kGaugeH; ++y)
      for (int32_t x = gauge.ScreenX - 40; x < gauge.ScreenX - 40 + kGaugeW; ++x)
        out.push_back(x >= 0 && x < 800 && y >= 0 && y < 600 && !frame.empty()
                          ? frame[size_t(y) * 800 + size_t(x)]
                          : uint16_t(0));
    return out;
  };
  const std::vector<uint16_t> resting = around();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_furniture_gauge.png", resting, kGaugeW,
                                  kGaugeH),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kGaugeNumber)), nullptr, [&] {
    return !e2e::Requests(*demo, 23, 100).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 100),
            std::vector<std::string>{fixtures::HouseFurnitureGaugeUseRequest()});
  EXPECT_EQ(LocalPlayer->FurnitureInUse, Scene::kGaugeNumber);
  ASSERT_TRUE(Run("", nullptr, [&] {
    return UtensilGoods().ExhibitItem.GaugeValue != 0 && around() != resting;
  })) << "the bar and poise swing";
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The same steps by requests against the demo rules.
TEST_F(E2eHouseFurniture, TheDemoServerAnswersTheStoreAndThePlateByRequests) {
  const ServerChoice choice("", true, {.HouseFurniture = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  const uint32_t id = LocalPlayer->Id;
  ExpectAnswers(*demo, fixtures::HouseFurnitureStoreRequest(),
                fixtures::HouseFurnitureStoreAnswer(id));
  ExpectAnswers(*demo, fixtures::HouseFurniturePlateRequest(),
                fixtures::HouseFurniturePlateAnswer(id));
  ExpectAnswers(*demo, fixtures::HouseFurniturePlateClearRequest(),
                fixtures::HouseFurniturePlateClearAnswer(id));
  ExpectAnswers(*demo, fixtures::HouseFurnitureCasePriceRequest(),
                fixtures::HouseFurnitureCasePriceAnswer(id));
  // Mira, kept in the bed, comes back into the party with her kept stats.
  ASSERT_EQ(UtensilManage->BedRecords[Scene::kBedRecord].NpcId(),
            fixtures::PartnerScene::kFollowerId);
  ExpectAnswers(*demo, fixtures::HouseFurnitureTakeOutRequest(),
                fixtures::HouseFurnitureTakeOutAnswer());
  EXPECT_EQ(LocalPlayer->PetSlotByOrder(1), Scene::kPartnerSlot);
  const TFollowNpc& mira = *LocalPlayer->Pets[Scene::kPartnerSlot];
  EXPECT_EQ(mira.Name, "Mira");
  EXPECT_EQ(mira.StoredAttribute(attr::kLevel), Scene::kKeptLevel);
  EXPECT_EQ(mira.StoredAttribute(attr::kHp), Scene::kKeptHp);
  EXPECT_GT(mira.StoredAttribute(attr::kMaxHp), 0) << "worked out again";
  EXPECT_EQ(UtensilManage->BedRecords[Scene::kBedRecord].NpcId(), 0);
  ExpectAnswers(*demo, fixtures::HouseFurnitureBedStoreRequest(),
                fixtures::HouseFurnitureBedStoreAnswer(id));
  EXPECT_EQ(LocalPlayer->PetSlotByOrder(1), 0);
  EXPECT_EQ(UtensilManage->BedRecords[Scene::kBedRecord].NpcId(),
            fixtures::PartnerScene::kFollowerId);
  ExpectAnswers(*demo, fixtures::HouseFurnitureBuyRequest(2), {});
  ExpectAnswers(*demo, fixtures::HouseFurnitureGaugeWord(), {fixtures::HouseFurnitureGaugeBody()});
  EXPECT_NE(UtensilManage->IndexOfUtensil(Scene::kGaugeNumber), 0);
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes(Scene::kVisitWord).take(),
                fixtures::HouseFurnitureEntryBodies(Scene::kBenId));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
