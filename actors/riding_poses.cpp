// The riding poses an actor sets or draws itself: the pose in a vehicle by
// its kind, and the hover mount of the robot style, drawn from the pictures
// of set "009" around the rider's own figure.
#include <array>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/role_draw.h"
#include "actors/traffic_tool.h"
#include "data/item_table.h"
#include "platform/hook_calls.h"

namespace {

constexpr int32_t kVehicleRideAction = 18;
constexpr uint8_t kSeatedOffset = 28;

// The mount's offsets by direction (frame set mod 8): with the mount
// costume's variant 1, standing without a costume in slot 4, and in the
// plain robot style.
constexpr std::array<int8_t, 8> kA1{-3, -17, -11, -15, 0, 15, 11, 17};
constexpr std::array<int8_t, 8> kB1{5, 12, 15, 14, 0, 14, 15, 12};
constexpr std::array<int8_t, 8> kA2{0, -11, -11, -11, -15, 11, 11, 11};
constexpr std::array<int8_t, 8> kB2{0, -7, 4, 0, 10, 0, 4, -7};
constexpr std::array<int8_t, 8> kA3{-2, -14, -21, -17, -15, 21, 27, 21};
constexpr std::array<int8_t, 8> kB3{13, 16, 18, 20, 18, 23, 20, 13};

constexpr int32_t kWalkingMount = 9071, kStandingMount = 9072, kGatheringMount = 9073;
constexpr uint16_t kPlainRobotWeapon = 25002;

uint8_t VehicleTrafficKind(const THuman& a) {
  if (const auto* tool = dynamic_cast<const Pv_TTrafficTool*>(a.Vehicle.get()))
    return tool->TrafficKind;
  return a.Vehicle->VehicleKind;
}

// The actor on its hover mount during one drawing.
struct HoverMount {
  THuman& A;
  int32_t Dx = 0;
  int32_t Dy = 0;
  bool Plain = false;

  // One mount picture of set "009", the look digits all 4 for the call.
  void DrawPicture(int32_t picture, uint8_t frameSet, uint8_t& frame, int32_t alpha, int32_t lift) {
    const std::array<uint8_t, 45> digits = A.PattDigits;
    A.PattDigits2 = digits;
    A.PattDigits.fill(4);
    const int32_t x = A.ScreenX, y = A.ScreenY;
    A.ScreenX = x + Dx;
    A.ScreenY = y + lift;
    try {
      RoleDrawer().DrawRole("009", picture, frameSet, A.FrameCount, frame, A, 1, 255, 3, alpha, 0,
                            0, 0);
    } catch (...) {
      A.ScreenX = x;
      A.ScreenY = y;
      A.PattDigits = digits;
      throw;
    }
    A.ScreenX = x;
    A.ScreenY = y;
    A.PattDigits = digits;
  }

  void Mount(bool walking) {
    A.AnimationFrame(A.FrameIndex, 255, 0);
    const uint8_t set = uint8_t(A.FrameSet % 8);
    if (walking) {
      DrawPicture(kWalkingMount, set, A.FrameTick, 180, Dy + 64);
    } else {
      uint8_t frame = uint8_t(A.FrameTick % 2);
      DrawPicture(kStandingMount, set, frame, 200, Dy + 64);
    }
  }

  void Gathering() {
    if (!A.Gathering) return;
    const int32_t dx = Dx;
    Dx = 0;
    DrawPicture(kGatheringMount, 12, A.GatherTick, 200, 110 - A.BobOffset);
    Dx = dx;
  }

  void WalkingBody(uint8_t b) {
    if (Plain) {
      figure::DrawFigure(A, TDrawParams{1, 1, 255, 0, 4});
      return;
    }
    A.FrameSet = uint8_t(b + 72);
    figure::DrawBody(A, TDrawParams{1, 1, 255, 0, 255});
    A.FrameSet = b;
  }

  void StandingBody(uint8_t b) {
    if (Plain) {
      A.FacingDir = A.FrameSet;
      A.FrameSet = uint8_t(A.FrameSet % 8);
      figure::DrawFigure(A, TDrawParams{1, 1, 255, 0, 4});
      A.FrameSet = A.FacingDir;
      return;
    }
    const bool field =
        links::Ask(RoleDrawLinks().BattleField, TRoleDrawLinks::TBattleField{}).Exists;
    A.FrameSet = uint8_t(b + (field && !A.RoleDraw.HighlightOnHover ? 64 : 72));
    figure::DrawBody(A, TDrawParams{1, 1, 255, 0, 255});
    A.FrameSet = uint8_t(b + 8);
  }

  void Walking(bool mountFirst, uint8_t f) {
    if (mountFirst) Mount(true);
    WalkingBody(f);
    if (!mountFirst) Mount(true);
  }

  void Standing(bool mountFirst, uint8_t b) {
    if (mountFirst) Mount(false);
    StandingBody(b);
    if (!mountFirst) Mount(false);
  }
};

}  // namespace

void THuman::SetRidePose() {
  if (!Vehicle) return;
  const uint8_t kind = VehicleTrafficKind(*this);
  if (kind == 0 || kind > 18) return;
  SetAction(kVehicleRideAction);
  const bool seated = (kind >= 2 && kind <= 12) || (kind >= 15 && kind <= 17);
  if (seated) FrameSet = uint8_t(FrameSet + kSeatedOffset);
}

void THuman::DrawHoverMount() {
  // The owner's look decides the style: the actor's own, or for a pet its
  // owner's.
  const THuman* owner = nullptr;
  if (Kind == 1 || Kind == 2)
    owner = this;
  else if (Kind == 4)
    owner = PlayerById(OwnerId);
  const uint16_t weapon = owner ? owner->EquipLooks[6].ItemId : 0;
  const bool robotCostume = owner && owner->HasRobotCostume();

  if (Kind == 1) links::Call(ActorLinks().RoamStep);

  HoverMount m{*this};
  const uint16_t mountItem = CostumeLooks[12].ItemId;
  if (ItemTable && mountItem != 0 && ItemTable->GetPartVariant(mountItem) == 1) {
    m.Dx = kA1[FrameSet % 8];
    m.Dy = kB1[FrameSet % 8];
  }
  if (FrameSet >= 18 && FrameSet <= 25)
    FrameSet = uint8_t(FrameSet - (Idle != 0 ? 10 : 18));
  else if (FrameSet >= 46 && FrameSet <= 53)
    FrameSet = uint8_t(FrameSet - 38);
  const size_t d = FrameSet % 8;
  if (CostumeLooks[4].ItemId == 0) {
    if (FrameSet == 4) m.Dx -= 13;
    if (FrameSet >= 8 && FrameSet <= 15) {
      m.Dx += kA2[d];
      m.Dy += kB2[d];
    }
  }
  m.Plain = mountItem == 0 || weapon == kPlainRobotWeapon || robotCostume;
  if (m.Plain) {
    m.Dx = kA3[d];
    m.Dy = kB3[d];
  }
  const uint8_t f = FrameSet;
  switch (f) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
      m.Walking(false, f);
      break;
    case 3:
    case 4:
    case 5:
      m.Walking(true, f);
      break;
    case 8:
    case 9:
      m.Gathering();
      m.Standing(false, uint8_t(f - 8));
      break;
    case 10:
    case 14:
      m.Standing(false, uint8_t(f - 8));
      m.Gathering();
      break;
    case 11:
    case 12:
    case 13:
      m.Standing(true, uint8_t(f - 8));
      m.Gathering();
      break;
    case 15:
      m.Gathering();
      m.Standing(false, 7);
      break;
    default:
      figure::DrawBody(*this, TDrawParams{1, 1, 255, 0, 255});
  }
}
