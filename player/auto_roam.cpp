// Auto-roam: while auto-play fights, the character walks a fixed cycle of
// eight points around where roaming started, one each time it stands, so
// that it meets monsters. Every step is an ordinary click walk.
#include <array>
#include <cstdint>

#include "actors/actor_context.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

constexpr std::array<TPoint, 9> kRoamOffsets = {{
    {0, 0},  // unused
    {0, 0},
    {-200, -100},
    {-200, 0},
    {-100, 200},
    {-150, 150},
    {100, -100},
    {200, 50},
    {150, 150},
}};
constexpr uint32_t kRoamPeriod = 60'000;
constexpr uint8_t kTeamMember = 2;

// Puts the input router's mouse back where it was when it goes out of scope,
// also when the walk raises.
class TMouseRestore {
 public:
  explicit TMouseRestore(TFq_HInputDevice& input)
      : input_(input), x_(input.MouseX), y_(input.MouseY) {}
  ~TMouseRestore() { input_.SetMousePos(x_, y_); }
  TMouseRestore(const TMouseRestore&) = delete;
  TMouseRestore& operator=(const TMouseRestore&) = delete;

 private:
  TFq_HInputDevice& input_;
  int32_t x_, y_;
};

// A click walk as if the mouse stood at (x, y); the mouse goes back after.
void WalkWithMouseAt(TPlayer& p, int32_t x, int32_t y) {
  if (!InputDevice) return;
  const TMouseRestore restore(*InputDevice);
  InputDevice->SetMousePos(x, y);
  p.WalkTo();
}

}  // namespace

void TPlayer::StartAutoRoam() {
  if (ItemStallOpen) {
    CloseStall();
    if (FConnect) FConnect->Send(23, 31, 0);
  }
  if (GpsActive) AbortGpsWalk();
  if (!Roaming) {
    RoamStartTick = RoamDeadline = GetTickCount();
    RoamCentreX = PosX;
    RoamCentreY = PosY;
    RoamStepIndex = 2;
    if (TeamRole == kTeamMember) {
      // A team member walks to the mouse as it is.
      WalkTo();
    } else {
      WalkWithMouseAt(*this, ScreenX + kRoamOffsets[2].X, ScreenY + kRoamOffsets[2].Y);
    }
    Roaming = 1;
  }
  RoamDeadline += kRoamPeriod;
}

void TPlayer::StopAutoRoam() {
  Roaming = 0;
}

void TPlayer::RoamStep() {
  if (!AutoPlayRunning || TeamRole == kTeamMember || !Roaming || Idle == 0) return;
  const int32_t k = RoamStepIndex % 8 + 1;
  RoamStepIndex = k;
  const TViewFrame view = CurrentViewFrame();
  WalkWithMouseAt(*this, RoamCentreX - view.ViewX + kRoamOffsets[size_t(k)].X,
                  RoamCentreY - view.ViewY + kRoamOffsets[size_t(k)].Y);
}
