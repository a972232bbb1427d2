// The client as the program builds it, headless, against the demo server of
// --demo-city-services, by hand: Ann enters her own city and three city
// notices arrive with it; the City button flashes, and a click on it opens
// the notices window with the first. Next shows the second; closing keeps
// the two read ones in her log.dat while the third waits. Logged out and in
// again by hand, the waiting one comes back first. In her trading post's
// shop she buys 20 ore (93/1), and the server's answer shows what she paid.
// A guard put on her barracks asks for its training (92/14), whose window
// docks under the panels; the repair hall's Overhaul key asks for the
// damaged buildings around it (92/10). The same steps once more by
// requests: the notices fed to the client's dispatcher as the server would
// send them, the purchase, the training and the overhaul asked of the demo
// rules. Then her quake card: a double click in the bag opens the card window, Use
// turns the strategic map into the picker with the small card turning in
// its corner, a click on Bob's city and OK send the card (90/37), and the
// server's answer is shown. The map's search finds Bob's city by his name;
// a click on the barracks lists her forces. The same once more by requests.
// Last the siege: "siege" in the chat starts a city-war battle; a click on
// her guard opens its order bar, Tactic the tactics window, and the guards'
// row told to stand sends 90/33. The same once more by requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "battle/field/fight_field.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/soldier_orders.h"
#include "features/city/map/search_village_form.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/make_soldier_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/struct_produce_form.h"
#include "features/city/windows/town_msg_log.h"
#include "features/city/windows/town_record_form.h"
#include "features/city/windows/town_tactic_form.h"
#include "features/city/windows/village_info_form.h"
#include "features/city/world/map_village.h"
#include "features/city/world/village_card_form.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "fixtures/demo_city_cards.h"
#include "fixtures/demo_city_services.h"
#include "fixtures/demo_city_tactics.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_buttons.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "login/login_windows.h"
#include "shell/world/game_control.h"
#include "tests/e2e/bag_session.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::CityServicesScene;

const std::string kFirst = "Received tax" + std::to_string(Scene::kFirstTax) + "gold";
const std::string kGrowth = "\xBC\x57\xA5\x5B" + std::to_string(Scene::kPeople) +
                            "people,\xB4\xEE\xA4\xD6" + std::to_string(Scene::kFood) + "food";
const std::string kSecond = "Received tax" + std::to_string(Scene::kSecondTax) + "gold";

std::vector<std::string> Texts(const std::vector<TTownMsgRecord>& records) {
  std::vector<std::string> out;
  for (const TTownMsgRecord& r : records)
    out.emplace_back(r.View());
  return out;
}

class E2eCityServices : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(), [] { return TownRecordForm && TownRecordForm->QueuedCount() == 3; },
        "the city notices");
    if (!demo) return nullptr;
    for (int i = 0; i < 5; ++i)
      Frame();
    return demo;
  }
  bool ClickOn(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // A press and a release on a building's picture select it.
  bool ClickBuilding(int32_t slot) {
    const int32_t object = StructManage->ObjectOfSlot(slot);
    const TGdStruct* o = StructManage->Object(object);
    if (!o || !SceneMap) return false;
    const TPoint at = TStructManage::BuildingPoint(*o);
    const std::string p = e2e::PointText(at.X - SceneMap->ViewX + o->Element.PicW / 2,
                                         at.Y - SceneMap->ViewY + o->Element.PicH / 2);
    return Run(
        "2 move " + p + "\n3 move " + p + "\n4 press " + p + " left\n5 release " + p + " left\n",
        nullptr,
        [object] { return SelectedStructForm && SelectedStructForm->SelectedObject == object; });
  }
  static std::string BuyTwentyOre() {
    return std::string("\x5D\x01") + std::string("\x14\0\0\0\0\0\0\0", 8);
  }
  static std::string TimedText() { return TimedMsgBox ? TimedMsgBox->Text : std::string(); }
  // The settings window's Log out, confirmed; then the server list, the
  // login window and the character list by hand, back into the world.
  bool ReloginByHand() {
    reloginStep_ = "settings";
    if (!ClickOn(*MainBtnForm->Buttons[7], [] { return SystemForm->Visible; })) return false;
    reloginStep_ = "log out";
    if (!ClickOn(*SystemForm->CommandButtons[8],
                 [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }))
      return false;
    reloginStep_ = "ok";
    if (!ClickOn(*MsgBox->OkButton, [] { return FCtrl->InWorld == 0; })) return false;
    reloginStep_ = "server list";
    if (!Pump([] {
          return SelectServerForm->Visible && SelectServerForm->Doors.Open &&
                 !SelectServerForm->Doors.Busy;
        }))
      return false;
    const auto row = [](const TFq_SelectText& list) {
      const TPoint at = list.AbsolutePos();
      return e2e::PointText(at.X + 40, at.Y + list.LineHeight / 2);
    };
    reloginStep_ = "group";
    const std::string group = row(*SelectServerForm->GroupList);
    if (!Run("2 move " + group + "\n3 click " + group + "\n", nullptr,
             [] { return !SelectServerForm->ServerList->Lines.empty(); }))
      return false;
    reloginStep_ = "server";
    const std::string server = row(*SelectServerForm->ServerList);
    if (!Run("2 move " + server + "\n3 dblclick " + server + "\n", nullptr,
             [] { return IDPassoredForm->Visible && IDPassoredForm->AnimDone; }))
      return false;
    reloginStep_ = "login";
    if (!Run("2 click " + e2e::Centre(*IDPassoredForm->AccountBox) + "\n3 text Xy1234\n4 click " +
                 e2e::Centre(*IDPassoredForm->PasswordBox) + "\n5 text anything\n7 click " +
                 e2e::Centre(*IDPassoredForm->LoginButton) + "\n",
             nullptr, [] { return SelectCharacterForm->Visible; }))
      return false;
    reloginStep_ = "character";
    if (!Pump([] {
          return !SelectCharacterForm->CharacterListBody.empty() &&
                 SelectCharacterForm->EnterButtons[0]->Visible;
        }))
      return false;
    for (int i = 0; i < 10; ++i)
      Frame();
    return ClickOn(*SelectCharacterForm->EnterButtons[0], [] { return FCtrl->InWorld == 1; });
  }
  std::string reloginStep_;
  static std::vector<std::string> LogOnDisk() {
    std::vector<TTownMsgRecord> records;
    ReadTownMsgFile(TTownRecordForm::LogFile(), records);
    return Texts(records);
  }
};

TEST_F(E2eCityServices, TheNoticesAreReadFromTheFlashingCityButtonAndKept) {
  const ServerChoice choice("", true, {.CityServices = true});
  if (!Enter(choice)) return;
  ASSERT_TRUE(MainBtnForm);
  TFq_FixedButton& city = *MainBtnForm->Buttons[8];
  EXPECT_TRUE(city.Visible);
  EXPECT_TRUE(city.Animating) << "the tax notice flashes the City button";

  ASSERT_TRUE(ClickOn(city, [] { return TownRecordForm->Visible; }));
  EXPECT_FALSE(city.Animating);
  EXPECT_EQ(TownRecordForm->MessageText, kFirst);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_notices.png", ShownFrame(), 800, 600), "");

  ASSERT_TRUE(ClickOn(*TownRecordForm->NextButton, [] {
    return TownRecordForm->MessageText == kGrowth;
  })) << TownRecordForm->MessageText;
  ASSERT_TRUE(ClickOn(*TownRecordForm->CloseButton, [] { return !TownRecordForm->Visible; }));
  EXPECT_EQ(LogOnDisk(), (std::vector<std::string>{kFirst, kGrowth}));
  ASSERT_EQ(TownRecordForm->QueuedCount(), 1);

  // Logged out through the settings window and in again by hand: the
  // waiting one comes back from its file before the entry's own notices.
  ASSERT_TRUE(ReloginByHand()) << reloginStep_ << " " << TimedText();
  ASSERT_TRUE(Pump([] { return TownRecordForm->QueuedCount() == 4; }))
      << ::testing::PrintToString(Texts(TownRecordForm->Queue));
  EXPECT_EQ(std::string(TownRecordForm->Queue[0].View()), kSecond);
  EXPECT_EQ(LogOnDisk(), (std::vector<std::string>{kFirst, kGrowth}));

  // Opened again by the City button: the waiting one first, then back
  // through the log.
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(ClickOn(city, [] { return TownRecordForm->Visible; }));
  EXPECT_EQ(TownRecordForm->MessageText, kSecond);
  ASSERT_TRUE(
      ClickOn(*TownRecordForm->PrevButton, [] { return TownRecordForm->MessageText == kGrowth; }));
  EXPECT_EQ(LogOnDisk(), (std::vector<std::string>{kFirst, kGrowth, kSecond}));
}

TEST_F(E2eCityServices, TwentyOreAreBoughtInTheTradingPostsShop) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_TRUE(ClickBuilding(Scene::kTradeSlot));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(SelectedStructForm->Offered[TSelectedStructForm::kShop]);
  ASSERT_TRUE(ClickOn(*SelectedStructForm->Actions[TSelectedStructForm::kShop],
                      [] { return ShopInfoForm && ShopInfoForm->Visible; }));

  // 20 typed into the ore editor: 1,000 of her 1,250 gold.
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*ShopInfoForm->OreEditor) + "\n3 key 8\n4 text 20\n",
                  nullptr, [] { return ShopInfoForm->TotalBox->Text == "1000"; }))
      << ShopInfoForm->OreEditor->Text;
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(ShopInfoForm->GoldBox->Text, "250");
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_shop_buy.png", PixelsOf(*ShopInfoForm),
                                  TShopPage::kWidth, TShopPage::kHeight),
            "");

  ASSERT_TRUE(ClickOn(*ShopInfoForm->OkButton, [] { return !ShopInfoForm->Visible; }));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 93, 1).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 93, 1), (std::vector<std::string>{BuyTwentyOre()}));
  ASSERT_TRUE(Pump([] { return StructManage->Gold == 250.0f; })) << "the new stocks arrive";
  EXPECT_EQ(StructManage->Ore, 360.0f);
}

TEST_F(E2eCityServices, TheSameStepsByRequests) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  TownRecordForm->Reset();
  MainBtnForm->LayoutButtons(0);
  for (const std::string& body : fixtures::CityServicesNoticeBodies())
    StructManage->RecvCityMessage(std::string_view(body).substr(1));
  EXPECT_EQ(MainBtnForm->LayoutMode, 1) << "the City button is laid out";
  EXPECT_TRUE(MainBtnForm->Buttons[8]->Animating);
  ASSERT_EQ(TownRecordForm->QueuedCount(), 3);
  EXPECT_EQ(Texts(TownRecordForm->Queue), (std::vector<std::string>{kFirst, kGrowth, kSecond}));

  // The shop's purchase as the demo rules answer it.
  ASSERT_TRUE(ShopInfoForm);
  ShopInfoForm->Open();
  ShopInfoForm->OreEditor->SetText("20");
  ShopInfoForm->Refresh();
  ShopInfoForm->BuyClick();
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 93, 1).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 93, 1), (std::vector<std::string>{BuyTwentyOre()}));
  ASSERT_TRUE(Pump([] { return StructManage->Gold == 250.0f; }));
}

// --- The barracks' training and the repair hall's overhaul ---------------

TEST_F(E2eCityServices, AGuardIsTrainedInTheBarracksAndTheHallsOverhaulIsAskedFor) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;

  // The barracks lists the guard; picked and OK'd, it is put on the
  // barracks, which asks for its training (92/14).
  ASSERT_TRUE(ClickBuilding(Scene::kBarracksSlot));
  ASSERT_TRUE(Pump([] { return StructProduceForm->Visible && StructProduceForm->Count >= 1; }));
  EXPECT_EQ(StructProduceForm->Entries[1].Kind, 137);
  const TPoint panel = StructProduceForm->AbsolutePos();
  const std::string guard = e2e::PointText(panel.X + 40, panel.Y + 40);
  Play("2 move " + guard + "\n");
  Frame();
  ASSERT_TRUE(Run("2 move " + guard + "\n3 click " + guard + "\n", nullptr,
                  [] { return StructBottomForm->Visible; }))
      << TimedText() << " mode " << int(StructManage->CommandMode);
  ASSERT_TRUE(ClickOn(*StructBottomForm->OkButton, [] { return !StructBottomForm->Visible; }))
      << TimedText();
  EXPECT_EQ(StructManage->GhostKind, 137);
  const TStructRec* barracks = CityGrid()->Building(Scene::kBarracksSlot);
  ASSERT_TRUE(barracks);
  const TPoint top = CityGrid()->CellToScreen({barracks->X, barracks->Y});
  const std::string cell = e2e::PointText(top.X - SceneMap->ViewX, top.Y + 25 - SceneMap->ViewY);
  ASSERT_TRUE(Run("2 move " + cell + "\n3 click " + cell + "\n", nullptr, [&] {
    return !e2e::Requests(*demo, 92, 14).empty();
  })) << TimedText();
  EXPECT_EQ(e2e::Requests(*demo, 92, 14), std::vector<std::string>{e2e::B({92, 14, 1})});

  // The answer starts the training: the window docks under the panels with
  // one of five minutes done and two soldiers waiting.
  ASSERT_TRUE(Pump([] { return MakeSoldierForm && MakeSoldierForm->Visible; }));
  Play("2 move 700 560\n");
  for (int i = 0; i < 3; ++i)
    Frame();
  const TMakeSoldierForm::TLines lines = TMakeSoldierForm::ProgressLines();
  EXPECT_EQ(lines.Progress, "Prog:20%");
  EXPECT_EQ(lines.Waiting, "Making soldiers:2");
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_training.png", PixelsOf(*MakeSoldierForm),
                                  TMakeSoldierForm::kWidth, TMakeSoldierForm::kHeight),
            "");

  // The repair hall: its keys stand over it; Overhaul asks for the damaged
  // buildings around it and OK sends the hall's slot and kind (92/10).
  ASSERT_TRUE(ClickBuilding(Scene::kHallSlot));
  ASSERT_TRUE(Pump([] {
    return StructChgHotKey && StructChgHotKey->Visible &&
           StructChgHotKey->Keys[TStructChg_HotKey::kOverhaul]->Visible;
  })) << TimedText();
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_hot_keys.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(ClickOn(*StructChgHotKey->Keys[TStructChg_HotKey::kOverhaul], [] {
    return OverhaulMsgBox && OverhaulMsgBox->Visible;
  })) << TimedText();
  EXPECT_EQ(OverhaulMsgBox->Text.rfind("Repair require gold #R", 0), 0u) << OverhaulMsgBox->Text;
  EXPECT_TRUE(e2e::Requests(*demo, 92, 10).empty()) << "nothing before OK";
  ASSERT_TRUE(
      ClickOn(*OverhaulMsgBox->OkButton, [&] { return !e2e::Requests(*demo, 92, 10).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 10),
            std::vector<std::string>{e2e::B({92, 10, Scene::kHallSlot, 130, 0})});
}

TEST_F(E2eCityServices, TheTrainingAndTheOverhaulByRequests) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  for (const std::string& body : fixtures::CityTrainingAnswers(e2e::B({92, 14, 1})))
    StructManage->RecvCityMessage(std::string_view(body).substr(1));
  EXPECT_EQ(StructManage->TrainingBlock[0], Scene::kTrainingCount);
  EXPECT_TRUE(fixtures::CityTrainingAnswers(e2e::B({92, 14, 2})).empty());
  ASSERT_TRUE(StructChgHotKey);
  StructChgHotKey->AskOverhaul(Scene::kHallSlot);
  ASSERT_TRUE(OverhaulMsgBox && OverhaulMsgBox->Visible);
  StructChgHotKey->SendOverhaul();
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 92, 10).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 10),
            std::vector<std::string>{e2e::B({92, 10, Scene::kHallSlot, 130, 0})});
}

// --- The city cards, the city search and the forces list ---------------------------------

using CardScene = fixtures::CityCardScene;

std::string CardRequestOnBob() {
  const uint32_t bob = uint32_t(CardScene::kBobId);
  return e2e::B({90, 37, CardScene::kCardSlot, CardScene::kBobX, 0, CardScene::kBobY, 0,
                 int(bob & 255), int(bob >> 8 & 255), int(bob >> 16 & 255), int(bob >> 24)});
}

class E2eCityCards : public e2e::BagClientFixture {
 protected:
  fixtures::FakeGameServer* EnterWithTheCard(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          return LocalPlayer && LocalPlayer->Inventory[CardScene::kCardSlot].ItemId != 0 &&
                 StructManage && StructManage->FortLv2 && VillageInfoForm;
        },
        "the bag and the fort");
    if (!demo) return nullptr;
    for (int i = 0; i < 5; ++i)
      Frame();
    return demo;
  }
  bool ClickOn(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  static bool BobOnTheMap() {
    return WorldVillageManage &&
           WorldVillageManage->Villages[CardScene::kBobCity].OwnerId == CardScene::kBobId;
  }
  bool OpenTheMap(fixtures::FakeGameServer& demo) {
    const TPoint map = VillageInfoForm->MapButton->AbsolutePos();
    const std::string at = e2e::PointText(map.X + 18, map.Y + 17);
    return Run("2 move " + at + "\n3 click " + at + "\n", nullptr,
               [] { return VillageStrategicMap && VillageStrategicMap->Visible; }) &&
           Pump([&demo] { return BobOnTheMap() && !e2e::Requests(demo, 90, 1).empty(); });
  }
};

TEST_F(E2eCityCards, AQuakeCardIsPlayedOnBobsCityFromTheBag) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = EnterWithTheCard(choice);
  if (!demo) return;
  OpenTheBag(*demo, [] { return EquipForm != nullptr; });
  UseFromTheBag(
      CardScene::kCardSlot, [] { return VillageCardForm && VillageCardForm->Visible; }, *demo);
  ASSERT_TRUE(ClickOn(*VillageCardForm->UseButton,
                      [] { return VillageStrategicMap && VillageStrategicMap->Visible; }));
  EXPECT_FALSE(EquipForm->Visible) << "the bag makes room for the picker";
  EXPECT_EQ(VillageCardManage->Targeting, 1);
  ASSERT_TRUE(Pump([&] { return BobOnTheMap() && !e2e::Requests(*demo, 90, 1).empty(); }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return VillageCardManage->Phase == 1; }, 40));
  Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_card_picker.png", ShownFrame(), 800, 600),
            "");

  const TMapVillage& bob = VillageMapIcons().City(CardScene::kBobCity);
  ASSERT_TRUE(bob.Visible);
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(bob)), nullptr, [] { return MsgBox && MsgBox->Visible; }));
  ConfirmTheQuestion("will beBob uses Quake Card, you sure?");
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 90, 37).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 90, 37), std::vector<std::string>{CardRequestOnBob()});
  EXPECT_EQ(VillageCardManage->Targeting, 0);
  ASSERT_TRUE(Pump([] {
    return TimedMsgBox && TimedMsgBox->Text.find(" uses Quake CardSuccess!") != std::string::npos;
  })) << (TimedMsgBox ? TimedMsgBox->Text : "");
}

TEST_F(E2eCityCards, TheSearchFindsBobsCityAndTheBarracksListTheForces) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = EnterWithTheCard(choice);
  if (!demo) return;
  ASSERT_TRUE(OpenTheMap(*demo));
  ASSERT_TRUE(ClickOn(*VillageStrategicMap->BtnSearch,
                      [] { return SearchVillageForm && SearchVillageForm->Visible; }));
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*SearchVillageForm->CityEditor) + "\n3 text bob\n",
                  nullptr, [] { return SearchVillageForm->CityEditor->Text == "bob"; }));
  ASSERT_TRUE(
      ClickOn(*SearchVillageForm->SearchButton, [] { return SearchVillageForm->CityFound; }));
  EXPECT_NE(TimedMsgBox->Text.find("X:22,Y:21"), std::string::npos) << TimedMsgBox->Text;
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_search.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(ClickOn(*SearchVillageForm->CloseButton, [] { return !SearchVillageForm->Visible; }));
  EXPECT_EQ(SearchVillageForm->CityEditor->Text, "");
  ASSERT_TRUE(
      ClickOn(*VillageStrategicMap->BtnClose, [] { return !VillageStrategicMap->Visible; }));

  // The barracks' upgrade waits: their click lists the forces.
  const int32_t object = StructManage->ObjectOfSlot(CardScene::kBarracksSlot);
  const TGdStruct* o = StructManage->Object(object);
  ASSERT_TRUE(o && SceneMap);
  const TPoint at = TStructManage::BuildingPoint(*o);
  const std::string p = e2e::PointText(at.X - SceneMap->ViewX + o->Element.PicW / 2,
                                       at.Y - SceneMap->ViewY + o->Element.PicH / 2);
  ASSERT_TRUE(Run("2 move " + p + "\n3 move " + p + "\n4 press " + p + " left\n5 release " + p +
                      " left\n7 move 700 560\n",
                  nullptr, [] { return SoldierInfoForm && SoldierInfoForm->Visible; }))
      << "produce " << (StructProduceForm && StructProduceForm->Visible) << " selected "
      << (SelectedStructForm ? SelectedStructForm->SelectedObject : -1) << " object " << object
      << " at " << p;
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(SoldierInfoForm->Visible);
  EXPECT_EQ(SoldierInfoForm->ShownBuilding, 137);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_forces_list.png", PixelsOf(*SoldierInfoForm),
                            TSoldierInfoForm::kWidth, TSoldierInfoForm::kHeight),
      "");
}

TEST_F(E2eCityCards, TheCardAndTheSearchByRequests) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = EnterWithTheCard(choice);
  if (!demo) return;
  ASSERT_TRUE(VillageCardForm && VillageCardManage && VillageStrategicMap);
  VillageCardForm->UseCard(CardScene::kCardSlot);
  VillageCardForm->UseClick();
  ASSERT_TRUE(Pump([&] { return BobOnTheMap() && !e2e::Requests(*demo, 90, 1).empty(); }));
  VillageCardManage->ApplyToCity(VillageMapIcons().City(CardScene::kBobCity));
  ASSERT_TRUE(MsgBox && MsgBox->Visible);
  EXPECT_EQ(MsgBox->Text, "will beBob uses Quake Card, you sure?");
  MsgBox->OkClick();
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 90, 37).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 90, 37), std::vector<std::string>{CardRequestOnBob()});
  EXPECT_EQ(fixtures::CityCardPlayAnswers(CardRequestOnBob(), fixtures::CityServicesWorld()),
            std::vector<std::string>{e2e::B({92, 56, 1, 0x88, 0x13, 0, 0})});

  ASSERT_TRUE(SearchVillageForm);
  SearchVillageForm->CityEditor->SetText("BOB");
  SearchVillageForm->Search();
  EXPECT_TRUE(SearchVillageForm->CityFound);
  EXPECT_NE(TimedMsgBox->Text.find("X:22,Y:21"), std::string::npos) << TimedMsgBox->Text;
}

// --- The tactics of a city-war battle --------------------------------------

namespace tactics_e2e {

using TacScene = fixtures::CityTacticScene;

// The guards (row 1) told to stand: 90/33 [1][137][2].
std::string GuardsStand() {
  return e2e::B({90, 33, 1, TacScene::kGuardBuilding & 0xFF, TacScene::kGuardBuilding >> 8, 2});
}

bool GuardOnField() {
  TFightField* field = FightField();
  return field && field->IsCityWarBattle() && TownTacticForm;
}

class E2eCityTactics : public E2eCityServices {
 protected:
  bool Say(const std::string& word, const std::function<bool()>& done) {
    const std::string box = e2e::Centre(*InputBar->TextBox);
    return Run("2 move " + box + "\n3 click " + box + "\n4 text " + word + "\n5 key 13\n", nullptr,
               done, 120);
  }
  // The battle's opening is over and its camera rests.
  bool BattleShown() {
    if (!Pump([] { return FCtrl->BattleStarting == 0; })) return false;
    int32_t x = -1, y = -1, still = 0;
    return Pump([&] {
      const TFightField* field = FightField();
      if (!field) return false;
      still = field->CameraX == x && field->CameraY == y ? still + 1 : 0;
      x = field->CameraX;
      y = field->CameraY;
      return still >= 3;
    });
  }
  // The middle of the guard's cell under the field's camera.
  static std::string GuardOnScreen() {
    const TFieldPixel at = BattleCellToScreen(TacScene::kGuardCell.X, TacScene::kGuardCell.Y);
    const TFightField& field = *FightField();
    return e2e::PointText(at.X + 50 - field.CameraX, at.Y + 25 - field.CameraY);
  }
};

TEST_F(E2eCityTactics, TheTacticByRequests) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_TRUE(Say(TacScene::kWord, [] { return GuardOnField(); }));
  TownTacticForm->Show();
  EXPECT_TRUE(TownTacticForm->InBattle[1]);
  EXPECT_FALSE(TownTacticForm->InBattle[2]) << "the enemy's guard is not Ann's";
  TownTacticForm->RowTacticClick(1);
  TownTacticForm->ChooseTactic(2);
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 90, 33).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 90, 33), std::vector<std::string>{GuardsStand()});
  EXPECT_TRUE(fixtures::CityTacticAnswers(GuardsStand()).empty());
}

// The guards told to stand by hand: the battle shown, a click on the guard
// opens its order bar, Tactic the tactics window with the guards' row, and
// that row's chooser sends the tactic.
TEST_F(E2eCityTactics, TheTacticByHand) {
  const ServerChoice choice("", true, {.CityServices = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_TRUE(Say(TacScene::kWord, [] { return GuardOnField(); }));
  // A press while the battle's opening is under way goes nowhere: the guard
  // is clicked once the battle shows.
  ASSERT_TRUE(BattleShown());
  const std::string guard = GuardOnScreen();
  ASSERT_TRUE(Run(e2e::ClickAt(guard), nullptr,
                  [] { return SoldierRetreatBtnAry && SoldierRetreatBtnAry->Visible; }))
      << "the guard at " << guard;
  EXPECT_EQ(SoldierRetreatBtnAry->FUnitSlot,
            FightField()->FighterAt(TacScene::kGuardCell.X, TacScene::kGuardCell.Y));
  ASSERT_TRUE(ClickOn(*SoldierRetreatBtnAry->FTacticButton,
                      [] { return TownTacticForm->Visible && !SoldierRetreatBtnAry->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_TRUE(TownTacticForm->TacticButtons[1]->Visible);
  EXPECT_FALSE(TownTacticForm->TacticButtons[2]->Visible) << "the enemy's guard is not Ann's";
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_tactics.png", PixelsOf(*TownTacticForm),
                                  TTownTacticForm::kWidth, TTownTacticForm::kHeight),
            "");

  // The chooser opens above the row's button and stays while the pointer is
  // on it.
  const std::string row = e2e::Centre(*TownTacticForm->TacticButtons[1]);
  ASSERT_TRUE(Run("2 move " + row + "\n3 press " + row + " left\n4 release " + row + " left\n",
                  nullptr, [] { return TownTacticForm->ChooserOpen; }));
  const std::string stand = e2e::Centre(*TownTacticForm->ChooserButtons[2]);
  ASSERT_TRUE(
      Run("2 move " + stand + "\n3 press " + stand + " left\n4 release " + stand + " left\n",
          nullptr, [&] { return !e2e::Requests(*demo, 90, 33).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 90, 33), std::vector<std::string>{GuardsStand()});
  EXPECT_FALSE(TownTacticForm->ChooserOpen);
  EXPECT_EQ(TownTacticForm->Shown[1], 2);
}

}  // namespace tactics_e2e

}  // namespace
