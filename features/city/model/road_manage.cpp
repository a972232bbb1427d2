// The own city's roads: laying and removing them from the server's
// messages, the piece each one shows from its neighbours, the two road
// tools and the drawing.
#include "features/city/model/road_manage.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "battle/rules/battle_grid.h"
#include "data/building_table.h"
#include "data/lookups.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/map.h"
#include "world/scene_element.h"

TRoadManage* RoadManage = nullptr;

namespace {

// The wait used when a refresh is scheduled with delay 0, measured against FrameTime.
constexpr int32_t kDefaultDelay = 2000;

// Directions 1..4: (x - 1, y), (x, y + 1), (x, y - 1), (x + 1, y).
constexpr int32_t kRoadDx[5] = {0, -1, 0, 0, 1};
constexpr int32_t kRoadDy[5] = {0, 0, 1, -1, 0};

// The coordinates are cut to a byte, so a caller must have them within 0..255 already; AddRoad
// tests this and RemoveRoad passes stored bytes.
TStructRec RoadRecord(int32_t x, int32_t y, uint8_t level) {
  TStructRec r;
  r.Kind = TStructRec::kRoad;
  r.X = uint8_t(x);
  r.Y = uint8_t(y);
  r.Level = level;
  return r;
}

// The picture of a piece's element; -1 when the element is missing. A
// template whose picture nothing has asked for yet has none resolved: its
// name finds it, or the road would fall back to its first piece's picture.
int32_t PiecePicture(int32_t element) {
  if (!SwmData) return -1;
  const int32_t index = SwmData->IndexOfNumber(element);
  if (index == 0) return -1;
  const TSceElement& t = SwmData->Template(index);
  return t.PicIndex != -1 || t.PicName.empty() ? t.PicIndex : ResolveElementPicture(t.PicName);
}

// Tells a missing element from one that exists without a picture, since PiecePicture can answer -1
// for both.
bool PieceExists(int32_t element) {
  return SwmData && SwmData->IndexOfNumber(element) != 0;
}

}  // namespace

// Entry 0 of both arrays gets an object too, so slot and walker numbers index them directly; the
// loops over roads and walkers start at 1.
TRoadManage::TRoadManage() {
  for (int32_t i = 0; i <= kRoads; ++i) {
    RoadObjects[size_t(i)] = std::make_unique<TGdRoad>(i);
    RoadObjects[size_t(i)]->Slot = uint16_t(i);
  }
  for (int32_t i = 0; i <= kWalkers; ++i)
    Walkers[size_t(i)] = std::make_unique<TRoadHum>(i);
}

TRoadManage::~TRoadManage() = default;

// The walkers are not touched here: the two flags make the next StartWalkers forget their old
// roads and start them one after another. Their looks stay, as WalkersDressed is kept.
void TRoadManage::Reset() {
  Roads.fill(TRoadSlot{});
  Pieces.fill(0);
  RoadCount = 0;
  for (auto& o : RoadObjects)
    o->Reset();
  RefreshDelay = 0;
  RefreshPending = 0;
  RefreshStart = 0;
  WalkersRestart = 1;
  WalkersFirstStart = 1;
}

bool TRoadManage::HasRoad(int32_t slot) const {
  if (slot < 1 || slot > kRoads) return false;
  const TRoadSlot& r = Roads[size_t(slot)];
  return r.X != 0 || r.Y != 0;
}

int32_t TRoadManage::FirstFreeRoadSlot() const {
  for (int32_t i = 1; i <= kRoads; ++i)
    if (!HasRoad(i)) return i;
  return 0;
}

int32_t TRoadManage::FindRoadAt(int32_t x, int32_t y) const {
  // An empty slot is stored as (0, 0), so without this test a search for that cell would return
  // the first free slot.
  if (x == 0 && y == 0) return 0;
  for (int32_t i = 1; i <= kRoads; ++i)
    if (Roads[size_t(i)].X == x && Roads[size_t(i)].Y == y) return i;
  return 0;
}

// Without the building table the answer is 1.
int32_t TRoadManage::FullHp() {
  return BuildingTable ? BuildingTable->GetLevelValue(TStructRec::kRoad, 1) : 1;
}

// Lays a road in a free slot; a taken slot is refused, not overwritten. Every test comes before
// the first write, so a refusal leaves the slot, the count and the grid as they were. The road
// starts with the template's picture, and the caller must then choose its piece and refresh its
// neighbours.
bool TRoadManage::AddRoad(int32_t slot, int32_t x, int32_t y, uint16_t hp) {
  if (slot < 1 || slot > kRoads || HasRoad(slot)) return false;
  TArchitectureMng* grid = CityGrid();
  if (!grid || x < 0 || x > 255 || y < 0 || y > 255) return false;
  const TStructRec rec = RoadRecord(x, y, 0);
  if (grid->FootprintBlocked({}, rec, TStructManage::AreaKind(), 0)) return false;
  const TSceElement* tpl = CityElementTemplate(TStructRec::kRoad, 0, 0);
  if (!tpl) return false;
  rSceCheckInfo info;
  GetSceCheckInfo(*tpl, info);
  Roads[size_t(slot)] = {uint8_t(x), uint8_t(y), hp};
  TGdRoad& o = *RoadObjects[size_t(slot)];
  o.Kind = TStructRec::kRoad;
  o.Index = slot;
  const TPoint top = grid->CellToScreen({x, y});
  o.DrawX = top.X;
  o.DrawY = top.Y;
  o.Slot = uint16_t(slot);
  o.FootWidth = info.FootprintW;
  o.FootDepth = info.FootprintH;
  o.Element.Assign(*tpl);
  o.Element.Damage = 0;
  o.Element.DamageGate = 0;
  // The element always gets full durability; the hit points passed in live in the slot, and
  // DrawRoadObject turns the difference into damage.
  o.Element.Durability = uint16_t(FullHp());
  o.UserData[0] = info.PicIndex;
  // The picture is held twice, here and in UserData[0], which ChooseRoadJoint and PieceIs compare.
  // SetPiece changes both together.
  o.Element.RoadPic = info.PicIndex;
  const int32_t w = PicDB && info.PicIndex >= 0 ? PicDB->PicWidth(info.PicIndex) : info.PicW;
  const int32_t h = PicDB && info.PicIndex >= 0 ? PicDB->PicHeight(info.PicIndex) : info.PicH;
  o.Width = w;
  o.Height = h;
  o.ShownFlag = 1;
  if (RoadCount < kRoads) ++RoadCount;
  // Roads sit above the building numbers in the grid: slot 7 is written as 107, and NeighbourRoad
  // takes the 100 off again. The highest, 200, still fits a byte.
  grid->WriteFootprint(rec, uint8_t(slot + 100));
  return true;
}

void TRoadManage::RemoveRoad(int32_t slot) {
  if (!HasRoad(slot)) return;
  TArchitectureMng* grid = CityGrid();
  // A copy, because the slot is cleared further down.
  const TRoadSlot r = Roads[size_t(slot)];
  const TStructRec rec = RoadRecord(r.X, r.Y, 1);
  // The grid is cleared first; if that fails the road stays whole, so slot and grid do not
  // disagree.
  if (!grid || !grid->WriteFootprint(rec, 0)) return;
  if (StructManage) StructManage->AddRuin(rec);
  Roads[size_t(slot)] = TRoadSlot{};
  RoadObjects[size_t(slot)]->Reset();
  RoadObjects[size_t(slot)]->Slot = uint16_t(slot);
  if (RoadCount > 0) --RoadCount;
}

// Looks in the occupancy grid and not through Roads, so a road counts as a neighbour only once its
// footprint is written. For a road at (10, 10), direction 2 reads cell (10, 11); a value of 105
// there gives slot 5.
int32_t TRoadManage::NeighbourRoad(int32_t slot, int32_t direction) const {
  const TArchitectureMng* grid = CityGrid();
  if (!grid || !HasRoad(slot) || direction < 1 || direction > 4) return 0;
  const TRoadSlot& r = Roads[size_t(slot)];
  const uint8_t v = grid->OccupantAt({r.X + kRoadDx[direction], r.Y + kRoadDy[direction]});
  if (v < TArchitectureMng::kFirstRoad || v > TArchitectureMng::kLastRoad) return 0;
  return v - 100;
}

// The piece number is recorded even when its element is missing, but the object then keeps its
// present picture. The slot must already be checked, as both callers do.
void TRoadManage::SetPiece(int32_t slot, int32_t element) {
  Pieces[size_t(slot)] = element;
  const int32_t picture = PiecePicture(element);
  if (!PieceExists(element)) return;
  TGdRoad& o = *RoadObjects[size_t(slot)];
  o.UserData[0] = picture;
  o.Element.RoadPic = picture;
}

// Picks the piece from the number and sides of the neighbouring roads alone; joints next to a
// crossroads come later, in ChooseRoadJoint. An empty slot has no neighbours by NeighbourRoad's
// rule and gets kPieceSingle.
void TRoadManage::ChooseRoadPiece(int32_t slot) {
  if (slot < 1 || slot > kRoads) return;
  std::array<bool, 5> road{};
  int32_t n = 0;
  for (int32_t d = 1; d <= 4; ++d) {
    road[size_t(d)] = NeighbourRoad(slot, d) != 0;
    if (road[size_t(d)]) ++n;
  }
  int32_t piece = 0;
  if (n == 0) {
    piece = kPieceSingle;
  } else if (n >= 3) {
    // Three neighbours share the crossroads piece with four, so a T-junction counts as a crossing
    // for joints and walkers too.
    piece = kCrossroads;
  } else if (n == 1) {
    static constexpr int32_t kEnds[5] = {0, kPieceEnd1, kPieceEnd2, kPieceEnd3, kPieceEnd4};
    for (int32_t d = 1; d <= 4; ++d)
      if (road[size_t(d)]) piece = kEnds[d];
  } else if (road[1] && road[4]) {
    piece = kPieceAlongX;
  } else if (road[2] && road[3]) {
    // A road running along y uses the same piece as a road standing alone.
    piece = kPieceSingle;
  } else if (road[4] && road[3]) {
    piece = kCorner43;
  } else if (road[4] && road[2]) {
    piece = kCorner42;
  } else if (road[2] && road[1]) {
    piece = kCorner21;
  } else {
    // Of the six possible pairs of sides only 1 with 3 is left here.
    piece = kCorner13;
  }
  SetPiece(slot, piece);
}

// Second pass: turns a straight, single or end piece into a joint when exactly one neighbour is a
// crossroads. It knows a crossroads by the neighbour's picture, so the neighbours' pieces must be
// chosen first. With roads on sides 1 and 4 and a crossroads on 4, j is 2, k is 1 and side is 4,
// giving kJoint4. With crossroads on both sides k is 2 and the piece stays.
void TRoadManage::ChooseRoadJoint(int32_t slot) {
  if (slot < 1 || slot > kRoads) return;
  const int32_t cross = PiecePicture(kCrossroads);
  // Without this, a picture of -1 would match any neighbour that has no picture either.
  if (cross < 0) return;
  switch (Pieces[size_t(slot)]) {
    case kCrossroads:
    case kCorner43:
    case kCorner21:
    case kCorner13:
    case kCorner42:
      return;
    default:
      break;
  }
  int32_t j = 0, k = 0, side = 0;
  for (int32_t d = 1; d <= 4; ++d) {
    const int32_t s = NeighbourRoad(slot, d);
    if (s == 0) continue;
    ++j;
    if (RoadObjects[size_t(s)]->UserData[0] == cross) {
      ++k;
      side = d;
    }
  }
  if (k != 1 || (j != 1 && j != 2)) return;
  static constexpr int32_t kJoints[5] = {0, kJoint1, kJoint2, kJoint3, kJoint4};
  SetPiece(slot, kJoints[side]);
}

// Updates only the direct neighbours, not the slot itself. The pieces of all four are settled
// before any joint, because a neighbour that was a joint must first fall back to its plain piece.
void TRoadManage::RefreshAround(int32_t slot) {
  for (int32_t d = 1; d <= 4; ++d)
    if (const int32_t s = NeighbourRoad(slot, d)) ChooseRoadPiece(s);
  for (int32_t d = 1; d <= 4; ++d)
    if (const int32_t s = NeighbourRoad(slot, d)) ChooseRoadJoint(s);
}

void TRoadManage::RefreshRoads(bool schedule, int32_t delay) {
  if (schedule) {
    RefreshPending = 1;
    RefreshDelay = delay == 0 ? kDefaultDelay : delay;
    // Scheduling again restarts the wait, so a burst of messages ends in one refresh. With a delay
    // of 3000, calls at 10000 and 12000 lead to one run after 15000.
    RefreshStart = FrameTime;
    return;
  }
  Pieces.fill(0);
  for (int32_t i = 1; i <= kRoads; ++i)
    if (HasRoad(i)) ChooseRoadPiece(i);
  // A loop of its own: a joint depends on pieces in higher slots as well, which the first loop has
  // to finish before.
  for (int32_t i = 1; i <= kRoads; ++i)
    if (HasRoad(i)) ChooseRoadJoint(i);
  // Makes StartWalkers look for walkers whose road has gone.
  WalkersRestart = 1;
}

// Compares pictures, not piece numbers, so two elements that share a picture both answer true.
bool TRoadManage::PieceIs(int32_t slot, int32_t element) const {
  if (slot < 0 || slot > kRoads || !PieceExists(element)) return false;
  return RoadObjects[size_t(slot)]->UserData[0] == PiecePicture(element);
}

void TRoadManage::Tick() {
  if (RefreshDelay == 0) RefreshDelay = kDefaultDelay;
  // The wait must be exceeded, not just reached: scheduled at 5000 with 2000, it runs at 7001 and
  // not at 7000.
  if (RefreshPending && double(FrameTime) - RefreshStart > RefreshDelay) {
    RefreshRoads(false);
    RefreshPending = 0;
  }
}

// --- Messages -------------------------------------------------------------------

void TRoadManage::RecvRoadMessage(std::string_view payload) {
  // Each handler gets the same payload, minor included, and opens a reader of its own on it.
  switch (net::Reader(payload).minor()) {
    case 12:
      return RecvRoadBuilt(payload);
    case 13:
      return RecvRoadList(payload);
    case 14:
      return RecvRoadRemoved(payload);
    case 15:
      return RecvRoadHp(payload);
    default:
      return;
  }
}

void TRoadManage::RecvRoadBuilt(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 3) return;
  const uint8_t slot = r.u8();
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  // This message carries no hit points, so a new road starts with full ones.
  AddRoad(slot, x, y, uint16_t(FullHp()));
  // The order matters: the neighbours' joints need the new road's picture, and the new road's own
  // joint needs the neighbours' final pieces.
  ChooseRoadPiece(slot);
  RefreshAround(slot);
  ChooseRoadJoint(slot);
  // The later full pass reaches roads two cells away, whose joints change when a neighbour in
  // between has just become a crossroads.
  RefreshRoads(true, 3000);
}

void TRoadManage::RecvRoadList(std::string_view payload) {
  net::Reader r(payload);
  try {
    const uint8_t n = r.u8();
    for (uint32_t k = 0; k < n; ++k) {
      const uint8_t slot = r.u8();
      const uint8_t x = r.u8();
      const uint8_t y = r.u8();
      const uint16_t hp = r.u16();  // a cut hit-point field reads 0
      // A slot that already has a road keeps it, hit points included, since AddRoad refuses it.
      AddRoad(slot, x, y, hp);
    }
  } catch (const std::exception&) {
    // A cut list keeps the roads laid so far; their pieces follow below.
  }
  RefreshRoads(false);
}

void TRoadManage::RecvRoadRemoved(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 1) return;
  const uint8_t slot = r.u8();
  RemoveRoad(slot);
  ChooseRoadPiece(slot);
  // The neighbours keep their old pieces until this refresh runs; 0 stands for kDefaultDelay.
  RefreshRoads(true, 0);
}

void TRoadManage::RecvRoadHp(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 3) return;
  const uint8_t slot = r.u8();
  const uint16_t hp = r.u16();
  // HasRoad also keeps the index within 1..100. The new damage shows at the next drawing.
  if (HasRoad(slot)) Roads[slot].Hp = hp;
}

// --- The road tools --------------------------------------------------------------

void TRoadManage::RoadClick(uint8_t minor) {
  if (!StructManage) return;
  const TPoint cell = StructManage->MouseCell();
  const int32_t slot = FindRoadAt(cell.X, cell.Y);
  if (slot == 0) return;
  if (LocalPlayer && LocalPlayer->CityAttacked != 0)
    return CityTimedBox("Can't delete on attack", 1000);
  // The slot number travels as a single byte, put in CityRequest before the send because Send is
  // given only the numbers. Nothing changes here locally; the road goes or recovers when the
  // server's message arrives.
  StructManage->CityRequest = std::string(1, char(uint8_t(slot)));
  if (FConnect) FConnect->Send(92, minor, 0);
}

void TRoadManage::DeleteClick() {
  RoadClick(13);
}

void TRoadManage::RepairClick() {
  RoadClick(15);
}

// --- Drawing -----------------------------------------------------------------------

TPoint TRoadManage::RoadCellPoint(int32_t slot) const {
  if (!HasRoad(slot)) return {0, 0};
  const TRoadSlot& r = Roads[size_t(slot)];
  const TGdRoad& o = *RoadObjects[size_t(slot)];
  const TPoint cell = CityMapCellOf(r.X, r.Y, o.Element.OwnerWord1, o.Element.OwnerWord2);
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  // Moves from the cell's drawing corner to its middle, in map points without the view origin. A
  // slot without a road gives (0, 0), which StepWalker takes as having arrived.
  return {at.X + 60, at.Y + 33};
}

void TRoadManage::DrawRoads() {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  for (int32_t i = 1; i <= kRoads; ++i) {
    if (!HasRoad(i)) continue;
    const TRoadSlot& r = Roads[size_t(i)];
    const TGdRoad& o = *RoadObjects[size_t(i)];
    const TPoint cell = CityMapCellOf(r.X, r.Y, o.Element.OwnerWord1, o.Element.OwnerWord2);
    const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
    DrawRoadObject(i, {at.X - vx, at.Y - vy});
  }
}

void TRoadManage::DrawRoadObject(int32_t slot, TPoint at) {
  if (slot < 1 || slot > kRoads) return;
  TGdRoad& o = *RoadObjects[size_t(slot)];
  if (!o.ShownFlag || o.Kind == 0) return;
  const int32_t full = FullHp();
  // With 500 full and 380 left the damage is 120. Hit points above full give 0, where a negative
  // value would wrap to a huge one in the 16-bit fields.
  const int32_t damage = std::max(0, full - int32_t(Roads[size_t(slot)].Hp));
  o.DrawX = at.X;
  o.DrawY = at.Y;
  o.Element.Damage = uint16_t(damage);
  o.Element.DamageGate = uint16_t(damage);
  o.Element.Durability = uint16_t(full);
  o.Element.Highlight = o.Hovered ? 1 : 0;
  o.Element.DrawRoad(at.X, at.Y, 1);
  o.Element.DrawRoad(at.X, at.Y, 2);
}

void TRoadManage::DrawModeHint() {
  if (!StructManage || !MouseInfo) return;
  const uint8_t mode = StructManage->CommandMode;
  const char* first = mode == 2 ? "Select to delete" : mode == 4 ? "Select to repair" : nullptr;
  // Other command modes show no hint.
  if (!first) return;
  const char* second = mode == 2 ? "RightClick to cancel" : "Right-click cancels";
  const int32_t x = MouseInfo->x - 45;
  Tju_Chinese::DrawText12(x, MouseInfo->y + 20, 1, 0xFFFFFF, 0, 18, 176, first);
  Tju_Chinese::DrawText12(x, MouseInfo->y + 35, 1, 0xFFFFFF, 0, 18, 176, second);
}
