#include <gtest/gtest.h>

#include <string>

#include "gui/lists/editor.h"
#include "player/quest_messages.h"
#include "tests/tools/gm_world.h"
#include "tools/debug_panels.h"

namespace {

struct DebugPanelsTest : ::testing::Test {
  GmWorld w;
  TMissionForm mission;
  TGoldForm gold;
  DebugPanelsTest() {
    RegisterGoldPanelMessages(w.Connect.Handlers, w.Connect.Builders);
    RegisterQuestMessages(w.Connect.Handlers, w.Connect.Builders);
    MissionForm = &mission;
    GoldForm = &gold;
  }
  ~DebugPanelsTest() override {
    MissionForm = nullptr;
    GoldForm = nullptr;
    MissionBoxes() = {};
  }
};

TEST_F(DebugPanelsTest, TagButtonsSendTheEditorsThroughTheQuestStore) {
  mission.AddTag();  // empty editors: nothing to compose
  EXPECT_TRUE(w.Sent().empty());
  mission.TagEdit->SetText("513");
  mission.StepEdit->SetText("7");
  mission.AddTag();
  mission.DeleteTag();
  EXPECT_EQ(w.Sent(), (Strings{B({24, 1, 1, 2, 7}), B({24, 2, 1, 2, 7})}));
  EXPECT_EQ(MissionBoxes().QuestId, "513");
}

TEST_F(DebugPanelsTest, GoldButtonsSendAnAmountFromOneToNineMillionOdd) {
  for (const char* bad : {"", "0", "10000000", "x"}) {
    gold.AmountEdit->SetText(bad);
    gold.AddGold();
    EXPECT_EQ(gold.Amount, 0) << bad;
  }
  EXPECT_TRUE(w.Sent().empty());
  gold.AmountEdit->SetText("9999999");
  gold.AddGold();
  gold.AmountEdit->SetText("300");
  gold.TakeGold();
  EXPECT_EQ(w.Sent(), (Strings{B({26, 1, 0x7F, 0x96, 0x98, 0}), B({26, 2, 0x2C, 0x01, 0, 0})}));
}

}  // namespace
