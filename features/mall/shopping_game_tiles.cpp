// The mall's game section: seven picture tiles, the hover mark over the tile
// under the pointer, and the request that starts a tile's game.
#include <string>

#include "features/mall/shopping_form.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {
namespace game_tiles {

// The tiles by picture number, in the order they are drawn.
struct TTile {
  uint8_t Number;
  TRect Rect;
};
constexpr TTile kTiles[] = {
    {1, {336, 180, 583, 252}}, {6, {336, 90, 583, 162}},  {9, {84, 90, 331, 162}},
    {3, {84, 180, 331, 252}},  {10, {84, 270, 331, 342}}, {4, {336, 270, 583, 342}},
    {11, {84, 360, 331, 432}},
};
// The tile pictures stand this much above their rectangles.
constexpr int32_t kPictureRise = 18;

bool InBattle() {
  return LocalPlayer && LocalPlayer->InBattle();
}

void Draw(int32_t picture, int32_t x, int32_t y) {
  if (PicDB && picture >= 0) PicDB->Draw(picture, x, y, true, 0);
}

}  // namespace game_tiles
}  // namespace

void TKz_ShoppingForm::SetGameTileRects() {
  GameTileRects = {};
  for (const game_tiles::TTile& t : game_tiles::kTiles)
    GameTileRects[t.Number] = t.Rect;
  for (size_t n = 0; n < GamePictures.size(); ++n)
    GamePictures[n] = PicDB ? PicDB->IndexOfName("Icon_Game777_" + std::to_string(n)) : -1;
  AttentionPicture = PicDB ? PicDB->IndexOfName("Icon_Attention_1") : -1;
}

void TKz_ShoppingForm::DrawGameTiles() {
  for (const game_tiles::TTile& t : game_tiles::kTiles) {
    const TRect& r = GameTileRects[t.Number];
    game_tiles::Draw(GamePictures[t.Number], Left + r.Left, Top + r.Top - game_tiles::kPictureRise);
  }
}

uint8_t TKz_ShoppingForm::GameTileAt(int32_t x, int32_t y) {
  if (game_tiles::InBattle()) return 0;
  const int32_t ty = y - game_tiles::kPictureRise;
  for (uint8_t n = 1; n < GameTileRects.size(); ++n) {
    const TRect& r = GameTileRects[n];
    if (x >= r.Left && x < r.Right && ty >= r.Top && ty < r.Bottom) {
      HoveredTile = n;
      return n;
    }
    HoveredTile = 0;
  }
  return 0;
}

void TKz_ShoppingForm::GameTileClick() {
  if (HoveredTile == 0 || game_tiles::InBattle() || IsSecurityLocked(false)) return;
  GameRequestMark = true;
  if (FConnect) FConnect->Send(75, 4, HoveredTile);
}

void TKz_ShoppingForm::PaintGameSection() {
  DrawGameTiles();
  const uint8_t tile = MouseInfo ? GameTileAt(MouseInfo->x, MouseInfo->y) : 0;
  if (tile != 0) {
    const TRect& r = GameTileRects[tile];
    game_tiles::Draw(GamePictures[0], Left + r.Left, Top + r.Top);
  }
  game_tiles::Draw(AttentionPicture, Left + 90, Top + 490);
}
