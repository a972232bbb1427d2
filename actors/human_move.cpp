/*
 * Moves actors toward their destination and advances their animation frames. Update runs Step,
 * which turns elapsed time into StepX and StepY or snaps the actor onto its goal, and then
 * ApplyStep, which adds that step to the screen and map positions. For the local player the map
 * position is rebuilt from the view and the screen point; for others the screen point is rebuilt
 * from the map position. Frame sets combine an action with a direction from 0 to 7, which the
 * direction helpers supply. AnimationFrame keeps its own clock through FrameTimer, apart from the
 * tick count that drives movement.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/actor_context.h"
#include "actors/horse.h"
#include "actors/human.h"
#include "actors/ride_offsets.h"
#include "actors/role_show.h"
#include "actors/two_entry_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"

namespace {

// Now counts in days, so a difference times this constant is in milliseconds.
constexpr double kMsPerDay = 86'400'000.0;
constexpr int32_t kViewWidth = 800;
constexpr int32_t kViewHeight = 600;
constexpr int32_t kEdge = 10;

int32_t Saturate(double v) {
  // NaN is the one value unequal to itself and becomes 0. The clamp comes before the cast because
  // converting a double outside the int32 range is undefined.
  if (!(v == v)) return 0;
  return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Callers widen to 64 bits before adding, so a sum past the int32 range arrives intact and is held
// at the limit instead of overflowing.
int32_t Saturate(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool OutsideBattle(uint8_t state) {
  return state == 0 || state == 4;
}

uint8_t ScrollState() {
  return links::Ask(ActorLinks().ScrollWithPlayer, uint8_t(0));
}

}  // namespace

bool THuman::IsLocalPlayer() const {
  const THuman* local = LocalHuman();
  // The id alone is not enough: a figure with the same CharId but a TargetId other than 0 is not
  // the local player.
  return local && TargetId == 0 && CharId == local->CharId;
}

// --- Directions -----------------------------------------------------------------

uint8_t THuman::DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const double dx = double(x2) - x1;
  const double dy = double(y2) - y1;
  // The small addend avoids division by zero when dx is 0. Slopes between 0.25 and 2 are diagonal:
  // (100, 50) gives 5, (100, 20) gives 6 and (10, 30) gives 4. With y growing downward, 0 is up
  // and the numbers run counterclockwise.
  const double m = std::fabs(dy) / (std::fabs(dx) + 0.001);
  const bool diagonal = m > 0.25 && m < 2;
  if (diagonal) {
    if (dx < 0 && dy > 0) return 3;
    if (dx < 0 && dy < 0) return 1;
    if (dx > 0 && dy > 0) return 5;
    if (dx > 0 && dy < 0) return 7;
  }
  if (dx > 0 && m <= 0.25) return 6;
  if (dx < 0 && m <= 0.25) return 2;
  if (dy > 0) return 4;
  if (dy < 0) return 0;
  // Reached when both points are the same; the actor keeps its facing.
  return DirectionOfFrameSet(FrameSet);
}

// Yields only 1, 3, 5 or 7 when both axes differ. If the points share a row or column, the present
// direction is kept, whatever it is.
uint8_t THuman::DiagonalDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const int64_t dx = int64_t(x2) - x1;
  const int64_t dy = int64_t(y2) - y1;
  if (dx > 0 && dy > 0) return 5;
  if (dx > 0 && dy < 0) return 7;
  if (dx < 0 && dy > 0) return 3;
  if (dx < 0 && dy < 0) return 1;
  return DirectionOfFrameSet(FrameSet);
}

void THuman::TurnToTarget() {
  if (PosX == DestX && PosY == DestY) return;
  // Stores the bare direction, which drops any action from the frame set. FacePoint and
  // FaceDiagonal add the current action back instead.
  FrameSet = DirectionBetween(PosX, PosY, DestX, DestY);
}

void THuman::FacePoint(int32_t x, int32_t y) {
  FrameSet = uint8_t(DirectionBetween(PosX, PosY, x, y) + ActionOfFrameSet(FrameSet));
}

void THuman::FaceDiagonal(int32_t x, int32_t y) {
  FrameSet = uint8_t(DiagonalDirection(PosX, PosY, x, y) + ActionOfFrameSet(FrameSet));
}

// --- Placing and speed -------------------------------------------------------------

void THuman::PlaceAt(int32_t x, int32_t y) {
  const TViewFrame view = CurrentViewFrame();
  ScreenX = Saturate(int64_t(x) - view.ViewX);
  ScreenY = Saturate(int64_t(y) - view.ViewY);
  // Destination and position are set together, so the next Step finds no distance left to walk.
  PosX = DestX = x;
  PosY = DestY = y;
  // As action plus direction this is 8 + 4: the idle action of ActionForState, facing down.
  FrameSet = 12;
  Idle = 1;
}

bool THuman::ResetSpeed() {
  NormalSpeed = 1;
  // In pixels per millisecond: 100 ms without a bonus moves 16 pixels.
  Speed = 0.16;
  return true;
}

double THuman::HorseSpeedBonus() const {
  if (OnHorse && BattleState == 0) return Horse ? Horse->SpeedBonus() : 0;
  // A follower takes the bonus of its owner's horse, which lets it keep pace with a mounted owner.
  // Slot 0 stands for the local player.
  if (Kind == 4) {
    const int32_t slot = FollowerOwnerSlot();
    const THuman* owner = slot == 0 ? LocalHuman() : OtherPlayerInSlot(slot);
    if (owner && owner->OnHorse && owner->Horse) return owner->Horse->SpeedBonus();
  }
  return 0;
}

double THorse::SpeedBonus() const {
  // The state decides first, and only state 0 lets the kind count. On the base speed of 0.16, the
  // penalties leave 0.14 or 0.08.
  switch (State) {
    case 0:
      break;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 15:
    case 16:
    case 17:
    case 20:
      return -0.02;
    case 3:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 18:
    case 19:
      return -0.08;
    default:
      return 0;
  }
  switch (Kind) {
    case 1010: {
      const uint8_t fitness =
          NpcTable && NpcId <= 0xFFFF ? NpcTable->GetByte37(uint16_t(NpcId)) : 0;
      // A byte of 5 gives 0.04 and 10 gives 0.0435. Without a table or with an id above 16 bits
      // the byte is 0, giving 0.0365.
      return 0.04 + (int32_t(fitness) - 5) * 0.0007;
    }
    case 1091:
    case 1092:
    case 1093:
    case 1094:
    case 1102:
    case 1118:
    case 1122:
    case 1123:
    case 1124:
    case 1128:
    case 1129:
    case 1131:
    case 1132:
    case 1133:
      return 0.02;
    default:
      return 0;
  }
}

// --- The step -------------------------------------------------------------------------

uint8_t THuman::ActionForState() const {
  if (OnHorse && GroundAttr != 2) return 18;
  return Idle ? 8 : 0;
}

// Reads the cell under the screen point, so ScreenX and ScreenY must already match the given view.
// CellX and CellY are stored even when the point lies outside the map and 0 is returned. Cells are
// 20 pixels wide and high.
uint8_t THuman::GroundAttrAt(const TViewFrame& view) {
  const int64_t x = int64_t(view.ViewX) + ScreenX;
  const int64_t y = int64_t(view.ViewY) + ScreenY;
  const int64_t cx = (x - view.NpcOffsetX) / 20;
  const int64_t cy = (y - view.NpcOffsetY) / 20;
  CellX = Saturate(cx);
  CellY = Saturate(cy);
  if (cx < 0 || cy < 0 || cx > view.CellsAcross || cy > view.CellsDown) return 0;
  return SceneCellAt(Saturate(x), Saturate(y));
}

// The riding pose on a ride pet, for the rider this actor stands for.
static void PlaceOnRidePet(const THuman& actor) {
  if (!RidePet) return;
  const THuman* rider = PlayerById(actor.CharId);
  if (!rider) return;
  const THuman* pet = rider->RiddenPetFigure();
  if (!pet) return;
  uint16_t bodyWord = 0;
  if (NpcTable) {
    const tables::RecordView record = NpcTable->RecordOf(pet->CharId);
    bodyWord = record.U16(14);
  }
  RidePet->SetRiderPose(rider->CharId, bodyWord);
}

void THuman::Step() {
  // This is the local player's state, not this actor's: the riding action is set on other actors
  // too according to whether the viewer is in battle.
  const uint8_t localState = LocalBattleState();
  if (OutsideBattle(localState) && OnHorse) SetAction(18);
  if (VehicleState == 2) SetRidePose();
  const TViewFrame view = CurrentViewFrame();
  if (RidingPet == 1 && RobotStyle == 0 &&
      !(HasRobotLook() && IsInTwoEntryTable(view.MapNumber, false, false))) {
    PlaceOnRidePet(*this);
    if (OutsideBattle(localState) && RobotStyle == 0 && !HasRobotLook()) SetAction(18);
  }

  double bonus = HorseSpeedBonus() + VehicleSpeedBonus();
  // This replaces the horse and vehicle bonus rather than adding to it, so at base speed the actor
  // moves 0.24 pixels per millisecond.
  if ((Kind == 1 || Kind == 2) && IsGameMasterKind(AccountKind(int32_t(CharId)))) bonus = 0.08;

  // Unsigned difference: the tick count wraps after 49.7 days.
  const uint32_t now = GetTickCount();
  const uint32_t elapsed = now - LastStepTick;
  // Stored on every call, even when the actor stands still, so time spent waiting does not turn
  // into one long step later.
  LastStepTick = now;
  const double dist = std::nearbyint((Speed + bonus) * double(elapsed));

  const bool local = IsLocalPlayer();
  const auto alignView = [&] {
    // Positions of Kind 3 are relative to the NPC offset of the map, which has to be added to
    // reach the screen.
    if (Kind == 3) {
      ScreenX = Saturate(int64_t(PosX) - view.ViewX + view.NpcOffsetX);
      ScreenY = Saturate(int64_t(PosY) - view.ViewY + view.NpcOffsetY);
    } else {
      ScreenX = Saturate(int64_t(PosX) - view.ViewX);
      ScreenY = Saturate(int64_t(PosY) - view.ViewY);
    }
  };
  // ApplyStep may hold the local figure still on the screen, so its map position is derived anew
  // from the view here. For others the map position leads.
  if (local) {
    PosX = Saturate(int64_t(view.ViewX) + ScreenX);
    PosY = Saturate(int64_t(view.ViewY) + ScreenY);
  } else {
    alignView();
  }

  const double dx = double(DestX) - PosX;
  const double dy = double(DestY) - PosY;
  // Both axes must be within reach of this step. Snapping to the goal prevents overshooting it and
  // turning back on the next call.
  if (std::fabs(dx) <= dist && std::fabs(dy) <= dist) {
    StepX = 0;
    StepY = 0;
    PosX = DestX;
    PosY = DestY;
    alignView();
    // Idle is still 0 only when the actor was walking until now, so the ground and the resting
    // pose are settled on arrival. Idle must be set after this block.
    if (Idle == 0) {
      const uint8_t ground = GroundAttrAt(view);
      // Odd attributes are ignored, and the actor keeps the last even one.
      if (ground % 2 == 0) GroundAttr = ground;
      if (OnHorse) {
        SetAction(18);
      } else if (VehicleState == 2) {
        SetRidePose();
      } else if (RidingPet == 1 && ((BattleState != 0 && localState != 4) || RobotStyle == 0)) {
        PlaceOnRidePet(*this);
      } else {
        SetAction(8);
      }
    }
    // Only the local player keeps walking while the mouse button is held.
    if (!(local && HoldWalkActive())) Idle = 1;
    Jumping = 0;
    return;
  }

  // Splits the distance along the line to the goal: dx 30, dy 40 and dist 10 give a slope of about
  // 1.333, d of 6, and a step of (6, 8). With dx 0 the addend makes the slope huge, so nearly the
  // whole distance goes to y.
  const double m = std::fabs(dy / (dx + 0.001));
  const double d = dist / std::sqrt(m * m + 1);
  const double sx = std::nearbyint(d);
  const double sy = std::nearbyint(m * d);
  StepX = Saturate(dx < 0 ? -sx : sx);
  StepY = Saturate(dy < 0 ? -sy : sy);
  if (StepX != 0 || StepY != 0) {
    const uint8_t ground = GroundAttrAt(view);
    if (ground % 2 == 0) GroundAttr = ground;
  }
}

void THuman::ApplyStep() {
  // Only the local player's own figure moves the view (display copies of it
  // carry Kind 1 too).
  if (Kind == 1 && IsLocalPlayer()) {
    // State 0 moves the figure on both screen axes, 1 only vertically, 2 only horizontally. State
    // 3 returns before the map position is changed as well.
    const uint8_t s = ScrollState();
    if (s == 3) return;
    if (s == 0 || s == 2) {
      // The edge blocks outward movement only: at ScreenX 790 a step right is held while a step
      // left still applies.
      if ((StepX > 0 && ScreenX < kViewWidth - kEdge) || (StepX < 0 && ScreenX > kEdge))
        ScreenX = Saturate(int64_t(ScreenX) + StepX);
    }
    if (s == 0 || s == 1) {
      if ((StepY > 0 && ScreenY < kViewHeight - kEdge) || (StepY < 0 && ScreenY > kEdge))
        ScreenY = Saturate(int64_t(ScreenY) + StepY);
    }
  } else {
    ScreenX = Saturate(int64_t(ScreenX) + StepX);
    ScreenY = Saturate(int64_t(ScreenY) + StepY);
  }
  PosX = Saturate(int64_t(PosX) + StepX);
  PosY = Saturate(int64_t(PosY) + StepY);
}

void THuman::Update() {
  // Step must come first, since ApplyStep uses the StepX and StepY it leaves; on arrival both are
  // 0.
  Step();
  ApplyStep();
}

// --- Animation timing -----------------------------------------------------------------

bool THuman::FrameTimer(uint32_t intervalMs) {
  const double now = Now();
  const double elapsed = std::nearbyint((now - LastFrameTime) * kMsPerDay);
  // The time is stored only when the interval has passed, so short calls add up. A long pause
  // still yields a single frame, with no catching up.
  if (!(elapsed > double(intervalMs))) return false;
  LastFrameTime = now;
  return true;
}

uint32_t THuman::FollowerFrameInterval(int32_t picture, uint8_t npcType) {
  // The picture wins over the type. These numbers are the horse kinds of SpeedBonus less 1000.
  switch (picture) {
    case 0:
      return 100;
    case 10:
      return 50;
    case 91:
    case 92:
    case 93:
    case 94:
    case 102:
    case 118:
    case 122:
    case 123:
    case 124:
    case 128:
    case 129:
    case 131:
    case 132:
    case 133:
      return 40;
    default:
      break;
  }
  if (npcType == 0 || npcType > 20) return 100;
  switch (npcType) {
    case 3:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 18:
    case 19:
      return 300;
    default:
      return 200;
  }
}

uint8_t THuman::AnimationFrame(uint8_t& frame, uint8_t forced, int32_t picture) {
  // Later rules override earlier ones, so gathering beats the action's interval, and a carried
  // follower with a walking rider beats both.
  uint32_t interval = Idle ? 230 : 100;
  if (Action == 38) interval = 110;
  if (Action == 34) {
    // Stays -1 for other body types, which then keep the interval chosen so far.
    int32_t set = -1;
    if (BodyType == 0) set = int32_t(BodyPicture) + 1000;
    if (BodyType == 3) set = 4000;
    if (BodyType == 4) set = 5000;
    if (set >= 0 && RoleFrames().FrameCount(set, FrameSet) > 2) interval = 110;
  }
  if (Gathering)
    interval = IsInTwoEntryTable(CurrentViewFrame().MapNumber, false, false) ? 150 : 500;
  if (Kind == 4 && FollowerCarried()) {
    const THuman* rider = PlayerById(FollowerRiderId());
    if (rider && rider->Idle == 0) interval = FollowerFrameInterval(BodyPicture, NpcType);
  }

  if (FrameTimer(interval)) {
    ++frame;
    ++FrameTick;
    if (Gathering) ++GatherTick;
  }

  const bool rangedPicture = RoleFrames().IsLayeredPicture(picture) || picture == 2317 ||
                             picture == 2320 || picture == 3493 || picture == 3505;
  if (rangedPicture && FrameRange != 0) {
    int32_t high = 0;
    int32_t low = 0;
    RoleFrames().FrameRange(FrameSet, FrameCount, FrameRange, high, low);
    // The range counts from 1 and the frame from 0: with low 5 and high 8, frame 8 wraps back to
    // 4.
    if (high > 0 && frame > high - 1) frame = uint8_t(std::clamp(low - 1, 0, 255));
    if (frame < low - 1) frame = uint8_t(std::clamp(low, 0, 255));
  } else if (Action == 26 || Action == 27) {
    // Outside battle these actions run to frame 1 and hold there with FrameLoop set; in battle
    // they stay on frame 0.
    if (OutsideBattle(BattleState)) {
      if (frame >= 1) {
        FrameLoop = 1;
        frame = 1;
      }
    } else {
      frame = 0;
    }
  } else if (frame >= FrameCount) {
    frame = 0;
  }

  if (Kind != 1 && Kind != 2 && !OutsideBattle(LocalBattleState()) && NpcTable &&
      CharId <= 0xFFFF && NpcTable->IsKind9(uint16_t(CharId)))
    frame = 0;
  // 255 means no forced frame. Any other value overrides all the rules above and is also written
  // back to the caller's counter.
  if (forced != 255) frame = forced;
  if (GatherTick > 3) GatherTick = 0;
  if (FrameTick > 3) FrameTick = 0;
  return frame;
}
