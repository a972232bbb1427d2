// The framed figure window: its frame by kind, the plain frame's drawn
// border, the background cut to the window and the dimming.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "battle/ui/battle_head_form.h"
#include "platform/display_globals.h"
#include "tests/support/pic_db_fixture.h"

namespace battle_head_form_test {

// One-pixel pieces, each in its own colour (RGB565 value beside it).
const std::map<std::string, std::pair<fixtures::Rgb, uint16_t>> kPieces = {
    {"MiniMap_UpBound", {{255, 0, 0}, 0xF800}},
    {"120Head_LowBound", {{0, 0, 64}, 0x0008}},
    {"MiniMap_RightBound", {{0, 0, 255}, 0x001F}},
    {"MiniMap_LeftBound", {{255, 255, 0}, 0xFFE0}},
    {"MiniMap_LeftUp", {{0, 255, 255}, 0x07FF}},
    {"120Head_LeftDown", {{255, 0, 255}, 0xF81F}},
    {"120Head_RightDown", {{255, 255, 255}, 0xFFFF}},
    {"MiniMap_RightUp", {{128, 0, 0}, 0x8000}},
    {"FriendFrame_1", {{0, 128, 0}, 0x0400}},
    {"EnemyFrame_1", {{0, 0, 128}, 0x0010}},
    {"EnemyFrame_2", {{128, 128, 0}, 0x8400}},
    {"FriendFrame_2", {{0, 128, 128}, 0x0410}},
};

class BattleHeadForm : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    for (const auto& [name, colour] : kPieces)
      WriteBmp("Menu/Skins/Default/" + name + ".bmp", Solid(1, 1, colour.first));
  }
  static int Count(uint16_t colour) {
    int n = 0;
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      n += FrameBuffer[i] == colour;
    return n;
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  static uint16_t Colour(const char* name) { return kPieces.at(name).second; }
};

TEST_F(BattleHeadForm, TheDefaultWindowDrawsItsBorderPieceCounts) {
  THv_BattleHeadForm form;
  form.DrawRadarFrame();
  EXPECT_EQ(Count(Colour("MiniMap_UpBound")), 22);
  EXPECT_EQ(Count(Colour("120Head_LowBound")), 13 + 1);
  EXPECT_EQ(Count(Colour("MiniMap_RightBound")), 26);
  EXPECT_EQ(Count(Colour("MiniMap_LeftBound")), 25);
  EXPECT_EQ(Fb(300, 306), Colour("MiniMap_LeftUp"));
  EXPECT_EQ(Fb(300, 434), Colour("120Head_LeftDown"));
  EXPECT_EQ(Fb(415, 434), Colour("120Head_RightDown"));
  EXPECT_EQ(Fb(392, 303), Colour("MiniMap_RightUp"));
  EXPECT_EQ(Fb(408, 434), Colour("120Head_LowBound")) << "the last bottom piece";
}

TEST_F(BattleHeadForm, FrameKindsChooseTheFrameAndTheBorder) {
  const struct {
    int32_t kind;
    const char* frame;  // nullptr: none
    bool border;
  } cases[] = {
      {0, "FriendFrame_1", false}, {1, "FriendFrame_1", false}, {2, "EnemyFrame_1", false},
      {3, nullptr, true},          {4, "FriendFrame_2", false}, {5, "EnemyFrame_2", false},
      {7, nullptr, true},
  };
  THv_BattleHeadForm form;
  form.SetFigure(1001, 0, false, {}, "Hero");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Clear();
    form.FFrameKind = c.kind;
    form.DrawFigure(false);
    EXPECT_EQ(Fb(299, 287), c.frame ? Colour(c.frame) : 0);
    EXPECT_EQ(Fb(300, 306) == Colour("MiniMap_LeftUp"), c.border);
  }
}

TEST_F(BattleHeadForm, NoFigureDrawsNothingAndFigureZeroKeepsTheLast) {
  THv_BattleHeadForm form;
  form.FFrameKind = 1;
  form.DrawFigure(false);
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_FALSE(form.SetFigure(1001, 2, false, {}, "Wolf"));
  EXPECT_FALSE(form.SetFigure(0, 1, false, {}, "Other"));
  EXPECT_FALSE(form.SetFigure(-5, 1, false, {}, "Other"));
  EXPECT_EQ(form.FFigureId, 1001);
  EXPECT_EQ(form.FFrameKind, 2);
  EXPECT_EQ(form.FFigureName, "Wolf");
}

TEST_F(BattleHeadForm, TheBackgroundIsCutToTheWindowAndDimmed) {
  WriteBmp("Menu/Skins/Default/BattleHeadBack_1.bmp", Solid(300, 300, {0, 252, 0}));
  THv_BattleHeadForm form;
  form.SetFigure(1001, 2, false, {}, "Wolf");
  form.DrawFigure(false);
  // (W - 3) x (H - 26) from (Left + 3, Top + 10).
  EXPECT_EQ(Fb(303, 310), 0x07E0);
  EXPECT_EQ(Fb(425, 433), 0x07E0);
  EXPECT_EQ(Fb(426, 433), 0);
  EXPECT_EQ(Fb(425, 434), 0);
  const uint16_t plain = Fb(310, 320);
  form.DrawFigure(true);
  EXPECT_LT(Fb(310, 320) & 0x07E0, plain & 0x07E0) << "darkened";
}

}  // namespace battle_head_form_test
