// The strategic war of the registry: the city lists and NPC bases, the war
// requests and replies, and the marching armies.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/text_helpers.h"
#include "features/city/map/strategic_map.h"
#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/village_attacker.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "features/city/world/world_village_registration.h"
#include "fixtures/world_war_bodies.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "net/field_codec.h"
#include "platform/clock.h"
#include "tests/city/city_fixture.h"

namespace {

using fixtures::TWarCityEntry;
using fixtures::TWarMarchEntry;
using fixtures::WorldWarBodies;
using nettest::B;

constexpr uint32_t kWarOther = 9100;

class WarRecordingBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Texts.emplace_back(text, ms);
  }
  std::vector<std::pair<std::string, int32_t>> Texts;
};

class WorldWarTest : public ::testing::Test, public citytest::CityFixture {
 protected:
  WorldWarTest() {
    RegisterWorldVillageMessages(session_.Connect.Handlers, session_.Connect.Builders);
    WorldVillageManage = owned_.get();
    MsgBox = &question_;
    TimedMsgBox2 = &mid_;
    SendSoldierMenu = &menu_;
    platform::SetClock(&clock_);
    VillageStrategicMap = map_.get();
    WorldMapResetWar();
    VillageArmies().ResetAttackers();
  }
  ~WorldWarTest() override {
    VillageArmies().ResetAttackers();
    WorldMapResetWar();
    map_.reset();
    platform::SetClock(nullptr);
    SendSoldierMenu = nullptr;
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    WorldVillageManage = nullptr;
  }
  void Recv90(const std::string& body) {
    session_.Connect.Handlers.DispatchMessage(90, std::string_view(body).substr(1));
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& s : Shown)
      t.push_back(s.Text);
    return t;
  }
  static TWarCityEntry Entry(uint16_t id, uint32_t owner, uint16_t x, uint16_t y,
                             std::string name = "City") {
    TWarCityEntry e;
    e.Id = id;
    e.Owner = owner;
    e.X = x;
    e.Y = y;
    e.Name = std::move(name);
    return e;
  }
  TWorldVillageManage& world() { return *owned_; }

  std::unique_ptr<TWorldVillageManage> owned_ = std::make_unique<TWorldVillageManage>();
  TFq_TalkMsgFormPlus question_;
  WarRecordingBox2 mid_;
  TSendSoldierMenu menu_;
  platform::SteppedClock clock_;
  // The own marches are the map's.
  std::unique_ptr<TVillageStrategicMap> map_ = std::make_unique<TVillageStrategicMap>();
};

TEST_F(WorldWarTest, CityListStoresEachEntryFieldByField) {
  TWarCityEntry full = Entry(7, kWarOther, 12, 34, "Ash");
  full.Info = 0x0102;
  full.Prosperity = 0x0304;
  full.GuildName = "Blue";
  full.Guild = -5;
  full.Military = 0x0506;
  full.Built = 2;  // anything but 1 is not built
  TWarCityEntry bare = Entry(9, 0, 3, 4, "");
  bare.Built = 1;
  // The entry's first field (the id) follows the count at payload byte 3.
  const std::string body = WorldWarBodies::CityList({full, bare});
  EXPECT_EQ(uint8_t(body[4]), 7);
  EXPECT_EQ(WorldWarBodies::CityEntry(bare).size(), 23u);
  world().Names[9] = "Old";
  world().StoreCity(20, kWarOther, 40, 40, 0, "Gone");
  Recv90(body);
  const TVillageRec& v = world().Villages[7];
  EXPECT_EQ(v.OwnerId, int32_t(kWarOther));
  EXPECT_EQ(v.X, 12);
  EXPECT_EQ(v.Y, 34);
  EXPECT_EQ(v.InfoNumber, 0x0102);
  EXPECT_EQ(world().Prosperity[7], 0x0304);
  EXPECT_EQ(world().Names[7], "Ash");
  EXPECT_EQ(world().GuildNames[7], "Blue");
  EXPECT_EQ(world().GuildIds[7], -5);
  EXPECT_EQ(world().Military[7], 0x0506);
  EXPECT_EQ(world().Built[7], 0);
  EXPECT_EQ(world().Built[9], 1);
  EXPECT_EQ(world().Names[9], "");
  EXPECT_EQ(world().CellTaken(3, 4), 1);
  // The list replaces the records and the grid; an ownerless city does not count.
  EXPECT_EQ(world().OwnerOf(20), 0);
  EXPECT_EQ(world().CellTaken(40, 40), 0);
  EXPECT_EQ(world().CityCount, 1);

  // A duplicate id keeps the second entry and counts twice; more cities add.
  Recv90(WorldWarBodies::CityList({Entry(5, 1, 1, 1, "A"), Entry(5, 2, 2, 2, "B")}));
  EXPECT_EQ(world().Names[5], "B");
  EXPECT_EQ(world().CityCount, 2);
  Recv90(WorldWarBodies::CityList({Entry(6, 3, 6, 6), Entry(8, 0, 8, 8)}, true));
  EXPECT_EQ(world().CityCount, 3);
  EXPECT_EQ(world().CellTaken(2, 2), 1);
  // An empty full list empties everything.
  Recv90(WorldWarBodies::CityList({}));
  EXPECT_EQ(world().CityCount, 0);
  EXPECT_EQ(world().CellTaken(6, 6), 0);
  EXPECT_EQ(world().OwnerOf(6), 0);
}

TEST_F(WorldWarTest, CityListsEndSilentlyAtABadEntry) {
  struct Case {
    const char* Name;
    TWarCityEntry Third;
    int32_t Count;         // announced
    bool ThirdFieldsKept;  // the bad entry's record was written
  };
  const Case cases[] = {
      {"id 2001", Entry(2001, 5, 3, 3), 4, false},
      {"x 51", Entry(30, 5, 51, 3), 4, true},
      {"y 51", Entry(30, 5, 3, 51), 4, true},
      {"shorter than its count", Entry(30, 5, 3, 3), 5, true},
  };
  for (const Case& c : cases) {
    for (const bool more : {false, true}) {
      owned_ = std::make_unique<TWorldVillageManage>();
      WorldVillageManage = owned_.get();
      world().CityCount = 10;
      std::vector<TWarCityEntry> entries = {Entry(1, 5, 1, 1), Entry(2, 5, 2, 2), c.Third};
      if (std::string(c.Name) != "shorter than its count") entries.push_back(Entry(4, 5, 4, 4));
      EXPECT_NO_THROW(Recv90(WorldWarBodies::CityList(entries, more, c.Count))) << c.Name << more;
      EXPECT_EQ(world().OwnerOf(2), 5) << c.Name;
      EXPECT_EQ(world().OwnerOf(4), 0) << c.Name;
      EXPECT_EQ(world().OwnerOf(30), c.ThirdFieldsKept ? 5 : 0) << c.Name;
      // The full list counted as it went; the further list adds nothing.
      const int32_t third = std::string(c.Name) == "shorter than its count" ? 1 : 0;
      EXPECT_EQ(world().CityCount, more ? 10 : 2 + third) << c.Name << more;
    }
  }
}

TEST_F(WorldWarTest, RemovedCitiesLowerTheCountOnlyForOwnedRecords) {
  Recv90(WorldWarBodies::CityList({Entry(3, 5, 3, 3), Entry(4, 5, 4, 4), Entry(6, 5, 6, 6)}));
  world().CityGrid[0][0] = 1;
  VillageArmies().StartCityArmy(3, 4, 1, 9, false);
  ASSERT_EQ(VillageArmies().CityAttackers[3][1].Finished, 0);
  Recv90(WorldWarBodies::CitiesRemoved({3, 12}));
  EXPECT_EQ(world().CityCount, 2);
  EXPECT_EQ(world().CellTaken(3, 3), 0);
  EXPECT_EQ(world().CityGrid[0][0], 0);  // the empty record's cell
  EXPECT_EQ(VillageArmies().CityAttackers[3][1].Finished, 1);
  // An id above 2000 raises there; the removals before it stay.
  EXPECT_THROW(Recv90(WorldWarBodies::CitiesRemoved({4, 2001, 6})), net::RangeError);
  EXPECT_EQ(world().OwnerOf(4), 0);
  EXPECT_EQ(world().OwnerOf(6), 5);
  EXPECT_EQ(world().CityCount, 1);
  // A count of 0 or less removes nothing.
  Recv90(B({90, 99, 255, 255, 255, 255, 6, 0, 0, 0}));
  EXPECT_EQ(world().OwnerOf(6), 5);
  // A huge count over a short body stops at its end.
  Recv90(B({90, 99, 255, 255, 255, 127, 6, 0, 0, 0}));
  EXPECT_EQ(world().OwnerOf(6), 0);
}

TEST_F(WorldWarTest, NpcBaseListsAndStates) {
  const std::string a = WorldWarBodies::NpcBaseBlock(2, 10, 11);
  const std::string b = WorldWarBodies::NpcBaseBlock(3, 20, 21, true);
  struct Case {
    const char* Name;
    std::string Body;
    int32_t Count;
    uint8_t Base2X;  // column of base 2 afterwards
    uint8_t Base5X;
  };
  const std::string cut = WorldWarBodies::NpcBases({{2, a}, {5, b}}).substr(0, 2 + 1 + 521 + 4);
  const Case cases[] = {
      {"two", WorldWarBodies::NpcBases({{2, a}, {5, b}}), 2, 10, 20},
      {"count 11", WorldWarBodies::NpcBases({{2, a}}, 11), 0, 0, 0},
      {"count 0", WorldWarBodies::NpcBases({}), 0, 0, 0},
      {"index 0 second", WorldWarBodies::NpcBases({{2, a}, {0, b}, {5, b}}), 0, 10, 0},
      {"index 11 first", WorldWarBodies::NpcBases({{11, a}}), 0, 0, 0},
      {"last block cut", cut, 2, 10, 20},
  };
  for (const Case& c : cases) {
    world().NpcBases[5].Raw[400] = 9;
    world().NpcBaseCount = 7;
    Recv90(c.Body);
    EXPECT_EQ(world().NpcBaseCount, c.Count) << c.Name;
    EXPECT_EQ(world().NpcBases[2].X(), c.Base2X) << c.Name;
    EXPECT_EQ(world().NpcBases[5].X(), c.Base5X) << c.Name;
    EXPECT_EQ(world().NpcBases[5].Raw[400], 0) << c.Name;
  }
  // The cut block keeps zeros past its last byte.
  Recv90(cut);
  EXPECT_EQ(world().NpcBases[5].Raw[2], 20);
  EXPECT_EQ(world().NpcBases[5].Raw[3], 0);
  EXPECT_FALSE(world().NpcBases[5].Destroyed());
  // A missing index byte is a handler error; an empty body changes nothing.
  EXPECT_THROW(Recv90(B({90, 10, 1})), net::RangeError);
  world().NpcBaseCount = 3;
  Recv90(B({90, 10}));
  EXPECT_EQ(world().NpcBaseCount, 3);

  // 90/11: the destroyed flag of bases 1..10 only.
  Recv90(WorldWarBodies::NpcBaseState(4, 1));
  EXPECT_TRUE(world().NpcBases[4].Destroyed());
  Recv90(WorldWarBodies::NpcBaseState(4, 0));
  EXPECT_FALSE(world().NpcBases[4].Destroyed());
  Recv90(WorldWarBodies::NpcBaseState(11, 1));
  Recv90(B({90, 11, 4}));
  EXPECT_FALSE(world().NpcBases[4].Destroyed());
}

TEST_F(WorldWarTest, NpcBaseAlarmFlagsAreCheckedBeforeTheyChangeAnything) {
  Recv90(WorldWarBodies::NpcBaseAlarm(3, 255));
  EXPECT_TRUE(WorldMapBaseAlarm(3));
  EXPECT_THROW(Recv90(WorldWarBodies::NpcBaseAlarm(3, 256)), net::RangeError);
  EXPECT_TRUE(WorldMapBaseAlarm(3));
  EXPECT_THROW(Recv90(WorldWarBodies::NpcBaseAlarm(11, 0)), net::RangeError);
  Recv90(WorldWarBodies::NpcBaseAlarm(3, 0));
  EXPECT_FALSE(WorldMapBaseAlarm(3));
  Recv90(WorldWarBodies::NpcBaseAlarm(0, 1));
  // A short flag reads as 0 and clears.
  Recv90(WorldWarBodies::NpcBaseAlarm(2, 1));
  Recv90(B({90, 14, 2}));
  EXPECT_FALSE(WorldMapBaseAlarm(2));
}

TEST_F(WorldWarTest, WarRequestsLeaveWithExactBodies) {
  menu_.Groups[1] = {137, 2, 200, 1};
  menu_.Groups[2] = {141, 1, 9, 0};  // not chosen
  menu_.Groups[3] = {142, 1, 0, 1};  // chosen without a count
  menu_.Groups[4] = {143, 1, 200, 1};
  world().StoreCity(8, citytest::kOwnId, 30, 30, 0, "Mine");
  world().StoreOccupyCell(31, 32, kWarOther, 2, "Sub");
  world().StoreOccupyCell(33, 34, kWarOther, 1, "Site");
  // Two groups of 200 send the total byte 144.
  const std::string groups = B({144, 2, 137, 0, 200, 143, 0, 200});
  struct Case {
    const char* Name;
    std::function<bool()> Run;
    std::string Body;  // "" refused
  };
  const Case cases[] = {
      {"attack", [&] { return world().RequestAttack(8, 0x0203, 28, 2, false); },
       B({90, 4, 8, 0, 3, 2, 28, 2}) + groups},
      {"base", [&] { return world().RequestAttack(8, 10, 9, 1, true); },
       B({90, 6, 8, 0, 10, 0, 9, 1}) + groups},
      {"base 11", [&] { return world().RequestAttack(8, 11, 9, 1, true); }, ""},
      {"no own city", [&] { return world().RequestAttack(0, 5, 9, 1, false); }, ""},
      {"no target", [&] { return world().RequestAttack(8, 0, 9, 1, false); }, ""},
      {"troops", [&] { return world().RequestOccupyTroops(8, 31, 32, 34, 3); },
       B({90, 18, 8, 0, 31, 32, 34, 3}) + groups},
      {"troops to a site", [&] { return world().RequestOccupyTroops(8, 33, 34, 34, 3); }, ""},
      {"troops off the world", [&] { return world().RequestOccupyTroops(8, 51, 32, 34, 3); }, ""},
      {"cancel", [&] { return world().RequestCancel(3); }, B({90, 9, 3})},
      {"cancel slot 4", [&] { return world().RequestCancel(4); }, ""},
  };
  for (const Case& c : cases) {
    session_.ClearSent();
    EXPECT_EQ(c.Run(), !c.Body.empty()) << c.Name;
    EXPECT_EQ(Sent(),
              c.Body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Body})
        << c.Name;
  }
  // Troops need the own city on the map.
  world().RemoveCity(8);
  session_.ClearSent();
  EXPECT_FALSE(world().RequestOccupyTroops(8, 31, 32, 34, 3));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WorldWarTest, RefusalCodesShowTheirTable) {
  struct Case {
    int Code;
    const char* Text;  // nullptr: nothing
    int32_t Ms;
  };
  const Case cases[] = {
      {0, nullptr, 0},
      {1, "Can't attack, City destroyed", 2000},
      {10, "Can't attack other targets during attack", 2000},
      {11, "Qty not assigned", 1000},
      {15, "Too late to enter", 1000},
      {16, "Low food, decrease soldiers", 2000},
      {17, nullptr, 0},
      {19, "Target City been destoyed", 2000},
      {24, "Have to be ally", 2000},
      {25, nullptr, 0},
      {30, nullptr, 0},
      {31, "Your IP is stolen", 2000},
      {34, "Can't enter. Protection Medal is on", 2000},
      {35, nullptr, 0},
  };
  for (const Case& c : cases) {
    Shown.clear();
    Recv90(B({90, 5, c.Code}));
    if (!c.Text) {
      EXPECT_TRUE(Shown.empty()) << c.Code;
      continue;
    }
    ASSERT_EQ(Shown.size(), 1u) << c.Code;
    EXPECT_EQ(Shown[0].Text, c.Text);
    EXPECT_EQ(Shown[0].Ms, c.Ms) << c.Code;
  }
}

TEST_F(WorldWarTest, DispatchedMarchesFillTheOwnSlots) {
  struct Case {
    bool ToBase;
    uint8_t Kind;
    const char* Text;  // nullptr: none
    uint8_t Forces;    // soldiers 5, plus the player in person
  };
  const Case cases[] = {
      {false, 9, "Attack the City", 6}, {false, 28, "Attack the City", 5},
      {false, 26, "Reinf. village", 6}, {false, 32, "Reinf. village", 5},
      {true, 9, "Attack the City", 6},  {true, 28, nullptr, 5},
      {true, 26, "Reinf. village", 5},  {false, 34, nullptr, 5},
  };
  for (const Case& c : cases) {
    Shown.clear();
    WorldMapResetMarch(2);
    Recv90(WorldWarBodies::AttackDispatched(8, 4, c.Kind, 2, 5, c.ToBase));
    EXPECT_EQ(Texts(), c.Text ? std::vector<std::string>{c.Text} : std::vector<std::string>{})
        << int(c.Kind) << c.ToBase;
    EXPECT_TRUE(WorldMapSlotActive(2));
    EXPECT_EQ(WorldMapSlotTarget(2), 4);
    EXPECT_EQ(WorldMapSlotToBase(2), c.ToBase);
    EXPECT_EQ(WorldMapSlotForces(2), c.Forces) << int(c.Kind) << c.ToBase;
  }
  // The first field is the own city: 0 begins nothing.
  WorldMapResetMarch(1);
  Recv90(WorldWarBodies::AttackDispatched(0, 4, 9, 1, 5));
  EXPECT_FALSE(WorldMapSlotActive(1));
}

TEST_F(WorldWarTest, SlotAnswersAndTheLaunchQuestion) {
  world().StoreCity(4, kWarOther, 20, 20, 0, "Ash");
  // 90/20 accepted: slot 2 ready and active against city 4.
  Recv90(B({90, 20, 1, 2, 9, 7, 4, 0, 0, 1}));
  EXPECT_EQ(player_.CityWarReady, 1);
  EXPECT_TRUE(WorldMapSlotReady(2));
  EXPECT_TRUE(WorldMapSlotActive(2));
  EXPECT_EQ(world().SlotForces[2], 7);
  ASSERT_EQ(mid_.Texts.size(), 1u);
  EXPECT_EQ(mid_.Texts[0].first, "Enter City");
  // Refused, short or slot 4: nothing changes, nothing shown.
  mid_.Texts.clear();
  player_.CityWarReady = 0;
  for (const std::string& body : {B({90, 20, 0, 3, 9, 7, 4, 0, 0, 1}),
                                  B({90, 20, 1, 4, 9, 7, 4, 0, 0, 1}), B({90, 20, 1, 3, 9})}) {
    EXPECT_NO_THROW(Recv90(body));
  }
  EXPECT_EQ(player_.CityWarReady, 0);
  EXPECT_FALSE(WorldMapSlotReady(3));
  EXPECT_TRUE(mid_.Texts.empty());
  Recv90(B({90, 17, 1, 5, 9, 7, 1}));
  EXPECT_TRUE(mid_.Texts.empty());

  // 90/18 without the war-ready flag: too late, no question.
  Recv90(WorldWarBodies::AttackReady({{2, 10}}));
  ASSERT_EQ(mid_.Texts.size(), 1u);
  EXPECT_EQ(mid_.Texts[0].first, "Too late to enter");
  EXPECT_FALSE(question_.OnOK);

  // 90/17 accepted marks the slot ready; 90/18 of slots 3 and 2 asks about 2.
  Recv90(B({90, 17, 1, 2, 9, 7, 0}));
  EXPECT_EQ(player_.CityWarReady, 1);
  Recv90(WorldWarBodies::AttackReady({{3, 1}, {0, 1}, {2, 9}}));
  EXPECT_EQ(world().CurrentSlot, 2);
  EXPECT_EQ(question_.Text,
            "Target:Ash's City      \rATK force:7     \rPayer atk         \r"
            "Attack ready. Launch now?");
  ASSERT_TRUE(question_.OnOK);
  session_.ClearSent();
  question_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, 12, 2})}));
  EXPECT_FALSE(WorldMapSlotReady(2));
  EXPECT_EQ(player_.CityWarReady, 0);
  EXPECT_EQ(world().CurrentSlot, 0);
  EXPECT_EQ(world().SlotForces[2], 0);

  // Slot 1 then slot 5 asks nothing; a launch after the flag was cleared sends nothing.
  question_.OnOK = nullptr;
  Recv90(B({90, 17, 1, 1, 28, 3, 0}));
  EXPECT_THROW(Recv90(WorldWarBodies::AttackReady({{1, 1}, {5, 1}})), net::RangeError);
  EXPECT_FALSE(question_.OnOK);
  world().AskLaunch(1);
  ASSERT_TRUE(question_.OnOK);
  EXPECT_EQ(question_.Text.substr(question_.Text.find("ATK")),
            "ATK force:3     \rDidn't atk         \rAttack ready. Launch now?");
  player_.CityWarReady = 0;
  session_.ClearSent();
  mid_.Texts.clear();
  question_.OnOK();
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(mid_.Texts.size(), 1u);
  EXPECT_EQ(mid_.Texts[0].first, "Too late to enter");

  // A refused 90/17 empties the slot and recomputes the flag.
  player_.CityWarReady = 1;
  Recv90(B({90, 17, 0, 1, 0, 0, 0}));
  EXPECT_FALSE(WorldMapSlotReady(1));
  EXPECT_EQ(player_.CityWarReady, 0);
  // Ready flag on, slot not ready: the attack failed.
  player_.CityWarReady = 1;
  mid_.Texts.clear();
  world().AskLaunch(3);
  EXPECT_EQ(mid_.Texts.at(0).first, "Attack failed or time is over");
}

TEST_F(WorldWarTest, TributeIsAskedAndAnsweredOnlyWhilePending) {
  player_.Name = "Hero";
  session_.ClearSent();
  EXPECT_FALSE(world().AcceptTribute());
  EXPECT_TRUE(Sent().empty());
  Recv90(WorldWarBodies::TributeDemand(2, 100, 20, 3));
  EXPECT_EQ(player_.CityTributePending, 1);
  EXPECT_EQ(question_.Text,
            "\xA5\xBB\xA4\x6A\xA4\x48\xA9\x52\xA5\x4FHero\xA5\xE6\xA5\x58\xB6\xC0\xAA\xF7"
            "#R100/#Rpcs ,Ore#R20/#Rpcs ,food#R3/#Rpcs ,We let you go!");
  EXPECT_FALSE(question_.Modal);
  ASSERT_TRUE(question_.OnOK && question_.OnCancel);
  question_.OnOK();
  question_.OnCancel();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, 103, 1}), B({90, 103, 2})}));
  // Withdrawn: the flag clears and answers send nothing.
  Recv90(B({90, 109, 2, 2}));
  EXPECT_EQ(player_.CityTributePending, 0);
  session_.ClearSent();
  EXPECT_FALSE(world().RefuseTribute());
  EXPECT_TRUE(Sent().empty());
  Recv90(B({90, 109, 4, 2}));
  EXPECT_EQ(mid_.Texts.at(0).first, "Going to to our City");
}

TEST_F(WorldWarTest, MarchRepliesStartAndResumeArmies) {
  Recv90(WorldWarBodies::CityList({Entry(3, kWarOther, 3, 3, "Far"),
                                   Entry(4, citytest::kOwnId, 6, 3, "Home"),
                                   Entry(5, kWarOther + 1, 9, 9, "Near")}));
  TVillageArmies& armies = VillageArmies();
  // 102 against the own city: listed, with its message.
  Recv90(WorldWarBodies::MarchBegun(3, 4, 9, 1));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Attack incoming"}));
  const TVillageAttacker& a = armies.CityAttackers[3][1];
  EXPECT_EQ(a.Finished, 0);
  EXPECT_EQ(a.Shown, 1);
  EXPECT_EQ(a.Kind, 9);
  // Straight to the right: from 20 px right of the home centre to 20 px left of the target's.
  EXPECT_EQ(a.X, 2 * 80 + 40 + 20);
  EXPECT_EQ(a.EndX, 5 * 80 + 40 - 20);
  EXPECT_EQ(a.Y, 2 * 64 + 32);
  // Listed already: 103 does not start it again; 104 resumes it with the message.
  clock_.Advance(5000);
  armies.CityAttackers[3][1].Tick(false, false);
  const int32_t walked = a.X;
  Recv90(WorldWarBodies::MarchBegun(3, 4, 9, 1, true));
  EXPECT_EQ(a.X, walked);
  Shown.clear();
  Recv90(WorldWarBodies::MarchesUnderWay({{3, 4, 300, 200, 1, 6}}, false));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Attack incoming"}));
  EXPECT_EQ(a.X, 300);
  EXPECT_EQ(a.Y, 200);
  // The own city's march fills the own slot and makes no army.
  Recv90(WorldWarBodies::MarchesUnderWay({{4, 5, 500, 200, 3, 6}}, false));
  EXPECT_TRUE(WorldMapSlotActive(3));
  EXPECT_EQ(WorldMapSlotForces(3), 6);
  EXPECT_FALSE(armies.CityAttackers[4][3].HasFigure());
  // A slot outside 1..3 ends the list at that entry.
  EXPECT_THROW(
      Recv90(WorldWarBodies::MarchesUnderWay(
          {{5, 3, 100, 100, 2, 1}, {5, 3, 100, 100, 4, 1}, {5, 3, 100, 100, 3, 1}}, false)),
      net::RangeError);
  EXPECT_EQ(armies.CityAttackers[5][2].Finished, 0);
  EXPECT_EQ(armies.CityAttackers[5][2].Shown, 0);
  EXPECT_FALSE(armies.CityAttackers[5][3].HasFigure());
  // 9 withdraws a city's armies; 13 ends one of another city.
  Recv90(B({90, 9, 3, 0}));
  EXPECT_EQ(a.Finished, 1);
  Recv90(B({90, 13, 5, 0, 2}));
  EXPECT_EQ(armies.CityAttackers[5][2].Finished, 1);
  // 90/16 sends the own city's troops to a base as an army of its own, not listed.
  world().NpcBases[1].Raw[2] = 12;
  world().NpcBases[1].Raw[3] = 3;
  Recv90(B({90, 16, 4, 0, 1, 0, 2}));
  const TVillageAttacker& own = armies.CityAttackers[4][2];
  EXPECT_EQ(own.Finished, 0);
  EXPECT_EQ(own.ToBase, 1);
  EXPECT_EQ(own.Shown, 0);
  EXPECT_EQ(own.EndX, 11 * 80 + 40 - 20);
  // NPC base armies: 108 from the base's block, 110 from a position.
  world().NpcBases[2].Raw[2] = 1;
  world().NpcBases[2].Raw[3] = 3;
  Recv90(B({90, 108, 2, 0, 4, 0, 0, 0}));
  EXPECT_EQ(armies.BaseAttackers[2][1].Shown, 1);
  EXPECT_EQ(armies.BaseAttackers[2][1].Figure->Look(), TVillageAttacker::kBaseLook);
  EXPECT_THROW(Recv90(B({90, 110, 1, 0, 11, 0, 4, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 0})),
               net::RangeError);
}

// The frame's tick walks each army a reply started, also after others went
// idle, and one that withdrew walks again when a reply starts it anew.
TEST_F(WorldWarTest, TheFramesTickWalksStartedArmiesAndSkipsIdleOnes) {
  Recv90(WorldWarBodies::CityList({Entry(3, kWarOther, 3, 3, "Far"),
                                   Entry(5, kWarOther + 1, 9, 3, "Near"),
                                   Entry(7, kWarOther + 2, 3, 9, "Low")}));
  TVillageArmies& armies = VillageArmies();
  Recv90(WorldWarBodies::MarchBegun(5, 3, 9, 2));
  Recv90(WorldWarBodies::MarchBegun(7, 3, 9, 1));
  const TVillageAttacker& left = armies.CityAttackers[5][2];
  const TVillageAttacker& up = armies.CityAttackers[7][1];
  const int32_t leftX = left.X, upY = up.Y;
  clock_.Advance(1001);
  armies.Tick(false);
  EXPECT_LT(left.X, leftX);
  EXPECT_LT(up.Y, upY);
  // 9 withdraws city 5's armies: the other walks on.
  Recv90(B({90, 9, 5, 0}));
  ASSERT_EQ(left.Finished, 1);
  const int32_t upNow = up.Y;
  clock_.Advance(1001);
  armies.Tick(false);
  armies.Tick(false);
  EXPECT_EQ(left.X, 0);
  EXPECT_LT(up.Y, upNow);
  // The withdrawn army is no longer walked, nor one reached without a figure.
  EXPECT_EQ(armies.AwakeCount(), 1u);
  (void)armies.CityArmy(40, 3);
  armies.Tick(false);
  EXPECT_EQ(armies.AwakeCount(), 1u);
  Recv90(WorldWarBodies::MarchBegun(5, 3, 9, 2));
  const int32_t again = left.X;
  clock_.Advance(1001);
  armies.Tick(false);
  EXPECT_LT(left.X, again);
}

TEST_F(WorldWarTest, AlarmRepliesMarkIconsAndEndArrivedArmies) {
  Recv90(B({90, 12, 7, 0, 1}));
  EXPECT_TRUE(WorldMapCityAlarm(7));
  Recv90(B({90, 12, 7, 0, 0}));
  EXPECT_FALSE(WorldMapCityAlarm(7));
  Recv90(B({90, 105, 2, 0, 7, 0, 9, 0}));
  EXPECT_TRUE(WorldMapCityAlarm(7) && WorldMapCityAlarm(9));
  EXPECT_THROW(Recv90(B({90, 105, 1, 0, 0xD1, 0x07})), net::RangeError);
  Recv90(B({90, 106, 1, 0, 10, 0}));
  EXPECT_TRUE(WorldMapBaseAlarm(10));
  EXPECT_THROW(Recv90(B({90, 106, 1, 0, 11, 0})), net::RangeError);
}

// --- The armies ----------------------------------------------------------------

TEST(VillageAttackerTest, RoutesLeaveAndReachTheBlockEdges) {
  struct Case {
    int32_t ToX, ToY;  // target corner; the home corner is (800, 640)
    int32_t Sx, Sy, Ex, Ey;
  };
  // Home centre (840, 672); target centres at corner + (40, 32).
  const Case cases[] = {
      {800, 0, 840, 656, 840, 48},                                           // above
      {0, 0, 820, 656, 60, 48},                                              // up left
      {0, 640, 820, 672, 60, 672},                                           // left
      {0, 1280, 820, 688, 60, 1296},                                         // down left
      {800, 1280, 840, 688, 840, 1296},                                      // below
      {1600, 1280, 860, 688, 1620, 1296}, {1600, 640, 860, 672, 1620, 672},  // right
      {1600, 0, 860, 656, 1620, 48},
  };
  for (const Case& c : cases) {
    int32_t sx = 0, sy = 0, ex = 0, ey = 0;
    ASSERT_TRUE(MarchRouteBetween(800, 640, c.ToX, c.ToY, sx, sy, ex, ey));
    EXPECT_EQ((std::vector<int32_t>{sx, sy, ex, ey}),
              (std::vector<int32_t>{c.Sx, c.Sy, c.Ex, c.Ey}))
        << c.ToX << "," << c.ToY;
  }
  int32_t sx = 1, sy = 1, ex = 1, ey = 1;
  EXPECT_FALSE(MarchRouteBetween(80, 64, 80, 64, sx, sy, ex, ey));
  EXPECT_EQ(sx + sy + ex + ey, 4);
}

TEST(VillageAttackerTest, MarchesStepOnceASecondAndFightAtTheTarget) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  TVillageAttacker army(3, 1);
  // 500 px to the left: 600 seconds.
  army.Start(1000, 0, 460, 0, 4, 0, false);
  ASSERT_EQ(army.X - army.EndX, 500);
  EXPECT_EQ(army.TotalSeconds, 600);
  // The figure walks from the edge by two points on the 20-pixel cells.
  const TMarchFigure& f = *army.Figure;
  EXPECT_EQ(f.PathCount, 2);
  EXPECT_EQ((std::array<int32_t, 4>{f.PathPoints[1].X, f.PathPoints[1].Y, f.PathPoints[2].X,
                                    f.PathPoints[2].Y}),
            (std::array<int32_t, 4>{1022, 21, 522, 35}));
  EXPECT_EQ(f.PathCells, (std::array<int32_t, 4>{51, 1, 26, 1}));
  // It walks, facing left, in the look of a city's army.
  EXPECT_FALSE(f.Standing());
  EXPECT_EQ(f.FrameSet, 2);
  EXPECT_EQ(f.Kind, 2);
  EXPECT_EQ(f.Look(), TVillageAttacker::kCityLook);
  EXPECT_EQ(army.RemainingText(), SecondsText(600));
  const int32_t startX = army.X;
  army.Tick(true, false);
  EXPECT_EQ(army.ElapsedSeconds, 0);
  clock.Advance(1000);
  army.Tick(true, false);  // exactly 1000 ms: not yet
  EXPECT_EQ(army.ElapsedSeconds, 0);
  clock.Advance(1);
  army.Tick(true, false);
  EXPECT_EQ(army.ElapsedSeconds, 1);
  EXPECT_EQ(army.X, startX - 1);  // 0.83 rounds to 1
  army.Tick(true, false);         // at most one step a frame
  EXPECT_EQ(army.ElapsedSeconds, 1);
  for (int k = 0; k < 700 && !f.Standing(); ++k) {
    clock.Advance(1001);
    army.Tick(false, false);
  }
  ASSERT_TRUE(f.Standing());
  EXPECT_EQ(army.X, army.EndX);
  EXPECT_GE(army.ElapsedSeconds, 600);
  // Fighting: the walk's frame set rises to standing and to the fight,
  // then falls back to standing after 28 frames; gone after 400.
  army.Tick(false, false);
  EXPECT_EQ(f.FrameSet, 10);
  army.Tick(false, false);
  EXPECT_EQ(f.FrameSet, 18);
  for (int k = 0; k < 399; ++k)
    army.Tick(false, false);
  EXPECT_EQ(f.FrameSet, 10);
  EXPECT_EQ(army.Finished, 0);
  army.Tick(false, false);
  EXPECT_EQ(army.Finished, 1);
  EXPECT_EQ(army.Done, 1);
  // The target's alarm ends the fight at once.
  army.Start(1000, 0, 460, 0, 4, 0, true);
  army.Figure->Idle = 1;
  army.Tick(false, true);
  EXPECT_EQ(army.Finished, 1);
  platform::SetClock(nullptr);
}

TEST(VillageAttackerTest, DegenerateStartsAndStepsStayFinite) {
  TVillageAttacker army(3, 2);
  // The same block: nothing at all.
  army.Start(80, 64, 80, 64, 4, 1, false);
  EXPECT_FALSE(army.HasFigure());
  EXPECT_EQ(army.Finished, 1);
  // A kept start that is already the end: the points and the figure, no march.
  army.Start(20, 0, 0, 0, 4, 1, true);
  EXPECT_TRUE(army.HasFigure());
  EXPECT_EQ(army.Finished, 1);
  EXPECT_EQ(army.Target, 0);
  EXPECT_EQ(army.TotalSeconds, 0);
  // Places at the ends of the 32-bit range: a march whose length and seconds
  // stay in range.
  army.Start(INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, 4, 1, true);
  EXPECT_EQ(army.Finished, 0);
  EXPECT_GT(army.TotalSeconds, 0);
  // A slope with no finite value steps straight along y.
  // A diagonal step keeps its length and both signs.
  for (const int32_t sign : {1, -1}) {
    double dx = 0, dy = 0;
    MarchStepTowards(dx, dy, 30 * sign, 40 * sign, 5);
    EXPECT_NEAR(dx, 3.0 * sign, 0.001);
    EXPECT_NEAR(dy, 4.0 * sign, 0.001);
  }
  double x = 0.001, y = 0;
  MarchStepTowards(x, y, 0, 100, TVillageAttacker::kSpeed);
  EXPECT_DOUBLE_EQ(x, 0.001);
  EXPECT_DOUBLE_EQ(y, TVillageAttacker::kSpeed);
}

}  // namespace
