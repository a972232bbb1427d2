#pragma once
#include <cstdint>

// The sliding doors of the server list and the character list: a start
// tick, a state (0 idle, 1 opening, 2 closing) and the offset the doors are
// drawn at.
inline constexpr int32_t kDoorTravel = 139;

// How far the doors have moved after ElapsedMs: ceil(ms x 139 / 400) steps
// of one and a half pixels, held at kDoorTravel.
int32_t DoorOffsetAfter(double ElapsedMs);

struct TLoginDoors {
  double StartTick = 0;  // tick count; 0 when not running
  uint8_t State = 0;
  int32_t Offset = 0;
  bool Busy = false;
  bool Open = false;
  bool SoundPlayed = false;  // the opening sound, once per showing

  // Starts opening (1) or closing (2); 0 stops. Refused while a step runs,
  // and a run already under way in the same direction (or an opening of
  // doors already open) is left alone. True when a run started.
  bool Start(int32_t NewState);
  // Moves the doors on; once per frame.
  void Step();
  // Closed and still, the sound allowed again (on hide).
  void Reset();
};
