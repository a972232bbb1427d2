// The program's wiring of the own city's grid: the lights' cells, the
// local player's walk through the city and his jump onto a clicked cell,
// and the items that ask for a building.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/light.h"
#include "actors/path_build.h"
#include "app/links.h"
#include "data/item_table.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/architecture_mng.h"
#include "features/events/event_manage.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "fixtures/alliance_writers.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_use.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/walk_requests.h"

namespace {

// The constructor publishes the fixture's player and event manager through globals, and the
// destructor takes them back and empties each link table. Without that, a later test in the same
// process could call a link that still reaches for destroyed members.
class CityGridLinks : public ::testing::Test {
 protected:
  CityGridLinks() {
    WireCityLinks();
    LocalPlayer = &player_;
    EventManage = &events_;
    // The placement on a clicked cell depends on this stage: AClickInTheAreaPutsThePlayerOnIt sets
    // it to 0 and the same click is then refused.
    events_.CityStage = 3;
  }
  ~CityGridLinks() override {
    LocalPlayer = nullptr;
    EventManage = nullptr;
    LightLinks() = {};
    pathbuild::PathBuildLinks() = {};
    WalkLinks() = {};
    ItemUseLinks() = {};
  }
  // Before this call the player has no CityLayout, which is the state the first test checks. Tests
  // that need the grid must call it before Centre, since Centre dereferences PlayerCityGrid().
  TArchitectureMng& EnterWorld() {
    player_.CityLayout = MakeWorldCityGrid(&items_);
    return *PlayerCityGrid();
  }
  // Turns a cell into a screen point 25 pixels below the one CellToScreen returns. Tests use it
  // for both positions and clicks, so they agree on where a cell's centre is.
  TPoint Centre(TPoint cell) {
    const TPoint v = PlayerCityGrid()->CellToScreen(cell);
    return {v.X, v.Y + 25};
  }

  // Declared before player_ and therefore destroyed after it, so the item table outlives the city
  // grid that was made from its address.
  TFItem items_;
  TPlayer player_;
  TEventManage events_;
};

TEST_F(CityGridLinks, BeforeTheWorldEntryTheCityAnswersNothing) {
  const TLightPoint none = LightLinks().CityCellToScreen(21, 32);
  // Packs both coordinates into one number so that one check covers them: -1 and -1 give -1 *
  // 10000 - 1 = -10001.
  EXPECT_EQ(none.X * 10000 + none.Y, -10001);
  player_.PosX = 100;
  player_.DestX = 900;
  // A leftover path of 5 points, with a destination away from the position, shows that the walk
  // clears the old path when there is no grid instead of leaving it in place.
  player_.PathCount = 5;
  pathbuild::PathBuildLinks().CityWalkPath(player_);
  EXPECT_EQ(player_.PathCount, 0);
  EXPECT_FALSE(WalkLinks().PlaceOnClickedCell(player_, 10, 10, 500, 500));
  EXPECT_FALSE(ItemUseLinks().CityHasBuilding(149));
}

TEST_F(CityGridLinks, TheWalkGoesAroundABuildingThroughCellCentres) {
  TArchitectureMng& grid = EnterWorld();
  const TLightPoint cell = LightLinks().CityCellToScreen(21, 32);
  // Same packing as above: X 999 and Y 377 give 999 * 10000 + 377 = 9990377.
  EXPECT_EQ(cell.X * 10000 + cell.Y, 9990377);
  const TPoint from = Centre({30, 40}), to = Centre({36, 40});
  player_.PosX = from.X;
  player_.PosY = from.Y;
  player_.DestX = to.X;
  player_.DestY = to.Y;
  pathbuild::PathBuildLinks().CityWalkPath(player_);
  // Path points count from 1, so an open route has the start at index 1 and the destination at
  // index 2, the value of PathCount.
  ASSERT_EQ(player_.PathCount, 2);
  EXPECT_EQ(player_.PathPoints[2].X, to.X);
  EXPECT_EQ(player_.PathPoints[2].Y, to.Y);

  // Fills the five cells (33, 38) to (33, 42), a wall across the straight line from (30, 40) to
  // (36, 40). The route now needs at least one turning point, hence a count above 2 below.
  for (int32_t y = 38; y <= 42; ++y)
    ASSERT_TRUE(grid.SetCellValue({33, y}, 9));
  pathbuild::PathBuildLinks().CityWalkPath(player_);
  ASSERT_GT(player_.PathCount, 2);
  EXPECT_EQ(player_.PathPoints[1].X, from.X);
  EXPECT_EQ(player_.PathPoints[size_t(player_.PathCount)].X, to.X);
  EXPECT_EQ(player_.PathPoints[size_t(player_.PathCount)].Y, to.Y);
  // Index 0 is skipped because it is not part of the path. Each point is mapped back to its cell
  // to show that none of them lies on the wall.
  for (int32_t i = 1; i <= player_.PathCount; ++i) {
    const TPoint c =
        grid.ScreenToCell({player_.PathPoints[size_t(i)].X, player_.PathPoints[size_t(i)].Y});
    EXPECT_TRUE(grid.Walkable(c)) << i;
  }
}

TEST_F(CityGridLinks, AClickInTheAreaPutsThePlayerOnIt) {
  EnterWorld();
  const TPoint inside = Centre({30, 40}), outside = Centre({30, 28});
  // The first pair is the click, which decides whether the move is allowed; the second pair is the
  // position the player gets. A refused click must leave the position alone, so PosX may not
  // become 700.
  EXPECT_FALSE(WalkLinks().PlaceOnClickedCell(player_, outside.X, outside.Y, 700, 800));
  EXPECT_NE(player_.PosX, 700);
  EXPECT_TRUE(WalkLinks().PlaceOnClickedCell(player_, inside.X, inside.Y, 700, 800));
  EXPECT_EQ(player_.PosX, 700);
  EXPECT_EQ(player_.PosY, 800);
  events_.CityStage = 0;
  EXPECT_FALSE(WalkLinks().PlaceOnClickedCell(player_, inside.X, inside.Y, 1, 1))
      << "no city area kind";
}

TEST_F(CityGridLinks, ItemsFindTheCitysBuildings) {
  TArchitectureMng& grid = EnterWorld();
  EXPECT_FALSE(ItemUseLinks().CityHasBuilding(149));
  // Only slot 40 is filled, so the lookup has to search the building slots rather than look at the
  // first one.
  grid.Buildings[40].Kind = 149;
  EXPECT_TRUE(ItemUseLinks().CityHasBuilding(149));
  EXPECT_FALSE(ItemUseLinks().CityHasBuilding(0));
}

}  // namespace

namespace {

// The guild's alliance replies reach the strategic map: the list of 43/4
// offers a box for the ally, leaving the alliance (43/3) hides it unticked.
TEST(CityGuildLinks, TheAllianceRepliesOfferAndTakeTheMapsFilterBoxes) {
  WireCityLinks();
  TPlayer player;
  player.CharId = 7001;
  LocalPlayer = &player;
  TWk_OrganManage guild;
  guild.GuildName = "Lynx";
  OrganManage = &guild;
  ResetGuildMembers();
  GuildMembers[1].Id = 7001;
  OrganAlliance().Reset();
  auto map = std::make_unique<TVillageStrategicMap>();
  VillageStrategicMap = map.get();
  // A handler's payload starts at the minor byte.
  OrganAlliance().RecvAllianceList(
      fixtures::AllianceListBody({{5, 12, 7001, "Ann", "Lynx", 1, 1, 1, 100, 1, 0},
                                  {5, 77, 9003, "Rex", "Wolves", 9, 4, 3, 800, 1, 0}})
          .substr(1));
  EXPECT_TRUE(map->ChkAlliance[1]->Visible);
  EXPECT_FALSE(map->ChkAlliance[2]->Visible);
  // Ticks the box first; otherwise the later check that leaving the alliance unticks it would
  // prove nothing.
  map->ToggleAllianceFilter(1);
  // The length is given because the payload holds a zero byte: built from a plain C string it
  // would end after the first byte.
  OrganAlliance().RecvQuitAlliance(std::string("\x03\x00\x02", 3));
  EXPECT_FALSE(map->ChkAlliance[1]->Visible);
  EXPECT_FALSE(map->AllianceFilter[1]);
  // The global is cleared before the map is destroyed, so the resets that follow cannot reach a
  // dead map through it.
  VillageStrategicMap = nullptr;
  map.reset();
  OrganAlliance().Reset();
  ResetGuildMembers();
  OrganManage = nullptr;
  LocalPlayer = nullptr;
  GuildLinks() = {};
  LightLinks() = {};
  pathbuild::PathBuildLinks() = {};
  WalkLinks() = {};
  ItemUseLinks() = {};
}

}  // namespace
