#include "data/relate_tbl_mng.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/scene_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_scene_doors.h"
#include "fixtures/scene_door_writers.h"
#include "platform/debug_log.h"
#include "platform/files.h"

namespace {

using fixtures::DoorGroup;
using fixtures::DoorSceneLine;

// Scenes 1..n as ids 100 + index, so ids and indexes never coincide.
class SceneDoorsTest : public ::testing::Test {
 protected:
  SceneDoorsTest() {
    for (uint16_t id = 101; id <= 130; ++id)
      scenes_->AddScene(id, 1);
    doors_ = std::make_unique<TRelateTblMng>(&scenesPtr_);
  }

  static DoorGroup To(uint16_t to, int32_t x = 0, int32_t y = 0) {
    DoorGroup g;
    g.DoorX = x;
    g.DoorY = y;
    g.ToScene = to;
    return g;
  }
  // One line per scene: its doors in order.
  void Load(const std::vector<DoorSceneLine>& lines) {
    doors_->ClearDoors();
    doors_->ReadDoorText(fixtures::DoorFileText(lines));
  }
  std::vector<uint16_t> Route() const {
    std::vector<uint16_t> out;
    for (int32_t k = 1; k <= doors_->RouteLength; ++k)
      out.push_back(doors_->RouteSteps[size_t(k)].ToScene);
    return out;
  }

  std::unique_ptr<TFSceneData> scenes_ = std::make_unique<TFSceneData>();
  TFSceneData* scenesPtr_ = scenes_.get();
  std::unique_ptr<TRelateTblMng> doors_;
};

TEST_F(SceneDoorsTest, DirectDoorIsOneStepWithItsPlace) {
  Load({{101, {To(102, 300, 400)}}});
  ASSERT_TRUE(doors_->FindRoute(101, 102));
  ASSERT_EQ(doors_->RouteLength, 1);
  const TSceneDoorLink& step = doors_->RouteSteps[1];
  EXPECT_EQ(step.FromScene, 101);
  EXPECT_EQ(step.ToScene, 102);
  EXPECT_EQ(step.DoorX, 300);
  EXPECT_EQ(step.DoorY, 400);
  EXPECT_EQ(step.Kind, 1);
}

struct RouteCase {
  const char* Name;
  std::vector<DoorSceneLine> Lines;
  uint16_t From, To;
  bool Found;
  std::vector<uint16_t> Steps;  // the ToScene of each step
};

TEST_F(SceneDoorsTest, RouteCases) {
  const std::vector<RouteCase> cases = {
      {"same scene", {{101, {To(102)}}}, 101, 101, true, {}},
      {"from scene 0", {{101, {To(102)}}}, 0, 102, false, {}},
      {"unknown start scene", {{101, {To(102)}}}, 999, 102, false, {}},
      {"no door at all", {}, 101, 102, false, {}},
      {"door to 0 is never followed", {{101, {To(0), To(102)}}}, 101, 102, true, {102}},
      // The first try takes 101 -> 103 -> 102; the second, with those links
      // tried, finds the later direct door, which is shorter.
      {"shorter second try wins",
       {{101, {To(103), To(102)}}, {103, {To(102)}}},
       101,
       102,
       true,
       {102}},
      // Two ways of two steps: the earlier try's stays.
      {"equal length keeps the first",
       {{101, {To(103), To(104)}}, {103, {To(102)}}, {104, {To(102)}}},
       101,
       102,
       true,
       {103, 102}},
      {"dead end then a way",
       {{101, {To(105), To(103)}}, {105, {To(106)}}, {103, {To(102)}}},
       101,
       102,
       true,
       {103, 102}},
      {"cycle without the target", {{101, {To(103)}}, {103, {To(101)}}}, 101, 102, false, {}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Lines);
    EXPECT_EQ(doors_->FindRoute(c.From, c.To), c.Found);
    EXPECT_EQ(Route(), c.Steps);
    if (!c.Found) {
      EXPECT_EQ(doors_->RouteLength, 0);
    }
  }
}

TEST_F(SceneDoorsTest, HundredStepsFoundButNotHundredAndOne) {
  TFSceneData big;
  TFSceneData* bigPtr = &big;
  for (uint16_t id = 1001; id <= 1102; ++id)
    big.AddScene(id, 1);
  auto doors = std::make_unique<TRelateTblMng>(&bigPtr);
  auto chain = [&](uint16_t last) {
    std::vector<DoorSceneLine> lines;
    for (uint16_t id = 1001; id < last; ++id)
      lines.push_back({id, {To(uint16_t(id + 1))}});
    doors->ClearDoors();
    doors->ReadDoorText(fixtures::DoorFileText(lines));
  };
  chain(1101);  // 100 doors
  ASSERT_TRUE(doors->FindRoute(1001, 1101));
  EXPECT_EQ(doors->RouteLength, 100);
  EXPECT_EQ(doors->RouteSteps[100].ToScene, 1101);
  chain(1102);  // 101 doors
  EXPECT_FALSE(doors->FindRoute(1001, 1102));
  EXPECT_EQ(doors->RouteLength, 0);
}

TEST_F(SceneDoorsTest, SearchStartsCleanEachCall) {
  Load({{101, {To(102)}}, {102, {To(103)}}});
  ASSERT_TRUE(doors_->FindRoute(101, 103));
  // The links tried by the last call are free again.
  ASSERT_TRUE(doors_->FindRoute(101, 103));
  EXPECT_EQ(Route(), (std::vector<uint16_t>{102, 103}));
  EXPECT_FALSE(doors_->FindRoute(103, 101));
  EXPECT_EQ(doors_->RouteLength, 0);
}

TEST_F(SceneDoorsTest, FirstFileLinesAndTheirFaults) {
  DoorGroup emptyX = To(104);
  emptyX.EmptyDoorX = true;
  DoorGroup noBar = To(105);
  noBar.MissingBar = true;
  // An empty value drops its group and the next group is still read; a
  // claimed count beyond the groups written reads nothing more.
  DoorSceneLine lying{101, {To(102, 1, 2), emptyX, To(103, 5, 6)}};
  lying.DeclaredCount = 9;
  // The last group lacks its "|": dropped, the line after is read.
  DoorSceneLine lastBroken{102, {To(101), noBar}};
  std::string text = fixtures::DoorFileText({lying, lastBroken});
  text = "no comma here\r\n" + text + "103,x,(0,1,2|101,0,0)\r\n" +
         fixtures::DoorFileLine({104, {To(101)}}) + "\r\n";
  doors_->ReadDoorText(text);
  ASSERT_EQ(doors_->LinkCount(101), 2);
  EXPECT_EQ(doors_->Link(101, 1).ToScene, 102);
  EXPECT_EQ(doors_->Link(101, 2).ToScene, 103);
  EXPECT_EQ(doors_->Link(101, 2).DoorX, 5);
  ASSERT_EQ(doors_->LinkCount(102), 1);
  EXPECT_EQ(doors_->Link(102, 1).ToScene, 101);
  // The non-numeric count ended the file: scene 104's line is not read.
  EXPECT_EQ(doors_->LinkCount(103), 0);
  EXPECT_EQ(doors_->LinkCount(104), 0);
}

TEST_F(SceneDoorsTest, FirstFileCarriesTheTags) {
  DoorGroup g = To(102, -5, 7);
  g.DoorTag = 65535;
  g.ToTag1 = -1;
  g.ToTag2 = 2147483647;
  Load({{101, {g}}});
  const TSceneDoorLink& l = doors_->Link(101, 1);
  EXPECT_EQ(l, (TSceneDoorLink{101, 1, 65535, -5, 7, 102, -1, 2147483647}));
}

TEST_F(SceneDoorsTest, ShortFilesKeepWhatWasRead) {
  const std::string full = fixtures::DoorFileText({{101, {To(102), To(103)}}, {102, {To(101)}}});
  // Cut inside the second group of the first line: the first group stays.
  doors_->ReadDoorText(fixtures::CutText(full, full.find("(0", 10) + 4));
  EXPECT_EQ(doors_->LinkCount(101), 1);
  doors_->ClearDoors();
  const std::string second = fixtures::Door2FileText({{101, 1, 2, 102}, {101, 3, 4, 103}});
  doors_->ReadDoorText2(fixtures::CutText(second, second.size() - 4));
  // The cut line lost its "|" but still holds four values before it ends.
  EXPECT_EQ(doors_->LinkCount(101), 1);
}

struct BadValueCase {
  const char* Name;
  std::string First;   // a line of the first file
  std::string Second;  // a line of the second file (after the title)
  int32_t Links101;    // of scene 101 afterwards
  bool ReadsOn;        // the line after it is still read
};

// Out-of-range ids drop their record with a log line; what cannot be read
// as a number ends the file.
TEST_F(SceneDoorsTest, BadValuesTable) {
  const std::vector<BadValueCase> cases = {
      {"ToScene beyond 16 bits", "101,2,(0,1,1|70000,0,0)(0,1,1|102,0,0)", "101,1,1,70000|", 1,
       true},
      {"negative door tag", "101,1,(-1,1,1|102,0,0)", "", 0, true},
      {"scene id beyond 16 bits", "70000,1,(0,1,1|102,0,0)", "70000,1,1,102|", 0, true},
      {"x beyond 32 bits", "101,1,(0,99999999999,1|102,0,0)", "101,99999999999,1,102|", 0, false},
      {"letters in y", "101,1,(0,1,y|102,0,0)", "101,1,y,102|", 0, false},
      {"empty scene id", ",1,(0,1,1|102,0,0)", ",1,1,102|", 0, false},
  };
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string next = fixtures::DoorFileLine({102, {To(101)}});
    doors_->ClearDoors();
    doors_->ReadDoorText(c.First + "\r\n" + next + "\r\n");
    EXPECT_EQ(doors_->LinkCount(101), c.Links101);
    EXPECT_EQ(doors_->LinkCount(102), c.ReadsOn ? 1 : 0);
    if (c.Second.empty()) continue;
    doors_->ClearDoors();
    doors_->ReadDoorText2("title\r\n" + c.Second + "\r\n102,0,0,101|\r\n");
    EXPECT_EQ(doors_->LinkCount(102), c.ReadsOn ? 1 : 0);
  }
  platform::SetDeveloperLog(nullptr);
  bool logged = false;
  for (const std::string& line : log.Lines())
    logged |= line.find("record dropped") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SceneDoorsTest, SecondFileSkipsItsTitleAndAppendsAfterTheFirst) {
  doors_->ReadDoorText(fixtures::DoorFileText({{101, {To(103)}}}));
  doors_->ReadDoorText2(fixtures::Door2FileText({{101, 8, 9, 102}}));
  ASSERT_EQ(doors_->LinkCount(101), 2);
  EXPECT_EQ(doors_->Link(101, 2), (TSceneDoorLink{101, 1, 0, 8, 9, 102, 0, 0}));
  doors_->ClearDoors();
  doors_->ReadDoorText2("101,8,9,102|\r\n");  // a single line is the title
  EXPECT_EQ(doors_->LinkCount(101), 0);
}

TEST_F(SceneDoorsTest, FourHundredLinksOverBothFiles) {
  std::vector<DoorGroup> groups(300, To(102));
  std::vector<fixtures::Door2Line> more(150, fixtures::Door2Line{101, 0, 0, 103});
  doors_->ReadDoorText(fixtures::DoorFileText({{101, groups}}));
  doors_->ReadDoorText2(fixtures::Door2FileText(more));
  EXPECT_EQ(doors_->LinkCount(101), 400);
  EXPECT_EQ(doors_->Link(101, 400).ToScene, 103);
  // Unknown scenes get nothing.
  doors_->ReadDoorText2(fixtures::Door2FileText({{999, 0, 0, 101}}));
  EXPECT_EQ(doors_->LinkCount(999), 0);
  // A door asked past the list, or of a scene without doors, is an empty door.
  for (const auto& [scene, k] :
       {std::pair<uint16_t, int32_t>{101, 0}, {101, 401}, {102, 1}, {999, 1}})
    EXPECT_EQ(doors_->Link(scene, k), TSceneDoorLink{}) << scene << " " << k;
}

TEST(SceneDoorsHigh, SceneIndexedBeyondTheTableHasNoDoors) {
  auto scenes = std::make_unique<TFSceneData>();
  TFSceneData* ptr = scenes.get();
  for (uint16_t id = 1; id <= 1502; ++id)
    scenes->AddScene(id, 1);
  auto doors = std::make_unique<TRelateTblMng>(&ptr);
  doors->ReadDoorText(fixtures::DoorFileText({{1501, {DoorGroup{0, 0, 0, 1, 0, 0}}},
                                              {1, {DoorGroup{0, 0, 0, 1501, 0, 0}}},
                                              {2, {DoorGroup{0, 0, 0, 1, 0, 0}}}}));
  EXPECT_EQ(doors->LinkCount(1501), 0);
  EXPECT_EQ(doors->LinkCount(2), 1);  // read on after the dropped line
  EXPECT_TRUE(doors->FindRoute(1, 1501));
  EXPECT_FALSE(doors->FindRoute(1501, 1));
}

TEST_F(SceneDoorsTest, LoadsBothFilesOfTheInstallation) {
  fixtures::TempDir dir;
  fixtures::WriteDoorFiles(dir.Path(), fixtures::DoorFileText({{101, {To(102)}}}),
                           fixtures::Door2FileText({{102, 0, 0, 103}}));
  const std::string before = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  doors_->LoadDoorTables();
  ASSERT_TRUE(doors_->FindRoute(101, 103));
  EXPECT_EQ(Route(), (std::vector<uint16_t>{102, 103}));
  // Loading again replaces the graph; missing files leave it empty.
  platform::SetInstallRoot(dir.Path() + "/Data");
  doors_->LoadDoorTables();
  EXPECT_EQ(doors_->LinkCount(101), 0);
  platform::SetInstallRoot(before);
}

TEST(SceneDoorsSample, SampleInstallationLeadsFromMeadowToTheRainField) {
  TFSceneData scenes;
  TFSceneData* ptr = &scenes;
  for (const uint16_t id : {100, 150, 200})
    scenes.AddScene(id, 1);
  auto doors = std::make_unique<TRelateTblMng>(&ptr);
  fixtures::TempDir dir;
  fixtures::WriteSampleSceneDoors(dir.Path());
  const std::string before = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  doors->LoadDoorTables();
  platform::SetInstallRoot(before);
  ASSERT_TRUE(doors->FindRoute(100, 150));
  EXPECT_EQ(doors->RouteLength, 2);
  EXPECT_EQ(doors->RouteSteps[2].FromScene, 200);
  ASSERT_TRUE(doors->FindRoute(150, 100));
  EXPECT_EQ(doors->RouteLength, 1);
}

}  // namespace
