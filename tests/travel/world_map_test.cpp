// The world-map item's window: opening from the item's slot and its
// refusals, the figure's place through the bands, minimising and restoring,
// and closing once the item or the scene no longer match.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/scratch_humans.h"
#include "features/travel/world_map.h"
#include "fixtures/sample_world_map.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/map.h"

namespace {
namespace world_map_cases {

// The scene number also names the picture: 58001 opens "58001_Mini_Form".
constexpr uint16_t kWorldScene = 58001;
constexpr uint16_t kMapItem = 34004;
constexpr uint8_t kSlot = 7;
constexpr int32_t kMapSize = 12000;
// The sample picture is 180 x 190: the window stands 11 pixels from the
// right edge, 45 from the top.
constexpr int32_t kLeft = 800 - 180 - 11;
constexpr int32_t kTop = 45;

constexpr uint16_t kSea = P565(40, 90, 160);
constexpr uint16_t kLand = P565(70, 150, 70);
constexpr uint16_t kMinimiseLook = P565(200, 60, 60);
constexpr uint16_t kRestoreLook = P565(60, 200, 60);
constexpr uint16_t kIcon = P565(60, 60, 200);

struct RoleDraw {
  std::string Set;
  int32_t Picture;
  uint8_t FrameSet;
  int32_t X, Y;
};

// Stands in for the figure drawer, so tests read the figure's place and picture as numbers instead
// of pixels.
class RecordingRoles : public TRoleDrawer {
 public:
  std::vector<RoleDraw> Calls;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t&, uint8_t&,
                THuman& actor, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t dx,
                int32_t dy) override {
    // The place is the actor's screen position plus the offset passed in, summed now because the
    // actor may change afterwards. The set's text is copied since a string_view owns nothing.
    Calls.push_back({std::string(set), picture, frameSet, actor.ScreenX + dx, actor.ScreenY + dy});
    return false;
  }
};

// Three looks of one colour, each 19 x 18.
fixtures::Picture ButtonLooks(fixtures::Rgb c) {
  return fixtures::Picture(19, 54, c);
}

class WorldMapTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleWorldMapPictures(dir_.Path());
    WriteBmp("menu/skins/default/Btn_Minimize_1.bmp", ButtonLooks({200, 60, 60}));
    WriteBmp("menu/skins/default/Btn_Window_1.bmp", ButtonLooks({60, 200, 60}));
    WriteBmp("menu/skins/default/Form_HotKey_Mini.bmp", Solid(39, 38, {60, 60, 200}));
    LocalPlayer = &player_;
    player_.SceneNumber = kWorldScene;
    player_.Inventory[kSlot].ItemId = kMapItem;
    player_.Inventory[kSlot].Count = 1;
    player_.BodyType = 3;
    player_.X = 2000;
    player_.Y = 2000;
    map_.Width = kMapSize;
    map_.Height = kMapSize;
    SceneMap = &map_;
    // The pointer leads into the fixture's array, so a test changes a slot's state by writing
    // icons_ directly.
    things_.IconState = [this](uint8_t slot) { return &icons_[slot]; };
    ThingManage = &things_;
    SetRoleDrawer(&roles_);
    form_ = std::make_unique<TKz_WorldMapForm>();
  }
  void TearDown() override {
    form_.reset();
    // ScratchHuman is held by a bare global: it is deleted and set to null so that the next test
    // does not use a freed one. Deleting it while null does nothing.
    delete ScratchHuman;
    ScratchHuman = nullptr;
    SetRoleDrawer(nullptr);
    ThingManage = nullptr;
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  void Frame() {
    // Calls are dropped first, so afterwards they hold this frame alone. The frame buffer is not
    // cleared here; a test that counts pixels does it itself.
    roles_.Calls.clear();
    TFq_HInputDevice device;
    form_->PaintTree(device);
  }
  // The minimise button's place on the screen.
  TPoint ButtonOnScreen() const { return form_->MinimiseButton->AbsolutePos(); }

 public:  // the cases' set-ups reach the state
  // These must be public: a test body belongs to a derived class, and C++ does not let its lambdas
  // reach protected members through a plain WorldMapTest reference.
  TPlayer player_;
  TMap map_;
  TThingManage things_;
  // Indices run from 0 to 50. Slot 51 would read past the end, so UseMapItem has to refuse it
  // before asking for the icon state.
  std::array<TSlotState, 51> icons_{};
  RecordingRoles roles_;
  std::vector<std::string> told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  std::unique_ptr<TKz_WorldMapForm> form_;
};

TEST_F(WorldMapTest, UsingTheItemOpensThePictureOfItsSceneAtTheRightEdge) {
  form_->UseMapItem(kSlot);
  TKz_WorldMapForm& w = *form_;
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.State, 1);
  EXPECT_EQ(w.ItemSlot, kSlot);
  EXPECT_EQ(w.PictureName, "58001_Mini_Form");
  EXPECT_EQ(w.Left, kLeft);
  EXPECT_EQ(w.Top, kTop);
  EXPECT_EQ(w.Width, fixtures::kSampleWorldMapWidth);
  EXPECT_EQ(w.Height, fixtures::kSampleWorldMapHeight);
  // Both scales divide by the picture's width.
  EXPECT_DOUBLE_EQ(w.ScaleX, 12000.0 / 176);
  // For the 180 wide sample the divisors are 180 - 4 = 176 and 180 - 3 = 177; the height of 190
  // plays no part.
  EXPECT_DOUBLE_EQ(w.ScaleY, 12000.0 / 177);
  const TFq_FixedButton& b = *w.MinimiseButton;
  EXPECT_EQ(b.PictureName, "Btn_Minimize_1");
  EXPECT_EQ(b.Left, 180 - 19);
  EXPECT_EQ(b.Top, 0);
  EXPECT_EQ(b.Hint, "Minimize map");
  EXPECT_TRUE(told_.empty());

  Frame();
  EXPECT_EQ(Fb(kLeft + 5, kTop + 5), kSea);
  EXPECT_EQ(Fb(kLeft + 40, kTop + 50), kLand);
  EXPECT_EQ(Fb(kLeft + 120, kTop + 130), kLand);
  EXPECT_EQ(Fb(kLeft + 180 - 10, kTop + 8), kMinimiseLook);
  EXPECT_EQ(Fb(kLeft - 1, kTop + 5), 0);
}

TEST_F(WorldMapTest, RefusalsOpenNothing) {
  struct Case {
    const char* Name;
    std::function<void(WorldMapTest&)> Setup;
    int32_t Slot;
    std::vector<std::string> Told;
  };
  // An empty Told means a refusal without a word: a wrong item or slot number stays silent, while
  // scene, trade and lock say why.
  const std::vector<Case> cases = {
      {"outside the world-map scene",
       [](WorldMapTest& t) { t.player_.SceneNumber = 12100; },
       kSlot,
       {"Can be used only at Worldmap/1500"}},
      {"slot taken by another window",
       [](WorldMapTest& t) { t.icons_[kSlot].BusyKind = 2; },
       kSlot,
       {"Item selected for trade/2000"}},
      {"locked slot",
       [](WorldMapTest& t) { t.icons_[kSlot].LockFlags[0] = 1; },
       kSlot,
       {"Locked, can't use item/2000"}},
      {"no map item in the slot",
       [](WorldMapTest& t) { t.player_.Inventory[kSlot].ItemId = 1; },
       kSlot,
       {}},
      {"slot outside the bag", [](WorldMapTest&) {}, 51, {}},
      {"slot 0", [](WorldMapTest&) {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_.SceneNumber = kWorldScene;
    player_.Inventory = {};
    player_.Inventory[kSlot].ItemId = kMapItem;
    icons_ = {};
    told_.clear();
    // The change comes after the reset, so it is the only thing that differs from a slot that
    // would open.
    c.Setup(*this);
    form_->UseMapItem(c.Slot);
    EXPECT_FALSE(form_->Visible);
    EXPECT_EQ(form_->ItemSlot, 0);
    EXPECT_EQ(told_, c.Told);
  }
}

TEST_F(WorldMapTest, UsingItAgainWhileOpenChangesNothing) {
  form_->UseMapItem(kSlot);
  // Slot 9 holds a valid map too, so the open window is the only reason to ignore it. A reopening
  // would also put Left back near the right edge.
  player_.Inventory[9].ItemId = kMapItem;
  form_->Left = 100;
  form_->UseMapItem(9);
  EXPECT_EQ(form_->ItemSlot, kSlot);
  EXPECT_EQ(form_->Left, 100);
}

TEST_F(WorldMapTest, AMissingScenePictureLeavesTheWindowClosed) {
  // Three steps work together: the loaded pictures are freed, the file is deleted and the cached
  // directory listing is dropped, or the picture could still be found.
  PicDB->FreeAllPictures();
  std::filesystem::remove(std::filesystem::path(dir_.Path()) /
                          "menu/skins/default/58001_Mini_Form.bmp");
  platform::ForgetDirectoryCache();
  form_->UseMapItem(kSlot);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->State, 0);
  EXPECT_EQ(form_->ItemSlot, 0);
  EXPECT_EQ(form_->ScaleX, 0);
  EXPECT_EQ(form_->PictureIndex, -1);
}

// Bands are 2,000 wide and include their upper end: 2000 belongs to base 1000, 2001 to base 3000.
// The base is the band's middle, and in these cases y is 15 per 1,000 of it, as 7000 gives 105.
TEST_F(WorldMapTest, BandsGiveTheirBaseAndOffsets) {
  struct Case {
    int32_t Coordinate;
    bool Inside;
    int32_t Base, X, Y;
  };
  for (const Case c :
       {Case{1, true, 1000, 14, 15}, Case{2000, true, 1000, 14, 15}, Case{2001, true, 3000, 43, 45},
        Case{6001, true, 7000, 100, 105}, Case{12000, true, 11000, 157, 165},
        Case{0, false, 0, 0, 0}, Case{12001, false, 0, 0, 0}, Case{-5, false, 0, 0, 0}}) {
    SCOPED_TRACE(c.Coordinate);
    int32_t base = 0, x = 0, y = 0;
    EXPECT_EQ(TKz_WorldMapForm::Band(c.Coordinate, base, x, y), c.Inside);
    if (!c.Inside) continue;
    EXPECT_EQ(base, c.Base);
    EXPECT_EQ(x, c.X);
    EXPECT_EQ(y, c.Y);
  }
}

// The figure is placed by the band's offset plus the scaled distance from its base. From x 2000 to
// 2001 the offset jumps from 14 to 43 while the distance turns from +1000 to -999, at about 68
// units a pixel, so the place barely moves: 640 to 639.
TEST_F(WorldMapTest, ThePlayerFigureStandsAtItsBandPlace) {
  form_->UseMapItem(kSlot);
  struct Case {
    int32_t X, Y;
    int32_t ScreenX, ScreenY;  // -1: no figure
  };
  for (const Case c : {Case{2000, 2000, 640, 76}, Case{2001, 2001, 639, 76},
                       Case{1, 12000, 610, 226}, Case{6000, 7999, 697, 166}, Case{0, 2000, -1, -1},
                       Case{2000, 0, -1, -1}, Case{12001, 5, -1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    player_.X = c.X;
    player_.Y = c.Y;
    Frame();
    if (c.ScreenX < 0) {
      EXPECT_TRUE(roles_.Calls.empty());
      continue;
    }
    ASSERT_EQ(roles_.Calls.size(), 1u);
    EXPECT_EQ(roles_.Calls[0].X, c.ScreenX);
    EXPECT_EQ(roles_.Calls[0].Y, c.ScreenY);
    EXPECT_EQ(roles_.Calls[0].FrameSet, 4);
  }
}

// The look counts on from the body's first picture: body 3 gives 4601 with look 0 and 4602 with
// look 1, body 4 with look 2 gives 5603. A transformed player is drawn with SavedBodyType, so body
// 0 with saved body 3 still gives "004f".
TEST_F(WorldMapTest, TheFigureIsTheBodysSetAndATransformationIsUndone) {
  form_->UseMapItem(kSlot);
  struct Case {
    const char* Name;
    uint8_t Body, Look;
    uint16_t Transform;
    uint8_t SavedBody;
    std::string Set;
    int32_t Picture;  // 0: no figure
  };
  for (const Case& c :
       {Case{"man", 3, 0, 0, 0, "004f", 4601}, Case{"woman", 4, 2, 0, 0, "005f", 5603},
        Case{"transformed man", 0, 1, 900, 3, "004f", 4602},
        Case{"look without a form code", 3, 7, 0, 0, "", 0},
        Case{"an NPC body", 1, 0, 0, 0, "", 0}}) {
    SCOPED_TRACE(c.Name);
    player_.BodyType = c.Body;
    player_.LookVariant = c.Look;
    player_.TransformNpcId = c.Transform;
    player_.SavedBodyType = c.SavedBody;
    Frame();
    if (c.Picture == 0) {
      EXPECT_TRUE(roles_.Calls.empty());
      continue;
    }
    ASSERT_EQ(roles_.Calls.size(), 1u);
    EXPECT_EQ(roles_.Calls[0].Set, c.Set);
    EXPECT_EQ(roles_.Calls[0].Picture, c.Picture);
  }
  // The player's own figure is not touched.
  EXPECT_EQ(player_.TransformNpcId, 0);
}

TEST_F(WorldMapTest, MinimisingAndRestoringKeepTheButtonInPlaceAndTheScales) {
  form_->UseMapItem(kSlot);
  TKz_WorldMapForm& w = *form_;
  const TPoint button = ButtonOnScreen();
  const double sx = w.ScaleX;
  w.MinimiseButton->OnLeftUp();
  EXPECT_EQ(w.State, 2);
  EXPECT_EQ(w.PictureName, "Form_HotKey_Mini");
  EXPECT_EQ(w.Width, 39);
  EXPECT_EQ(w.Height, 38);
  EXPECT_EQ(w.MinimiseButton->PictureName, "Btn_Window_1");
  EXPECT_EQ(w.MinimiseButton->Hint, "Expand map");
  // Checked before a frame is painted, since painting moves the icon to the edge.
  EXPECT_EQ(ButtonOnScreen().X, button.X);
  EXPECT_EQ(ButtonOnScreen().Y, button.Y);
  Frame();
  EXPECT_TRUE(roles_.Calls.empty());  // no figure on the icon
  EXPECT_EQ(Fb(w.Left + 2, w.Top + 2), kIcon);
  // Near the edge the icon snaps to it, taking the button along.
  const TPoint shown = ButtonOnScreen();
  EXPECT_EQ(Fb(shown.X + 5, shown.Y + 5), kRestoreLook);

  map_.Width = 100;  // the scales stay those of the opening
  w.MinimiseButton->OnLeftUp();
  EXPECT_EQ(w.State, 1);
  EXPECT_EQ(w.PictureName, "58001_Mini_Form");
  EXPECT_EQ(w.Width, 180);
  EXPECT_EQ(w.MinimiseButton->PictureName, "Btn_Minimize_1");
  EXPECT_EQ(w.MinimiseButton->Hint, "Minimize map");
  EXPECT_EQ(ButtonOnScreen().X, shown.X);
  EXPECT_EQ(ButtonOnScreen().Y, shown.Y);
  // The restored window hangs from the button: its right edge is the button's left plus the
  // button's width of 19, wherever the icon had been.
  EXPECT_EQ(w.Right(), shown.X + 19);
  EXPECT_DOUBLE_EQ(w.ScaleX, sx);
}

// Hide clears State and ItemSlot, yet the opening after a minimised close lands at 55, not 45. No
// frame is painted in between, so this is not the snapping to the edge.
TEST_F(WorldMapTest, ClosedWhileMinimisedItOpensTenPixelsLower) {
  form_->UseMapItem(kSlot);
  form_->MinimiseButton->OnLeftUp();
  form_->Hide();
  EXPECT_EQ(form_->State, 0);
  EXPECT_EQ(form_->ItemSlot, 0);
  form_->UseMapItem(kSlot);
  EXPECT_EQ(form_->Top, kTop + 10);
}

TEST_F(WorldMapTest, TheNextFrameClosesTheWindowWhenItemOrSceneNoLongerMatch) {
  struct Case {
    const char* Name;
    std::function<void(WorldMapTest&)> Change;
  };
  // The window is tied to the slot it was opened from: a map item now in slot 9 does not keep it
  // open.
  const std::vector<Case> cases = {
      {"item moved to another slot",
       [](WorldMapTest& t) {
         t.player_.Inventory[kSlot] = TThing{};
         t.player_.Inventory[9].ItemId = kMapItem;
       }},
      {"item used up", [](WorldMapTest& t) { t.player_.Inventory[kSlot] = TThing{}; }},
      {"scene changed", [](WorldMapTest& t) { t.player_.SceneNumber = 12100; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_.SceneNumber = kWorldScene;
    player_.Inventory = {};
    player_.Inventory[kSlot].ItemId = kMapItem;
    // Opening works again only because the previous round closed the window; while it is open,
    // UseMapItem changes nothing.
    form_->UseMapItem(kSlot);
    ASSERT_TRUE(form_->Visible);
    c.Change(*this);
    // Black before the frame, so a count of 0 proves that the closing check comes before any
    // drawing.
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    Frame();
    EXPECT_FALSE(form_->Visible);
    EXPECT_EQ(form_->State, 0);
    EXPECT_EQ(form_->ItemSlot, 0);
    EXPECT_TRUE(roles_.Calls.empty());
    EXPECT_EQ(CountDrawn(), 0);
  }
}

}  // namespace world_map_cases
}  // namespace
