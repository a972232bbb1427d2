#pragma once
#include <cstdint>
#include <functional>

#include "world/actor_set.h"

class THuman;

// The depth-ordered pass of an ordinary map: GatherDepthList fills and sorts
// HumManage's depth list, DrawActorsByDepth draws it back to front with the
// after-passes for what lies on top. Both use the scene map (SceneMap) and
// the local player (LocalPlayer).
void GatherDepthList(THumManage& set);
void DrawActorsByDepth(THumManage& set);

// Sorts entries 1..DepthCount by key; equal keys keep the gathering order.
void SortDepthList(THumManage& set);

// Rides a vehicle whose kind is of weapon class 3 (a flier).
bool RidesFlyer(const THuman& actor);

// What the pass asks of subsystems not built yet. Empty hooks do nothing;
// empty questions get the answer noted beside them.
struct TScenePassLinks {
  // --- Where we are ----------------------------------------------------------------
  std::function<bool()> OnHouseFloor;   // empty: false
  std::function<bool()> MapHasEffect3;  // weather effect 3 (empty: false)
  // The scene-hidden byte, a mini-game, the quiz window or the star-sky
  // introduction stops the drawing (empty: false).
  std::function<bool()> DrawingStopped;
  std::function<bool()> OnCastleScene;  // empty: false
  std::function<void()> HousePass;
  std::function<void()> CityPass;

  // --- Gathering sources -----------------------------------------------------------
  std::function<int32_t(int32_t npc)> NpcDepthOffset;               // empty: 0
  std::function<bool(int32_t vehicle, int32_t& key)> VehicleEntry;  // empty: none
  std::function<bool(int32_t camp, int32_t& key)> CampEntry;        // empty: none
  std::function<bool(int32_t item, int32_t& key)> GroundItemEntry;  // empty: none
  // The flight rules: whether an owner's pet enters the list (empty: true).
  std::function<bool(const THuman& owner, const THuman& pet)> PetAllowed;
  // A passenger hidden behind its host's vehicle seat (empty: false).
  std::function<bool(const THuman& actor)> HiddenPassenger;

  // --- Drawing ---------------------------------------------------------------------
  // The per-frame updates before the list (vehicles, listed NPCs, furniture,
  // city, adornments) and the siege figures.
  std::function<void()> BeforeList;
  std::function<void()> DrawLocalPlayer;                             // TPlayer.UpdateAndDraw
  std::function<void(int32_t slot)> DrawPlayer;                      // TBasePlayer.Draw
  std::function<void(int32_t npc)> DrawMapNpc;                       // StepAndDraw and emoticon
  std::function<void(uint32_t id)> DrawPet;                          // 1..10 own, slot + 10 others
  std::function<void(int32_t entry)> PaintGroundObj;                 // empty: TGroundObj.Paint
  std::function<void(int32_t row, int32_t column)> DrawTileOverlay;  // empty: the map's
  std::function<void(int32_t vehicle)> DrawVehicle;
  std::function<uint32_t(int32_t camp)> CampId;  // empty: 0
  std::function<void(int32_t camp)> DrawCamp;
  std::function<void(int32_t item)> DrawGroundItem;
  // Castle ensign, timed light, sky, light lists, castle redraws, countdown:
  // the steps between the loops, by number (4 ensign, 7 timed light, 12
  // lights, 13/14 battle redraws, 15 countdown and item lights).
  std::function<void(int32_t step)> AfterStep;
};

TScenePassLinks& ScenePassLinks();
void ResetScenePassLinks();
