// The client as the program builds it, headless, against the demo server of
// --demo-city, by hand: the world entry puts Ann into her own city, whose
// layout (92/1) places six buildings, the guard shown as its base; the
// client reports the guard once (92/33 [1][6]) and the answer's 92/3 and
// 92/4 start the market's construction, whose task bar shows over it. The
// pointer over a building hovers it; a right click on the inn opens its
// menu; a click west of the inn walks her around it. The same steps once
// more by requests: the demo rules' answers fed to the client's dispatcher
// as the server would send them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/blue_print_form.h"
#include "features/city/windows/village_info_form.h"
#include "fixtures/demo_city.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::CityScene;

class E2eCity : public e2e::InputClientFixture {
 protected:
  // The screen point of a building's picture middle.
  static e2e::ScreenPoint Middle(int32_t slot) {
    const TGdStruct* o = StructManage->Object(StructManage->ObjectOfSlot(slot));
    if (!o || !SceneMap) return {};
    const TPoint at = TStructManage::BuildingPoint(*o);
    return {at.X - SceneMap->ViewX + o->Element.PicW / 2,
            at.Y - SceneMap->ViewY + o->Element.PicH / 2};
  }
};

TEST_F(E2eCity, TheCityIsLaidOutReportedAndItsBuildingsAnswerTheMouse) {
  const ServerChoice choice("", true, {.City = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(), [] { return StructManage && StructManage->ObjectCount == 6; }, "the layout");
  if (!demo) return;
  EXPECT_TRUE(StructManage->IsOwnCity());
  EXPECT_EQ(CityGrid()->BuildingCount, 6);
  ASSERT_TRUE(Pump([] { return StructManage->Tasks[Scene::kTaskEntry].Kind == Scene::kTaskKind; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 92, 33), std::vector<std::string>{e2e::B({92, 33, 1, 6})});
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_layout.png", ShownFrame(), 800, 600), "");

  // The pointer over the inn hovers it; the right click opens its menu.
  const e2e::ScreenPoint inn = Middle(1);
  const std::string at = e2e::PointText(inn.X, inn.Y);
  ASSERT_TRUE(Run("2 move " + at + "\n3 move " + at + "\n", nullptr,
                  [] { return StructManage->HoveredObject == StructManage->ObjectOfSlot(1); }));
  ASSERT_TRUE(Run("2 rclick " + at + "\n", nullptr, [] { return MsgBox && MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, TStructManage::MenuText(105));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_menu.png", ShownFrame(), 800, 600), "");
  // Nothing more was asked of the server than the one report.
  EXPECT_EQ(e2e::Requests(*demo, 92, 33).size(), 1u);
}

TEST_F(E2eCity, AClickBeyondTheInnWalksAroundIt) {
  const ServerChoice choice("", true, {.City = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(), [] { return StructManage && StructManage->ObjectCount == 6; }, "the layout");
  if (!demo) return;
  for (int i = 0; i < 5; ++i)
    Frame();
  // The middle of cell (25, 37), west of the inn: the straight line from
  // Ann's cell (30, 40) runs through the inn's cell (27, 38).
  const TArchitectureMng& grid = *CityGrid();
  const TPoint vertex = grid.CellToScreen({25, 37});
  const int32_t tx = vertex.X + 50, ty = vertex.Y + 25;
  ASSERT_TRUE(Run("2 move " + e2e::PointText(tx - SceneMap->ViewX, ty - SceneMap->ViewY) +
                      "\n3 click " + e2e::PointText(tx - SceneMap->ViewX, ty - SceneMap->ViewY) +
                      "\n",
                  nullptr, [] { return LocalPlayer->PathCount > 0; }));
  const int32_t count = LocalPlayer->PathCount;
  EXPECT_GT(count, 2) << "a straight line would cross the inn";
  for (int32_t i = 1; i <= count; ++i) {
    const THuman::TPathPoint& p = LocalPlayer->PathPoints[size_t(i)];
    EXPECT_TRUE(grid.Walkable(grid.ScreenToCell({p.X, p.Y}))) << i;
  }
  // The walk ends beside the target, past the inn, and Ann gets there.
  const THuman::TPathPoint last = LocalPlayer->PathPoints[size_t(count)];
  const TPoint end = grid.ScreenToCell({last.X, last.Y});
  EXPECT_LE(std::abs(end.X - 25) + std::abs(end.Y - 37), 1);
  ASSERT_TRUE(Pump([&] {
    return std::abs(LocalPlayer->PosX - last.X) < 4 && std::abs(LocalPlayer->PosY - last.Y) < 4;
  }));
  EXPECT_LE(LocalPlayer->PosX, grid.CellToScreen({27, 38}).X);
}

// The summary bar stands at the top right with the city's stocks (92/10)
// and counters (92/21); its tree button opens the building tree, whose
// overview moves the view by a drag and whose node under the pointer is lit;
// its Close button hides it again.
TEST_F(E2eCity, TheSummaryBarShowsTheCityAndItsTreeButtonOpensTheBuildingTree) {
  const ServerChoice choice("", true, {.City = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(),
      [] { return StructManage && StructManage->Counters[3] == 1000 && VillageInfoForm; },
      "the city's counters");
  if (!demo) return;
  for (int i = 0; i < 5; ++i)
    Frame();
  ASSERT_TRUE(VillageInfoForm->Visible);
  EXPECT_EQ(StructManage->Gold, 1250.0f);
  const std::vector<uint16_t> frame = ShownFrame();
  std::vector<uint16_t> bar;
  const int32_t left = 800 - TVillageInfoForm::kFromRight - 55;
  for (int32_t y = 0; y < TVillageInfoForm::kHeight; ++y)
    for (int32_t x = left; x < left + 55 + TVillageInfoForm::kWidth; ++x)
      bar.push_back(frame[size_t(y) * 800 + size_t(x)]);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/city_summary_bar.png", bar, 354, 79), "");

  // The tree button, left of the bar.
  const TPoint tree = VillageInfoForm->TreeButton->AbsolutePos();
  const std::string at = e2e::PointText(tree.X + 18, tree.Y + 17);
  ASSERT_TRUE(Run("2 move " + at + "\n3 click " + at + "\n", nullptr,
                  [] { return BluePrintForm && BluePrintForm->Visible; }));
  // A drag on the overview from its middle to its bottom right corner.
  const TPoint w = BluePrintForm->AbsolutePos();
  const int32_t ox = w.X + TBluePrintForm::kOverviewPos.X,
                oy = w.Y + TBluePrintForm::kOverviewPos.Y;
  ASSERT_TRUE(Run("2 move " + e2e::PointText(ox + 80, oy + 80) + "\n3 press " +
                      e2e::PointText(ox + 80, oy + 80) + "\n4 move " +
                      e2e::PointText(ox + 150, oy + 120) + "\n5 move " +
                      e2e::PointText(ox + 170, oy + 166) + "\n6 release " +
                      e2e::PointText(ox + 170, oy + 166) + "\n",
                  nullptr, [] { return !BluePrintForm->Dragging; }));
  EXPECT_EQ(BluePrintForm->ViewCentre, (TPoint{131, 127}));
  // The pointer on node 21's box (kind 109, the tax office) lights it.
  const TRect node = BluePrintForm->NodeRects[21];
  const std::string onNode = e2e::PointText(node.Left + 30, node.Top + 10);
  ASSERT_TRUE(Run("2 move " + onNode + "\n3 move " + onNode + "\n", nullptr,
                  [] { return BluePrintForm->LitNode == 21; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/city_building_tree.png", ShownFrame(), 800, 600), "");
  // Its Close button hides it; nothing was asked of the server.
  const TPoint close = BluePrintForm->CloseButton->AbsolutePos();
  const std::string closeAt = e2e::PointText(close.X + 40, close.Y + 12);
  ASSERT_TRUE(Run("2 move " + closeAt + "\n3 click " + closeAt + "\n", nullptr,
                  [] { return !BluePrintForm->Visible; }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 33).size(), 1u);

  // The map button opens the strategic map, which asks for its city list.
  const TPoint map = VillageInfoForm->MapButton->AbsolutePos();
  const std::string mapAt = e2e::PointText(map.X + 18, map.Y + 17);
  ASSERT_TRUE(Run("2 move " + mapAt + "\n3 click " + mapAt + "\n", nullptr,
                  [&] { return VillageStrategicMap && VillageStrategicMap->Visible; }));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*demo, 90, 1).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 92, 11), std::vector<std::string>{e2e::B({92, 11})});
  EXPECT_EQ(e2e::Requests(*demo, 90, 1), std::vector<std::string>{e2e::B({90, 1})});
}

TEST_F(E2eCity, TheSameStepsByRequests) {
  const ServerChoice choice("", true, {.City = true});
  fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
      choice.Demo(), [] { return StructManage && StructManage->ObjectCount == 6; }, "the layout");
  if (!demo) return;
  // The answers the rules give, by hand: the report's answer restarts the
  // task; the layout again rebuilds the same city and reports once more.
  const fixtures::DemoWorld world = fixtures::CityWorld();
  for (const std::string& body : fixtures::CityEntryBodies(world))
    StructManage->RecvCityMessage(std::string_view(body).substr(1));
  EXPECT_EQ(StructManage->ObjectCount, 6);
  for (const std::string& body : fixtures::CityReportAnswers(e2e::B({92, 33, 1, 6})))
    StructManage->RecvCityMessage(std::string_view(body).substr(1));
  EXPECT_EQ(StructManage->Tasks[Scene::kTaskEntry].Slot, Scene::kTaskSlot);
  ASSERT_TRUE(Pump([&] { return e2e::Requests(*demo, 92, 33).size() == 2; }));
  const TGdStruct* guard = StructManage->Object(StructManage->ObjectOfSlot(Scene::kUnitSlot));
  ASSERT_TRUE(guard);
  EXPECT_EQ(guard->Kind, 137);
}

}  // namespace
