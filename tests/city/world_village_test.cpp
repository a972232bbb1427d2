// The world city registry: its lookups, the major-90 replies that fill it
// and the city requests it composes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_registration.h"
#include "features/guild/alliance_info_form.h"
#include "fixtures/world_village_bodies.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "tests/city/city_fixture.h"

namespace {

using fixtures::WorldVillageBodies;
using nettest::B;

// Any owner other than citytest::kOwnId would do. Bodies written by hand carry it low byte first:
// 9100 is 0x238C, so `kOther & 255` gives 140, `kOther >> 8` gives 35, and two zero bytes fill the
// 32-bit field.
constexpr int32_t kOther = 9100;

// Puts a new registry, a question box and a chat form behind the global pointers and registers the
// major-90 messages on the fixture's session. A test then feeds bytes through Recv90 or calls
// world(), and reads the outcome from the registry, Texts(), LastChat() or Sent().
class WorldVillageTest : public ::testing::Test, public citytest::CityFixture {
 protected:
  WorldVillageTest() {
    RegisterWorldVillageMessages(session_.Connect.Handlers, session_.Connect.Builders);
    WorldVillageManage = owned_.get();
    MsgBox = &question_;
    TalkMsgForm = &chat_;
  }
  // The globals are cleared here because the members they point at are destroyed right after this
  // body.
  ~WorldVillageTest() override {
    TalkMsgForm = nullptr;
    MsgBox = nullptr;
    WorldVillageManage = nullptr;
  }
  // A whole body [90][minor]... through the dispatcher.
  void Recv90(const std::string& body) {
    // The major is passed as a number, so its byte is dropped and the handler's view begins at the
    // minor. The view borrows from `body`, which must hold at least the major byte, or substr
    // throws.
    session_.Connect.Handlers.DispatchMessage(90, std::string_view(body).substr(1));
  }
  // Keeps the order of showing and drops the display times; a test that checks those reads Shown
  // itself.
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& s : Shown)
      t.push_back(s.Text);
    return t;
  }
  // An empty store gives an empty string, so a failed expectation reports a missing line instead
  // of calling back() on nothing.
  std::string LastChat() const {
    const auto& store = chat_.ChatList->Store;
    return store.empty() ? std::string() : store.back().Text;
  }
  // CityRecord takes the state before the level, the reverse of this helper: PlaceFort(2) builds
  // CityRecord(100, 30, 40, 1, 2).
  void PlaceFort(uint8_t level, uint8_t state = 1) {
    Grid().AddBuilding(10, citytest::CityRecord(100, 30, 40, state, level), 3);
  }

  // The assignment destroys the old registry, so the global has to be pointed at the new one at
  // once. Shown, the boxes and the city keep their contents; a test that loops clears Shown
  // itself.
  void Fresh() {
    owned_ = std::make_unique<TWorldVillageManage>();
    WorldVillageManage = owned_.get();
  }
  TWorldVillageManage& world() { return *owned_; }
  std::unique_ptr<TWorldVillageManage> owned_ = std::make_unique<TWorldVillageManage>();
  TFq_TalkMsgFormPlus question_;
  TTalkMsgForm chat_;
};

TEST_F(WorldVillageTest, LookupsAnswerNeutrallyOutsideTheWorld) {
  // The arguments are id, owner, column, row, info number and name. Cities 5 and 9 share both
  // owner and name, so the searches below have two candidates each.
  world().StoreCity(5, kOther, 3, 4, 77, "Ash");
  world().StoreCity(9, kOther, 6, 7, 0, "Ash");
  world().StoreCity(12, 4242, 8, 9, 0, "Elm");
  EXPECT_EQ(world().OwnerOf(0), 0);
  EXPECT_EQ(world().OwnerOf(2001), 0);
  EXPECT_EQ(world().OwnerOf(6), 0);
  EXPECT_EQ(world().OwnerOf(12), 4242);
  EXPECT_EQ(world().InfoNumberOf(5), 77);
  EXPECT_EQ(world().InfoNumberOf(2001), 0);
  // The name search keeps the last match, the owner search the first.
  EXPECT_EQ(world().CityIdByName("Ash"), 9);
  // The comparison is case sensitive, and a miss answers 0, the id that no city has.
  EXPECT_EQ(world().CityIdByName("ash"), 0);
  // With city 9 renamed, "Ash" can only come from city 5, which shows that the lower id answered.
  // Renaming 5 then changes the answer with it.
  world().Names[9] = "Oak";
  EXPECT_EQ(world().CityNameOfOwner(kOther), "Ash");
  world().Names[5] = "Pine";
  EXPECT_EQ(world().CityNameOfOwner(kOther), "Pine");
  EXPECT_EQ(world().CityNameOfOwner(1), "");
  struct Cell {
    int32_t X, Y;
    uint8_t Taken;
  };
  // Columns and rows run from 1 to 50. A cell outside answers taken, the opposite of the id
  // lookups' 0, so a check for a free cell also turns down places off the grid.
  for (const Cell c : {Cell{0, 5, 1}, Cell{51, 5, 1}, Cell{5, 0, 1}, Cell{5, 51, 1},
                       Cell{10, 10, 0}, Cell{3, 4, 1}, Cell{50, 50, 0}})
    EXPECT_EQ(world().CellTaken(c.X, c.Y), c.Taken) << c.X << "," << c.Y;
}

TEST_F(WorldVillageTest, GuildCountsAndAlliesScanEveryCity) {
  // Ids 1 and 2000 are the ends of the range: a scan that left out either end would count 1
  // instead of 2.
  world().StoreCity(1, kOther, 1, 1, 0, "A");
  world().StoreCity(2000, kOther, 2, 2, 0, "B");
  world().SetCityGuild(1, 55, "Blue");
  world().SetCityGuild(2000, 55, "Blue");
  EXPECT_EQ(world().CountGuildCities(55), 2);
  // Cities without a guild are not guild 0's.
  EXPECT_EQ(world().CountGuildCities(0), 0);
  for (int32_t id = 1; id <= 300; ++id)
    world().GuildIds[size_t(id)] = 66;
  // The count stops at 255 instead of wrapping in a byte, where 300 cities would come out as 44.
  EXPECT_EQ(world().CountGuildCities(66), 255);

  TAllianceInfoForm alliance;
  AllianceInfoForm = &alliance;
  alliance.Entries[2].GuildId = 66;
  world().GuildIds[3] = 0;
  // Cities 5 and 4 both hold guild 66, the one entered in the alliance. The refusals that follow
  // each break one condition: a guild outside the alliance, no guild at all, an id past 2000.
  EXPECT_TRUE(world().IsAllyCity(5, 4));
  EXPECT_FALSE(world().IsAllyCity(2000, 2000));  // 55 is not in the alliance
  EXPECT_FALSE(world().IsAllyCity(3, 4));        // a has no guild
  EXPECT_FALSE(world().IsAllyCity(5, 2001));
  // The form is a local, so the global must let go of it before the test returns. The EXPECTs
  // above do not leave the function when they fail, so this line is still reached.
  AllianceInfoForm = nullptr;
}

TEST_F(WorldVillageTest, ResetWorldForgetsOwnersAndCellsButKeepsNames) {
  world().StoreCity(4, kOther, 10, 11, 3, "Ash");
  world().SetCityGuild(4, 8, "G");
  world().StoreOccupyCell(2, 2, kOther, 2, "Bo");
  world().ResetWorld();
  EXPECT_EQ(world().CityNameOfOwner(kOther), "");
  // Owner 0 marks an empty record, so asking for it finds no name even though city 4 still holds
  // "Ash".
  EXPECT_EQ(world().CityNameOfOwner(0), "");
  // The name search does not look at the owner, so a forgotten city is still found under its
  // leftover name.
  EXPECT_EQ(world().CityIdByName("Ash"), 4);
  EXPECT_EQ(world().CellTaken(10, 11), 0);
  EXPECT_EQ(world().GuildIds[4], 8);
  EXPECT_EQ(world().OccupyCells[2][2].OwnerId, kOther);
}

TEST_F(WorldVillageTest, FoundedCitiesStoreAndCountEachMessage) {
  // Both forms of the founding body must have the same effect. Each runs on a new registry, so its
  // count starts from 0.
  for (const bool again : {false, true}) {
    Fresh();
    Recv90(WorldVillageBodies::CityFounded(7, kOther, 12, 13, 99, "Ash", again));
    Recv90(WorldVillageBodies::CityFounded(7, kOther, 12, 13, 99, "Ash", again));
    EXPECT_EQ(world().Villages[7].OwnerId, kOther);
    EXPECT_EQ(world().Villages[7].X, 12);
    EXPECT_EQ(world().Villages[7].Y, 13);
    EXPECT_EQ(world().InfoNumberOf(7), 99);
    EXPECT_EQ(world().Names[7], "Ash");
    EXPECT_EQ(world().CellTaken(12, 13), 1);
    // Founding leaves the city not built but protected.
    EXPECT_EQ(world().Built[7], 0);
    EXPECT_EQ(world().Protected[7], 1);
    EXPECT_EQ(world().CityCount, 2);  // the same city twice counts twice
  }
  // A record without an owner is no city to count.
  Recv90(WorldVillageBodies::CityFounded(9, 0, 14, 15, 0, "Empty"));
  // This is still the registry of the loop's second pass, which is why the count to be kept is 2.
  EXPECT_EQ(world().CityCount, 2);
  // Someone else's city shows nothing; the own one says so.
  EXPECT_TRUE(Shown.empty());
  Recv90(WorldVillageBodies::CityFounded(8, citytest::kOwnId, 1, 2, 0, "Mine"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"City has been founded"}));
  EXPECT_TRUE(world().OwnCityOnMap());
}

TEST_F(WorldVillageTest, RemovedCitiesFreeTheirCellAndRecord) {
  for (const bool again : {false, true}) {
    Fresh();
    Shown.clear();
    world().StoreCity(7, citytest::kOwnId, 12, 13, 1, "Ash");
    world().SetCityGuild(7, 5, "G");
    Recv90(WorldVillageBodies::CityRemoved(7, again));
    EXPECT_EQ(world().OwnerOf(7), 0);
    // The body is composed from the id alone, so the cell has to be taken from the stored record
    // before that record is cleared.
    EXPECT_EQ(world().CellTaken(12, 13), 0);
    EXPECT_EQ(world().Names[7], "");
    EXPECT_EQ(world().GuildNames[7], "");
    EXPECT_EQ(world().GuildIds[7], 0);
    EXPECT_EQ(world().CityCount, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"City been destroyed"}));
  }
  // The count never goes below zero.
  Recv90(WorldVillageBodies::CityRemoved(7));
  EXPECT_EQ(world().CityCount, 0);
}

TEST_F(WorldVillageTest, IdsAndCellsFromTheServerAreChecked) {
  // An id above 2000 is refused before anything is written.
  EXPECT_THROW(Recv90(WorldVillageBodies::CityFounded(2001, kOther, 1, 1, 0, "X")),
               net::RangeError);
  EXPECT_EQ(world().CityCount, 0);
  EXPECT_THROW(Recv90(WorldVillageBodies::CityRemoved(2001)), net::RangeError);
  EXPECT_THROW(Recv90(WorldVillageBodies::Protection(2001, 1)), net::RangeError);
  // A cell above 50 stops at the grid: the record and the name stay.
  EXPECT_THROW(Recv90(WorldVillageBodies::CityFounded(5, kOther, 51, 3, 0, "Far")),
               net::RangeError);
  EXPECT_EQ(world().Villages[5].X, 51);
  EXPECT_EQ(world().Names[5], "Far");
  // Counting and protection come after the grid, so a refused cell leaves both at 0 although the
  // record and the name are already written.
  EXPECT_EQ(world().CityCount, 0);
  EXPECT_EQ(world().Protected[5], 0);
  // A move clears the old cell and stores the position before it fails.
  world().StoreCity(6, kOther, 4, 4, 0, "Ash");
  EXPECT_THROW(Recv90(WorldVillageBodies::CityMoved(kOther, 6, 9, 60)), net::RangeError);
  // Only row 60 is out of range here. After the failure the city holds no cell at all: (4, 4) is
  // free and the record names a row that the grid does not have.
  EXPECT_EQ(world().CellTaken(4, 4), 0);
  EXPECT_EQ(world().Villages[6].Y, 60);
  // Id 0 is no city.
  Recv90(WorldVillageBodies::CityFounded(0, kOther, 1, 1, 0, "Zero"));
  // Id 0 is passed over without an error, unlike 2001, and its cell is not marked either.
  EXPECT_EQ(world().CellTaken(1, 1), 0);
}

TEST_F(WorldVillageTest, MovesClearTheOldCellUnlessKept) {
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t OldTaken;
  };
  // The names are the minors. With keep 1 both (5, 6) and (20, 21) stay taken, while the record
  // names only the new cell.
  const Case cases[] = {
      {"49", WorldVillageBodies::CityMoved(citytest::kOwnId, 3, 20, 21), 0},
      {"57 keep 0", WorldVillageBodies::CityMovedKeep(citytest::kOwnId, 3, 20, 21, false), 0},
      {"57 keep 1", WorldVillageBodies::CityMovedKeep(citytest::kOwnId, 3, 20, 21, true), 1},
  };
  for (const Case& c : cases) {
    Fresh();
    Shown.clear();
    world().StoreCity(3, citytest::kOwnId, 5, 6, 0, "Ash");
    Recv90(c.Body);
    EXPECT_EQ(world().CellTaken(5, 6), c.OldTaken) << c.Name;
    EXPECT_EQ(world().CellTaken(20, 21), 1) << c.Name;
    EXPECT_EQ(world().Villages[3].X, 20) << c.Name;
    EXPECT_EQ(Texts(), (std::vector<std::string>{"City moved to new place"})) << c.Name;
  }
  // Another player's move is silent; 57 without its flag byte ends unread.
  Shown.clear();
  // The record of city 3 still belongs to the player, so the silence shows that the notice goes by
  // the owner in the body, not by the stored one.
  Recv90(WorldVillageBodies::CityMoved(kOther, 3, 30, 31));
  EXPECT_TRUE(Shown.empty());
  std::string cut = WorldVillageBodies::CityMovedKeep(kOther, 3, 40, 41, false);
  cut.pop_back();
  EXPECT_THROW(Recv90(cut), net::RangeError);
  // Column 30 comes from the move before: the flag is read before the record is touched, so a cut
  // body changes nothing there.
  EXPECT_EQ(world().Villages[3].X, 30);
}

// The first field of each family sits right after the minor, and missing
// 16- and 32-bit fields read as 0.
TEST_F(WorldVillageTest, StatusGuildAndBuiltRepliesReadTheirFieldsInOrder) {
  world().StoreCity(4, kOther, 1, 1, 5, "Ash");
  Recv90(WorldVillageBodies::CityStatus(4, 300, 40, 6));
  EXPECT_EQ(world().Prosperity[4], 300);
  EXPECT_EQ(world().Military[4], 40);
  EXPECT_EQ(world().InfoNumberOf(4), 6);
  Recv90(B({90, 21, 4, 0, 0x10, 0x02}));  // military and info missing
  // Low byte first: 0x10, 0x02 is 0x0210, or 528. The missing fields do not keep the earlier 40
  // and 6 but overwrite them with 0.
  EXPECT_EQ(world().Prosperity[4], 0x210);
  EXPECT_EQ(world().Military[4], 0);
  EXPECT_EQ(world().InfoNumberOf(4), 0);

  Recv90(WorldVillageBodies::CityGuild(4, -3, "Red"));
  // Guild ids are signed, so a negative one has to survive the trip.
  EXPECT_EQ(world().GuildIds[4], -3);
  EXPECT_EQ(world().GuildNames[4], "Red");
  Recv90(B({90, 25, 4, 0}));
  EXPECT_EQ(world().GuildIds[4], 0);
  EXPECT_EQ(world().GuildNames[4], "");

  world().StoreCity(9, kOther, 2, 2, 0, "Elm");
  // This reply names an owner, not a city. Cities 4 and 9 both belong to 9100, and only the lower
  // id is marked.
  Recv90(B({90, 19, kOther & 255, kOther >> 8, 0, 0}));
  EXPECT_EQ(world().Built[4], 1);  // the owner's first city
  EXPECT_EQ(world().Built[9], 0);
}

TEST_F(WorldVillageTest, ProtectionFlagsFollowTheirBytes) {
  // 98 flag bytes: those cities are set, the rest stay.
  std::string body = B({90, 47});
  // Byte i belongs to city i + 1: i = 0 writes 1 for city 1, i = 1 writes 2 for city 2, and i = 97
  // writes 2 for city 98.
  for (int i = 0; i < 98; ++i)
    body.push_back(char(i % 3 == 0 ? 1 : 2));
  // Set beforehand so that the check below can tell an untouched flag from one cleared when the
  // bytes run out.
  world().Protected[99] = 1;
  EXPECT_THROW(Recv90(body), net::RangeError);
  EXPECT_EQ(world().Protected[1], 1);
  EXPECT_EQ(world().Protected[2], 0);  // only the byte 1 is true
  EXPECT_EQ(world().Protected[98], 0);
  EXPECT_EQ(world().Protected[99], 1);

  // The steps run in order on one city, so an expected value may be left over from the step
  // before. After 1, the byte 7 leaves the flag at 1, whereas the list of minor 47 takes a byte
  // other than 1 as false.
  for (const auto& [flag, expected] :
       std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}, {0, 0}, {2, 0}, {1, 1}, {7, 1}}) {
    Recv90(WorldVillageBodies::Protection(12, flag));
    EXPECT_EQ(world().Protected[12], expected) << int(flag);
  }
}

TEST_F(WorldVillageTest, OccupationFlagsAndTheOwnSite) {
  const int own = int(citytest::kOwnId);
  // Two entries, then one cut inside its name: the list stops there.
  std::string list = B({90, 41, 3, 0});
  // An entry is the owner in four bytes, column, row, kind, name length and name: here cell (4,
  // 5), kind 1 and two letters.
  list += B({own & 255, own >> 8 & 255, 0, 0, 4, 5, 1, 2}) + "Me";
  list += B({0x10, 0, 0, 0, 50, 50, 2, 20}) + std::string(20, 'n');
  list += B({0x11, 0, 0, 0, 7});  // ends before its row
  // An old entry outside the list, to show that the list replaces the cells instead of adding to
  // them.
  world().StoreOccupyCell(9, 9, kOther, 2, "Old");
  Recv90(list);
  EXPECT_EQ(world().OccupyCells[9][9].OwnerId, 0);
  const TOccupyRec& mine = world().OccupyCells[4][5];
  EXPECT_EQ(mine.OwnerId, own);
  EXPECT_EQ(mine.Kind, 1);
  // Pixels of the block's corner: column 4 gives (4 - 1) * 80 = 240, and row 5 gives (5 - 1) * 64
  // = 256.
  EXPECT_EQ(mine.WorldX, 240);
  EXPECT_EQ(mine.WorldY, 256);
  EXPECT_EQ(mine.ThumbX, 19);
  EXPECT_EQ(mine.ThumbY, 16);
  // The entry announces and carries 20 letters, of which the cell keeps the first 16.
  EXPECT_EQ(world().OccupyCells[50][50].OwnerName, std::string(16, 'n'));
  EXPECT_EQ(world().OccupyCells[7][7].OwnerId, 0);
  EXPECT_TRUE(world().OwnSiteOn);
  EXPECT_EQ(world().OwnSiteX, 4);

  // A cell outside the world, and a cut single cell, store nothing.
  Recv90(WorldVillageBodies::OccupyCell(kOther, 51, 1, 2, "X"));
  // The body gives owner 1 and cell (3, 3) and then ends before the kind. That is dropped quietly,
  // without a RangeError.
  Recv90(B({90, 42, 1, 0, 0, 0, 3, 3}));
  EXPECT_EQ(world().OccupyCells[3][3].OwnerId, 0);
  // Clearing the own site takes the marker away.
  Recv90(B({90, 43, 4, 5}));
  EXPECT_EQ(world().OccupyCells[4][5].OwnerId, 0);
  EXPECT_FALSE(world().OwnSiteOn);
  EXPECT_EQ(world().OwnSiteX, 0);
  // A colony of the player is not a reserved site.
  Recv90(WorldVillageBodies::OccupyCell(citytest::kOwnId, 8, 8, 2, "Me"));
  EXPECT_FALSE(world().OwnSiteOn);
}

TEST_F(WorldVillageTest, NoticesOfReservationsPointsAndUpgrades) {
  // Indexed by the result byte. The nullptr at 0 and at 7 stands for codes that show nothing.
  const char* reserve[] = {nullptr,
                           "Reserved land expire",
                           "Area reserved",
                           "Reserve space for Fort LV up",
                           "City has been robbed",
                           "Server is busy",
                           "Unavailable",
                           nullptr};
  for (int result = 0; result <= 7; ++result) {
    Shown.clear();
    Recv90(B({90, 45, result}));
    if (reserve[result])
      EXPECT_EQ(Texts(), (std::vector<std::string>{reserve[result]})) << result;
    else
      EXPECT_TRUE(Shown.empty()) << result;
  }
  const struct {
    int Minor;
    const char* Text;
  } timed[] = {{50, "Can't move. Points fault"},
               {55, "Points deduction failed"},
               {56, "Max number of Cities reached"}};
  for (const auto& t : timed) {
    Shown.clear();
    Recv90(B({90, t.Minor}));
    ASSERT_EQ(Shown.size(), 1u) << t.Minor;
    EXPECT_EQ(Shown[0].Text, t.Text);
    EXPECT_EQ(Shown[0].Ms, 2000);
  }
  // 0xDC, 0x05 is 0x05DC, the 1500 in the chat line.
  Recv90(B({90, 51, 0xDC, 0x05, 0, 0}));
  EXPECT_NE(LastChat().find("City move paid1500pts"), std::string::npos) << LastChat();
  EXPECT_EQ(chat_.ChatList->Store.back().SenderId, citytest::kOwnId);
  Recv90(B({90, 54, 7}));  // a short number reads as 0
  EXPECT_NE(LastChat().find("Building here require Points0pts"), std::string::npos);

  Shown.clear();
  Recv90(B({90, 112, 2}));
  Recv90(B({90, 112, 3}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Send troops off"}));
}

TEST_F(WorldVillageTest, UpgradeNoticeIsCutAtTwentyFourBytes) {
  // "Fort" + the five-character Big5 text: 14 bytes, whole.
  Recv90(B({90, 112, 1}));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text, "Fort\xAA\x40\xAF\xC5\xA4\xA3\xB6\x7D\xA9\xF1");
  // The Big5 bytes read back as the upgrade text.
  iconv_t cd = iconv_open("UTF-8", "BIG5");
  ASSERT_NE(cd, iconv_t(-1));
  // A copy without the four letters of "Fort", because iconv needs a writable pointer that it can
  // move along the input.
  std::string in = Shown[0].Text.substr(4);
  char out[64] = {};
  char* ip = in.data();
  char* op = out;
  // One byte less than the buffer, so the zeroed last byte always ends the text for the comparison
  // below.
  size_t il = in.size(), ol = sizeof(out) - 1;
  ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1));
  iconv_close(cd);
  EXPECT_STREQ(out, "\xE6\x98\x87\xE7\xB4\x9A\xE4\xB8\x8D\xE9\x96\x8B\xE6\x94\xBE");
  // The longest fort name the table holds fills the 24 bytes.
  namespace f = tables::building_field;
  fixtures::TableFileWriter w(tables::kBuildingLayout);
  // The record takes id 100, the fort's, so that the notice picks up this name.
  w.Add().Str(f::Name, f::NameCapacity, std::string(20, 'F')).U16(f::Id, 100);
  tables::ListNoticeSink notices;
  TFBuilding longNames;
  const auto bytes = w.Write();
  longNames.LoadFromBytes(bytes, tables::TableKeys{}, notices);
  BuildingTable = &longNames;
  Shown.clear();
  Recv90(B({90, 112, 1}));
  // Put back before the ASSERT below, which leaves the test on failure and would otherwise keep
  // the global on a destroyed local table.
  BuildingTable = &buildings_;
  ASSERT_EQ(Shown.size(), 1u);
  // Of the 20 letters written 14 arrive, and with the ten Big5 bytes that makes exactly 24, so no
  // two-byte character is split.
  EXPECT_EQ(Shown[0].Text, std::string(14, 'F') + "\xAA\x40\xAF\xC5\xA4\xA3\xB6\x7D\xA9\xF1");
}

TEST_F(WorldVillageTest, RebuiltNpcBasesClearTheirRuin) {
  for (int b = 1; b <= 10; ++b)
    world().NpcBases[size_t(b)].Raw[6] = 1;
  // Ids 0, 11 and 255 are outside 1..10 and are skipped without ending the list: base 10 comes
  // after 11 and is still cleared.
  Recv90(B({90, 111, 0, 3, 11, 10, 255}));
  EXPECT_TRUE(world().NpcBases[1].Destroyed());
  EXPECT_FALSE(world().NpcBases[3].Destroyed());
  EXPECT_FALSE(world().NpcBases[10].Destroyed());
}

TEST_F(WorldVillageTest, CityRequestsLeaveWithExactBodies) {
  PlaceFort(2);
  world().StoreCity(7, kOther, 12, 13, 0, "Ash");
  // The item that the move by item accepts; the refusal test below puts another one in its slot.
  player_.Inventory[1].ItemId = 34349;
  struct Case {
    const char* Name;
    std::function<bool()> Run;
    std::string Body;
  };
  const int own = int(citytest::kOwnId);
  // Ids, cells and the building kind travel as 16 bits, low byte first, while the slot is a single
  // byte. A visit sends the owner of city 7 and not the id 7. Minor 34 puts the cell before the
  // city, minor 36 the city before the cell.
  const Case cases[] = {
      {"found", [&] { return world().RequestFoundCity(3, 9, 100, 10); },
       B({90, 5, 3, 0, 9, 0, 100, 0, 10, own & 255, own >> 8 & 255, 0, 0})},
      {"delete", [&] { return world().RequestDeleteCity(7); }, B({90, 3, 7, 0})},
      {"visit", [&] { return world().RequestVisit(7); },
       B({90, 32, kOther & 255, kOther >> 8, 0, 0})},
      {"move", [&] { return world().RequestMoveCity(20, 21, 7); }, B({90, 34, 20, 0, 21, 0, 7, 0})},
      {"move by item", [&] { return world().RequestMoveCityByItem(20, 21, 7, 1); },
       B({90, 36, 7, 0, 20, 0, 21, 0, 1})},
  };
  for (const Case& c : cases) {
    session_.ClearSent();
    EXPECT_TRUE(c.Run()) << c.Name;
    EXPECT_EQ(Sent(), (std::vector<std::string>{c.Body})) << c.Name;
  }
  // Colonising asks first; OK sends the cell.
  world().StoreCity(8, citytest::kOwnId, 30, 30, 0, "Mine");
  session_.ClearSent();
  Recv90(B({90, 46, 44, 45}));
  EXPECT_TRUE(Sent().empty());
  // An ASSERT, because calling an empty std::function would throw.
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, 17, 44, 45})}));
}

TEST_F(WorldVillageTest, CityRequestsRefusedBeforeTheyLeave) {
  world().StoreCity(7, kOther, 12, 13, 0, "Ash");
  player_.Inventory[4].ItemId = 34229;
  struct Case {
    const char* Name;
    std::function<bool()> Run;
    const char* Text;  // nullptr: refused silently
  };
  // The order of checks shows here: no fort stands yet, but a wrong kind or slot 0 is refused
  // silently, so both are tested before the fort and its message.
  const Case cases[] = {
      {"no fort", [&] { return world().RequestFoundCity(1, 1, 100, 10); },
       "Can't add City, Fort LV low"},
      {"kind", [&] { return world().RequestFoundCity(1, 1, 101, 10); }, nullptr},
      {"no slot", [&] { return world().RequestFoundCity(1, 1, 100, 0); }, nullptr},
      {"wrong item", [&] { return world().RequestMoveCityByItem(1, 1, 7, 4); }, nullptr},
      {"no item slot", [&] { return world().RequestMoveCityByItem(1, 1, 7, 0); }, nullptr},
      {"empty city", [&] { return world().RequestDeleteCity(8); }, nullptr},
      {"visit nobody", [&] { return world().RequestVisit(2001); }, nullptr},
      {"colonise from nowhere", [&] { return world().SendColonize(); }, nullptr},
  };
  for (const Case& c : cases) {
    Shown.clear();
    EXPECT_FALSE(c.Run()) << c.Name;
    EXPECT_EQ(Texts(), c.Text ? std::vector<std::string>{c.Text} : std::vector<std::string>{})
        << c.Name;
  }
  // Placed only now because the first case needs the fort to be missing. Level 1 is enough, so the
  // next refusal comes from the taken cell (12, 13).
  PlaceFort(1);
  Shown.clear();
  EXPECT_FALSE(world().RequestFoundCity(12, 13, 100, 10));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Taken by another City"}));
  // Paying for an obstacle needs an obstacle.
  EXPECT_FALSE(world().RequestFoundCityPaid(2, 2, 100, 10));
  // The city's battle and attack refuse a move.
  city_.Fighting = true;
  Shown.clear();
  EXPECT_FALSE(world().RequestMoveCity(1, 1, 7));
  city_.Fighting = false;
  city_.Attacking = true;
  EXPECT_FALSE(world().RequestMoveCity(1, 1, 7));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Can't do while in battle", "First cancel attack"}));
  // Sent is not cleared anywhere in this test, so this covers each refusal above.
  EXPECT_TRUE(Sent().empty());

  // Founding a second city says so and still asks.
  city_.Attacking = false;
  world().StoreCity(9, citytest::kOwnId, 30, 30, 0, "Mine");
  Shown.clear();
  EXPECT_TRUE(world().RequestFoundCity(2, 2, 100, 10));
  // The notice is a warning and not a refusal: the call returned true and one request follows.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"City already established"}));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(WorldVillageTest, ComposerCasesOfTheMajor90Requests) {
  // Bytes that the composer appends unchanged after the minor, for the requests in the first list.
  world().RequestPayload = B({1, 2, 3});
  for (const uint8_t minor : {2, 4, 9, 11, 12, 18, 19, 20, 31, 101, 102}) {
    session_.ClearSent();
    session_.Connect.Send(90, minor, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, minor, 1, 2, 3})})) << int(minor);
  }
  // These two send the bare minor, although the payload is still filled and the argument is 5.
  for (const uint8_t minor : {10, 100}) {
    session_.ClearSent();
    session_.Connect.Send(90, minor, 5);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, minor})})) << int(minor);
  }
  session_.ClearSent();
  session_.Connect.Send(90, 103, 2);
  session_.Connect.Send(90, 0, 0);
  session_.Connect.Send(90, 22, 0);
  // Minor 103 carries its argument as one byte. Minors 0 and 22 compose nothing, so a single body
  // is left from three calls.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, 103, 2})}));
}

TEST_F(WorldVillageTest, CityMessagesReachTheRegistry) {
  // The fort's upgrade to level 2 marks the own city built.
  world().StoreCity(3, citytest::kOwnId, 5, 5, 0, "Mine");
  // State 6, level 1: the fort has to stand below level 2 for the message that follows to raise
  // it.
  Grid().AddBuilding(10, citytest::CityRecord(100, 30, 40, 6, 1), 3);
  city_.FortLv2 = true;
  city_.OwnerId = citytest::kOwnId;
  // This goes through major 6, not 90, so the registry is also changed by the city's own messages.
  Recv(B({6, 10, 100, 0, 1, 100, 0, 2, 0}));
  EXPECT_EQ(world().Built[3], 1);
  // The card event names the city it was used on.
  world().Names[1234] = "Ash";
  std::string record = B({18, 3, 0, 0xD2, 0x04, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0});
  // rfind with position 0 matches only at the start, so whatever follows the prefix is left open.
  // The name is found because 0xD2, 0x04 is 0x04D2, or 1234.
  EXPECT_EQ(TStructManage::CityEventText(record, "").rfind("AshUsed on Guild", 0), 0u);
}

}  // namespace
