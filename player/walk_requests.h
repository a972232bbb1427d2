#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TPlayer;
class TPlayers;

// Tick count of the last click walk; the battle and event code read it.
extern double WalkClickTime;
// The missing-expansion notice of the click walk has been shown in this run
// (never cleared; the map drawing keeps its own flag per scene).
extern uint8_t WalkExpansionNoticeShown;

// The check byte every walking request carries; the server derives it the
// same way, so its constants come from the settings ("walk.check": xor key,
// level factor).
uint8_t WalkCheckByte(uint32_t charId, int32_t level);
// The marker byte: random in the range (low, high) of the setting
// "walk.marker" while the game connection's server and local address texts
// differ, of "walk.marker_same_address" while they are equal.
uint8_t WalkMarkerByte();

// Services of subsystems above the player. Empty slots answer neutrally
// (noted beside them).
struct TWalkLinks {
  // --- Events and the actor set -------------------------------------------------
  std::function<bool()> EventRunning;  // an event runs; neutral: false
  // The actor set hides the actors of the city or castle maps; neutral: false.
  std::function<bool()> CityActorsHidden;
  std::function<bool()> CastleActorsHidden;

  // --- Windows and screens ----------------------------------------------------
  std::function<bool()> PetChoiceShown;  // the pet choice or pet class window; neutral: false
  std::function<bool()> StarSkyShown;    // the star-sky introduction; neutral: false
  // The rod's icon (bag slot 1..50, extra bag 51..75) loses busy kind 9;
  // neutral: nothing.
  std::function<void(uint8_t slot)> ClearRodBusy;

  // --- Piano, marriage ----------------------------------------------------------
  std::function<void()> StopPiano;               // neutral: nothing
  std::function<uint8_t()> MarriageActionValue;  // neutral: 0

  // --- City model -------------------------------------------------------------
  // Puts the player on the clicked city cell; neutral: false (not placed).
  std::function<bool(TPlayer&, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y)>
      PlaceOnClickedCell;

  // --- Vehicles -----------------------------------------------------------------
  // The status window leaves the vehicle of a bag slot (request 15/10);
  // neutral: nothing.
  std::function<void(uint8_t slot)> StopVehicleItem;
};

TWalkLinks& WalkLinks();
