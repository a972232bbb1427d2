// The client as the program builds it, headless, against the demo server of
// --demo-city-commands, by hand: in her own city Ann presses on the inn (it
// is picked up and dropped again), right-clicks it, and its menu's Move
// button holds it at the mouse; a click on a free cell asks for the points,
// OK sends the move (92/44) and the server's 92/41 sets the inn down there.
// Moved once more onto the tax hall, the client says "Can't move here" and
// sends nothing. The summary bar's map button opens the strategic map, which
// scrolls by the arrow keys and closes. The same steps once more by requests: the demo rules'
// answers fed to the client's dispatcher as the server would send them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo_server_start.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/village_info_form.h"
#include "fixtures/demo_city.h"
#include "fixtures/demo_city_commands.h"
#include "fixtures/fake_game_server.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::CityCommandsScene;

class E2eCityCommands : public e2e::InputClientFixture {
 protected:
  // The screen point of a building's picture middle.
  static std::string Middle(int32_t slot) {
    const TGdStruct* o = StructManage->Object(StructManage->ObjectOfSlot(slot));
    if (!o || !SceneMap) return {};
    const TPoint at = TStructManage::BuildingPoint(*o);
    return e2e::PointText(at.X - SceneMap->ViewX + o->Element.PicW / 2,
                          at.Y - SceneMap->ViewY + o->Element.PicH / 2);
  }
  // The screen point inside a city cell.
  static std::string Cell(int32_t x, int32_t y) {
    const TPoint top = CityGrid()->CellToScreen({x, y});
    return e2e::PointText(top.X - SceneMap->ViewX, top.Y + 25 - SceneMap->ViewY);
  }
  static const TStructRec& Inn() { return *CityGrid()->Building(Scene::kMovedSlot); }
  // Right-click the inn, then its menu's Move button.
  bool PickInnForMove() {
    const std::string inn = Middle(Scene::kMovedSlot);
    if (!Run("2 move " + inn + "\n3 move " + inn + "\n4 rclick " + inn + "\n", nullptr,
             [] { return MsgBox && MsgBox->Visible && MsgBox->CloseButton->Visible; }))
      return false;
    return Run(e2e::ClickAt(e2e::Centre(*MsgBox->CloseButton)), nullptr,
               [] { return StructManage->CommandMode == 7; });
  }
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(), [] { return StructManage && StructManage->ObjectCount == 6; }, "the layout");
    if (!demo) return nullptr;
    for (int i = 0; i < 5; ++i)
      Frame();
    return demo;
  }
};

TEST_F(E2eCityCommands, TheInnIsPickedUpMovedForPointsAndRefusedOnATakenCell) {
  const ServerChoice choice("", true, {.CityCommands = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  TGdStruct& inn = *StructManage->Object(StructManage->ObjectOfSlot(Scene::kMovedSlot));

  // A press picks the inn up (it is not drawn while held); the release drops
  // it again and selects it.
  const std::string at = Middle(Scene::kMovedSlot);
  ASSERT_TRUE(Run("2 move " + at + "\n3 move " + at + "\n4 press " + at + " left\n", nullptr,
                  [&] { return inn.ShownFlag == 0; }));
  ASSERT_TRUE(Run("2 release " + at + " left\n", nullptr, [&] { return inn.ShownFlag == 1; }));
  EXPECT_EQ(StructManage->SelectedObject, inn.Index);
  EXPECT_EQ(StructManage->CommandMode, 0);

  // The menu's Move button holds the inn at the mouse over a free cell.
  ASSERT_TRUE(PickInnForMove());
  const std::string free = Cell(Scene::kFreeX, Scene::kFreeY);
  ASSERT_TRUE(Run("2 move " + free + "\n", nullptr, [] { return true; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_move_ghost.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run("2 click " + free + "\n", nullptr, [] {
    return MsgBox->Visible && MsgBox->Text == TStructManage::PaidMoveQuestion(105);
  })) << (TimedMsgBox ? TimedMsgBox->Text : "");
  EXPECT_TRUE(e2e::Requests(*demo, 92, 44).empty()) << "nothing before OK";
  // The box lays its buttons out as it is drawn.
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return Inn().X == Scene::kFreeX && Inn().Y == Scene::kFreeY;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(
      e2e::Requests(*demo, 92, 44),
      std::vector<std::string>{e2e::B({92, 44, Scene::kMovedSlot, Scene::kFreeX, Scene::kFreeY})});
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_moved.png", ShownFrame(), 800, 600), "");

  // Onto the tax hall: refused by the client, drawn, nothing sent.
  ASSERT_TRUE(PickInnForMove());
  const std::string taken = Cell(Scene::kTakenX, Scene::kTakenY);
  ASSERT_TRUE(Run("2 move " + taken + "\n3 click " + taken + "\n", nullptr, [] {
    return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text == "Can't move here";
  }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_move_refused.png", ShownFrame(), 800, 600),
            "");
  EXPECT_EQ(e2e::Requests(*demo, 92, 44).size(), 1u);
  EXPECT_EQ(StructManage->CommandMode, 7) << "another cell may be tried";
  // A right click abandons the move.
  ASSERT_TRUE(
      Run("2 rclick " + taken + "\n", nullptr, [] { return StructManage->CommandMode == 0; }));
  EXPECT_EQ(Inn().X, Scene::kFreeX);
}

// The summary bar over the own city; its map button opens the strategic
// map, which asks for the city list, scrolls by the arrow keys and closes.
TEST_F(E2eCityCommands, TheSummaryBarOpensTheStrategicMapWhichScrollsByKeys) {
  const ServerChoice choice("", true, {.CityCommands = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(),
      [] { return StructManage && StructManage->Counters[3] == 1000 && VillageInfoForm; },
      "the city's counters");
  if (!demo) return;
  for (int i = 0; i < 5; ++i)
    Frame();
  ASSERT_TRUE(VillageInfoForm->Visible);
  const std::vector<uint16_t> frame = ShownFrame();
  std::vector<uint16_t> bar;
  const int32_t left = 800 - TVillageInfoForm::kFromRight - 55;
  for (int32_t y = 0; y < TVillageInfoForm::kHeight; ++y)
    for (int32_t x = left; x < left + 55 + TVillageInfoForm::kWidth; ++x)
      bar.push_back(frame[size_t(y) * 800 + size_t(x)]);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_summary_bar.png", bar, 354, 79), "");

  const TPoint map = VillageInfoForm->MapButton->AbsolutePos();
  const std::string mapAt = e2e::PointText(map.X + 18, map.Y + 17);
  ASSERT_TRUE(Run("2 move " + mapAt + "\n3 click " + mapAt + "\n", nullptr,
                  [&] { return VillageStrategicMap && VillageStrategicMap->Visible; }));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 90, 1).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 11), std::vector<std::string>{e2e::B({92, 11})});
  EXPECT_EQ(e2e::Requests(*demo, 90, 1), std::vector<std::string>{e2e::B({90, 1})});

  // Right and down held for a few frames move the view's centre.
  const int32_t x0 = VillageStrategicMap->ViewCentreX, y0 = VillageStrategicMap->ViewCentreY;
  ASSERT_TRUE(Run("2 move 700 560\n3 key 39 down\n3 key 40 down\n12 key 39 up\n12 key 40 up\n",
                  nullptr, [] { return VillageStrategicMap->ScrollDir == 0; }));
  EXPECT_GT(VillageStrategicMap->ViewCentreX, x0);
  EXPECT_GT(VillageStrategicMap->ViewCentreY, y0);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_strategic_map.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*VillageStrategicMap->BtnClose)), nullptr,
                  [] { return !VillageStrategicMap->Visible; }));
}

// The menu's Destroy button asks first; OK demolishes the inn, which the
// server's removal takes off the city.
TEST_F(E2eCityCommands, TheInnIsDemolishedAfterItsQuestion) {
  const ServerChoice choice("", true, {.CityCommands = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  const std::string inn = Middle(Scene::kMovedSlot);
  ASSERT_TRUE(Run("2 move " + inn + "\n3 move " + inn + "\n4 rclick " + inn + "\n", nullptr,
                  [] { return MsgBox && MsgBox->Visible && MsgBox->OkButton->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return AskMsgBox->Visible && AskMsgBox->Text == "Destroy #R#BInn/#R/#B ?";
  })) << AskMsgBox->Text;
  EXPECT_TRUE(e2e::Requests(*demo, 92, 4).empty()) << "nothing before OK";
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*AskMsgBox->OkButton)), nullptr, [] {
    return StructManage->ObjectCount == 5;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 92, 4),
            std::vector<std::string>{e2e::B({92, 4, Scene::kMovedSlot, 105, 0})});
  EXPECT_TRUE(CityGrid()->Building(Scene::kMovedSlot)->Empty());
}

TEST_F(E2eCityCommands, TheSameStepsByRequests) {
  const ServerChoice choice("", true, {.CityCommands = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  // The paid move and the item move both come back as the building's move.
  for (const std::string& request :
       {e2e::B({92, 44, Scene::kMovedSlot, Scene::kFreeX, Scene::kFreeY}),
        e2e::B({92, 40, 7, Scene::kMovedSlot, Scene::kFreeX, 43})}) {
    const std::vector<std::string> answers = fixtures::CityMoveAnswers(request);
    ASSERT_EQ(answers.size(), 1u);
    StructManage->RecvCityMessage(std::string_view(answers[0]).substr(1));
  }
  EXPECT_EQ(Inn().X, Scene::kFreeX);
  EXPECT_EQ(Inn().Y, 43);
  EXPECT_TRUE(fixtures::CityMoveAnswers(e2e::B({92, 44})).empty());
  // Roads: three laid in a line take slots 1..3 and join; one deleted goes.
  std::array<bool, 101> taken{};
  const auto apply = [](const std::vector<std::string>& answers) {
    for (const std::string& a : answers)
      StructManage->RecvCityMessage(std::string_view(a).substr(1));
  };
  for (int x = 40; x <= 42; ++x)
    apply(fixtures::CityRoadAnswers(e2e::B({92, 12, x, 45}), taken));
  ASSERT_EQ(RoadManage->RoadCount, 3);
  EXPECT_EQ(RoadManage->Pieces[2], TRoadManage::kPieceAlongX);
  apply(fixtures::CityRoadAnswers(e2e::B({92, 13, 3}), taken));
  EXPECT_FALSE(RoadManage->HasRoad(3));
  RoadManage->Tick();
  apply(fixtures::CityRoadAnswers(e2e::B({92, 12, 50, 45}), taken));
  EXPECT_TRUE(RoadManage->HasRoad(3)) << "the freed slot is taken again";
}

}  // namespace
