// The house scene pass's view of the placed objects.
#include "features/housing/gd_utensil_pass.h"

#include <cstdint>
#include <string>

#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "world/map.h"

namespace {
namespace gd_utensil_pass {

// A record number is not an object index, so IndexOfUtensil translates it. Callers must test for
// null, which also covers a number outside 1..kSlots.
TGdUtensil* PieceOf(uint16_t record) {
  if (!UtensilManage || record < 1 || record > TUtensilManage::kSlots) return nullptr;
  return UtensilManage->At(UtensilManage->IndexOfUtensil(record));
}

// Goods numbers count from 1 within two separate arrays. The pointer leads into the shared
// UtensilGoods and is not the caller's to free.
TStallInFurItem* Good(bool large, int32_t goods) {
  TUtensilGoods& g = UtensilGoods();
  if (large)
    return goods >= 1 && goods <= TUtensilGoods::kCaseItems ? &g.CaseItems[size_t(goods)] : nullptr;
  return goods >= 1 && goods <= TUtensilGoods::kSaleItems ? &g.SaleItems[size_t(goods)] : nullptr;
}

}  // namespace gd_utensil_pass
}  // namespace

namespace house_piece {

void DrawPiece(uint16_t Record) {
  if (TGdUtensil* o = gd_utensil_pass::PieceOf(Record)) o->DrawFurniture(0, 0);
}

// The range is checked before the narrowing: 256 would become 0 as a uint8_t, and the pair 0, 0 is
// what DrawPiece passes for the whole piece.
void DrawSlice(uint16_t Record, int32_t Dx, int32_t Dy) {
  if (Dx < 1 || Dy < 1 || Dx > 255 || Dy > 255) return;
  if (TGdUtensil* o = gd_utensil_pass::PieceOf(Record)) o->DrawFurniture(uint8_t(Dx), uint8_t(Dy));
}

bool Highlighted(uint16_t Record) {
  const TGdUtensil* o = gd_utensil_pass::PieceOf(Record);
  return o && o->Hovered;
}

void DrawCaption(uint16_t Record) {
  if (TGdUtensil* o = gd_utensil_pass::PieceOf(Record)) o->DrawName();
}

int32_t GoodsOf(uint16_t Record, int32_t Slot) {
  const TGdUtensil* o = gd_utensil_pass::PieceOf(Record);
  return o && Slot >= 1 && Slot <= 10 ? o->Contents[size_t(Slot)] : 0;
}

bool GoodsHighlighted(bool Large, int32_t Goods) {
  const TStallInFurItem* g = gd_utensil_pass::Good(Large, Goods);
  return g && g->Hovered;
}

void DrawGoodsLabel(bool Large, int32_t Goods) {
  if (TStallInFurItem* g = gd_utensil_pass::Good(Large, Goods)) g->DrawLabel();
}

// Screen position is map position less the view: MapX 900 with ViewX 600 gives 300. Without a
// piece the outputs keep their old values.
bool PieceObject(uint16_t Record, int32_t& X, int32_t& Y, int32_t& Picture) {
  const TGdUtensil* o = gd_utensil_pass::PieceOf(Record);
  if (!o) return false;
  X = o->MapX - (SceneMap ? SceneMap->ViewX : 0);
  Y = o->MapY - (SceneMap ? SceneMap->ViewY : 0);
  Picture = o->PictureIndex;
  return true;
}

// Y stays a map coordinate here, unlike the screen Y of PieceObject.
bool FurnitureOfRecord(uint16_t Record, int32_t& Y, uint16_t& Item) {
  const TGdUtensil* o = gd_utensil_pass::PieceOf(Record);
  if (!o) return false;
  Y = o->MapY;
  Item = o->ItemId;
  return true;
}

}  // namespace house_piece
