// The strategic map's city search (cities by their owners' names, guilds by
// theirs, ASCII letters without case) and the own city's forces list (the
// barracks' soldier, its attack and defence, where the list hangs and when
// it closes itself).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/formula_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/city/map/search_village_form.h"
#include "features/city/map/strategic_map.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "features/city/world/world_village_manage.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "tests/city/city_fixture.h"

namespace {

// Expected messages are compared byte for byte, so they stand as escapes and do not depend on the
// encoding of the source file.
const std::string kSearchNameWanted =
    "\xBD\xD0\xBF\xE9\xA4\x4A\xB1\xFD\xB7\x6A\xB4\x4D\xAA\xB1\xAE\x61\xA9\xCE\xAD\x78\xB9\xCE\xA6"
    "\x57\xBA\xD9";
const std::string kSearchNoPlayer = "\xA7\xE4\xA4\xA3\xA8\xEC\xB8\xD3\xAA\xB1\xAE\x61";
const std::string kSearchNoGuild = "\xA7\xE4\xA4\xA3\xA8\xEC\xB8\xD3\xAD\x78\xB9\xCE";

// The map is built once for the suite, while googletest makes a new fixture, and so a new world
// and form, for each test. Whatever a test changes on the map is still there for the next one.
class CitySearchTest : public ::testing::Test, public citytest::CityFixture {
 protected:
  static void SetUpTestSuite() { map_ = new TVillageStrategicMap(); }
  static void TearDownTestSuite() {
    delete map_;
    map_ = nullptr;
  }
  CitySearchTest() {
    WorldVillageManage = &world_;
    VillageStrategicMap = map_;
    // The shared map may still carry a highlight from an earlier test, so it is put out here.
    map_->SetSearchHighlight(0);
    // The third and fourth numbers are the map position that a hit reports: city 4 gives
    // "X:7,Y:9".
    world_.StoreCity(4, 8001, 7, 9, 0, "Ash");
    world_.StoreCity(12, 8002, 30, 20, 0, "aSH");
    // A Big5 name whose trail bytes are 'a' and 's'.
    world_.StoreCity(15, 8003, 3, 3, 0, "\xA4\x61\xA4\x73");
    world_.StoreCity(18, 8004, 44, 2, 0, "Zaz");
    // Two keys carry the same guild apart from case, and the higher one is stored first, so the
    // lowest key must win rather than the first stored.
    world_.GuildNames[9] = "Wolves";
    world_.GuildNames[6] = "wolves";
    world_.GuildNames[20] = "Hawks";
  }
  // The globals are cleared before the members they point to are destroyed. The map itself stays
  // alive for the next test.
  ~CitySearchTest() override {
    VillageStrategicMap = nullptr;
    WorldVillageManage = nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TShown& s : Shown)
      out.push_back(s.Text);
    return out;
  }
  void Search(const std::string& city, const std::string& guild) {
    form_.CityEditor->SetText(city);
    form_.GuildEditor->SetText(guild);
    // Messages pile up in Shown, so it is emptied just before the search and Texts() then returns
    // this search's messages alone.
    Shown.clear();
    form_.Search();
  }

  static TVillageStrategicMap* map_;
  TWorldVillageManage world_;
  TSearchVillageForm form_;
};
TVillageStrategicMap* CitySearchTest::map_ = nullptr;

TEST_F(CitySearchTest, CitiesAreFoundByTheirOwnersNamesWithoutCase) {
  Search("ash", "");
  // Cities 4 and 12 both match, and their messages come in ascending id order.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"X:7,Y:9", "X:30,Y:20"}));
  EXPECT_TRUE(form_.CityFound);
  // The view ends on the highest id found.
  const int32_t x = map_->ViewCentreX, y = map_->ViewCentreY;
  // Centring on city 12 again must not move the view, which shows it was already there without
  // writing out the centre's coordinates.
  map_->CentreOnCity(12);
  EXPECT_EQ(map_->ViewCentreX, x);
  EXPECT_EQ(map_->ViewCentreY, y);
  // Folding reaches the trail bytes of Big5 characters too; other bytes
  // must be equal.
  Search("\xA4\x41\xA4\x53", "");
  EXPECT_EQ(Texts(), std::vector<std::string>{"X:3,Y:3"});
  Search("zAZ", "");
  EXPECT_EQ(Texts(), std::vector<std::string>{"X:44,Y:2"});
  // Only the first byte differs from city 15's name, A5 against A4, and that is enough to miss.
  Search("\xA5\x61\xA4\x73", "");
  EXPECT_EQ(Texts(), std::vector<std::string>{kSearchNoPlayer});
  EXPECT_FALSE(form_.CityFound);
}

TEST_F(CitySearchTest, AGuildHighlightsItsLowestCityAndMissesSayWhatIsMissing) {
  Search("", "WOLVES");
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(map_->SearchHighlight);
  // Keys 6 and 9 both match "WOLVES" once case is ignored.
  EXPECT_EQ(map_->SearchCity, 6);
  EXPECT_TRUE(form_.GuildFound);

  Search("", "");
  EXPECT_EQ(Texts(), std::vector<std::string>{kSearchNameWanted});
  EXPECT_TRUE(map_->SearchHighlight) << "an empty search changes nothing";

  // A city search alone puts the highlight out; a missing city and a
  // missing guild give one message each.
  Search("Ash", "");
  EXPECT_FALSE(map_->SearchHighlight);
  // The search for "Ash" put the highlight out, so it is lit again; otherwise the check after the
  // failed search would prove nothing.
  map_->SetSearchHighlight(6);
  Search("Nobody", "Crows");
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSearchNoPlayer, kSearchNoGuild}));
  EXPECT_FALSE(map_->SearchHighlight);

  map_->SetSearchHighlight(6);
  form_.Show();
  form_.Close();
  EXPECT_FALSE(form_.Visible);
  EXPECT_FALSE(map_->SearchHighlight);
  EXPECT_EQ(form_.CityEditor->Text, "");
  EXPECT_EQ(form_.GuildEditor->Text, "");
}

TEST_F(CitySearchTest, TheMapsSearchButtonOpensAndClosesTheSearch) {
  // The map's button reaches the form through this global, which is reset at the end because form_
  // dies with the fixture.
  SearchVillageForm = &form_;
  map_->SearchClick();
  EXPECT_TRUE(form_.Visible);
  map_->SearchClick();
  EXPECT_FALSE(form_.Visible);
  SearchVillageForm = nullptr;
}

class CityForcesTest : public ::testing::Test, public citytest::CityFixture {
 protected:
  // The tables and the production panel are in place before the form is created, because its
  // soldier's values are expected right after construction.
  CityForcesTest() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // This one record supplies the level 3, Str 10 and Con 8 that the form must show for soldier
    // 900.
    npcs.Add().U16(nf::Id, 900).U8(nf::Byte37, 3).U16(46, 10).U16(48, 8);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    fixtures::FormulaFileWriter formula;
    // Each pair holds the factor for Str or Con first and the one for the level 8 bytes later, the
    // size of a double.
    formula.Double(TFormula::AtkFactors, 2.0)
        .Double(TFormula::AtkFactors + 8, 1.5)
        .Double(TFormula::DefFactors, 1.0)
        .Double(TFormula::DefFactors + 8, 0.5);
    formula_.LoadFromBytes(formula.Write(), notices);
    FormulaTable = &formula_;
    StructProduceForm = &produce_;
    forces_ = std::make_unique<TSoldierInfoForm>();
  }
  ~CityForcesTest() override {
    // The form goes first, while the globals are still set; left to the member's own destructor,
    // it would outlive them.
    forces_.reset();
    StructProduceForm = nullptr;
    FormulaTable = nullptr;
    NpcTable = nullptr;
  }
  TFNpc npcs_;
  TFormula formula_;
  TStructProduceForm produce_;
  std::unique_ptr<TSoldierInfoForm> forces_;
};

TEST_F(CityForcesTest, TheBarracksSoldierGivesAttackAndDefence) {
  TSoldierInfoForm& f = *forces_;
  EXPECT_EQ(f.ShownBuilding, 137);
  EXPECT_EQ(f.SoldierNpc, 900);
  EXPECT_EQ(f.Str, 10);
  EXPECT_EQ(f.Con, 8);
  EXPECT_EQ(f.Level, 3);
  // Str 10 * 2.0 + level 3 * 1.5 = 24.5 for attack, and Con 8 * 1.0 + level 3 * 0.5 = 9.5 for
  // defence.
  EXPECT_EQ(f.Attack(), 25) << "24.5 rounds half up";
  EXPECT_EQ(f.Defense(), 10) << "9.5 rounds half up";
  // A kind without a soldier, or one the table lacks, hides the list.
  f.Show();
  f.SetKind(101);
  EXPECT_EQ(f.SoldierNpc, 0);
  EXPECT_FALSE(f.Visible);
  // The list is shown again so that the unknown kind has a visible list to hide.
  f.Show();
  f.SetKind(4321);
  EXPECT_FALSE(f.Visible);
}

TEST_F(CityForcesTest, TheListHangsUnderTheProductionPanelOrTheSelectedOne) {
  TSoldierInfoForm& f = *forces_;
  produce_.Left = 610;
  produce_.Top = 200;
  produce_.Height = 150;
  produce_.Visible = true;
  f.Dock();
  EXPECT_EQ(f.Left, 610);
  // 200 + 150 - 3 = 347.
  EXPECT_EQ(f.Top, 347) << "3 pixels into the panel's bottom edge";
  // Once the production panel is hidden, the list takes its left edge from selected_ instead.
  produce_.Visible = false;
  selected_.Left = 640;
  selected_.Top = 20;
  selected_.Height = 180;
  f.Dock();
  EXPECT_EQ(f.Left, 640);
  EXPECT_EQ(f.Top, 177);
}

TEST_F(CityForcesTest, TheShownListClosesOffTheCityAndInBattle) {
  TSoldierInfoForm& f = *forces_;
  TFq_HInputDevice device;
  struct Case {
    const char* Why;
    uint16_t Map;
    uint8_t Battle;
    bool Stays;
  };
  // Each failing row breaks just one condition, the map or the battle, so either alone must close
  // the list.
  const Case cases[] = {{"in the city", citytest::kCityMapNo, 0, true},
                        {"off the city", 1001, 0, false},
                        {"in a battle", citytest::kCityMapNo, 1, false}};
  for (const Case& c : cases) {
    player_.SceneNumber = c.Map;
    player_.BattleState = c.Battle;
    // Show reopens the list for each case, and Visible is read only after a paint has given the
    // form its chance to close itself.
    f.Show();
    f.PaintTree(device);
    EXPECT_EQ(f.Visible, c.Stays) << c.Why;
  }
}

}  // namespace
