// The hover pass: once a frame, front to back over the current floor's
// cells, the first piece under the mouse is the one hovered; every piece
// behind it is not.
#include <array>
#include <cstdint>

#include "data/map_rules.h"
#include "features/housing/utensil_manage.h"
#include "gui/input/input_device.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/map.h"

namespace {

// The rectangle is half-open: a piece with X 100 and Width 30 takes map columns 100 to 129. A
// negative Picture is never hit.
bool UtensilUnderMouse(const TGdUtensil& o, int32_t mapX, int32_t mapY) {
  return o.Picture >= 0 && mapX >= o.X && mapX < o.X + o.Width && mapY >= o.Y &&
         mapY < o.Y + o.Height;
}

}  // namespace

void TUtensilManage::HoverPass() {
  if (!LocalPlayer || LocalPlayer->BattleState != 0 || !IsHouseMap(LocalPlayer->MapNo) ||
      !IsKind0156(LocalPlayer->FloorKind))
    return;
  const TGY_FurnitureMng* home = LocalPlayer->HomeLayout.get();
  if (!home || home->Count == 0) return;
  // The view offset turns the mouse's screen position into map coordinates. Without an input
  // device, -100000 stands in to put the mouse far away from the pieces.
  const int32_t mapX =
      (InputDevice ? InputDevice->MouseX : -100000) + (SceneMap ? SceneMap->ViewX : 0);
  const int32_t mapY =
      (InputDevice ? InputDevice->MouseY : -100000) + (SceneMap ? SceneMap->ViewY : 0);
  // A piece can fill several cells, so its number is marked at the first cell met and skipped at
  // the others.
  std::array<uint8_t, kSlots + 1> visited{};
  // Decor mode counts as already found, so the walk clears each piece it meets and hovers none.
  bool found = DecorMode;
  int32_t handled = 0;
  const uint8_t floor = LocalPlayer->FloorKind;
  const TRect r = home->FloorArea(floor);
  for (int32_t level = TGY_FurnitureMng::kLevels; level >= 1 && handled < home->Count; --level)
    for (int32_t y = r.Bottom; y >= r.Top && handled < home->Count; --y)
      for (int32_t x = r.Right; x >= r.Left && handled < home->Count; --x) {
        const uint8_t n = home->GridValueAt(x, y, level, floor);
        if (n < 1 || n > kSlots || visited[n]) continue;
        visited[n] = 1;
        // Numbers are counted even when they have no object, because the loops compare this with
        // the layout's Count to stop early.
        ++handled;
        const int32_t slot = UtensilOfNumber[n];
        if (slot == 0) continue;
        TGdUtensil& o = Objects[size_t(slot)];
        if (found) {
          o.Hover = 0;
          continue;
        }
        o.Hover = UtensilUnderMouse(o, mapX, mapY) ? 1 : 0;
        found = o.Hover != 0;
      }
}
