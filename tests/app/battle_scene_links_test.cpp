// The program's wiring of the battle scene's questions to the event manager
// and the battle manager.
#include <gtest/gtest.h>

#include "actors/battle_view.h"
#include "app/links.h"
#include "battle/field/fight_field.h"
#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/fight_manage.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"

namespace {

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

}  // namespace
