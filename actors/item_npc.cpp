/*
 * Shows an item picture at a map position and passes clicks on it to the map NPC in its slot.
 * SetItem chooses picture and size once; PaintTree then works out the screen place from the
 * current scroll before the base class tests for hover and paints, so the hit rectangle moves with
 * the view. In the slanted view the place also passes through a link, and Paint derives the scale
 * from the resulting top row.
 */
#include "actors/item_npc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/actor_context.h"
#include "actors/map_npc.h"
#include "actors/two_entry_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"

namespace {

constexpr int32_t kCellIcon = 32;
// The slanted view leaves out what lies above this row.
constexpr int32_t kSlantedTopRow = 100;
// Points farther off than this are off every view; the slanted mapping is
// not asked about them.
constexpr int64_t kSlantedReach = 1 << 20;

bool SlantedView() {
  // With no local human there is no map number to look up, and the view counts as flat.
  return LocalHuman() && IsInTwoEntryTable(LocalMapNumber(), true, false);
}

}  // namespace

TGdItemNpc::TGdItemNpc(int32_t targetId)
    : NpcIndex(targetId > kMapNpcBase ? targetId - kMapNpcBase : targetId) {}

void TGdItemNpc::SetItem(uint16_t itemId, int32_t x, int32_t y) {
  const uint16_t index = ItemTable ? ItemTable->IndexOf(itemId) : 0;
  if (index == 0) return;
  MapX = x;
  MapY = y;
  const tables::RecordView item = ItemTable->Record(index);
  const std::string name = std::to_string(ItemPictureNumber(index, 0));
  namespace f = tables::item_field;
  // An item wider or taller than one cell needs its icon rectangle from the picture. Every other
  // case, a failed lookup included, takes one 32 × 32 cell from the picture's corner.
  const bool multiCell = item.U8(f::Width) > 1 || item.U8(f::Height) > 1;
  const int32_t picture = PicDB ? PicDB->IndexOfName(name) : -1;
  TRect icon;
  if (multiCell && picture != -1 && ItemIconRect(itemId, icon, picture)) {
    Setup(name, 0, 0, icon.Width(), icon.Height(), true, icon.Left, icon.Top);
  } else {
    Setup(name, 0, 0, kCellIcon, kCellIcon, false, 0, 0);
  }
  // Order matters: the anchor needs the size Setup has just stored, and UpdateViewPos needs the
  // anchor.
  AnchorX = Width / 2;
  AnchorY = Height / 2;
  UpdateViewPos();
}

void TGdItemNpc::UpdateViewPos() {
  const TViewFrame view = CurrentViewFrame();
  ViewX = platform::Clamp32(int64_t(MapX) - view.ViewX);
  ViewY = platform::Clamp32(int64_t(MapY) - view.ViewY);
  if (SlantedView() && std::abs(int64_t(ViewX)) < kSlantedReach &&
      std::abs(int64_t(ViewY)) < kSlantedReach) {
    const TPoint seen =
        links::Ask(MapNpcLinks().SlantedViewPoint, TPoint{ViewX, ViewY}, TPoint{ViewX, ViewY});
    ViewX = seen.X;
    ViewY = seen.Y;
  }
  Left = platform::Clamp32(int64_t(ViewX) - AnchorX);
  Top = platform::Clamp32(int64_t(ViewY) - AnchorY);
}

void TGdItemNpc::Paint() {
  if (!ResolvePicture()) return;
  int32_t scale = 100;
  if (SlantedView()) {
    // Row 100 gives 399 / 29 * 100 / 29 = 47.4, so 47 percent; row 542 gives exactly 100, and
    // lower rows are enlarged.
    if (Top < kSlantedTopRow) return;
    // Halves round to the even neighbour (the default rounding mode).
    scale = std::min(int32_t(std::nearbyint((double(Top) + 299) / 29 * 100 / 29)), 65535);
  }
  const TRect src = Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH);
  PicDB->DrawScaledToBuffer(PictureIndex, Left, Top, src, uint16_t(scale));
  if (Hovered) PicDB->DrawAddScaled(PictureIndex, Left, Top, src, kHoverLevel, uint16_t(scale));
}

void TGdItemNpc::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  UpdateViewPos();
  TFq_itemObject::PaintTree(Device);
}

void TGdItemNpc::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_itemObject::LeftButtonUp(Shift, X, Y);
  if (NpcIndex < 0 || NpcIndex > links::Ask(MapNpcLinks().LoopCount, int32_t(kMaxMapNpcs))) return;
  TMapNpc* npc = MapNpcs[size_t(NpcIndex)].get();
  if (!npc) return;
  links::Call(MapNpcLinks().ClickItemNpc, *npc, NpcIndex);
}
