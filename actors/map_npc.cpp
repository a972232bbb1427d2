/*
 * Moves, hides and draws the NPCs of the current map. Placement data is copied once into the
 * working fields, and from then on Step picks the next route point whenever the NPC is idle and
 * its pause is over, leaving the walking itself to THuman::Step. StepAndDraw first settles the
 * show state, by timer and by scene rule, and draws only what is still visible. NPCs also mark
 * cells of the scene grid as blocked; those cells are computed from the current position, so they
 * have to be released before an NPC is moved and set again afterwards.
 */
#include "actors/map_npc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "actors/human_draw.h"
#include "actors/item_npc.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "platform/singletons.h"
#include "text/helpers.h"
#include "text/offer_flags.h"

std::array<std::unique_ptr<TMapNpc>, kMaxMapNpcs + 1> MapNpcs;
// The constant exists only for its initialiser, which registers the slots together with the
// function that empties them.
[[maybe_unused]] const bool kTrackedMapNpcs =
    platform::TrackSingletonSlots("MapNpcs", MapNpcs, ClearMapNpcs);
std::vector<uint16_t> Kind10Npcs;
bool ExpansionMessageShown = false;

namespace {

// Compared for equality as the mark for no time limit; another duration, even a longer one, is
// timed.
constexpr uint32_t kForGoodMs = 65'535'000;
constexpr uint8_t kNpcCellBit = 0x04;

// 2 is hidden until told otherwise and 4 is hidden for a time; 1 and 3 are the visible
// counterparts.
bool Hidden(uint8_t showState) {
  return showState == 2 || showState == 4;
}

// The cell of a map coordinate: real division by the cell size, rounded up.
int64_t CeilCell(int32_t pos, int32_t offset) {
  // Widening before the subtraction keeps extreme positions from overflowing. With a cell size of
  // 20, a distance of 40 would give cell 2 and 41 would give cell 3.
  return int64_t(std::ceil(double(int64_t(pos) - offset) / double(CellSize)));
}

void MarkCell(int64_t column, int64_t row, bool block) {
  // Positions come from the server: a cell outside the grid is skipped.
  const TSceneCells cells = SceneCells();
  // Tested on the 64-bit values, before the narrowing below could wrap a far-off cell back onto
  // the grid.
  if (!cells || !TSceneCells::OnGrid(column, row)) return;
  const int32_t c = int32_t(column), r = int32_t(row);
  const uint8_t v = cells.Cell(c, r);
  // Changes the NPC bit alone; the other bits of the cell keep their values.
  cells.SetCell(c, r, block ? uint8_t(v | kNpcCellBit) : uint8_t(v & ~kNpcCellBit));
}

}  // namespace

TMapNpcLinks& MapNpcLinks() {
  static TMapNpcLinks links;
  return links;
}

TMapNpc::TMapNpc(int32_t targetId)
    : THuman(targetId), ItemNpc(std::make_unique<TGdItemNpc>(targetId)) {
  Kind = 3;
}

TMapNpc::~TMapNpc() = default;
TMapNpc::TMapNpc(TMapNpc&&) noexcept = default;

void TMapNpc::SetupFromNpcRecord(uint32_t npcId) {
  Id = npcId;
  THuman::SetupFromNpcRecord(npcId);
  // Index 0 means no record: Picture and AttrType then stay as the base setup left them.
  if (!NpcTable || NpcTable->IndexOf(npcId) == 0) return;
  const tables::RecordView record = NpcTable->RecordOf(npcId);
  Picture = record.U16(tables::npc_field::Figure);
  AttrType = record.U8(tables::npc_field::AttributeType);
}

void TMapNpc::AdoptPlacement() {
  PosX = X;
  PosY = Y;
  DestX = TargetX;
  DestY = TargetY;
  RouteKind = MoveMode;
  WanderX = RoamLeft;
  WanderY = RoamTop;
  WanderWidth = RoamWidth;
  WanderHeight = RoamHeight;
  ShowState = State;
  DrawAsObject = PresentByte;
  ObjectItemId = PresentWord;
  // Needs the position taken over above.
  if (DrawAsObject && ItemNpc) ItemNpc->SetItem(ObjectItemId, PosX, PosY);
  PathCount = std::clamp(PathLength, 0, kMaxPath);
  for (int32_t i = 0; i <= kMaxPath; ++i) {
    PathPoints[size_t(i)] = {PathX[size_t(i)], PathY[size_t(i)]};
    // Capped so that a huge unsigned pause does not turn negative, which Step would read as no
    // pause.
    PathPauses[size_t(i)] = int32_t(std::min<uint32_t>(PathValue[size_t(i)], INT32_MAX));
  }
}

// Blocks or frees the NPC's own cell and the one a row before it; 15166 covers three by three
// cells and one more two rows on. The same position and view offsets must hold for both calls, or
// other cells are freed than were blocked.
void TMapNpc::MarkCells(bool block) {
  if (links::Ask(MapNpcLinks().BlockExempt, false, *this)) return;
  if (NpcType == 9 || NpcType == 10) return;
  const TViewFrame view = CurrentViewFrame();
  const int64_t cx = CeilCell(PosX, view.NpcOffsetX);
  const int64_t cy = CeilCell(PosY, view.NpcOffsetY);
  MarkCell(cx, cy, block);
  MarkCell(cx, cy - 1, block);
  if (Id == 15166) {
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        MarkCell(cx + dx, cy + dy, block);
    MarkCell(cx, cy + 2, block);
  }
}

void TMapNpc::RandomizeWanderPoints() {
  // Point 1 is kept: a wandering NPC returns there before it takes the new random points.
  for (size_t p = 2; p <= 30; ++p) {
    PathPoints[p].X =
        int32_t(std::clamp<int64_t>(int64_t(WanderX) + Random(WanderWidth), INT32_MIN, INT32_MAX));
    PathPoints[p].Y =
        int32_t(std::clamp<int64_t>(int64_t(WanderY) + Random(WanderHeight), INT32_MIN, INT32_MAX));
  }
}

void TMapNpc::ReversePath() {
  const int32_t count = std::clamp(PathCount, 0, kMaxPath);
  // Slot 0 stays out of it. With five points, 1 and 5 swap, 2 and 4 swap, and 3 stays; each pause
  // travels with its point.
  for (int32_t i = 1; i <= count / 2; ++i) {
    std::swap(PathPoints[size_t(i)], PathPoints[size_t(count - i + 1)]);
    std::swap(PathPauses[size_t(i)], PathPauses[size_t(count - i + 1)]);
  }
}

void TMapNpc::Step() {
  // A frozen NPC skips the base step as well. Its step tick is kept current, so no old tick is
  // left when it is released.
  if (Frozen) {
    StepX = StepY = 0;
    PauseStart = 0;
    LastStepTick = GetTickCount();
    Idle = 1;
    return;
  }
  if (links::Ask(MapNpcLinks().ScriptedStep, false, *this)) {
    THuman::Step();
    return;
  }
  if (Idle) {
    // 0 means the pause has not begun. Pauses run on Now() while steps use GetTickCount(), so the
    // two values must not be mixed.
    if (PauseStart == 0) PauseStart = Now();
    const int32_t index = std::clamp(PathIndex, 0, kMaxPath);
    uint32_t pause = RouteKind == 4 ? uint32_t(std::max(PathPauses[size_t(index)], 0)) : RoutePause;
    // With both event words set the NPC goes on without waiting.
    if (EventWord1 != 0 && EventWord2 != 0) pause = 0;
    if (TimePassed(pause, PauseStart)) {
      bool moved = false;
      // PathIndex is the point last headed for. Route kind 4 goes on only with RouteEnd 2 or 3.
      if (PathIndex < PathCount) {
        if (RouteKind == 1 || RouteKind == 5 || RouteKind == 6 || RouteKind == 3 ||
            (RouteKind == 4 && (RouteEnd == 2 || RouteEnd == 3))) {
          ++PathIndex;
          moved = true;
        }
      } else if (RouteKind == 1) {
        // A kind 1 NPC has arrived: it stays idle and blocks its cells again, which WalkTo had
        // freed.
        if (!Hidden(ShowState)) SetBlockCells();
      } else if (RouteKind == 3) {
        RandomizeWanderPoints();
        PathIndex = 1;
        moved = true;
      } else if (RouteKind == 4 && RouteEnd == 2) {
        ReversePath();
        PathIndex = 0;
        moved = true;
      } else if (RouteKind == 4 && RouteEnd == 3) {
        PathIndex = 0;
        moved = true;
      }
      if (moved) {
        const TPathPoint& to = PathPoints[size_t(std::clamp(PathIndex, 0, kMaxPath))];
        DestX = to.X;
        DestY = to.Y;
        FrameSet = DirectionBetween(PosX, PosY, DestX, DestY);
        Idle = 0;
        PauseStart = 0;
        LastStepTick = GetTickCount();
      }
    }
  }
  THuman::Step();
}

// Only lays out a route of one point; the next Step whose pause is over sets off. Speed code 8
// gives 0.16 and 4 gives 0.08, while 0 keeps the present speed.
void TMapNpc::WalkTo(int32_t x, int32_t y, uint8_t speedCode) {
  PathCount = 1;
  PathIndex = 0;
  PathPoints[1] = {x, y};
  Idle = 1;
  if (speedCode != 0) Speed = speedCode / 8.0 * 0.16;
  if (RouteKind == 1 && !Hidden(ShowState)) ClearBlockCells();
}

void TMapNpc::MoveTo(int32_t x, int32_t y) {
  if (RouteKind == 1 && !Hidden(ShowState)) {
    ClearBlockCells();
    PosX = x;
    PosY = y;
    SetBlockCells();
  }
  // The destination moves too, so no earlier walk pulls the NPC away again.
  PosX = DestX = x;
  PosY = DestY = y;
}

void TMapNpc::StartTimedState(uint32_t ms) {
  if (ms == kForGoodMs) {
    ShowState = 2;
  } else {
    ShowState = 4;
    ShowStateStart = Now();
    ShowStateMs = ms;
  }
  ClearBlockCells();
}

void TMapNpc::StartTimedShow(uint32_t ms) {
  if (ms == kForGoodMs) {
    ShowState = 1;
  } else {
    ShowState = 3;
    ShowStateStart = Now();
    ShowStateMs = ms;
  }
  SetBlockCells();
}

void TMapNpc::Reappear() {
  ShowState = 1;
  // Kinds 5 and 6 come back facing one of two directions, picked at random.
  if (RouteKind == 5 || RouteKind == 6) FrameSet = Random(2) == 0 ? 11 : 13;
  if (RouteKind == 1) SetBlockCells();
}

void TMapNpc::Vanish() {
  ShowState = 2;
  if (RouteKind == 1) ClearBlockCells();
}

bool TMapNpc::HiddenBySceneRule() const {
  const TMapNpcLinks& links = MapNpcLinks();
  const uint16_t map = CurrentViewFrame().MapNumber;
  switch (Id) {
    case 13043:
    case 13049:
      return map == 12064;
    case 13059:
      // With the fallback answers the state is 0, not 3, so this NPC stays hidden.
      return map != links::Ask(links.GuildMap, uint16_t(0)) ||
             links::Ask(links.GuildState, uint8_t(0)) != 3;
    case 14130:
    case 14131:
    case 14172:
      return map == 10118;
    case 14157:
      return map == 12000;
    case 14229:
      return IsBattleRoyaleScene(map) && links::Ask(links.RoyaleRunning, false);
    case 14615:
      return map == 10118 && !(SpecActionSet && SpecActionSet->TrainingLight() != 0);
    case 19182:
      // Only the NPCs of this id at these two spots are hidden; others of the same id stay.
      return map == 60016 && ((PosX == 3402 && PosY == 7718) || (PosX == 3876 && PosY == 9783));
    default:
      return false;
  }
}

void TMapNpc::StepAndDraw() {
  if (ShowState == 4) {
    // A timed absence skips the scene rules below until it is over; the NPC can then be drawn in
    // the same frame.
    if (!TimePassed(ShowStateMs, ShowStateStart)) return;
    Reappear();
  }
  if (ShowState == 3 && TimePassed(ShowStateMs, ShowStateStart)) Vanish();
  if (HiddenBySceneRule()) StartTimedState(kForGoodMs);
  const TMapNpcLinks& links = MapNpcLinks();
  // The scene rule hides for good, so the end of the royale has to bring this one back explicitly.
  if (Id == 14229 && IsBattleRoyaleScene(CurrentViewFrame().MapNumber) &&
      !links::Ask(links.RoyaleRunning, false))
    Reappear();
  if (Hidden(ShowState)) return;
  if (DrawAsObject) {
    if (ItemNpc) {
      if (InputDevice) {
        ItemNpc->PaintTree(*InputDevice);
      } else {
        // No router yet (loading, tests): drawn without the hover test.
        ItemNpc->UpdateViewPos();
        ItemNpc->Paint();
      }
    }
  } else if (links.DrawFigure) {
    links.DrawFigure(*this, 1, 1, 255, 0);
  } else {
    figure::Draw(*this, 1, 1, 255, 0);
  }
  DrawSign();
}

void TMapNpc::DrawSign() {
  const TMapNpcLinks& links = MapNpcLinks();
  // An emoticon takes the sign's place.
  if (EmoticonNumber != 0) return;
  if (links::Ask(links.BattleShown, false)) return;
  const bool talk = links::Ask(links.IsTalkNpc, false, *this);
  if (SignNumber == 0 && !talk) return;
  const THuman* local = LocalHuman();
  // It is the local player's zero speed, not the NPC's, that halves the head height.
  const int32_t head = local && local->NormalSpeed == 0 ? HeadOffset / 2 : HeadOffset;
  const int32_t x = ScreenX - 12;
  int32_t y = ScreenY - head - 20;
  if (Id == 17713) y -= 80;
  if (Id == 17765 || Id == 20405 || Id == 20421) y += 40;
  if (Id == 20520) y += 20;
  const std::string sign = talk ? "NpcSign_Talk" : "NpcSign_" + std::to_string(SignNumber);
  TFigurePictures& pictures = FigurePictures();
  const int32_t index = pictures.IndexOfName(sign);
  if (index < 0) return;
  // Signs 6 and 7 hang higher and further left. With a head height of 80 and no shift by id, they
  // are drawn at ScreenY - 132 and the others at ScreenY - 87.
  if (!talk && (SignNumber == 6 || SignNumber == 7))
    pictures.DrawToBuffer(index, x, y - 32);
  else
    pictures.DrawToBuffer(index, x + 22, y + 13);
}

void ClearMapNpcs() {
  // Destroys the NPCs, so pointers taken from MapNpcs are invalid afterwards.
  // ExpansionMessageShown keeps its value.
  for (auto& npc : MapNpcs)
    npc.reset();
  Kind10Npcs.clear();
}
