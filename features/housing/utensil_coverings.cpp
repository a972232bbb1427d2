// The floor tiles and wallpapers of the house's areas (62/14, 62/15), drawn
// once a frame under the furniture, and the fixed house pictures of the
// event scenes.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "items/drag_item.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/map.h"

namespace {
namespace coverings {

constexpr uint16_t kNoFloorCovering = 39062;
constexpr uint16_t kNoWallCovering = 39299;
constexpr uint16_t kNoWallLook = 39300;
constexpr uint16_t kDefaultWallLook = 39063;

// The bands of floors 5 and 6 (corners inclusive) and the grounds under
// which each is laid.
constexpr TRect kBands[5] = {
    {}, {31, 39, 42, 50}, {31, 27, 42, 38}, {31, 15, 42, 26}, {27, 23, 38, 34}};

bool BandShown(int32_t kind, uint16_t ground) {
  switch (kind) {
    case 1:
      return true;
    case 2:
      return ground != 10191 && ground != 10003;
    case 3:
      return ground == 10196;
    case 4:
      return ground == 10003;
    default:
      return false;
  }
}

tables::RecordView Record(uint16_t item, bool& found) {
  const uint16_t index = ItemTable && item ? ItemTable->IndexOf(item) : 0;
  found = index != 0;
  return found ? ItemTable->Record(index) : tables::RecordView{};
}

// The picture named by the decimal number, loaded from the packs on first
// use; -1 for 0 or a missing picture. No string is built per call.
int32_t PictureOfNumber(uint16_t number) {
  if (number == 0 || !PicDB) return -1;
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return PicDB->IndexOrLoad(std::string_view(digits, size_t(end - digits)));
}

int32_t ViewPicture(uint16_t item, uint16_t field) {
  bool found = false;
  const tables::RecordView r = Record(item, found);
  return found ? PictureOfNumber(r.U16(field)) : -1;
}

// The map point of a house cell's top vertex, as the adornment grid keeps
// it; false off that grid.
bool Anchor(int32_t x, int32_t y, int32_t& ax, int32_t& ay) {
  const int32_t gx = x - TGY_FurnitureMng::kGridX0;
  const int32_t gy = y - TGY_FurnitureMng::kGridY0;
  if (!PillarManage || gx < 1 || gx > TPillarManage::kColumns + 1 || gy < 1 ||
      gy > TPillarManage::kRows + 1)
    return false;
  const TPillarManage::TPos16 at = PillarManage->PiecePositions[size_t(gx)][size_t(gy)];
  ax = at.X;
  ay = at.Y;
  return true;
}

// The picture keyed with its centre on the cell's anchor, Lower pixels down;
// added (brightened by Lit) instead when Lit is not 0.
void DrawAtCell(int32_t picture, int32_t x, int32_t y, int32_t lower, int32_t sx, int32_t sy,
                uint8_t lit = 0) {
  int32_t ax = 0, ay = 0;
  if (picture < 0 || !Anchor(x, y, ax, ay)) return;
  const int32_t w = PicDB->PicWidth(picture), h = PicDB->PicHeight(picture);
  const int32_t left = ax - sx - w / 2, top = ay - sy - h / 2 + lower;
  if (lit != 0)
    PicDB->DrawAdd(picture, left, top, lit);
  else
    PicDB->DrawToBuffer(picture, left, top, FrameBuffer);
}

constexpr uint8_t kPreviewLight = 20;

// The footprint (across, deep) of the furniture piece being dragged, a
// placed piece keeping its quarter turn; false while none is dragged.
bool DraggedFootprint(const TGY_FurnitureMng* home, int32_t& across, int32_t& deep) {
  const TFq_DragItem* drag = DragItem;
  if (!drag || !drag->Visible || !ItemTable || drag->ItemId <= 0 || drag->ItemId > 0xFFFF)
    return false;
  const uint16_t item = uint16_t(drag->ItemId);
  if (!ItemTable->IsFurniture(item)) return false;
  bool found = false;
  const tables::RecordView r = Record(item, found);
  if (!found) return false;
  across = r.U8(tables::item_field::PlaceByte2);
  deep = r.U8(tables::item_field::PlaceByte1);
  const auto* piece = dynamic_cast<const TGdUtensil*>(drag->Source);
  const TFurnitureRec* rec = piece && home ? home->RecordAt(piece->FurnitureNo) : nullptr;
  if (rec && rec->Rotation == 1) std::swap(across, deep);
  return across > 0 && deep > 0;
}

}  // namespace coverings
}  // namespace

uint16_t TUtensilManage::WallLookOf(uint16_t item) {
  bool found = false;
  const tables::RecordView r = coverings::Record(item, found);
  const uint16_t look = found ? r.U16(tables::item_field::Content) : uint16_t(0);
  return look != 0 ? look : coverings::kDefaultWallLook;
}

void TUtensilManage::SetFloorCovering(uint16_t item, uint8_t kind) {
  FloorCoverings[kind >= 1 && kind <= 4 ? kind : 0] = item;
}

void TUtensilManage::SetWallCovering(uint16_t item, uint8_t kind) {
  namespace c = coverings;
  namespace f = tables::item_field;
  const size_t index = kind >= 1 && kind <= 4 ? kind : 0;
  WallCoverings[index] = item;
  if (item == 0) {
    WallPictureLeft = WallPictureRight = -1;
    WallLooks[index] = c::kNoWallLook;
    return;
  }
  WallPictureLeft = c::ViewPicture(item, f::PlaceWord1);
  WallPictureRight = c::ViewPicture(item, f::PlaceWord2);
  WallLooks[index] = WallLookOf(item);
  WallLookPicture = c::ViewPicture(WallLooks[index], f::PlaceWord1);
}

void TUtensilManage::DrawCoverings() {
  namespace c = coverings;
  namespace f = tables::item_field;
  if (!LocalPlayer || !PicDB || !IsHouseMap(LocalPlayer->MapNo)) return;
  const uint8_t floor = LocalPlayer->FloorKind;
  const TGY_FurnitureMng* home = LocalPlayer->HomeLayout.get();
  const int32_t sx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t sy = SceneMap ? SceneMap->ViewY : 0;
  auto area = [&](int32_t kind, const TRect& r) {
    const int32_t width = r.Right - r.Left + 1, height = r.Bottom - r.Top + 1;
    if (width <= 0 || height <= 0) return;
    // The floor tiles; a record without a tile size lays none.
    const uint16_t floorItem = FloorCoverings[size_t(kind)];
    FloorPicture = -1;
    bool found = false;
    const tables::RecordView rec = c::Record(floorItem, found);
    if (floorItem != 0 && floorItem != c::kNoFloorCovering && found) {
      FloorPicture = c::PictureOfNumber(rec.U16(f::PlaceWord1));
      const int32_t w = rec.U8(f::PlaceByte2), d = rec.U8(f::PlaceByte1);
      if (FloorPicture >= 0 && w > 0 && d > 0) {
        const int32_t across = width / w, down = height / d;
        for (int32_t j = 1; j <= down; ++j)
          for (int32_t i = 1; i <= across; ++i)
            c::DrawAtCell(FloorPicture, r.Left + (i - 1) * w, r.Top + (j - 1) * d, 25, sx, sy);
        // A height that is no multiple of the tile gets one more row, flush
        // with the bottom edge.
        if (height % d != 0)
          for (int32_t i = 1; i <= across; ++i)
            c::DrawAtCell(FloorPicture, r.Left + (i - 1) * w, r.Bottom - d + 1, 25, sx, sy);
      }
    }
    const uint16_t wallItem = WallCoverings[size_t(kind)];
    if (wallItem == 0 || wallItem == c::kNoWallCovering) {
      WallPictureLeft = WallPictureRight = -1;
      return;
    }
    for (int32_t x = r.Left; x <= r.Right; ++x)
      c::DrawAtCell(WallPictureLeft, x, r.Top, 15, sx, sy);
    for (int32_t y = r.Top; y <= r.Bottom; ++y)
      c::DrawAtCell(WallPictureRight, r.Left, y, 15, sx, sy);
    // A piece dragged against a wall lights the tiles it would hang on.
    int32_t across = 0, deep = 0;
    if (!c::DraggedFootprint(home, across, deep)) return;
    const int32_t tx = DragItem->TargetCell[0], ty = DragItem->TargetCell[1];
    if (ty == r.Top && tx >= r.Left && tx <= r.Right)
      for (int32_t x = tx; x < tx + across && x <= r.Right; ++x)
        c::DrawAtCell(WallPictureLeft, x, r.Top, 15, sx, sy, c::kPreviewLight);
    if (tx == r.Left && ty >= r.Top && ty <= r.Bottom)
      for (int32_t y = ty; y < ty + deep && y <= r.Bottom; ++y)
        c::DrawAtCell(WallPictureRight, r.Left, y, 15, sx, sy, c::kPreviewLight);
  };
  if (floor == 0 || floor == 1) {
    if (home) area(0, home->FloorRects[floor]);
  } else if (floor == 5 || floor == 6) {
    for (int32_t kind = 1; kind <= 4; ++kind)
      if (c::BandShown(kind, GroundPicture)) area(kind, c::kBands[kind]);
  }
}

void TUtensilManage::LoadHousePicturesA() {
  namespace f = tables::item_field;
  const uint16_t items[4] = {39033, 39034, 39035, 39036};
  for (size_t i = 0; i < 4; ++i)
    HousePictures[0][i + 1] = coverings::ViewPicture(items[i], f::PlaceWord1);
  HousePictures[0][5] = -1;
}

void TUtensilManage::LoadHousePicturesBC() {
  namespace f = tables::item_field;
  const uint16_t items[4] = {39041, 39042, 39043, 39044};
  for (size_t i = 0; i < 4; ++i) {
    HousePictures[1][i + 1] = coverings::ViewPicture(items[i], f::PlaceWord2);
    HousePictures[2][i + 1] = coverings::ViewPicture(items[i], f::PlaceWord1);
  }
  HousePictures[1][5] = HousePictures[2][5] = -1;
}

void TUtensilManage::LoadHousePicturesD() {
  const uint16_t items[5] = {39037, 39038, 39039, 39040, 39063};
  for (size_t i = 0; i < 5; ++i)
    HousePictures[3][i + 1] = coverings::ViewPicture(items[i], tables::item_field::PlaceWord1);
}

void TUtensilManage::LoadMissingHousePictures() {
  const auto missing = [this](size_t group) {
    const auto& g = HousePictures[group];
    return std::all_of(g.begin() + 1, g.end(), [](int32_t picture) { return picture < 0; });
  };
  if (missing(0)) LoadHousePicturesA();
  if (missing(1) && missing(2)) LoadHousePicturesBC();
  if (missing(3)) LoadHousePicturesD();
}
