#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 7 (the teleport request and the relocation reply) and major 12
// (the player arrival and the scene-ready request 12/1), with the scene
// change both of them run.
void RegisterSceneChangeMessages(net::Dispatcher& handlers, net::Composer& builders);

// The local player's arrival state that has no home in the player record
// yet.
struct TArrivalState {
  uint8_t HouseDisplay = 0;
  uint16_t PreviousMap = 0;
  uint8_t PoseFlag = 0;   // set by a marriage message: an emote on arrival
  uint8_t GroupFlag = 0;  // cleared with the group record on a scene change
  uint8_t GuestWar = 0;   // the guest-war picture shows while set
  uint8_t RobotForm = 0;  // the second robot-form byte
};
TArrivalState& ArrivalState();
void ResetArrivalState();

// What the scene change and the arrival reach above the event manager. An unset slot does nothing
// (answers 0 / false).
struct TSceneChangeLinks {
  // The received messages wait while a scene is being changed.
  std::function<void(bool paused)> SetDispatchPause;
  // A cut-scene that ended frozen in view mode 2 lets the view go.
  std::function<void()> EndFrozenMovie;
  // Arrival, for anyone: the transport and GPS effects restarted when due.
  std::function<void()> RestartTravelEffects;
  // Arrival of the local player.
  std::function<void()> PlayTransmitArrival;  // the teleport-furniture window
  std::function<void(uint8_t room)> SetFurnitureViewOrigin;
  std::function<void()> ResetActorMapFlag;
  // Scene change, in its order.
  std::function<void()> ClearLightSlots;
  std::function<void()> ClearLuckyBags;
  std::function<void()> ShowMiniMap;  // when the small-map box is ticked
  std::function<void()> ClearLightPairs;
  // The windows that only make sense where they were opened, and the
  // furniture buttons.
  std::function<void()> TidySceneWindows;
  // The warehouse belongs to the NPC of the old scene: hidden when shown;
  // neutral: nothing.
  std::function<void()> HideWarehouse;
  // The recruit picker was filled for the old scene: hidden when shown;
  // neutral: nothing.
  std::function<void()> HideArmyRecruit;
};
TSceneChangeLinks& SceneChangeLinks();

// The scene change: runs when the event manager's scene-change flag is
// set. However loading the scene ends, both that flag and the dispatch pause
// end cleared and the scene-ready request is sent; a loading failure then
// reaches the caller.
void ChangeScene();
// What belonged to the old scene goes; the server hears the scene is ready
// (12/1); the windows are tidied. Also reply 20/48.
void FinishSceneChange();

// The replies as the dispatcher hands them over (no minor: the id first).
void RevRelocation(std::string_view payload);
void RevPlayerArrival(std::string_view payload);
