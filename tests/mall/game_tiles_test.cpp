// The mall's game section: the tiles' hit test (which leaves the window's
// place out), the game code each tile asks for, the refusals, and the tiles
// and hover mark drawn.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "features/mall/mall_messages.h"
#include "features/mall/shopping_form.h"
#include "graphics/mouse_info.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace game_tiles_test {
namespace {

using nettest::B;
using Sent = std::vector<std::string>;

class GameTiles : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // Solid tiles and a small hover mark, known before the window is built.
    const auto add = [](const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
      const fixtures::Bytes bmp = Bmp(w, h, c);
      PicDB->AddPicture(std::vector<uint8_t>(bmp.begin(), bmp.end()), name, "", 0, true);
    };
    add("Icon_Game777_9", 247, 90, fixtures::Rgb{200, 40, 40});
    add("Icon_Game777_6", 247, 90, fixtures::Rgb{40, 40, 200});
    add("Icon_Game777_0", 10, 10, fixtures::Rgb{40, 200, 40});
    add("Icon_Attention_1", 10, 10, fixtures::Rgb{200, 200, 40});
    player_.BattleState = 0;
    LocalPlayer = &player_;
    form_ = std::make_unique<TKz_ShoppingForm>();
    form_->CurrentSection = 1;
    form_->SetPosition(9, 16);
  }
  void TearDown() override {
    form_.reset();
    LocalPlayer = nullptr;
    UsabilityLinks().LockFeatureOn = nullptr;
    PicDbTest::TearDown();
  }

  // Hover at a frame point, then release the button over the window.
  uint8_t ClickAt(int32_t x, int32_t y) {
    const uint8_t tile = form_->GameTileAt(x, y);
    form_->MainMouseUp();
    return tile;
  }

  TPlayer player_;
  std::unique_ptr<TKz_ShoppingForm> form_;
  nettest::NetSession net_{
      [](net::Dispatcher& h, net::Composer& b) { RegisterMallCatalogueMessages(h, b); }};
  fixtures::RecordingTimedMsgBox box_{[](const std::string&, int32_t) {}};
};

// Each tile asks for its own game: the tile's number is turned into the game
// code once, by the request.
TEST_F(GameTiles, EachTileSendsItsGameCode) {
  struct Case {
    uint8_t tile;
    int32_t left, top;
    uint8_t code;
  };
  const Case cases[] = {{9, 84, 90, 10},   {6, 336, 90, 6},   {3, 84, 180, 8},  {1, 336, 180, 30},
                        {10, 84, 270, 20}, {4, 336, 270, 16}, {11, 84, 360, 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.tile));
    // The rectangles are tested as stored, 18 pixels up from the pointer.
    EXPECT_EQ(ClickAt(c.left, c.top + 18), c.tile);
    EXPECT_EQ(form_->HoveredTile, c.tile);
    EXPECT_EQ(ClickAt(c.left + 246, c.top + 18 + 71), c.tile);
  }
  Sent expected;
  for (const Case& c : cases)
    expected.insert(expected.end(), 2, B({75, 4, c.code}));
  EXPECT_EQ(net_.Sent(), expected);
  EXPECT_TRUE(form_->GameRequestMark);
}

TEST_F(GameTiles, TheWindowsPlaceIsLeftOutOfTheHitTest) {
  // At (9, 16) the point (100, 120) is tested as (100, 102): tile 9.
  EXPECT_EQ(ClickAt(100, 120), 9);
  EXPECT_EQ(net_.Sent(), Sent{B({75, 4, 10})});
}

TEST_F(GameTiles, NoTileNoBattleNoLockedActions) {
  // Between two tiles, and on the right and bottom edges.
  for (const auto& [x, y] :
       {std::pair{332, 120}, std::pair{583, 120}, std::pair{100, 180}, std::pair{84, 89}})
    EXPECT_EQ(ClickAt(x, y), 0) << x << "," << y;
  EXPECT_EQ(form_->HoveredTile, 0);

  // In battle the hovered tile stays as it was, and a click sends nothing.
  EXPECT_EQ(form_->GameTileAt(100, 120), 9);
  player_.BattleState = 1;
  EXPECT_EQ(ClickAt(400, 120), 0);
  EXPECT_EQ(form_->HoveredTile, 9);
  player_.BattleState = 0;

  // The security lock refuses item actions.
  UsabilityLinks().LockFeatureOn = [] { return true; };
  player_.SecurityLockSet = 1;
  player_.LockedKinds[1] = 1;
  EXPECT_EQ(ClickAt(100, 120), 9);
  player_.LockedKinds[1] = 0;

  // Another section leaves the tiles alone.
  form_->CurrentSection = 2;
  form_->CurrentTab = 2;
  EXPECT_EQ(ClickAt(100, 120), 9);
  EXPECT_EQ(net_.Sent(), Sent{});
  EXPECT_FALSE(form_->GameRequestMark);
}

TEST_F(GameTiles, TilesStandAboveTheirRectanglesAndTheHoverMarkOnIt) {
  TMouseInfo mouse;
  MouseInfo = &mouse;
  const int32_t X = form_->Left, Y = form_->Top;
  mouse.x = 100;
  mouse.y = 120;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  form_->PaintGameSection();
  // Tile 9 drawn from (X + 84, Y + 72), its mark at (X + 84, Y + 90).
  EXPECT_EQ(Fb(X + 84, Y + 72), P565(200, 40, 40));
  EXPECT_EQ(Fb(X + 84 + 246, Y + 72 + 89), P565(200, 40, 40));
  EXPECT_EQ(Fb(X + 84, Y + 71), 0);
  EXPECT_EQ(Fb(X + 84 + 5, Y + 90 + 5), P565(40, 200, 40));
  EXPECT_EQ(Fb(X + 336, Y + 72), P565(40, 40, 200));
  EXPECT_EQ(Fb(X + 90, Y + 490), P565(200, 200, 40));

  // Off the tiles: no mark.
  mouse.y = 300;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  form_->PaintGameSection();
  EXPECT_EQ(Fb(X + 84 + 5, Y + 90 + 5), P565(200, 40, 40));
  MouseInfo = nullptr;
}

}  // namespace
}  // namespace game_tiles_test
