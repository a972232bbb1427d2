#pragma once
#include <array>
#include <cstdint>

// Who a cut-scene actor shows, worked out from its identity code when the
// script is loaded: an NPC of the NPC table, a member of the viewer's party
// (by a shuffled or a fixed party position), a partner or the follower, or a
// copy of the viewer himself.
enum class MovieFigure : uint8_t {
  Npc,          // an NPC figure of NpcNumber
  Character,    // a character of the player PlayerId, drawn in layers
  DisplayCopy,  // a display-figure copy of the player PlayerId or a partner
};

struct TMovieCast {
  MovieFigure Figure = MovieFigure::Npc;
  uint32_t NpcNumber = 0;        // NPC figures and partners: the NPC table number
  uint32_t PlayerId = 0;         // characters and copies of a player
  bool Viewer = false;           // the player shown is the viewer himself
  uint8_t PetSlot = 0;           // a partner: its pet slot (1..10)
  bool FollowerPicture = false;  // 99930: the follower's second picture word
  bool CostumesEmptied = false;  // 99931: costume slots 1..12 emptied
  uint8_t IdleBits = 0;          // shuffled party actors: bit 0 frame, bit 1 mirror
};

// The party positions a cut-scene's shuffled actors (99901..99904) took.
struct TMovieCastDraw {
  std::array<bool, 5> Taken{};  // 1..4
  // Set when a shuffled actor shows a player other than the viewer.
  bool OtherPlayerShown = false;
};

// The cast of an identity code; false when it cannot be resolved (no such
// NPC, party member on the map or partner), and the actor then gets identity
// 0 and is neither moved nor drawn. A fifth shuffled actor, with every party
// position taken, is unresolved too.
bool ResolveMovieCast(int32_t code, TMovieCastDraw& draw, TMovieCast& cast);
