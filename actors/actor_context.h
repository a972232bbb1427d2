#pragma once
#include <cstdint>
#include <functional>

#include "actors/scene_grid.h"

class THuman;
class TBasePlayer;
struct TSkillBook;

// What the actor and player code read of the world around an actor: the
// local player, the other players, the scene map's view and cells, and the
// state of the frame loop and the game control. Each answers neutrally while
// its owner is missing.

// The local player's own record, as far as the actor code reads it.
struct TLocalRecord {
  uint16_t MapNo = 0;  // the map it stands on
  uint32_t AccountNumber = 0;
  uint32_t WorkingPetId = 0;
  uint8_t CampLightOn = 0;
  // The working pet's furniture floor and the spot it faces, and the house
  // crafting job it shows (slot 1..5, 0 none, with its start date-time).
  uint8_t WorkingPetFloor = 0;
  int32_t WorkingPetSpotX = 0;
  int32_t WorkingPetSpotY = 0;
  int32_t CraftJob = 0;
  double CraftStart = 0;
  // The owner of the house whose furniture is loaded; 0 outside a house.
  uint32_t HouseOwnerId = 0;
  // A marriage action runs: the figure's lights are off meanwhile.
  uint8_t InMarriageAction = 0;
};

// The view origin and the map's NPC offset; all 0 without a scene map.
struct TViewFrame {
  bool HasMap = false;
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  int32_t NpcOffsetX = 0;
  int32_t NpcOffsetY = 0;
  int32_t CellsAcross = 0;
  int32_t CellsDown = 0;
  uint16_t MapNumber = 0;
  // The display the map is shown on; the view's size without one.
  int32_t DisplayWidth = ViewWidth;
  int32_t DisplayHeight = ViewHeight;
};

// Where the answers come from; the program fills the slots, tests fill what
// they use.
struct TActorContextLinks {
  // --- The local player ------------------------------------------------------
  std::function<TBasePlayer*()> LocalActor;   // neutral: nullptr
  std::function<TLocalRecord()> LocalRecord;  // neutral: all 0
  // The record's MapNo alone, asked by every figure several times a frame;
  // neutral: LocalRecord's MapNo.
  std::function<uint16_t()> LocalMapNo;
  // --- The scene map ------------------------------------------------------------
  std::function<TViewFrame()> ViewFrame;    // neutral: no map
  std::function<TSceneCells()> SceneCells;  // neutral: no grid
  // Centres the view on a map point; neutral: nothing.
  std::function<void(int32_t x, int32_t y)> CenterView;
  // --- Frame loop, game control and connection ------------------------------------
  std::function<bool()> HoldWalkActive;  // neutral: false
  std::function<bool()> ViewModeActive;  // neutral: false
  std::function<bool()> BattleStarting;  // neutral: false
  std::function<bool()> DispatchPause;   // neutral: false
};

TActorContextLinks& ActorContextLinks();

// The local player's figure; nullptr before one is made.
const THuman* LocalHuman();
// The local player as a player-type actor; nullptr before one is made.
TBasePlayer* LocalActor();
// The local player's skill record; nullptr without a local player.
TSkillBook* LocalSkills();
TLocalRecord LocalRecord();
// The map the local player stands on; 0 without a local player.
uint16_t LocalMapNumber();
// The local player's BattleState; 0 without a local player.
uint8_t LocalBattleState();
// The other player in slot 1..1,500; nullptr for an empty slot or any other
// slot number.
THuman* OtherPlayerInSlot(int64_t slot);
// The local player when the id is its CharId, else the other player with
// that id; nullptr when neither.
THuman* PlayerById(uint32_t id);

TViewFrame CurrentViewFrame();
// The scene map's cells; every cell reads 0 without a scene map.
TSceneCells SceneCells();
// The scene map's cell under a map point; 0 without a scene map.
uint8_t SceneCellAt(int32_t x, int32_t y);
void CenterSceneView(int32_t x, int32_t y);

// The frame loop's held-mouse walking flag.
bool HoldWalkActive();
// The game control's view mode, its battle-entry flag and its paused
// message dispatch.
bool ViewModeActive();
bool BattleStarting();
bool DispatchPaused();
// The game connection is up.
bool GameConnectionUp();
