// The framed figure window: its frame by kind, the plain frame's drawn
// border, the background cut to the window and the dimming.
#include <gtest/gtest.h>
#include <algorithm>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include <memory>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "battle/ui/battle_head_form.h"
#include "platform/display_globals.h"
#include "tests/gui/window_registry_recorder.h"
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

// The fixture has the same name as the global window pointer, so tests inside this namespace must
// write ::BattleHeadForm to reach the global.
class BattleHeadForm : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // A skin piece of one pixel makes every drawn piece one pixel of its own colour, so counting
    // pixels counts pieces and reading one pixel tells where a piece landed.
    for (const auto& [name, colour] : kPieces)
      WriteBmp("Menu/Skins/Default/" + name + ".bmp", Solid(1, 1, colour.first));
  }
  // Counts what is left on the 800 x 600 screen after drawing; a piece painted over by a later one
  // no longer counts.
  static int Count(uint16_t colour) {
    int n = 0;
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      n += FrameBuffer[i] == colour;
    return n;
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  static uint16_t Colour(const char* name) { return kPieces.at(name).second; }
};

// The window stands at (300, 300) by default, so the left corner piece at (300, 306) lies six rows
// below its top. The counts and corner points together fix the length and place of each side.
TEST_F(BattleHeadForm, TheDefaultWindowDrawsItsBorderPieceCounts) {
  THv_BattleHeadForm form;
  form.DrawRadarFrame();
  EXPECT_EQ(Count(Colour("MiniMap_UpBound")), 22);
  // Thirteen pieces from the row plus the closing one, which is checked by its own point (408,
  // 434) below.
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
  // A figure has to be set first, because DrawFigure draws nothing without one. The kind given
  // here does not matter, since each case overwrites FFrameKind.
  form.SetFigure(1001, 0, false, {}, "Hero");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Clear();
    form.FFrameKind = c.kind;
    form.DrawFigure(false);
    // The frame picture starts one pixel left of the window and 13 above it, so its single pixel
    // falls on (299, 287). Kinds without a frame picture must leave that point black.
    EXPECT_EQ(Fb(299, 287), c.frame ? Colour(c.frame) : 0);
    // Both sides are truth values: the corner piece has to be present exactly when the case
    // expects a border, so a frame picture and the drawn border never appear together.
    EXPECT_EQ(Fb(300, 306) == Colour("MiniMap_LeftUp"), c.border);
  }
}

TEST_F(BattleHeadForm, NoFigureDrawsNothingAndFigureZeroKeepsTheLast) {
  THv_BattleHeadForm form;
  form.FFrameKind = 1;
  form.DrawFigure(false);
  EXPECT_EQ(CountDrawn(), 0);
  // The result is false for an accepted figure as well as for a refused one, so the test reads the
  // fields to tell them apart.
  EXPECT_FALSE(form.SetFigure(1001, 2, false, {}, "Wolf"));
  // An id of zero or below must change nothing at all: id, frame kind and name stay those of the
  // last accepted call, even though kind 1 and another name are passed.
  EXPECT_FALSE(form.SetFigure(0, 1, false, {}, "Other"));
  EXPECT_FALSE(form.SetFigure(-5, 1, false, {}, "Other"));
  EXPECT_EQ(form.FFigureId, 1001);
  EXPECT_EQ(form.FFrameKind, 2);
  EXPECT_EQ(form.FFigureName, "Wolf");
}

TEST_F(BattleHeadForm, TheBackgroundIsCutToTheWindowAndDimmed) {
  // The picture is larger than the window on both sides, so any missing cut would show as green
  // outside the expected area.
  WriteBmp("Menu/Skins/Default/BattleHeadBack_1.bmp", Solid(300, 300, {0, 252, 0}));
  THv_BattleHeadForm form;
  form.SetFigure(1001, 2, false, {}, "Wolf");
  form.DrawFigure(false);
  // (W - 3) x (H - 26) from (Left + 3, Top + 10).
  EXPECT_EQ(Fb(303, 310), 0x07E0);
  // The cut leaves 123 x 124 pixels for the 126 x 150 window: columns 303 to 425 and rows 310 to
  // 433. This is the last pixel inside; the next two checks step one column and one row out.
  EXPECT_EQ(Fb(425, 433), 0x07E0);
  EXPECT_EQ(Fb(426, 433), 0);
  EXPECT_EQ(Fb(425, 434), 0);
  // Kept before the second draw, which paints over the same pixel.
  const uint16_t plain = Fb(310, 320);
  form.DrawFigure(true);
  // The mask keeps the green bits of the RGB565 value, the one channel the background uses.
  EXPECT_LT(Fb(310, 320) & 0x07E0, plain & 0x07E0) << "darkened";
}

TEST_F(BattleHeadForm, BesideAWindowItStandsRightOfALeftWindowElseLeftOfIt) {
  THv_BattleHeadForm form;
  ::BattleHeadForm = &form;
  // The side changes between a window left of 150 and one of 151. At 150 the form takes the
  // window's right edge, 400; at 151 it goes to the left, 151 - 126 = 25, its own width away.
  const struct {
    int32_t windowLeft, windowRight, left;
  } cases[] = {{150, 400, 400}, {151, 400, 151 - 126}, {0, 250, 250}, {500, 750, 500 - 126}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowLeft);
    ShowHeadBesideWindow(4603, true, {}, "Ann", c.windowLeft, c.windowRight, 160, false);
    EXPECT_EQ(form.Left, c.left);
    EXPECT_EQ(form.Top, 160);
    EXPECT_EQ(form.FFigureId, 4603);
    EXPECT_EQ(form.FFrameKind, 3) << "the plain frame";
    EXPECT_TRUE(form.FUseRoleSet);
  }
  ::BattleHeadForm = nullptr;
  // With the global cleared there is no form to place, and the call has to pass without an error.
  EXPECT_NO_THROW(ShowHeadBesideWindow(1, false, {}, "x", 0, 10, 0, false));
}

// The figure layers the window asks for, and the members of the "008"
// family it may find.
class FigureRecorder : public TRoleDrawer {
 public:
  // One DrawRole call, copied out by value because the actor arrives by reference and may change
  // after the call.
  struct Call {
    std::string Set;
    int32_t Picture;
    int32_t X, Y, TargetId;
    std::array<uint8_t, 45> Look;
  };
  std::vector<Call> Draws;
  std::vector<std::pair<std::string, int32_t>> Loads;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    Draws.push_back({std::string(set), picture, actor.ScreenX, actor.ScreenY, actor.TargetId,
                     actor.PattDigits});
    return false;
  }
  // Stands in for the family lookup: a picture from 8000 to 8999 in "008" belongs to "008b", and
  // anything else gives an empty name, meaning that no set holds it.
  std::string_view SelectRoleShowPart(int32_t picture, std::string_view family) override {
    return family == "008" && picture >= 8000 && picture < 9000 ? "008b" : "";
  }
  // Notes the set and picture and reports success; the two output counts are left as the caller
  // set them.
  bool LoadActionFrames(std::string_view set, int32_t picture, uint8_t, uint8_t, int32_t&,
                        int32_t&) override {
    Loads.emplace_back(set, picture);
    return true;
  }
};

TEST_F(BattleHeadForm, TheFigureComesFromItsSetAtTheWindowsFoot) {
  FigureRecorder roles;
  // The drawer is a global pointer to a local object, so it is taken back at the end of the test.
  SetRoleDrawer(&roles);
  const struct {
    const char* what;
    int32_t figure;
    bool roleSet;
    const char* set;  // nullptr: nothing drawn
  } cases[] = {
      {"an NPC portrait from its family member", 8100, false, "008b"},
      {"the first body's face", 4608, true, "004f"},
      {"the second body's face", 5601, true, "005f"},
      {"a face number outside both bodies", 6001, true, nullptr},
      {"a number no set holds", 9100, false, nullptr},
  };
  std::array<uint8_t, 45> look{};
  // One digit differs from zero, so the later comparison would notice a look that was not handed
  // on.
  look[3] = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    roles.Draws.clear();
    roles.Loads.clear();
    THv_BattleHeadForm form;
    EXPECT_FALSE(form.SetFigure(c.figure, 1, c.roleSet, look, "Wolf"));
    form.DrawFigure(false);
    // A figure without a set must be neither loaded nor drawn, although setting it raises no
    // error.
    if (!c.set) {
      EXPECT_TRUE(roles.Draws.empty());
      EXPECT_TRUE(roles.Loads.empty());
      continue;
    }
    // One load after both SetFigure and DrawFigure shows that drawing does not load the frames
    // again.
    ASSERT_EQ(roles.Loads.size(), 1u);
    EXPECT_EQ(roles.Loads[0], std::make_pair(std::string(c.set), c.figure)) << "loaded when set";
    ASSERT_EQ(roles.Draws.size(), 1u);
    const FigureRecorder::Call& d = roles.Draws[0];
    EXPECT_EQ(d.Set, c.set);
    EXPECT_EQ(d.Picture, c.figure);
    // Left + 63 - (124 - W) div 2, Top + H - 47 for the 126 x 150 window.
    EXPECT_EQ(d.X, 364);
    // The foot point for the window at (300, 300): X is 300 + 63 - (124 - 126) div 2 = 364, and Y
    // is 300 + 150 - 47 = 403.
    EXPECT_EQ(d.Y, 403);
    EXPECT_EQ(d.TargetId, -2);
    EXPECT_EQ(d.Look, look);
  }
  SetRoleDrawer(nullptr);
}

TEST_F(BattleHeadForm, TheLoadingRoutineMakesOneHiddenWindow) {
  WindowRegistryRecorder factories;
  RegisterWindowClasses_battleHead(factories);
  // The caller owns the window that the factory returns; the global merely points at it.
  std::unique_ptr<TFq_Component> made(factories.Make("THv_BattleHeadForm"));
  ASSERT_TRUE(made);
  // The cast brings both pointers to the same base type before they are compared.
  ASSERT_EQ(static_cast<TFq_Component*>(::BattleHeadForm), made.get());
  EXPECT_FALSE(::BattleHeadForm->Visible);
  EXPECT_EQ(::BattleHeadForm->Left, 300);
  EXPECT_EQ(::BattleHeadForm->Top, 300);
  EXPECT_EQ(::BattleHeadForm->Width, 126);
  EXPECT_EQ(::BattleHeadForm->Height, 150);
  made.reset();
  EXPECT_EQ(::BattleHeadForm, nullptr) << "the global goes with the window";
}

}  // namespace battle_head_form_test
