// The scene-info records of the event archive: read at a stream position,
// indexed by the first record of each scene's run, looked up by scene and
// kind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/scene_info.h"
#include "fixtures/event_writers.h"
#include "platform/wave_base.h"

namespace {

using fixtures::Bytes;
using fixtures::SceneInfoRecord;

class SceneInfoTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearSceneInfo(); }

  // The table behind `lead` bytes of something else, read at its position.
  static void Load(const std::vector<SceneInfoRecord>& records, size_t lead = 0,
                   int32_t countOverride = -1) {
    Bytes bytes(lead, 0xEE);
    const Bytes table = fixtures::MakeSceneInfoTable(records, countOverride);
    bytes.insert(bytes.end(), table.begin(), table.end());
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    LoadSceneInfo(in, lead);
  }

  static TSceneInfoRecord Of(uint16_t scene, uint8_t kind) {
    TSceneInfoRecord out{1, 1, "stale"};
    const bool found = SceneInfoOf(scene, kind, out);
    EXPECT_EQ(found, out.SceneId != 0) << scene << "/" << int(kind);
    return out;
  }
};

TEST_F(SceneInfoTest, LooksUpByScenesAndKinds) {
  Load({{10, 1, "Gate"}, {10, 2, "Well"}, {11, 1, "Hall"}}, 37);
  ASSERT_EQ(SceneInfoCount(), 3);
  const TSceneInfoRecord none{};
  const struct {
    uint16_t Scene;
    uint8_t Kind;
    TSceneInfoRecord Expected;
  } cases[] = {
      {10, 2, {10, 2, "Well"}},
      {10, 1, {10, 1, "Gate"}},
      {11, 1, {11, 1, "Hall"}},
      {11, 2, none},  // the last record: its scene, another kind
      {12, 1, none},
      {12, 0, none},
      {0, 0, none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Of(c.Scene, c.Kind), c.Expected) << c.Scene << "/" << int(c.Kind);
}

TEST_F(SceneInfoTest, TheIndexPointsAtTheFirstRecordOfTheLastRunOfAScene) {
  // Scene 0 first is not indexed; scene 5 comes back later and its second run
  // takes the entry over, so its first run is no longer found.
  Load({{0, 1, "Zero"}, {5, 1, "First"}, {6, 1, "Six"}, {5, 2, "Again"}});
  EXPECT_EQ(Of(0, 1), TSceneInfoRecord{});
  EXPECT_EQ(Of(5, 1), TSceneInfoRecord{});
  EXPECT_EQ(Of(5, 2).Name, "Again");
  EXPECT_EQ(Of(6, 1).Name, "Six");
}

TEST_F(SceneInfoTest, NamesAreCutToTwentyBytesAndACountOfZeroIndexesNothing) {
  Bytes table = fixtures::MakeSceneInfoTable({{7, 3, std::string(20, 'n')}});
  table[5] = 200;  // a length byte beyond the 20 characters
  std::istringstream in(std::string(table.begin(), table.end()));
  LoadSceneInfo(in, 0);
  EXPECT_EQ(Of(7, 3).Name, std::string(20, 'n'));

  Load({});
  EXPECT_EQ(SceneInfoCount(), 0);
  EXPECT_EQ(Of(7, 3), TSceneInfoRecord{});
}

TEST_F(SceneInfoTest, AStreamEndingInsideTheTableRaisesAndLeavesItEmpty) {
  const Bytes claimsMore = fixtures::MakeSceneInfoTable({{10, 1, "Gate"}}, 65535);
  const struct {
    const char* Name;
    Bytes Stream;
    uint64_t Position;
  } cases[] = {
      {"a count beyond the stream", claimsMore, 0},
      {"a record cut short", fixtures::Truncated(claimsMore, 20), 0},
      {"a position past the end", claimsMore, claimsMore.size() + 10},
  };
  for (const auto& c : cases) {
    Load({{10, 1, "Gate"}});
    std::istringstream in(std::string(c.Stream.begin(), c.Stream.end()));
    EXPECT_THROW(LoadSceneInfo(in, c.Position), platform::EReadError) << c.Name;
    EXPECT_EQ(SceneInfoCount(), 0) << c.Name;
    EXPECT_EQ(Of(10, 1), TSceneInfoRecord{}) << c.Name;
  }
}

}  // namespace
