// The pointer wishes of TMouseInfo and the cursor object that shows them.
#include "graphics/mouse_info.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/cursor_writers.h"
#include "platform/cursors.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

// The two kinds live in separate fields, so -1 leaves both numbers alone and just picks which one
// counts: through SetCursorKind it turns UseHover off, through SetHoverCursorKind on.
TEST(MouseInfo, MinusOneKeepsTheKindAndSwitchesTheHover) {
  TMouseInfo m;
  m.SetCursorKind(7);
  m.SetHoverCursorKind(2);
  m.SetCursorKind(-1);
  EXPECT_EQ((std::array{m.NormalKind, m.HoverKind}), (std::array{7, 2}));
  EXPECT_FALSE(m.UseHover);
  m.SetHoverCursorKind(-1);
  EXPECT_EQ(m.HoverKind, 2);
  EXPECT_TRUE(m.UseHover);
}

// Game state that the cursor asks about through its links. The defaults are the state in which
// every case starts.
struct World {
  bool Follow = false;
  bool InWorld = false;
  bool SceneReady = true;
  bool EquipFigure = false;
  bool StatusFigure = false;
};

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MouseInfo = &mouse_;
    // The links read world_ when they are called, so a step can change a field and see its effect
    // in the same Update. They capture this fixture, which is why TearDown has to clear them.
    TCursorLinks& h = CursorLinks();
    h.FollowMouseWalk = [this] { return world_.Follow; };
    h.InGameWorld = [this] { return world_.InWorld; };
    h.SceneReady = [this] { return world_.SceneReady; };
    h.EquipFigureHovered = [this] { return world_.EquipFigure; };
    h.StatusFigureHovered = [this] { return world_.StatusFigure; };
  }
  void TearDown() override {
    // The cursor goes first, while MouseInfo and the links are still set. Deleting null does
    // nothing, so tests that never set Cursor pass through here too.
    delete Cursor;
    Cursor = nullptr;
    MouseInfo = nullptr;
    CursorLinks() = {};
    ExeDir.clear();
    platform::SetInstallRoot("");
  }
  static int16_t Shown() { return platform::CurrentCursors().ScreenCursor(); }

  TMouseInfo mouse_;
  World world_;
};

TEST_F(CursorTest, KindsShownStepByStep) {
  struct Step {
    std::function<void(TMouseInfo&, Tux_Cursor&, World&)> Do;
    int16_t Shown;
  };
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
  };
  // Changes the platform's number without telling the Tux_Cursor. In the second case the pointer
  // is 5 while the object still counts 12 as current, so SetCursor(12) does nothing and
  // SetCursor(0) is needed to show 12.
  const auto behindItsBack = [](int16_t n) { platform::CurrentCursors().SetScreenCursor(n); };
  // The steps of a case build on one another. While the button is held, wishes are stored but not
  // shown: hover 3 and then kind 5 leave the pointer at 2, a direct SetCursor(20) gets through,
  // and the release shows 5, the latest wish. In the last case a plain cut to 16 bits would turn
  // 70,000 into 4,464, whereas 12 has to stay.
  const Case cases[] = {
      {"0 is slot 12, or 9 while following, and never equals the current kind",
       {{[](auto&, auto& c, auto&) { c.SetCursor(0); }, 12},
        {[](auto&, auto& c, auto& w) { w.Follow = true, c.SetCursor(0); }, 9},
        {[](auto&, auto& c, auto& w) { w.Follow = false, c.SetCursor(0); }, 12}}},
      {"12 right after 0 does nothing, 0 again shows 12",
       {{[](auto&, auto& c, auto&) { c.SetCursor(0); }, 12},
        {[&](auto&, auto&, auto&) { behindItsBack(5); }, 5},
        {[](auto&, auto& c, auto&) { c.SetCursor(12); }, 5},
        {[](auto&, auto& c, auto&) { c.SetCursor(0); }, 12}}},
      {"a held button freezes the pointer until release",
       {{[](auto& m, auto& c, auto&) { m.SetHoverCursorKind(2), c.Update(); }, 2},
        {[](auto& m, auto& c, auto&) { m.ButtonDown = true, m.SetHoverCursorKind(3), c.Update(); },
         2},
        {[](auto& m, auto& c, auto&) { m.SetCursorKind(5), c.Update(); }, 2},
        {[](auto&, auto& c, auto&) { c.SetCursor(20), c.Update(); }, 20},
        {[](auto& m, auto& c, auto&) { m.ButtonDown = false, c.Update(); }, 5}}},
      {"kind 7 stays over a character figure, elsewhere the control's kind",
       {{[](auto& m, auto& c, auto&) { m.SetCursorKind(7), c.Update(); }, 7},
        {[](auto& m, auto& c, auto&) { m.SetHoverCursorKind(2), c.Update(); }, 2},
        {[](auto&, auto& c, auto& w) { w.EquipFigure = true, c.Update(); }, 7},
        {[](auto&, auto& c, auto& w) { w.EquipFigure = false, w.StatusFigure = true, c.Update(); },
         7},
        {[](auto&, auto& c, auto& w) { w.StatusFigure = false, c.Update(); }, 2}}},
      {"a scene not ready holds the pointer in the world only",
       {{[](auto& m, auto& c, auto& w) { w.SceneReady = false, m.SetCursorKind(4), c.Update(); },
         4},
        {[](auto& m, auto& c, auto& w) { w.InWorld = true, m.SetCursorKind(3), c.Update(); }, 4},
        {[](auto&, auto& c, auto& w) { w.SceneReady = true, c.Update(); }, 3}}},
      {"Update first puts back what was changed behind its back",
       {{[](auto& m, auto& c, auto&) { m.ButtonDown = true, c.SetCursor(3); }, 3},
        {[&](auto&, auto& c, auto&) { behindItsBack(8), c.Update(); }, 3}}},
      {"a kind beyond 16 bits is not shown",
       {{[](auto&, auto& c, auto&) { c.SetCursor(70'000); }, 12},
        {[](auto&, auto& c, auto&) { c.SetCursor(-40'000); }, 12}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    // Assigning fresh values keeps the addresses that MouseInfo and the links hold. It comes
    // before the cursor is built, so that nothing from the previous case reaches it.
    mouse_ = TMouseInfo();
    world_ = World();
    Tux_Cursor cursor;
    ASSERT_EQ((std::array<int32_t, 2>{cursor.CurrentKind, Shown()}), (std::array{12, 12}));
    for (size_t i = 0; i < k.Steps.size(); ++i) {
      k.Steps[i].Do(mouse_, cursor, world_);
      EXPECT_EQ(Shown(), k.Steps[i].Shown) << "step " << i;
    }
  }
}

// The headless table records the number shown; an unchanged frame changes
// nothing there.
TEST_F(CursorTest, AnUnchangedFrameLeavesTheTableAlone) {
  Cursor = new Tux_Cursor();
  mouse_.SetHoverCursorKind(2);
  Cursor->Update();
  // Counted after the first Update, which has already shown 2, so the fifty repeats must add
  // nothing.
  const uint32_t changes = platform::CurrentCursors().Changes();
  for (int i = 0; i < 50; ++i)
    Cursor->Update();
  EXPECT_EQ(platform::CurrentCursors().Changes(), changes);
  EXPECT_EQ(Shown(), 2);
  // Freeing the object shows the default arrow again.
  delete Cursor;
  // Cleared so that TearDown does not delete the object a second time.
  Cursor = nullptr;
  EXPECT_EQ(Shown(), 0);
}

TEST_F(CursorTest, AMissingFileLeavesItsSlotOnTheDefaultArrow) {
  fixtures::TempDir dir;
  fixtures::CursorImage frame;
  frame.Pic = fixtures::Picture(32, 32, {10, 20, 30});
  const fixtures::Bytes ani = fixtures::MakeAni({frame, frame});
  for (const TCursorFile& f : kCursorFiles) {
    std::string name = f.File;
    // Each path in the table must contain a backslash, because replace throws when find returns
    // npos.
    name.replace(name.find('\\'), 1, "/");
    if (name != "cursor/cursor9.ani") dir.Write(name, ani);
  }
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();

  Tux_Cursor cursor;
  const platform::Cursors& table = platform::CurrentCursors();
  // The file left out, cursor9.ani, belongs to slot 10: the number in a file name is not its slot.
  // SetCursor(10) below still makes 10 the shown number.
  EXPECT_EQ(table.SlotCount(), 20u);
  for (const TCursorFile& f : kCursorFiles)
    EXPECT_EQ(table.HasSlot(f.Slot), f.Slot != 10) << f.Slot;
  cursor.SetCursor(10);
  EXPECT_EQ(Shown(), 10);
}

}  // namespace
