// Decor mode: the input device hands its presses on adornment pieces to
// the pillar manager, and the house pass draws the pieces, the add cursor
// and the walls seen through.
#include <cstdint>
#include <string>

#include "app/links.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/base/gui_links.h"
#include "items/house_drop_links.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/house_pass.h"
#include "world/map.h"

namespace {

int32_t NamedPicture(const std::string& name) {
  return PicDB && !name.empty() && name != "0" ? PicDB->IndexOrLoad(name) : -1;
}

}  // namespace

void WireHousingDecorLinks() {
  TGuiLinks& gui = GuiLinks();
  gui.DecorationMode = [] { return PillarManage ? PillarManage->DecorMode : uint8_t(0); };
  gui.SetDecorationMode = [](uint8_t mode) {
    if (PillarManage) PillarManage->SetDecorMode(mode);
  };
  gui.RightPressPiece = [](TFq_GrBasic&, TShiftState, int32_t, int32_t) {
    if (PillarManage) PillarManage->BeginRemoving();
  };
  gui.CloseAdornWindow = [] {
    if (PillarManage) PillarManage->SendChangesAndClose();
  };

  THousePassLinks& pass = HousePassLinks();
  pass.AdornCursor = [](int32_t& column, int32_t& row, int32_t& level) {
    if (!PillarManage || PillarManage->DecorMode != 3) return false;
    const auto& c = PillarManage->CursorCell;
    if (c[0] < 1 || c[0] > TPillarManage::kColumns || c[1] < 1 || c[1] > TPillarManage::kRows)
      return false;
    column = c[0] + TGY_FurnitureMng::kGridX0;
    row = c[1] + TGY_FurnitureMng::kGridY0;
    level = 1;
    return true;
  };
  pass.DrawAdornCursor = [] {
    if (PillarManage) PillarManage->DrawAddCursor();
  };
  // The walls in front of the player on its own floor become see-through.
  pass.PlaceAdornments = [](uint8_t floor) {
    if (!PillarManage || !LocalPlayer || floor != LocalPlayer->FloorKind) return;
    const TGY_FurnitureMng* home = LocalPlayer->HomeLayout.get();
    const int32_t viewX = SceneMap ? SceneMap->ViewX : 0, viewY = SceneMap ? SceneMap->ViewY : 0;
    uint8_t area = 0;
    if (home) {
      const THouseCell c = home->ScreenToCell(LocalPlayer->PosX, LocalPlayer->PosY);
      area = FloorKindAt(c.X, c.Y, floor);
    }
    PillarManage->MarkPiecesInFront(LocalPlayer->PosX - viewX, LocalPlayer->PosY - viewY, area);
  };
  // The view reaches into the next room while the player's wall row has a
  // gap.
  pass.StairCheck = [] { return PillarManage && PillarManage->HasWallGap(0); };
  pass.StaircaseWord = [](int32_t word) {
    return UtensilManage && word >= 1 && word <= 5 ? UtensilManage->WallLooks[size_t(word - 1)]
                                                   : uint16_t(0);
  };
  pass.DrawStaircase = [](int32_t column, int32_t row, const std::string& picture1,
                          const std::string& picture2) {
    if (PillarManage)
      PillarManage->DrawPieceAtCell(column, row, NamedPicture(picture1), NamedPicture(picture2));
  };
  // The dragged furniture hit-tests the adornment pieces of the player's
  // floor.
  HouseDropLinks().AdornTileAt = [](uint8_t floor, int32_t column, int32_t row) {
    THomePillar* tile = PillarManage ? PillarManage->Piece(floor, column, row) : nullptr;
    return tile ? TAdornTile{tile, tile->ItemId} : TAdornTile{};
  };
}
