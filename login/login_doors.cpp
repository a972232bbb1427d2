#include "login/login_doors.h"

#include <cmath>

#include "platform/clock.h"

int32_t DoorOffsetAfter(double ElapsedMs) {
  if (!(ElapsedMs > 0)) return 0;
  const double steps = std::ceil(ElapsedMs * kDoorTravel / 400.0);
  if (steps >= kDoorTravel) return kDoorTravel;
  const int32_t offset = int32_t(std::floor(steps * 3 / 2));
  return offset < kDoorTravel ? offset : kDoorTravel;
}

bool TLoginDoors::Start(int32_t NewState) {
  if (Busy) return false;
  if (NewState == 0) {
    StartTick = 0;
    State = 0;
    return false;
  }
  if (NewState != 1 && NewState != 2) return false;
  // The frame asks for the opening every frame on the login screen; a new
  // start would hold the doors at their first step for ever.
  if (StartTick != 0 && State == NewState) return false;
  if (NewState == 1 && Open) return false;
  State = uint8_t(NewState);
  StartTick = double(GetTickCount());
  Offset = 0;
  Open = false;
  return true;
}

void TLoginDoors::Step() {
  if ((State != 1 && State != 2) || Open || StartTick == 0) return;
  Busy = true;
  const int32_t moved = DoorOffsetAfter(double(GetTickCount()) - StartTick);
  if (moved >= kDoorTravel) {
    StartTick = 0;
    if (State == 1) Open = true;
  }
  Offset = State == 2 ? -moved : moved;
  Busy = false;
}

void TLoginDoors::Reset() {
  StartTick = 0;
  State = 0;
  Offset = 0;
  Busy = false;
  Open = false;
  SoundPlayed = false;
}
