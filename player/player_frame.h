#pragma once
#include <cstdint>
#include <functional>

class TMapNpc;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// What the local player's frame asks of the windows and managers above it.
// Every slot is empty until its owner fills it; its neutral answer is noted.
struct TPlayerFrameLinks {
  // --- The vehicle transport window (TMq_TransmiForm) --------------------------
  std::function<bool()> TransmiWaiting;         // waits for its reply; neutral: false
  std::function<void(bool)> SetTransmiWaiting;  // neutral: nothing
  std::function<uint8_t()> TransmiDestination;  // n of request 69/n; neutral: 0
  // --- The GPS window (TGPSForm) --------------------------------------------------
  std::function<bool()> GpsWaiting;            // neutral: false
  std::function<void(bool)> SetGpsWaiting;     // neutral: nothing
  std::function<uint8_t()> GpsMode;            // the point (1 or 2) 74/2 names; neutral: 0
  std::function<bool()> GpsSecondFlag;         // neutral: false
  std::function<void(bool)> SetGpsSecondFlag;  // neutral: nothing
  // --- The house's furniture manager -----------------------------------------------
  std::function<uint8_t()> TrainingPartnerSlot;  // pet slot 1..10, 0 none; neutral: 0
  // --- The pet status window (Pv_PetStatusForm.SetPetState) ------------------------
  std::function<void(uint8_t slot, uint8_t listOrder, uint8_t state)> SetPetState;  // nothing
  // --- A mini-game runs (the big digits stay off); neutral: false --------------
  std::function<bool()> MiniGameRunning;
  // --- The actor set: a click on a map NPC as the mouse gives it -----------------
  std::function<void(TMapNpc& npc)> ClickNpc;  // neutral: nothing
};
TPlayerFrameLinks& PlayerFrameLinks();

// Places a display figure at (fromX, fromY) and starts it walking to
// (toX, toY), facing that way.
class THuman;
void WalkDisplayFigure(THuman& figure, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
// The current map's width in pixels.
int32_t CurrentMapWidth();

// The requests of the local player's frame: 23/56 (bath ended), 74/2 (GPS
// teleport with the window's mode) and 70/7.
void RegisterPlayerFrameMessages(net::Composer& builders);
