// The city list: actors and building parts in one depth order, and the texts
// walked over it.
#include "world/city_pass.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "fixtures/table_writers.h"
#include "player/local_player.h"
#include "tests/world/recording_actors.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"

namespace {

using recording::drawn;
using recording::RecLocal;
using recording::RecPlayer;

constexpr uint16_t kCityMap = 61001;

class CityPass : public ::testing::Test {
 protected:
  CityPass() {
    drawn.clear();
    local_.Name = "Me";
    recording::Speaks(local_);
    recording::KeepsStall(local_);
    local_.CharId = 1;
    local_.SceneNumber = kCityMap;
    local_.PosY = 100;
    LocalPlayer = &local_;
    set_.SceneReady = 1;
  }
  // FreePlayersArray releases the players handed over by Player(); the rest clears globals that
  // would otherwise keep pointing into this fixture or at a test's own table.
  ~CityPass() override {
    HeadTextLinks() = {};
    ActorTextLinks() = {};
    CityPassLinks() = {};
    FreePlayersArray();
    LocalPlayer = nullptr;
    BuildingTable = nullptr;
  }

  // PlayersArray owns the player from here on; the returned reference stays valid because only the
  // pointer moves. HighestSlot only grows, so slots can be filled in any order and the gaps stay
  // empty.
  RecPlayer& Player(int32_t slot, const std::string& name, int32_t y) {
    auto p = std::make_unique<RecPlayer>(slot);
    p->Name = name;
    p->CharId = uint32_t(1000 + slot);
    recording::Speaks(*p);
    recording::KeepsStall(*p);
    p->PosY = y;
    RecPlayer& ref = *p;
    PlayersArray[size_t(slot)] = std::move(p);
    set_.HighestSlot = std::max(set_.HighestSlot, slot);
    return ref;
  }
  // Shows the list as kind:id.part@key. Entries run from 1 to CityCount inclusive, and those with
  // Kind 0 are left out, so CityCount can be larger than the result.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= set_.CityCount; ++i) {
      const TCityEntry& e = set_.CityList[size_t(i)];
      if (e.Kind == 0) continue;
      out.push_back(std::to_string(e.Kind) + ":" + std::to_string(e.Id) + "." +
                    std::to_string(e.Part) + "@" + std::to_string(e.Key));
    }
    return out;
  }

  recording::BubbleWatch bubbles_;
  RecLocal local_;
  THumManage set_;
};

TEST_F(CityPass, ActorsStandBetweenTheBuildingParts) {
  // Building 122 is pushed behind everything.
  fixtures::TableFileWriter w(tables::kBuildingLayout, tables::TableKeys{});
  w.Add().U16(tables::building_field::Id, 122);
  tables::ListNoticeSink notices;
  TFBuilding buildings;
  buildings.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
  BuildingTable = &buildings;

  Player(2, "Two", 300);  // slot 1 empty: an empty entry
  local_.Pets[3]->CharId = 9;
  local_.Pets[3]->LookReady = 1;
  local_.Pets[3]->PosY = 10;
  TCityPassLinks& links = CityPassLinks();
  links.Building = [](int32_t b, TCityStructure& s) {
    if (b == 4) {  // back part behind the local player, front part before it
      // The keys are 100 - 40 = 60 and 100 + 60 = 160, around the local player's 100 + 25 = 125.
      s = TCityStructure{7, 0, 100, {-40, 0, 60}};
      return true;
    }
    if (b == 9) {
      // Point and depth alone would give 50 + 1 = 51; the expected key -99948 is 99999 less.
      s = TCityStructure{122, 0, 50, {1}};
      return true;
    }
    // The exception may cost this record alone: the gathering has to go on and deliver the rest of
    // the list.
    if (b == 10) throw std::runtime_error("broken record");
    return false;
  };
  links.AirUnitCount = [] { return 5; };  // at most two
  // The hook answers for any j, so the limit of two has to come from the gathering. Unit 1 on the
  // ground gets key 175, equal to the walker's 150 + 25; unit 2 in the air goes to the very end.
  links.AirUnit = [](int32_t j, int32_t& y, bool& inAir) {
    y = 200;
    inAir = j == 2;
    return true;
  };
  links.WalkerCount = [] { return 21; };
  links.Walker = [](int32_t j, int32_t& y) {
    y = 150;
    return j == 21;
  };
  links.PublicStructure = [](TCityStructure& s) {
    s = TCityStructure{0, 0, 500, {0, 5}};
    return true;
  };
  GatherCityList(set_);
  // Ties keep the gathering order: air units come before road walkers, and
  // the walker counted in both ranges enters twice.
  const std::vector<std::string> want{"29:9.1@-99948", "4:3.0@35",   "29:4.1@60",    "1:1.0@125",
                                      "29:4.3@160",    "28:1.0@175", "26:21.0@175",  "26:21.0@175",
                                      "2:2.0@325",     "31:0.2@505", "28:2.0@100199"};
  EXPECT_EQ(Entries(), want);
  // The 8 are two parts of building 4, one of 122, one of the public structure, two air units and
  // walker 21 twice. Of the 15 actor entries three are filled: the local player, pet 3 and player
  // 2.
  EXPECT_EQ(set_.CityCount, 15 + 8);  // empty actor entries count too

  // Without the city's actors only the city remains; off the city nothing.
  set_.ShowCityActors = 0;
  GatherCityList(set_);
  EXPECT_EQ(set_.CityCount, 8);
  local_.SceneNumber = 10001;
  GatherCityList(set_);
  EXPECT_EQ(set_.CityCount, 0);
}

TEST_F(CityPass, TheSpecialWalkersFromTwentyOneOnEnterASecondTime) {
  TCityPassLinks& links = CityPassLinks();
  links.WalkerCount = [] { return 22; };
  links.Walker = [](int32_t j, int32_t& y) {
    y = 150;
    return j <= 22;  // 23..25 are empty
  };
  GatherCityList(set_);
  std::vector<int32_t> times(26, 0);
  for (int32_t i = 1; i <= set_.CityCount; ++i) {
    const TCityEntry& e = set_.CityList[size_t(i)];
    if (e.Kind == kCityWalker && e.Id < times.size()) ++times[e.Id];
  }
  std::vector<int32_t> want(26, 1);
  want[0] = 0;
  // Both lie in the counted range 1 to 22 and in the special range that starts at 21.
  want[21] = want[22] = 2;
  want[23] = want[24] = want[25] = 0;
  EXPECT_EQ(times, want);
}

TEST_F(CityPass, ListStopsAtItsLimitsWithoutOverflow) {
  CityPassLinks().Building = [](int32_t, TCityStructure& s) {
    s.PartDepths.assign(100, 1);
    return true;
  };
  // The high slot and a hundred parts from each record offer more than the list can hold. Entries
  // are numbered from 1, and the count has to end one below the limit.
  Player(1500, "Last", 0);
  GatherCityList(set_);
  EXPECT_EQ(set_.CityCount, kCityPartLimit - 1);
}

TEST_F(CityPass, TextsCaptionOnlyTheFirstHighlightedBuilding) {
  Player(1, "One", 300);
  TCityPassLinks& links = CityPassLinks();
  links.Building = [](int32_t b, TCityStructure& s) {
    s = TCityStructure{1, 0, b * 10, {1, 2}};
    return b == 3 || b == 5;
  };
  links.PublicStructure = [](TCityStructure& s) {
    s = TCityStructure{0, 0, 1000, {1}};
    return true;
  };
  // Record 5 and the public structure, record 0, are both highlighted; 5 wins with key 51 against
  // 1001, and its second part at 52 brings no second caption.
  links.Highlighted = [](int32_t record) { return record != 3; };
  links.DrawCaption = [](int32_t record) { drawn.push_back("caption " + std::to_string(record)); };
  links.CityTextSteps = [] { drawn.push_back("city texts"); };
  GatherCityList(set_);
  DrawCityTexts(set_);
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"caption 5", "head Me", "bubble stall Me", "bubble Me",
                                      "head One", "bubble stall One", "bubble One", "city texts"}));

  // The public structure shows its caption when no building did.
  links.Highlighted = [](int32_t record) { return record == 0; };
  drawn.clear();
  DrawCityTexts(set_);
  // The structure's key 1001 lies behind player One's 325, so its caption follows the last bubble.
  EXPECT_EQ(drawn.end()[-2], "caption 0");

  // The name tags go to the players only, and only while the scene is ready.
  recording::WatchNameTags();
  drawn.clear();
  EXPECT_FALSE(DrawPlayerNameTags(set_));
  EXPECT_EQ(drawn, (std::vector<std::string>{"tag Me", "tag One"}));
  set_.SceneReady = 0;
  DrawPlayerNameTags(set_);
  // The log was not cleared, so a size of 2 means the second call added nothing.
  EXPECT_EQ(drawn.size(), 2u);
}

}  // namespace
