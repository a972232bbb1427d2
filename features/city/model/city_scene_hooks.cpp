// What the city does every frame while its map is shown: the building under
// the mouse, see-through buildings, ruins and their blasts, the tornado, the
// target marker, the first-building hint and the mouse captions.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/rules/battle_grid.h"
#include "data/map_rules.h"
#include "features/city/model/air_manage.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/map.h"

namespace {

constexpr int32_t kArrowWidth = 39;
constexpr int32_t kArrowHeight = 46;
// Index of the last frame, so the arrow runs through three: 0, 1 and 2.
constexpr int32_t kArrowLastFrame = 2;
constexpr int32_t kArrowTicks = 5;

TCityPoint CityMousePoint() {
  if (!MouseInfo) return {0, 0};
  return {MouseInfo->x, MouseInfo->y};
}

TCityPoint CityViewOrigin() {
  if (!SceneMap) return {0, 0};
  return {SceneMap->ViewX, SceneMap->ViewY};
}

// The caller's index is the cache: once it is 0 or more the name is not looked up again. After a
// miss the packs are loaded and asked once more; the result can still be negative, so callers test
// it before drawing.
int32_t CityPicture(int32_t& index, const char* name) {
  if (index >= 0 || !PicDB) return index;
  index = PicDB->IndexOfName(name);
  if (index < 0) {
    PicDB->LoadFromPacks(name, 0, 0, false);
    index = PicDB->IndexOfName(name);
  }
  return index;
}

}  // namespace

// The mouse is a screen point and the grid works in map points, so the view origin is added first;
// without a grid the answer is cell (0, 0).
TPoint TStructManage::MouseCell() const {
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return {0, 0};
  const TCityPoint m = CityMousePoint(), v = CityViewOrigin();
  return grid->ScreenToCell({m.X + v.X, m.Y + v.Y});
}

TPoint TStructManage::BuildingPoint(const TGdStruct& o) {
  const TStructRec* rec = o.Record();
  if (!rec) return {o.DrawX, o.DrawY};
  // The element's anchor (the middle of its foot) stands on the footprint's
  // bottom vertex: the top vertex of the cell beyond the footprint's last
  // cell along +x and the anchor's row.
  const int32_t width = std::max<int32_t>(1, o.FootWidth);
  const TCityPoint foot = CityCellPoint(rec->X + width, rec->Y + 1);
  return {foot.X - o.Element.AnchorX(), foot.Y - o.Element.AnchorY()};
}

// Tests the whole picture rectangle, not its pixels. The right and bottom edges are outside: a
// picture 100 wide at 200 is hit from 200 to 299.
bool TStructManage::ObjectHit(const TGdStruct& o) const {
  const TCityPoint at = BuildingPoint(o), v = CityViewOrigin(), m = CityMousePoint();
  const int32_t left = at.X - v.X, top = at.Y - v.Y;
  return m.X >= left && m.X < left + o.Element.PicW && m.Y >= top && m.Y < top + o.Element.PicH;
}

void TStructManage::HoverPass() {
  // Cleared before the early returns, so step 4 of DrawCityStep finds no building from an earlier
  // frame.
  HoveredObject = 0;
  if (Tornado.Flying) Tornado.Move();
  TPlayer* p = LocalPlayer;
  if (!p || p->BattleState != 0 || !IsCityMap(p->SceneNumber)) return;
  TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  // A building can cover several cells; marking its slot makes it tested and counted once.
  std::array<uint8_t, kSlots + 1> visited{};
  const TRect& area = grid->AreaOf(AreaKind());
  // Starts true in any command mode and turns true at the first hit. From then on the remaining
  // buildings only lose their Hovered flag, so at most one building is hovered.
  bool disabled = CommandMode != 0;
  int32_t seen = 0;
  // The scan runs from the right and bottom edges back, so where pictures overlap the building met
  // first wins. It stops between columns once as many slots were seen as there are buildings.
  for (int32_t x = area.Right; x >= area.Left && seen < grid->BuildingCount; --x) {
    for (int32_t y = area.Bottom; y >= area.Top; --y) {
      const uint8_t slot = grid->OccupantAt({x, y});
      if (slot < 1 || slot > kSlots || visited[slot]) continue;
      visited[slot] = 1;
      ++seen;
      const int32_t object = ObjectOfSlotTable[slot];
      if (object == 0) continue;
      TGdStruct& o = *Objects[size_t(object)];
      if (disabled || !o.ShownFlag) {
        o.Hovered = false;
      } else if (ObjectHit(o)) {
        o.Hovered = true;
        HoveredObject = object;
        disabled = true;
      } else {
        o.Hovered = false;
      }
    }
  }
  // The shared building takes the mouse only where no building did.
  const TCityPoint m = CityMousePoint();
  if (disabled && Shared->Hovered) Shared->Hovered = false;
  if (!disabled) Shared->PaintTree(m.X, m.Y);
}

// SeeThrough only turns the flag on, so DrawCityStep calls this first; otherwise buildings the
// mouse has left would stay translucent.
void TStructManage::ClearSeeThrough() {
  for (int32_t i = 1; i <= kSlots; ++i)
    Objects[size_t(i)]->Element.Translucent = 0;
}

void TStructManage::SeeThrough(TPoint cell, int32_t n) {
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  for (int32_t i = 0; i <= n; ++i) {
    const uint8_t slot = grid->OccupantAt({cell.X + i, cell.Y + i});
    if (slot < 1 || slot > kSlots) continue;
    const int32_t object = ObjectOfSlotTable[slot];
    if (object == 0) continue;
    TGdStruct& o = *Objects[size_t(object)];
    // The building must reach back to the starting cell: with FootprintH 2 it turns translucent
    // when met 0, 1 or 2 steps along the diagonal, and is skipped at step 3.
    if (o.Kind == 0 || o.Kind == 122 || o.Element.FootprintH < i) continue;
    o.Element.Translucent = 1;
    if (o.Kind == 117) o.Element.GateRequest = 1;
  }
}

void TStructManage::SeeThroughAtMouse() {
  if (CommandMode != 0) SeeThrough(MouseCell(), 10);
}

void TStructManage::DrawRuins() {
  const TCityPoint v = CityViewOrigin();
  for (int32_t i = 1; i <= kRuins; ++i) {
    TRuinMarkRec& m = Ruins[size_t(i)];
    if (!m.Active) continue;
    // Zero means the time is not stamped yet; the ruin's age counts from its first draw.
    if (m.Started == 0) m.Started = FrameTime;
    // The times are unsigned, so a start later than FrameTime would wrap to a huge age and clear
    // the ruin at once; it counts as age 0 instead.
    const uint32_t elapsed = FrameTime >= m.Started ? FrameTime - m.Started : 0;
    if (elapsed > 15000) {
      ClearRuin(i);
      Blasts[size_t(i)].ResetWithSound();
      continue;
    }
    // Fades in three levels: an age of 4000 gives 255, 7000 gives 180 and 12000 gives 100.
    const uint8_t alpha = elapsed <= 5000 ? 255 : elapsed <= 10000 ? 180 : 100;
    if (PicDB && m.Picture >= 0) PicDB->DrawAlpha(m.Picture, m.MapX - v.X, m.MapY - v.Y, alpha);
  }
}

void TStructManage::DrawRuinBlasts() {
  const TCityPoint v = CityViewOrigin();
  for (int32_t i = 1; i <= kRuins; ++i) {
    const TRuinMarkRec& m = Ruins[size_t(i)];
    if (m.Active) Blasts[size_t(i)].Draw(m.MapX - v.X + m.PicWidth / 2, m.MapY - v.Y);
  }
}

void TStructManage::DrawTornado() {
  if (Tornado.Flying) Tornado.DrawOnMap();
}

void TStructManage::DrawTargetMarker() {
  if (CityPicture(TargetPic, "Target") < 0) return;
  const TCityPoint cell = MouseCell();
  const TCityPoint map = CityMapCellOf(cell.X, cell.Y, 0, 0);
  const TFieldPixel at = BattleCellToScreen(map.X, map.Y);
  const TCityPoint v = CityViewOrigin();
  PicDB->Draw(TargetPic, at.X - v.X, at.Y - v.Y, true, 0);
}

// The hint needs the own city with exactly one object in it. Modes 2 and 4 hide it, mode 1 gives
// 3, mode 0 with the production panel gives 2, and what is left, such as mode 3, gives 1.
uint8_t TStructManage::HintPhase() const {
  if (!IsOwnCity() || ObjectCount != 1) return 0;
  if (CommandMode == 2 || CommandMode == 4) return 0;
  if (CommandMode == 1) return 3;
  if (CommandMode == 0 && ProductionPanelShown) return 2;
  return 1;
}

void TStructManage::DrawHintArrow() {
  const uint8_t phase = HintPhase();
  if (phase == 0 || CityPicture(ArrowPic, "Btn_View_2") < 0) return;
  int32_t x = ArrowX, y = ArrowY;
  // Only the drawn x moves here; taking 50 off ArrowX itself would push the arrow further left
  // each frame. Phases 2 and 3 do store their place, which DrawModeCaptions reads for the text
  // under the arrow.
  if (phase == 1) x -= 50;
  if (phase == 2) x = ArrowX = 550, y = ArrowY = 265;
  if (phase == 3) {
    const TCityPoint m = CityMousePoint();
    x = ArrowX = m.X - 75;
    y = ArrowY = m.Y;
  }
  // The frame moves on at every fifth draw, so the cycle of three frames takes 15 draws.
  if (++ArrowTick >= kArrowTicks) {
    ArrowTick = 0;
    ArrowFrame = ArrowFrame >= kArrowLastFrame ? 0 : ArrowFrame + 1;
  }
  PicDB->DrawRect(ArrowPic, x, y,
                  TRect{ArrowFrame * kArrowWidth, 0, (ArrowFrame + 1) * kArrowWidth, kArrowHeight},
                  true, 0);
}

void TStructManage::DrawCaptionText(const std::string& text, int32_t x, int32_t y) {
  Tju_Chinese::DrawText12(x, y, 2, 0xFFFFFF, 0, 18, 176, text);
}

void TStructManage::DrawModeCaptions() {
  switch (HintPhase()) {
    case 1:
      DrawCaptionText("Click on cart", ArrowX - 50, ArrowY + 45);
      break;
    case 2:
      DrawCaptionText("Select the building", ArrowX, ArrowY + 45);
      break;
    case 3:
      DrawCaptionText("Select free space", ArrowX, ArrowY + 45);
      break;
    default:
      break;
  }
  const TCityPoint m = CityMousePoint();
  const auto two = [&](const char* first) {
    DrawCaptionText(first, m.X - 45, m.Y + 20);
    DrawCaptionText("RMB to abort", m.X - 45, m.Y + 35);
  };
  if (CommandMode == 3 || CommandMode == 5 || CommandMode == 7) two("Select new location");
  if (PendingCommand == 5) two("Move building");
  if (PendingCommand == 6) two("Choose to finish");
}

// Step 1 must come before step 4, which shows the status bar of the building HoverPass found. The
// blasts also rely on it: DrawRuins has dropped the expired ruins by then, so these show no blast.
void TStructManage::DrawCityStep(int32_t step) {
  switch (step) {
    case 1:
      HoverPass();
      Drew99 = false;
      DrawRuins();
      ClearSeeThrough();
      SeeThroughAtMouse();
      // The own city's roads lie under everything and carry its walkers.
      if (RoadManage && IsOwnCity()) {
        RoadManage->Tick();
        RoadManage->DrawRoads();
        RoadManage->UpdateWalkers();
      }
      if (IsOwnCity()) {
        if (AirManage) AirManage->Update();
        if (FarmerManage) FarmerManage->Update();
      }
      return;
    case 2:
      return DrawTargetMarker();
    case 3:
      Drew99 = true;
      return DrawHintArrow();
    case 4: {
      const TCityPoint v = CityViewOrigin();
      if (HoveredObject != 0) {
        TGdStruct& o = *Objects[size_t(HoveredObject)];
        const TCityPoint at = BuildingPoint(o);
        o.DrawStatusBar(at.X - v.X, at.Y - v.Y + o.Element.PicH);
      }
      DrawRuinBlasts();
      DrawTornado();
      return;
    }
    default:
      return;
  }
}

void TStructManage::CityTextSteps() {
  DrawModeCaptions();
  if (RoadManage && IsOwnCity()) RoadManage->DrawModeHint();
}
