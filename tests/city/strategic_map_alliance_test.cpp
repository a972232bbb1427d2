// The strategic map's alliance filters: which boxes a player's alliance
// offers, what losing an ally does to a ticked box, and the thumbnail marks
// of the allied guilds' cities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/city/map/strategic_map.h"
#include "features/city/world/map_village.h"
#include "features/city/world/world_village_manage.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_manage.h"
#include "fixtures/fixture_writers.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using Map = TVillageStrategicMap;

constexpr uint32_t kMe = 7001;
constexpr uint32_t kAlliance = 40;

TFq_OrgData Ally(uint32_t AllianceId, uint32_t GuildId) {
  TFq_OrgData e;
  e.AllianceId = AllianceId;
  e.GuildId = GuildId;
  return e;
}

class StrategicAllianceTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The marks alone: an own-like green and the others' light grey.
    WriteMark("Icon_SmallVillage_1", {230, 230, 230});
    WriteMark("Icon_SmallVillage_2", {60, 200, 60});
    WriteMark("Icon_SmallVillage_4", {250, 220, 40});
    platform::ForgetDirectoryCache();
    player_.CharId = kMe;
    player_.SceneNumber = 61001;
    LocalPlayer = &player_;
    WorldVillageManage = &world_;
    OrganManage = &guild_;
    OrganAlliance().Reset();
    map_ = std::make_unique<Map>();
    VillageStrategicMap = map_.get();
  }
  void TearDown() override {
    VillageStrategicMap = nullptr;
    map_.reset();
    OrganAlliance().Reset();
    OrganManage = nullptr;
    WorldVillageManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  static void WriteMark(const std::string& Name, fixtures::Rgb Colour) {
    fixtures::WriteFileAt(platform::InstallRoot(), "menu/skins/default/" + Name + ".bmp",
                          fixtures::MakeBmp(fixtures::Picture(5, 4, Colour)));
  }
  // The player's guild, its alliance and the other member guilds in order.
  void Alliance(bool InGuild, uint32_t AllianceId, std::vector<TFq_OrgData> Others) {
    guild_.GuildName = InGuild ? "Meadow Guard" : "";
    OrganAlliance().OwnAlliance = Ally(AllianceId, 11);
    OrganAlliance().AllyList = std::move(Others);
  }
  bool Shown(int32_t Box) const { return map_->ChkAlliance[size_t(Box)]->Visible; }
  bool Ticked(int32_t Box) const { return map_->AllianceFilter[size_t(Box)]; }
  void City(int32_t Id, uint32_t Owner, uint16_t X, uint16_t Y, int32_t Guild) {
    world_.StoreCity(Id, int32_t(Owner), X, Y, 0, "City " + std::to_string(Id));
    world_.GuildIds[size_t(Id)] = Guild;
    map_->RefreshCityIcon(Id);
  }
  // The middle pixel of a city's thumbnail mark after a frame.
  uint16_t Mark(int32_t Id) {
    const TMapVillage& icon = VillageMapIcons().City(Id);
    const TPoint t = map_->ThumbScreenCorner();
    return Fb(t.X + icon.MarkX + 2, t.Y + icon.MarkY + 2);
  }
  void Frame() {
    std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
    map_->PlaceCityIcons();
  }

  TPlayer player_;
  TWorldVillageManage world_;
  TWk_OrganManage guild_;
  std::unique_ptr<Map> map_;
};

TEST_F(StrategicAllianceTest, ABoxStandsForAnAllyOfTheOwnAllianceAndLosingItUnticksIt) {
  struct Case {
    const char* what;
    bool inGuild;
    uint32_t alliance;
    std::vector<TFq_OrgData> others;
    bool shown1, shown2;
  };
  const std::vector<Case> cases = {
      {"two allies", true, kAlliance, {Ally(kAlliance, 50), Ally(kAlliance, 60)}, true, true},
      {"one ally", true, kAlliance, {Ally(kAlliance, 50)}, true, false},
      {"no guild", false, kAlliance, {Ally(kAlliance, 50), Ally(kAlliance, 60)}, false, false},
      {"no alliance", true, 0, {Ally(0, 50), Ally(0, 60)}, false, false},
      {"a guild of another alliance",
       true,
       kAlliance,
       {Ally(kAlliance, 50), Ally(41, 60)},
       true,
       false},
      {"a member without a guild id", true, kAlliance, {Ally(kAlliance, 0)}, false, false},
      {"a negative guild id still counts",
       true,
       kAlliance,
       {Ally(kAlliance, 0xFFFFFFF6u)},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both boxes ticked while the alliance had two members.
    Alliance(true, kAlliance, {Ally(kAlliance, 50), Ally(kAlliance, 60)});
    map_->RefreshAllianceFilters();
    if (!Ticked(1)) map_->ToggleAllianceFilter(1);
    if (!Ticked(2)) map_->ToggleAllianceFilter(2);
    Alliance(c.inGuild, c.alliance, c.others);
    map_->RefreshAllianceFilters();
    EXPECT_EQ(Shown(1), c.shown1);
    EXPECT_EQ(Shown(2), c.shown2);
    EXPECT_EQ(Ticked(1), c.shown1) << "a hidden box is unticked, a shown one keeps its tick";
    EXPECT_EQ(Ticked(2), c.shown2);
  }
}

TEST_F(StrategicAllianceTest, ShowingTheMapOffersTheBoxesAndTheyTickOnEachClick) {
  Alliance(true, kAlliance, {Ally(kAlliance, 50)});
  EXPECT_FALSE(Shown(1));
  map_->Show();
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  TFq_FixedButton& box = *map_->ChkAlliance[1];
  box.OnLeftUpTag(box.Tag);
  EXPECT_TRUE(Ticked(1));
  box.OnLeftUpTag(box.Tag);
  EXPECT_FALSE(Ticked(1));
  map_->ToggleAllianceFilter(3);  // no third box
  map_->ToggleAllianceFilter(0);
  EXPECT_FALSE(Ticked(1));
  EXPECT_FALSE(Ticked(2));
}

// A ticked box marks its guild's cities like the own; the search's marks
// and the guild filter are untouched, and a negative guild id marks nothing.
TEST_F(StrategicAllianceTest, TickedAlliesMarkTheirCitiesOnTheThumbnail) {
  const uint16_t own = P565(60, 200, 60), found = P565(250, 220, 40);
  City(1, kMe, 5, 5, 11);
  City(2, 9002, 10, 5, 50);  // the first ally's
  City(3, 9003, 15, 5, 60);  // the second ally's
  City(4, 9004, 20, 5, -10);
  City(5, 9005, 25, 5, 0);
  Alliance(true, kAlliance,
           {Ally(kAlliance, 50), Ally(kAlliance, 60), Ally(kAlliance, 0xFFFFFFF6u)});
  map_->RefreshAllianceFilters();
  Frame();
  EXPECT_EQ(Mark(1), own);
  const uint16_t faint = Mark(5);
  EXPECT_NE(faint, own);
  EXPECT_EQ(Mark(2), faint) << "an unticked ally is marked like any city";
  map_->ToggleAllianceFilter(1);
  Frame();
  EXPECT_EQ(Mark(2), own);
  EXPECT_EQ(Mark(3), faint);
  EXPECT_EQ(Mark(4), faint);
  map_->ToggleAllianceFilter(2);
  Frame();
  EXPECT_EQ(Mark(3), own);
  EXPECT_EQ(Mark(5), faint);

  // The third member has no box: its negative id never reaches a city.
  world_.GuildIds[4] = -10;
  OrganAlliance().AllyList[0].GuildId = 0xFFFFFFF6u;
  Frame();
  EXPECT_EQ(Mark(4), faint);
  OrganAlliance().AllyList[0].GuildId = 50;

  // A search highlights its guild and leaves the filters aside.
  world_.GuildNames[3] = "Wolves";
  world_.GuildNames[5] = "Wolves";
  map_->SetSearchHighlight(5);
  Frame();
  EXPECT_EQ(Mark(5), found);
  EXPECT_EQ(Mark(3), found);
  EXPECT_EQ(Mark(2), faint);
  EXPECT_EQ(Mark(1), own);
}

}  // namespace
