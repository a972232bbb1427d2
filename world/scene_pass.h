#pragma once
#include <array>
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

// The pet flight rule: whether an owner's pet enters the list.
bool PetAllowedInFlight(const THuman& owner, const THuman& pet, uint16_t map);
// A passenger sitting in seat 2..4 of its host's vehicle is drawn with the
// vehicle, not on its own.
bool HiddenPassenger(const THuman& actor);

// What the pass asks of subsystems not built yet. Empty hooks do nothing;
// empty questions get the answer noted beside them.
struct TScenePassLinks {
  // --- Where we are ----------------------------------------------------------------
  // The scene-hidden byte, a mini-game, the quiz window or the star-sky
  // introduction stops the drawing (empty: false).
  std::function<bool()> DrawingStopped;
  std::function<bool()> OnCastleScene;                 // empty: false
  std::function<bool()> CastleStateActive;             // empty: false
  std::function<std::array<int32_t, 4>()> CastleNpcs;  // map NPC numbers; empty: none

  // --- Gathering sources -----------------------------------------------------------
  std::function<int32_t(int32_t npc)> NpcDepthOffset;  // empty: 0
  // The furniture manager: its count, the slot of number j (0 none) and the
  // state byte of a slot. Empty: 0.
  std::function<int32_t()> FurnitureCount;
  std::function<int32_t(int32_t number)> FurnitureSlot;
  std::function<uint8_t(int32_t slot)> FurnitureState;
  // The furniture object of a layout record: its map y and item (empty: none).
  std::function<bool(uint16_t record, int32_t& y, uint16_t& item)> FurnitureOfRecord;
  // The owner's second style flag (empty: false).
  std::function<bool(const THuman& owner)> SecondStyle;

  // --- Drawing ---------------------------------------------------------------------
  // Prologue: the castle state refresh.
  std::function<void()> RefreshCastleState;
  // The per-frame updates before the list (vehicles, listed NPCs, furniture,
  // city, adornments) and the siege figures.
  std::function<void()> BeforeList;
  // The revival window's figure under NPC 1 of its map.
  std::function<void(int32_t npc, int32_t x, int32_t y)> RevivalFigure;
  // The mini map marks the tile-overlay cell the pass has just drawn.
  std::function<void(int32_t column, int32_t row)> MarkMiniMapOverlay;
  // The steps between the loops, by number: 4 castle ensign, 7 timed light,
  // 12 guest-war icon and light list, 15 the timed picture overlay (the
  // ground items' flights are drawn there too).
  std::function<void(int32_t step)> AfterStep;
  // Step 4 also stands the castle owner's emblem in its town scene.
  std::function<void()> DrawCastleEnsign;
  // The join-war window's figures of the battles on a castle map, before
  // the list. Empty: none.
  std::function<void(uint16_t map)> DrawSiegeFigures;
};

TScenePassLinks& ScenePassLinks();
void ResetScenePassLinks();
