// The client as the program builds it, headless, against the demo server of
// --demo-city-build, by hand: in her own city Ann clicks the barracks, which
// the selected-building panel shows; its Upgrade button opens the task
// window with the costs less the smithy's discount, and OK asks for the
// upgrade (92/5), whose answer starts the task bar. A click on the tax
// office lists the market in the production panel; picked, the new-building
// panel shows its costs less the works' discount, OK puts the market on the
// mouse and a click on a free cell asks for it there (92/3). Three road
// pieces are laid by clicks beside the broken old road (92/12) and the
// city's people stroll on them; the watch tower's radar key sends soldiers
// out (92/38) and its menu demolishes it with its gates (92/4 gate, gate,
// tower). The same steps once more by requests: the demo rules' answers
// fed to the client's dispatcher as the server would send them, and a road
// of three pieces laid by the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/city/model/air_manage.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/simulate_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/struct_produce_form.h"
#include "fixtures/demo_city_build.h"
#include "fixtures/demo_city_commands.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::CityBuildScene;

class E2eCityBuild : public e2e::InputClientFixture {
 protected:
  // No farmer rests or moves on, and the flying units take the first base
  // they look at, so that the frames are the same every run.
  E2eCityBuild() { platform::SetRng(&still_); }
  ~E2eCityBuild() override { platform::SetRng(nullptr); }
  platform::ScriptedRng still_{{99}};
  // The screen point of a building's picture middle.
  static std::string Middle(int32_t slot) {
    const TGdStruct* o = StructManage->Object(StructManage->ObjectOfSlot(slot));
    if (!o || !SceneMap) return {};
    const TPoint at = TStructManage::BuildingPoint(*o);
    return e2e::PointText(at.X - SceneMap->ViewX + o->Element.PicW / 2,
                          at.Y - SceneMap->ViewY + o->Element.PicH / 2);
  }
  static std::string Cell(int32_t x, int32_t y) {
    const TPoint top = CityGrid()->CellToScreen({x, y});
    return e2e::PointText(top.X - SceneMap->ViewX, top.Y + 25 - SceneMap->ViewY);
  }
  // A press and a release on a building: it is picked up and dropped again,
  // which selects it.
  bool ClickBuilding(int32_t slot) { return ClickBuildingAt(slot, -1, -1); }
  // The same at a point of its picture (-1: the middle).
  bool ClickBuildingAt(int32_t slot, int32_t px, int32_t py) {
    const TGdStruct* o = StructManage->Object(StructManage->ObjectOfSlot(slot));
    if (!o || !SceneMap) return false;
    const TPoint p = TStructManage::BuildingPoint(*o);
    const std::string at =
        e2e::PointText(p.X - SceneMap->ViewX + (px < 0 ? o->Element.PicW / 2 : px),
                       p.Y - SceneMap->ViewY + (py < 0 ? o->Element.PicH / 2 : py));
    const int32_t object = StructManage->ObjectOfSlot(slot);
    return Run("2 move " + at + "\n3 move " + at + "\n4 press " + at + " left\n5 release " + at +
                   " left\n",
               nullptr, [object] {
                 return SelectedStructForm && SelectedStructForm->SelectedObject == object &&
                        StructManage->Object(object)->ShownFlag == 1;
               });
  }
  // The pixels under a window.
  std::vector<uint16_t> Under(const TFq_GrBasic& w) const { return PixelsOf(w); }
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(),
        [] { return StructManage && StructManage->ObjectCount == Scene::kBuildingCount; },
        "the layout");
    if (!demo) return nullptr;
    for (int i = 0; i < 5; ++i)
      Frame();
    return demo;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
};

TEST_F(E2eCityBuild, TheBarracksIsUpgradedAndAMarketIsAskedFor) {
  const ServerChoice choice("", true, {.CityBuild = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_TRUE(SelectedStructForm && SelectedStructForm->Visible) << "on screen in the city";

  // The barracks in the selected-building panel: Upgrade and Repair offered.
  ASSERT_TRUE(ClickBuilding(Scene::kBarracksSlot));
  Frames(3);
  EXPECT_TRUE(SelectedStructForm->Offered[TSelectedStructForm::kUpgrade]);
  EXPECT_TRUE(SelectedStructForm->Offered[TSelectedStructForm::kRepair]);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_build_selected.png", Under(*SelectedStructForm),
                            TSelectedStructForm::kWidth, TSelectedStructForm::kHeight),
      "");

  // Upgrade: the task window with the smithy's discount (140 gold of 200).
  TFq_FixedButton& up = *SelectedStructForm->Actions[TSelectedStructForm::kUpgrade];
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(up)), nullptr,
                  [] { return StructChgForm && StructChgForm->Visible; }));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 92, 11).empty(); }));
  TStructChgForm::TPreview preview;
  ASSERT_TRUE(TStructChgForm::UpgradePreview(Scene::kBarracks, 1, preview));
  EXPECT_EQ(preview.Gold, 140);
  Frames(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_upgrade.png", Under(*StructChgForm),
                                  TStructChgForm::kWidth, TStructChgForm::kHeight),
            "");

  // OK asks for the upgrade; the answer starts the task and its bar.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StructChgForm->OkButton)), nullptr,
                  [] {
                    return StructManage->FindTask(Scene::kBarracks, Scene::kBarracksSlot) ==
                           Scene::kUpgradeEntry;
                  }))
      << e2e::FirstFailure(*demo) << (TimedMsgBox ? TimedMsgBox->Text : "")
      << e2e::Requests(*demo, 92, 5).size() << " ore " << StructManage->Ore << " gold "
      << StructManage->Gold;
  EXPECT_EQ(e2e::Requests(*demo, 92, 5),
            std::vector<std::string>{e2e::B({92, 5, Scene::kBarracksSlot, Scene::kBarracks, 0})});
  EXPECT_FALSE(StructChgForm->Visible);
  ASSERT_TRUE(Pump([] {
    return CityGrid()->Building(Scene::kBarracksSlot)->State == 6 && StructChgInfo->Visible;
  }));
  Frames(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_task.png", ShownFrame(), 800, 600),
            "");
  ExpectSteadyFrames();

  // The tax office lists the market; picked, the new-building panel shows
  // it with the works' discount.
  ASSERT_TRUE(ClickBuilding(Scene::kTaxOfficeSlot));
  ASSERT_TRUE(Pump([] { return StructProduceForm->Visible && StructProduceForm->Count == 1; }));
  EXPECT_EQ(StructProduceForm->Entries[1].Kind, Scene::kMarket);
  const TPoint panel = StructProduceForm->AbsolutePos();
  const std::string market = e2e::PointText(panel.X + 40, panel.Y + 40);
  ASSERT_TRUE(Run("2 move " + market + "\n3 click " + market + "\n", nullptr,
                  [] { return StructBottomForm->Visible; }));
  EXPECT_EQ(StructManage->CommandMode, 1);
  EXPECT_EQ(TStructBottomForm::CostsOf(Scene::kMarket).Gold, 70);
  Frames(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_new.png", Under(*StructBottomForm),
                                  TStructBottomForm::kWidth, TStructBottomForm::kHeight),
            "");

  // OK puts it on the mouse; a click on a free cell asks for it there.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StructBottomForm->OkButton)), nullptr,
                  [] { return !StructBottomForm->Visible; }));
  EXPECT_EQ(StructManage->GhostKind, Scene::kMarket);
  const std::string free = Cell(Scene::kFreeX, Scene::kFreeY);
  ASSERT_TRUE(Run("2 move " + free + "\n3 click " + free + "\n", nullptr, [&] {
    return !e2e::Requests(*demo, 92, 3).empty();
  })) << (TimedMsgBox ? TimedMsgBox->Text : "");
  EXPECT_EQ(e2e::Requests(*demo, 92, 3),
            std::vector<std::string>{
                e2e::B({92, 3, Scene::kMarket, 0, Scene::kFreeX, Scene::kFreeY, 1})});
}

TEST_F(E2eCityBuild, FarmersAndFlyingUnitsWorkTheCityAndAFarmIsRestocked) {
  const ServerChoice choice("", true, {.CityBuild = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;

  // Two farms no road joins: a farmer each; the units come over the base.
  ASSERT_TRUE(FarmerManage && AirManage);
  EXPECT_EQ(FarmerManage->FarmerCount, 2);
  ASSERT_TRUE(Pump([] { return AirManage->Unit(2)->Started == 1; }));
  Frames(20);
  EXPECT_EQ(AirManage->Unit(1)->Base, Scene::kAirBaseSlot);
  EXPECT_EQ(AirManage->Unit(1)->Circling, 1);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_farms.png", ShownFrame(), 800, 600),
            "");

  // The mill's Mill button opens the restock window for its farm.
  ASSERT_TRUE(ClickBuilding(Scene::kMillSlot));
  Frames(3);
  ASSERT_TRUE(SelectedStructForm->Offered[TSelectedStructForm::kMill]);
  TFq_FixedButton& mill = *SelectedStructForm->Actions[TSelectedStructForm::kMill];
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(mill)), nullptr, [] { return MillForm && MillForm->Visible; }));
  EXPECT_EQ(MillForm->FarmSlot, Scene::kMillSlot);
  // Max fills the farm up to 50: 10 more.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MillForm->MaxButton)), nullptr,
                  [] { return MillForm->AmountEditor->Text == "10"; }));
  Frames(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_mill.png", Under(*MillForm),
                                  TMillForm::kWidth, TMillForm::kHeight),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MillForm->OkButton)), nullptr, [&] {
    return !e2e::Requests(*demo, 92, 43).empty();
  })) << (TimedMsgBox ? TimedMsgBox->Text : "");
  EXPECT_EQ(e2e::Requests(*demo, 92, 43),
            std::vector<std::string>{e2e::B({92, 43, 10, Scene::kMillSlot})});
  EXPECT_FALSE(MillForm->Visible);
}

TEST_F(E2eCityBuild, TheWatchTowerSendsSoldiersOutAndGoesWithItsGates) {
  const ServerChoice choice("", true, {.CityBuild = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_EQ(StructManage->GateOfPost(Scene::kTowerSlot), Scene::kGateSlot1);

  // Selected, the tower shows its radar key, which opens the sally window.
  ASSERT_TRUE(ClickBuildingAt(Scene::kTowerSlot, 40, 20))
      << Middle(Scene::kTowerSlot) << " " << (MsgBox && MsgBox->Visible ? MsgBox->Text : "")
      << " selected " << (SelectedStructForm ? SelectedStructForm->SelectedObject : -1);
  ASSERT_TRUE(Pump([] {
    return StructChgHotKey && StructChgHotKey->Visible &&
           StructChgHotKey->Keys[TStructChg_HotKey::kRadar]->Visible;
  }));
  Frames(3);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StructChgHotKey->Keys[TStructChg_HotKey::kRadar])),
                  nullptr, [] { return SimulateForm && SimulateForm->Visible; }))
      << (TimedMsgBox ? TimedMsgBox->Text : "");
  // Two more soldiers, one fewer, two more again: four sally out.
  const auto press = [&](TFq_FixedButton& b, const std::string& count) {
    return Run(e2e::ClickAt(e2e::Centre(b)), nullptr,
               [count] { return SimulateForm->CountEditor->Text == count; });
  };
  ASSERT_TRUE(press(*SimulateForm->MoreButton, "2"));
  ASSERT_TRUE(press(*SimulateForm->MoreButton, "3"));
  ASSERT_TRUE(press(*SimulateForm->LessButton, "2"));
  ASSERT_TRUE(press(*SimulateForm->MoreButton, "3"));
  ASSERT_TRUE(press(*SimulateForm->MoreButton, "4"));
  Frames(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_sally.png", Under(*SimulateForm),
                                  TSimulateForm::kWidth, TSimulateForm::kHeight),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*SimulateForm->SallyButton)), nullptr,
                  [&] { return !e2e::Requests(*demo, 92, 38).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 38), std::vector<std::string>{e2e::B({92, 38, 4})});
  EXPECT_TRUE(SimulateForm->Visible) << "the window stays";
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*SimulateForm->CancelButton)), nullptr,
                  [] { return !SimulateForm->Visible; }));

  // Its menu asks to take the gates along; OK demolishes the gate on it,
  // the gate resting on that one, then the tower.
  const TGdStruct& o = *StructManage->Object(StructManage->ObjectOfSlot(Scene::kTowerSlot));
  const TPoint p = TStructManage::BuildingPoint(o);
  const std::string tower = e2e::PointText(p.X - SceneMap->ViewX + 40, p.Y - SceneMap->ViewY + 20);
  ASSERT_TRUE(Run("2 move " + tower + "\n3 move " + tower + "\n4 press " + tower +
                      " right\n5 release " + tower + " right\n",
                  nullptr, [] { return MsgBox && MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Removing building will destroy gates. Sure?");
  EXPECT_TRUE(e2e::Requests(*demo, 92, 4).empty()) << "nothing before OK";
  Frames(2);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr,
                  [&] { return e2e::Requests(*demo, 92, 4).size() == 3; }))
      << e2e::Requests(*demo, 92, 4).size() << " " << (TimedMsgBox ? TimedMsgBox->Text : "")
      << " sel " << StructManage->SelectedObject << " " << MsgBox->Visible;
  EXPECT_EQ(e2e::Requests(*demo, 92, 4),
            (std::vector<std::string>{e2e::B({92, 4, Scene::kGateSlot1, Scene::kGate, 0}),
                                      e2e::B({92, 4, Scene::kGateSlot2, Scene::kGate, 0}),
                                      e2e::B({92, 4, Scene::kTowerSlot, Scene::kTower, 0})}));
  // The server takes all three away.
  ASSERT_TRUE(Pump([] { return StructManage->ObjectCount == Scene::kBuildingCount - 3; }));
  EXPECT_EQ(StructManage->ObjectOfSlot(Scene::kTowerSlot), 0);
}

TEST_F(E2eCityBuild, ThreeRoadPiecesAreLaidByHandAndThePeopleStrollOnThem) {
  const ServerChoice choice("", true, {.CityBuild = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  ASSERT_TRUE(RoadManage && RoadManage->HasRoad(Scene::kOldRoadSlot));

  // The watch tower's list holds the road and the road tool; the road goes
  // on the mouse and stays there for the next piece.
  ASSERT_TRUE(ClickBuildingAt(Scene::kTowerSlot, 40, 20));
  ASSERT_TRUE(Pump([] { return StructProduceForm->Visible && StructProduceForm->Count == 2; }));
  EXPECT_EQ(StructProduceForm->Entries[1].Kind, 122);
  EXPECT_EQ(StructProduceForm->Entries[2].Type, 1);
  const TPoint panel = StructProduceForm->AbsolutePos();
  const std::string road = e2e::PointText(panel.X + 40, panel.Y + 40);
  // The pointer rests on the entry a moment before the click.
  ASSERT_TRUE(Run("2 move " + road + "\n", nullptr, [] { return true; }));
  Frames(10);
  ASSERT_TRUE(Run("2 click " + road + "\n", nullptr, [] { return StructBottomForm->Visible; }))
      << (TimedMsgBox ? TimedMsgBox->Text : "") << " mode " << int(StructManage->CommandMode)
      << " ghost " << StructManage->GhostKind << " produce " << StructProduceForm->Visible;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StructBottomForm->OkButton)), nullptr,
                  [] { return !StructBottomForm->Visible; }));
  EXPECT_EQ(StructManage->GhostKind, 122);
  std::vector<std::string> asked;
  for (const uint8_t x : Scene::kNewRoadX) {
    const std::string at = Cell(x, Scene::kRoadY);
    const size_t before = e2e::Requests(*demo, 92, 12).size();
    ASSERT_TRUE(Run("2 move " + at + "\n3 click " + at + "\n", nullptr,
                    [&] { return e2e::Requests(*demo, 92, 12).size() == before + 1; }))
        << int(x) << " " << (TimedMsgBox ? TimedMsgBox->Text : "");
    asked.push_back(e2e::B({92, 12, x, Scene::kRoadY}));
    EXPECT_EQ(StructManage->CommandMode, 1) << "placing goes on";
  }
  EXPECT_EQ(e2e::Requests(*demo, 92, 12), asked);
  // The pieces join once the server has laid the last one; the walkers
  // set out then.
  ASSERT_TRUE(Pump([] { return RoadManage->RoadCount == 4 && RoadManage->RefreshPending == 0; }));
  // A right click puts the road down.
  const std::string away = Cell(Scene::kNewRoadX[2], Scene::kRoadY + 2);
  ASSERT_TRUE(Run("2 move " + away + "\n3 press " + away + " right\n4 release " + away +
                      " right\n6 move 700 560\n",
                  nullptr, [] { return StructManage->CommandMode == 0; }));

  // The old road is worn down; the line joins it: end, straight, straight,
  // end. Four walkers (48 people) set out from its end, half a second apart.
  EXPECT_EQ(RoadManage->Pieces[Scene::kOldRoadSlot], TRoadManage::kPieceEnd4);
  EXPECT_EQ(RoadManage->Pieces[2], TRoadManage::kPieceAlongX);
  EXPECT_EQ(RoadManage->Pieces[4], TRoadManage::kPieceEnd1);
  EXPECT_GE(RoadManage->RoadObjects[Scene::kOldRoadSlot]->Element.Damage, 2);
  ASSERT_EQ(RoadManage->WalkerCount(), 4);
  Frames(100);
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_TRUE(RoadManage->Walker(i)->Started && RoadManage->Walker(i)->CurrentRoad != 0) << i;
  EXPECT_EQ(RoadManage->Walker(5)->Started, 0) << "no fifth walker";
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_build_roads.png", ShownFrame(), 800, 600),
            "");
}

TEST_F(E2eCityBuild, TheSameStepsByRequests) {
  const ServerChoice choice("", true, {.CityBuild = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  for (const std::string& answer :
       fixtures::CityUpgradeAnswers(e2e::B({92, 5, Scene::kBarracksSlot, Scene::kBarracks, 0})))
    StructManage->RecvCityMessage(std::string_view(answer).substr(1));
  EXPECT_EQ(StructManage->FindTask(Scene::kBarracks, Scene::kBarracksSlot), Scene::kUpgradeEntry);
  EXPECT_EQ(CityGrid()->Building(Scene::kBarracksSlot)->State, 6);
  EXPECT_TRUE(fixtures::CityUpgradeAnswers(e2e::B({92, 5})).empty());

  // A road of three pieces in a line, laid by the server's 92/12 beside
  // the old road: its two ends and its middle.
  std::array<bool, 101> taken = fixtures::CityBuildRoadsTaken();
  for (const int x : {36, 37, 38})
    for (const std::string& answer : fixtures::CityRoadAnswers(e2e::B({92, 12, x, 45}), taken))
      StructManage->RecvCityMessage(std::string_view(answer).substr(1));
  ASSERT_TRUE(RoadManage);
  EXPECT_EQ(RoadManage->RoadCount, 4);
  std::vector<int32_t> pieces;
  for (int32_t slot = 2; slot <= 4; ++slot)
    pieces.push_back(RoadManage->Pieces[size_t(slot)]);
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(pieces, (std::vector<int32_t>{20240, 20270, 20281}));

  // The restock and the sally, asked for by their requests, reach the
  // server as the windows send them.
  ASSERT_TRUE(MillForm && SimulateForm && FConnect);
  MillForm->FarmSlot = Scene::kMillSlot;
  MillForm->AmountEditor->SetText("10");
  FConnect->Send(92, 43, 0);
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 92, 43).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 43),
            std::vector<std::string>{e2e::B({92, 43, 10, Scene::kMillSlot})});
  SimulateForm->Show();
  SimulateForm->CountEditor->SetText("5");
  SimulateForm->SallyClick();
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 92, 38).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 38), std::vector<std::string>{e2e::B({92, 38, 5})});

  // The tower's demolition with its gates, answered by the server.
  StructManage->SelectedObject = uint16_t(StructManage->ObjectOfSlot(Scene::kTowerSlot));
  StructManage->RemoveWithGates();
  ASSERT_TRUE(Pump([&] { return e2e::Requests(*demo, 92, 4).size() == 3; }));
  for (const std::string& request : e2e::Requests(*demo, 92, 4))
    for (const std::string& answer : fixtures::CityDemolishAnswers(request))
      StructManage->RecvCityMessage(std::string_view(answer).substr(1));
  EXPECT_EQ(StructManage->ObjectCount, Scene::kBuildingCount - 3);
  EXPECT_EQ(StructManage->GateOfPost(Scene::kTowerSlot), 0);
}

}  // namespace
