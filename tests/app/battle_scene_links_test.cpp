// The program's wiring of the battle scene's questions to the event manager
// and the battle manager.
#include <gtest/gtest.h>

#include <string>

#include "actors/battle_view.h"
#include "app/links.h"
#include "battle/field/fight_field_links.h"
#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/fight_manage.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "data/table_file.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"

namespace {

// Checks that the battle field and the figures get their answers from whichever event and battle
// managers the globals hold at the time of the call. The tests set those globals to local objects
// after SetUp has done the wiring, and TearDown clears the globals and resets the links.
class BattleSceneLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireEventsLinks();
    WireActorsLinks();
  }
  void TearDown() override {
    EventManage = nullptr;
    FightManage = nullptr;
    FightManageLinks().EventBattleKind = nullptr;
    ResetFightFieldLinks();
    ResetBattleViewLinks();
    ResetEventLinks();
  }
};

TEST_F(BattleSceneLinks, TheSceneEventBattleOfTheSelectorGivesTheMusicByte) {
  // This copy is taken before there is an event manager, yet it must answer from the one set
  // later, so the hook has to look up EventManage at each call.
  const auto music = FightFieldLinks().EventMusicByte;
  ASSERT_TRUE(music);
  EXPECT_EQ(music(7), 0) << "no event manager";
  TEventManage events;
  EventManage = &events;
  for (const auto& [kind, byte] : {std::pair{3, 1}, std::pair{7, 2}, std::pair{7, 3}}) {
    TFight& fight = events.Tables.Fights.emplace_back();
    fight.Slot = int16_t(kind);
    fight.MusicKind = uint8_t(byte);
  }
  EXPECT_EQ(EventEntryOfKind(7), 2);
  // The slots are added in the order 3, 7, 7 with music bytes 1, 2, 3, so 2 means the first match
  // wins and a search that kept the last would give 3.
  EXPECT_EQ(music(7), 2) << "the first battle of the kind";
  EXPECT_EQ(music(3), 1);
  EXPECT_EQ(music(8), 0);
}

TEST_F(BattleSceneLinks, TheLeaveTransitionIsTheFlowStateTheFiguresAsk) {
  EXPECT_EQ(FightFlowState(), 0) << "no battle manager";
  TFightManage manage;
  FightManage = &manage;
  manage.FLeaveTransition = 16;
  EXPECT_EQ(FightFlowState(), 16);
}

// The end of a battle gives the scene its music back: the event manager
// plays the scene's music again (its event music here, which resets the
// music centre's memory) once the field is freed.
TEST_F(BattleSceneLinks, TheSceneMusicStartsAgainWhenTheBattleFieldIsGone) {
  fixtures::TableFileWriter w(TFSceneData::Layout());
  namespace f = tables::scene_field;
  // The rows get the music names BGM0 and BGM1, as the remainder is written without leading zeros.
  for (uint16_t id : {10000, 10001})
    w.Add().U16(f::Id, id).Str(f::Music, f::MusicCapacity, "BGM" + std::to_string(id % 10000));
  tables::ListNoticeSink notices;
  TFSceneData scenes;
  ASSERT_TRUE(scenes.ReadBytes(w.Write(), {}, notices))
      << (notices.Notices.empty() ? std::string() : notices.Notices.front());
  SceneTable = &scenes;
  TPlayer player;
  player.SceneNumber = 10001;
  LocalPlayer = &player;
  TEventManage events;
  events.EventMusic = "BGM0077";
  // Starts at 1 so that the 0 expected at the end shows the music was started again.
  events.MusicCenterMemory = 1;
  EventManage = &events;
  {
    // The field goes when the builder leaves this block, so the restart can only be checked after
    // the closing brace.
    fixtures::FightFieldBuilder b;
    b.Open();
    EXPECT_EQ(events.MusicCenterMemory, 1) << "no music while the battle runs";
  }
  EXPECT_EQ(events.MusicCenterMemory, 0);
  // TearDown does not clear these two, and both point at locals of this test.
  SceneTable = nullptr;
  LocalPlayer = nullptr;
}

}  // namespace
