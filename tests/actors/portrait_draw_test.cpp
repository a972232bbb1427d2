// The least portrait drawing of the dialogue boxes' speakers: which set and
// picture each kind of figure draws.
#include <string>
#include <vector>

#include "actors/box_speaker.h"
#include "actors/portrait_draw.h"
#include "gui/boxes/talk_msg_form.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

class PortraitDrawTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, 3001).U16(94, 8001);
    npcs.Add().U16(nf::Id, 3002).U16(94, 8004);
    npcs.Add().U16(nf::Id, 3003).U16(94, 8300);
    npcs.Add().U16(nf::Id, 3004).U16(94, 9999);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    role_.Members[{8172, "008"}] = "008_1";
    role_.Members[{8181, "008"}] = "008_1";
    role_.Members[{8300, "008"}] = "008";
  }
};

TEST_F(PortraitDrawTest, EachKindOfFigureDrawsItsPortraitSet) {
  const struct {
    const char* name;
    uint8_t bodyType;
    uint32_t id, shownNpc;
    std::vector<std::string> drawn;
  } cases[] = {
      {"a body type 3 face", 3, 50, 0, {"004f:4608"}},
      {"a body type 4 face", 4, 50, 0, {"005f:5608"}},
      {"NPC picture 8001 draws 8172", 0, 3001, 0, {"008_1:8172"}},
      {"NPC picture 8004 draws 8181", 0, 3002, 0, {"008_1:8181"}},
      {"an NPC figure shown as another NPC", 0, 3001, 3003, {"008:8300"}},
      {"a picture no set holds", 0, 3004, 0, {}},
      {"an NPC the table does not hold", 0, 4444, 0, {}},
      {"body type 1", 1, 50, 0, {}},
  };
  for (const auto& c : cases) {
    role_.Calls.clear();
    THuman h(-2);
    MakePlayer(h);
    h.BodyType = c.bodyType;
    h.CharId = c.id;
    h.TransformNpcId = uint16_t(c.shownNpc);
    h.StateByte = 3;
    DrawHumanPortrait(h, 0, true);
    EXPECT_EQ(Sets(), c.drawn) << c.name;
    for (const RoleCall& call : role_.Calls) {
      EXPECT_EQ(call.FrameSet, 4) << c.name;  // the figure's own frame set
      EXPECT_EQ(call.Selector, 3) << c.name;  // its state byte
    }
  }
}

// A box's speaker is a copy of the figure: the box learns its id, look,
// frame size and name, and the copy is drawn where the box asks.
TEST_F(PortraitDrawTest, ABoxSpeakerIsACopyDrawnWhereTheBoxAsks) {
  TFq_TalkMsgFormPlus box;
  THuman npc(-2);
  MakePlayer(npc);
  npc.Name = "Ann";
  npc.ScreenX = 1;
  npc.ScreenY = 2;
  box.Face = 4;
  SetBoxSpeaker(box, &npc, 0, true);
  EXPECT_EQ(box.SpeakerId, 50u);
  EXPECT_EQ(box.SpeakerLookType, 3);
  EXPECT_EQ(box.SpeakerName, "Ann");
  EXPECT_TRUE(box.SpeakerFlag);
  EXPECT_EQ(box.Face, 0);
  role_.Calls.clear();
  DrawBoxSpeaker(box, 300, 200);
  ASSERT_FALSE(role_.Calls.empty());
  for (const RoleCall& call : role_.Calls) {
    EXPECT_EQ(call.X, 300);
    EXPECT_EQ(call.Y, 200);
    EXPECT_EQ(call.Hit, 0);  // the portrait does not react to the mouse
  }
  EXPECT_EQ(npc.ScreenX, 1);  // the figure itself stays where it was

  SetBoxSpeaker(box, nullptr, 0, false);
  EXPECT_EQ(box.SpeakerId, 0u);
  role_.Calls.clear();
  DrawBoxSpeaker(box, 300, 200);
  EXPECT_TRUE(role_.Calls.empty());
  ForgetBoxSpeakers();
}

}  // namespace
}  // namespace figuretest
