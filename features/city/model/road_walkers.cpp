// The figures strolling along the own city's roads: the ordinary walkers
// whose number follows the people, the special walkers of three building
// kinds and the fire walker that puts out reported fires.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "actors/human_draw.h"
#include "data/npc_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "hud/chat_log.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// An NPC whose appearance a walker takes, with the walking speed that goes with it.
struct TLook {
  uint16_t Npc;
  double Speed;
};

// Entry 0 is a filler, so looks are numbered 1 to 13.
constexpr TLook kLooks[14] = {{0, 0},         {14037, 0.03},  {14038, 0.02}, {14039, 0.02},
                              {14005, 0.025}, {14004, 0.028}, {13512, 0.09}, {13513, 0.08},
                              {13514, 0.095}, {13515, 0.085}, {13516, 0.06}, {13517, 0.06},
                              {13518, 0.05},  {13519, 0.05}};

struct TSpecial {
  int32_t Kind;
  TLook Look;
};

// A building kind and the walker it brings. The order counts: the kinds present fill the special
// places from 21 up without gaps, so kinds 136 and 108 alone give walkers 21 and 22.
constexpr TSpecial kSpecials[3] = {
    {136, {13522, 0.05}}, {105, {13518, 0.05}}, {108, {13519, 0.05}}};

// Follows the direction numbers of NeighbourRoad, where opposite sides add up to 5.
constexpr int32_t kOpposite[5] = {0, 4, 3, 2, 1};
constexpr int32_t kWalkDx[5] = {0, -1, 0, 0, 1};
constexpr int32_t kWalkDy[5] = {0, 0, 1, -1, 0};
// How long the fire walker must stand by a building before its fire is out.
constexpr uint32_t kPutOutMs = 5000;

bool FireAlarmOn() {
  return LocalPlayer && LocalPlayer->CityFireAlarm != 0;
}

// Ends, corners and crossroads qualify; straight pieces, single roads and joints do not, so a city
// with only those starts no walker.
bool IsStartPiece(int32_t piece) {
  switch (piece) {
    case TRoadManage::kPieceEnd4:
    case TRoadManage::kPieceEnd2:
    case TRoadManage::kPieceEnd3:
    case TRoadManage::kPieceEnd1:
    case TRoadManage::kCorner43:
    case TRoadManage::kCorner21:
    case TRoadManage::kCorner42:
    case TRoadManage::kCorner13:
    case TRoadManage::kCrossroads:
      return true;
    default:
      return false;
  }
}

}  // namespace

TRoadHum::TRoadHum(int32_t index) : THuman(-2), WalkerIndex(index) {
  PosX = DestX = -2000;
  PosY = DestY = -2000;
  ScreenX = ScreenY = -1000;
  RoleDraw.DisplayMode = 6;
  Speed = 0.05;
}

int32_t TRoadManage::WalkerCount() const {
  if (!StructManage) return 0;
  // One walker for every ten people, up to 20: 57 people give 5, fewer than 10 give none, and a
  // negative number counts as zero.
  const int32_t people = int32_t(std::max(0.0f, StructManage->People));
  return std::min(people / 10, kOrdinaryWalkers);
}

TRoadHum* TRoadManage::Walker(int32_t index) const {
  if (index < 0 || index > kWalkers) return nullptr;
  return Walkers[size_t(index)].get();
}

// Ordinary walkers are judged by the count, special ones by having a look. mapY is written only
// when the answer is true.
bool TRoadManage::WalkerShown(int32_t index, int32_t& mapY) const {
  const TRoadHum* w = Walker(index);
  if (!w || index == 0 || !WalkersOn) return false;
  if (index < kFirstSpecial ? index > WalkerCount() : w->LookNpc == 0) return false;
  if (!w->Started || !HasRoad(w->CurrentRoad)) return false;
  mapY = w->PosY;
  return true;
}

void TRoadManage::DressWalker(TRoadHum& w, uint16_t npc, double speed) const {
  w.SetupFromNpcRecord(npc);
  w.LookNpc = npc;
  w.Speed = speed;
  // Otherwise the display mode is left alone, which is why ResetSpecialWalkers puts it back to 6
  // before dressing again.
  if (NpcTable && NpcTable->IsClass9500(npc)) w.RoleDraw.DisplayMode = 0;
}

void TRoadManage::UpdateWalkers() {
  if (!WalkersOn) return;
  // Looks are given once the city has a road: a city without roads never
  // shows a walker, so it never asks the NPC table for their looks.
  if (!WalkersDressed && RoadCount > 0) {
    WalkersDressed = 1;
    for (int32_t i = 1; i <= kOrdinaryWalkers; ++i) {
      // The first 13 walkers each wear a different look; 14 to 20 repeat one by chance.
      const int32_t look = i <= 13 ? i : 1 + Random(13);
      DressWalker(*Walkers[size_t(i)], kLooks[look].Npc, kLooks[look].Speed);
    }
    int32_t n = kOrdinaryWalkers;
    for (const TSpecial& s : kSpecials)
      if (StructManage && StructManage->HasKind(s.Kind))
        DressWalker(*Walkers[size_t(++n)], s.Look.Npc, s.Look.Speed);
  }
  StartWalkers();
  StepWalkers();
}

// Has two cases. In a new city every walker starts over; after a road refresh only those without a
// road do, while the rest walk on undisturbed.
void TRoadManage::StartWalkers() {
  if (WalkersFirstStart) {
    for (int32_t i = 1; i <= kWalkers; ++i) {
      TRoadHum& w = *Walkers[size_t(i)];
      w.Started = 0;
      // A new city: nothing of the last one's roads is kept.
      w.CurrentRoad = w.PrevRoad = 0;
      // Staggers the starts by 500 a walker, so they do not all set out together: walker 4 waits
      // 2000.
      w.StartTime = double(FrameTime) + 500.0 * i;
    }
    WalkersFirstStart = 0;
    WalkersRestart = 0;
    return;
  }
  if (!WalkersRestart) return;
  for (int32_t i = 1; i <= kWalkers; ++i) {
    TRoadHum& w = *Walkers[size_t(i)];
    DropVanishedRoad(w);
    if (w.CurrentRoad == 0) {
      w.Started = 0;
      w.StartTime = double(FrameTime) + 500.0 * i;
    }
  }
  WalkersRestart = 0;
}

void TRoadManage::StepWalkers() {
  // The fire walker may end the alarm while it steps, which resets the
  // special walkers; those are not stepped a second time in that frame.
  if (Stepping) return;
  Stepping = true;
  // Ordinary walkers above the count are neither stepped nor reset, so they go on from where they
  // stood when the people return.
  const int32_t count = WalkerCount();
  for (int32_t i = 1; i <= count; ++i)
    StepWalker(*Walkers[size_t(i)]);
  for (int32_t i = kFirstSpecial; i <= kWalkers; ++i)
    if (Walkers[size_t(i)]->LookNpc != 0) StepWalker(*Walkers[size_t(i)]);
  Stepping = false;
}

void TRoadManage::ResetSpecialWalkers() {
  // Before the first looks the dressing sets the special walkers itself.
  if (!WalkersDressed) return;
  for (int32_t i = kFirstSpecial; i <= kWalkers; ++i) {
    TRoadHum& w = *Walkers[size_t(i)];
    // Without a look a special walker is neither stepped nor shown; those still wanted are dressed
    // again below.
    w.LookNpc = 0;
    w.Speed = 0;
    w.RoleDraw.DisplayMode = 6;
  }
  int32_t n = kOrdinaryWalkers;
  for (const TSpecial& s : kSpecials)
    if (StructManage && StructManage->HasKind(s.Kind))
      DressWalker(*Walkers[size_t(++n)], s.Look.Npc, s.Look.Speed);
  if (FireAlarmOn() && n < kWalkers) {
    // The fire walker takes the first place after the buildings' walkers: 22 when one special
    // building stands. At most three places are used before it, so there is room.
    TRoadHum& fire = *Walkers[size_t(n + 1)];
    DressWalker(fire, uint16_t(kFireWalkerNpc), 0.05);
    // When no road lies at the alarm point this does nothing, and the walker keeps the road it
    // had.
    PlaceWalker(FindRoadAt(AlarmRoadX, AlarmRoadY), fire);
  }
  StartWalkers();
  StepWalkers();
}

// Only the road is dropped. Started stays set, so the walker is idle until a restart gives it a
// new start time.
void TRoadManage::DropVanishedRoad(TRoadHum& w) const {
  if (w.CurrentRoad != 0 && !HasRoad(w.CurrentRoad)) w.CurrentRoad = 0;
}

void TRoadManage::StepWalker(TRoadHum& w) {
  if (double(FrameTime) < w.StartTime) return;
  if (!w.Started) {
    w.Started = 1;
    // A walker that still has a road goes on from there. When no start road is found it stays
    // without one and waits for the next restart.
    if (w.CurrentRoad == 0) PlaceWalker(PickStartRoad(), w);
  }
  DropVanishedRoad(w);
  if (w.CurrentRoad == 0) return;
  w.Update();
  // PlaceWalker sets the target to the position itself, so a walker just placed counts as arrived
  // and chooses a way at once.
  const bool arrived = (w.DestX == 0 && w.DestY == 0) || (w.PosX == w.DestX && w.PosY == w.DestY);
  if (arrived) {
    try {
      w.SetAction(8);
    } catch (const std::exception&) {
      // A pose that does not fit keeps the last one.
    }
    NextRoad(w);
  } else {
    w.FacePoint(w.DestX, w.DestY);
  }
}

// Goes up the slots and, from the second candidate on, either stops with the one it holds or moves
// to the next, at roughly even odds. With candidates 3, 8 and 12 it may stop at 3, then at 8, and
// otherwise ends with 12. Low slots are therefore favoured; 0 means no candidate.
int32_t TRoadManage::PickStartRoad() const {
  int32_t taken = 0;
  for (int32_t i = 1; i <= kRoads; ++i) {
    if (!HasRoad(i) || !IsStartPiece(Pieces[size_t(i)])) continue;
    if (taken != 0 && Random(100) > 50) break;
    taken = i;
  }
  return taken;
}

void TRoadManage::PlaceWalker(int32_t slot, TRoadHum& w) const {
  if (slot == 0) return;
  w.CurrentRoad = slot;
  const TPoint at = RoadCellPoint(slot);
  w.PosX = w.DestX = at.X;
  w.PosY = w.DestY = at.Y;
  // Its first move counts from now, not from the last time it walked.
  w.LastStepTick = GetTickCount();
}

void TRoadManage::SetWalkerTarget(int32_t slot, TRoadHum& w) const {
  if (slot == 0) return;
  const TPoint at = RoadCellPoint(slot);
  w.DestX = at.X;
  w.DestY = at.Y;
}

void TRoadManage::NextRoad(TRoadHum& w) {
  const int32_t c = w.CurrentRoad;
  if (!HasRoad(c)) return;
  // Goes by the look, so the walker that kind 136 brings fights fires as well, since it wears the
  // same NPC. A true answer keeps it standing by the building.
  if (FireAlarmOn() && w.LookNpc == kFireWalkerNpc && FireCheck(w)) return;
  const bool crossing = Pieces[size_t(c)] == kCrossroads;
  for (int32_t d = 1; d <= 4; ++d) {
    // At a crossing each direction may be passed over by chance; on other pieces the lowest usable
    // direction wins.
    if (crossing && Random(100) > 50) continue;
    const int32_t s = NeighbourRoad(c, d);
    if (s == 0) continue;
    // The road it came from is refused the first time and allowed the next. At a dead end the
    // walker finds no other way in one frame, with BackCount now 1, and turns round in the
    // following one.
    if (s == w.PrevRoad) {
      if (w.BackCount == 0) {
        w.BackCount = 1;
        continue;
      }
    } else if (d == w.BackDirection) {
      continue;
    }
    w.PrevRoad = c;
    // From here on CurrentRoad is the road it is walking towards, not the one it is leaving.
    w.CurrentRoad = s;
    w.BackCount = 0;
    w.BackDirection = kOpposite[d];
    SetWalkerTarget(s, w);
    return;
  }
  // No way chosen: the walker stands and chooses again next frame.
}

// Looks at the four cells beside the walker's road. State 99 is taken over and becomes 98, and
// once this walker's time is up 98 becomes 0. While it waits its position still equals its target,
// so StepWalker comes back here each frame.
bool TRoadManage::FireCheck(TRoadHum& w) {
  TArchitectureMng* grid = CityGrid();
  if (!grid || !StructManage || !HasRoad(w.CurrentRoad)) return false;
  const TRoadSlot& r = Roads[size_t(w.CurrentRoad)];
  for (int32_t d = 1; d <= 4; ++d) {
    const uint8_t v = grid->OccupantAt({r.X + kWalkDx[d], r.Y + kWalkDy[d]});
    // Values above 100 are not building slots; roads begin at 101.
    TStructRec* b = v <= 100 ? grid->Building(v) : nullptr;
    if (!b || b->Empty()) continue;
    // The alarm ends only when no fire is left and the walker stands beside a building of kind
    // 136.
    if (!StructManage->AnyFire() && b->Kind == 136) {
      if (LocalPlayer) LocalPlayer->CityFireAlarm = 0;
      WalkersRestart = 1;
      ResetSpecialWalkers();
      return false;
    }
    if (b->FireState == 99) {
      b->FireState = 98;
      w.FireTime = GetTickCount();
      return true;
    }
    // Needs a time of the walker's own, so one that did not take the fire over passes a building
    // in state 98. Taken over at tick 20000, it is out from 25000.
    if (b->FireState == 98 && w.FireTime != 0) {
      if (double(GetTickCount()) >= w.FireTime + kPutOutMs) {
        w.FireTime = 0;
        b->FireState = 0;
        const std::string text =
            CityCut(CityBuildingName(b->Kind) + " fire has been extinguished", 40);
        if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
      }
      return true;
    }
  }
  return false;
}

void TRoadManage::DrawWalker(int32_t index) {
  TRoadHum* w = Walker(index);
  if (!w || index == 0 || !WalkersOn) return;
  DropVanishedRoad(*w);
  if (w->CurrentRoad == 0 || !w->Started) return;
  // Kept because the height is raised for the drawing only; without putting it back the figure
  // could climb from frame to frame.
  const int32_t y = w->ScreenY;
  if (w->LookNpc == 14006 && (w->RoleDraw.DisplayMode == 5 || w->RoleDraw.DisplayMode == 6))
    w->ScreenY -= THuman::DirectionOfFrameSet(w->FrameSet) == 2 ? 66 : 70;
  try {
    figure::Draw(*w, 1, 1, 255, 0);
  } catch (const std::exception&) {
    // A walker that cannot be drawn is left out this frame.
  }
  w->ScreenY = y;
}
