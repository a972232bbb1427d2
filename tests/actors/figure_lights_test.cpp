// The battle stance light over a figure: who shows it, and that another
// pose rewinds it.
#include <gtest/gtest.h>

#include <vector>

#include "actors/battle_view.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "platform/display_globals.h"

namespace {

TEST(StanceLight, DrawnInStanceRewoundElsewhereOnlyForBattleFigures) {
  enum class Seen { Untouched, Stepped, Rewound };
  struct Case {
    const char* name;
    bool field;
    uint8_t kind;
    bool turnReady;
    uint8_t frameSet;
    Seen seen;
  };
  const std::vector<Case> cases = {
      {"own player in a stance", true, 1, false, 40, Seen::Stepped},
      {"other player, last stance set", true, 2, false, 43, Seen::Stepped},
      {"player in another pose", true, 1, false, 44, Seen::Rewound},
      {"player below the stance sets", true, 2, false, 39, Seen::Rewound},
      {"turn-ready NPC fighter", true, 3, true, 41, Seen::Stepped},
      {"NPC fighter not ready", true, 3, false, 41, Seen::Untouched},
      {"no battle field", false, 1, false, 40, Seen::Untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBattleViewLinks& view = BattleViewLinks();
    view.FieldExists = [&] { return c.field; };
    view.FighterTurnReady = [&](int64_t) { return c.turnReady; };
    THuman actor(-1);
    actor.Kind = c.kind;
    actor.CharId = 1;
    actor.FighterIndex = 5;
    actor.FrameSet = c.frameSet;
    FrameTime = 1000;
    actor.Light3->Play("S10500", 6, 1, 100);
    actor.Light3->CurrentFrame = 3;
    FrameTime = 5000;  // the next frame is due
    figure::DrawBattleStanceLight(actor);
    const uint8_t expected = c.seen == Seen::Stepped ? 4 : c.seen == Seen::Rewound ? 1 : 3;
    EXPECT_EQ(actor.Light3->CurrentFrame, expected);
    ResetBattleViewLinks();
  }
  FrameTime = 0;
}

}  // namespace
