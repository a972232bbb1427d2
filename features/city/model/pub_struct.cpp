/*
 * Keeps the one shared building on the city grid and lets the mouse and the city pass reach it.
 * Place picks a free cell, fills the element from its template and writes the footprint. Shown
 * gates the drawing, hover, click and Structure calls, so a hidden building answers none of them.
 * PaintTree works out Hovered from the mouse point, and Animate and DrawName read it, so the
 * highlight and the name follow the latest hover test.
 */
#include "features/city/model/pub_struct.h"

#include <cstdint>
#include <exception>
#include <string>

#include "battle/rules/battle_grid.h"
#include "data/building_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/town_record_form.h"
#include "graphics/pic_db.h"
#include "text/chinese.h"
#include "world/city_pass.h"
#include "world/map.h"
#include "world/scene_element.h"

namespace {

TStructRec SharedRecord(int32_t x, int32_t y) {
  TStructRec r;
  r.Kind = TPubStruct::kKind;
  r.X = uint8_t(x);
  r.Y = uint8_t(y);
  return r;
}

}  // namespace

void TPubStruct::Place() {
  TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  const uint8_t area = TStructManage::AreaKind();
  CellX = 21;
  CellY = 32;
  // Only the row is tried a second time. When the cell chosen here is blocked as well, the return
  // below leaves everything but CellX and CellY unchanged.
  if (grid->FootprintBlocked({}, SharedRecord(CellX, CellY), area, 0)) CellY = 33;
  const TStructRec rec = SharedRecord(CellX, CellY);
  if (grid->FootprintBlocked({}, rec, area, 0)) return;
  const TSceElement* tpl = CityElementTemplate(kKind, 0, 0);
  if (!tpl || !BuildingTable) return;
  try {
    rSceCheckInfo info;
    GetSceCheckInfo(*tpl, info);
    Kind = kKind;
    const TPoint top = grid->CellToScreen({CellX, CellY});
    DrawX = top.X;
    DrawY = top.Y;
    FootWidth = info.FootprintW;
    FootDepth = info.FootprintH;
    Element.Assign(*tpl);
    Element.Damage = 0;
    Element.Durability = uint16_t(BuildingTable->GetLevelValue(kKind, 1));
    UserData[0] = info.PicIndex;
    Width = PicDB && info.PicIndex >= 0 ? PicDB->PicWidth(info.PicIndex) : info.PicW;
    Height = PicDB && info.PicIndex >= 0 ? PicDB->PicHeight(info.PicIndex) : info.PicH;
    ShownFlag = 1;
  } catch (const std::exception&) {
    // A broken element leaves the building as it was.
  }
  grid->WriteFootprint(rec, TArchitectureMng::kSharedBuilding);
}

bool TPubStruct::Shown() const {
  return Kind == kKind && ShownFlag && StructManage && StructManage->SharedShown;
}

TPoint TPubStruct::ScreenPos(bool relative) const {
  const TPoint cell = CityMapCellOf(CellX, CellY, Element.OwnerWord1, Element.OwnerWord2);
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  TPoint p{at.X, at.Y};
  if (relative && SceneMap) {
    p.X -= SceneMap->ViewX;
    p.Y -= SceneMap->ViewY;
  }
  return p;
}

void TPubStruct::Animate(int32_t x, int32_t y, int32_t frame) {
  if (!Shown()) return;
  DrawX = x;
  DrawY = y;
  // Only clears the highlight; PaintTree is what sets it.
  if (!Hovered) Element.Highlight = 0;
  if (frame == 0) {
    for (int32_t k = 1; k <= Element.StripCount; ++k)
      Element.DrawFrame(x, y, k);
  } else {
    Element.DrawFrame(x, y, frame);
  }
}

void TPubStruct::DrawName(int32_t x, int32_t y) {
  if (!Shown() || !Hovered) return;
  const std::string text = CityBuildingName(kKind);
  // Centres the name at 8 pixels a byte: 10 bytes over a picture 200 wide start (200 - 80) / 2 =
  // 60 right of x.
  Tju_Chinese::DrawText(x + (Element.PicW - 8 * int32_t(text.size())) / 2, y, 0, 65280, 0, 200, 0,
                        text);
}

bool TPubStruct::PaintTree(int32_t mouseX, int32_t mouseY) {
  if (!Shown()) {
    // Dropped while hidden, so the name does not come back with the building before the next hover
    // test.
    Hovered = false;
    return false;
  }
  const TPoint at = ScreenPos(true);
  // The right and bottom edges are outside: at.X 100 with a width of 50 takes mouse x 100 to 149.
  Hovered = mouseX >= at.X && mouseX < at.X + Element.PicW && mouseY >= at.Y &&
            mouseY < at.Y + Element.PicH;
  Element.Highlight = Hovered ? 1 : 0;
  return Hovered;
}

bool TPubStruct::LeftButtonDown() {
  if (!Shown()) return false;
  if (TownRecordForm) TownRecordForm->OpenFromBuilding();
  return true;
}

bool TPubStruct::Structure(TCityStructure& out) const {
  if (!Shown()) return false;
  const TPoint at = ScreenPos(false);
  out.BuildingId = uint16_t(kKind);
  out.X = at.X;
  out.Y = at.Y;
  out.PartDepths.clear();
  for (int32_t k = 1; k <= Element.StripCount; ++k)
    out.PartDepths.push_back(Element.Strips[size_t(k)].Depth);
  // Points at this object's own element, not a copy, so the entry must not outlive the building.
  out.Element = const_cast<TSetSceElement*>(&Element);
  return true;
}
