#pragma once
#include <cstdint>
#include <functional>
#include <string>

class THuman;
class THumManage;
class TBasePlayer;
class TFollowNpc;

// The text pass over the scene: names, titles, bubbles and stall signs drawn
// after every sprite, walking the depth list the scene pass left (back to
// front, so nearer texts overwrite farther ones). Stall signs come last.
// A depth count beyond the list raises ERangeError.
void DrawActorTexts(THumManage& actors);
// The frame's guild emblem pass over the same depth list: each player's
// emblem beside its name tag.
void DrawGuildEmblemPass(const THumManage& actors);

// Services of subsystems that have not landed; an empty hook answers as
// noted.
struct TActorTextLinks {
  // A mini-game runs; the quiz event window is visible; the star-sky
  // introduction is active, and its second flag. Empty: false.
  std::function<bool()> MiniGameRunning;
  std::function<bool()> QuizShown;
  std::function<bool()> StarSkyActive;
  std::function<bool()> StarSkySecondFlag;
  // The settings window's player-name and pet-name modes 1..5. Empty: 1.
  std::function<uint8_t()> PlayerNameMode;
  std::function<uint8_t()> PetNameMode;
  // The house items' texts. Empty: nothing drawn.
  std::function<void()> DrawHouseItemTexts;
  // The local player's pet is on the map (empty: true); its pet-kind byte
  // (empty: 0); one of the three local states that hide pet names is set
  // (empty: false).
  std::function<bool(const TFollowNpc& pet)> PetOnMap;
  std::function<uint8_t(const TFollowNpc& pet)> PetKind;
  std::function<bool()> PetNamesBlocked;
  // The castle: the scene is a castle scene; an NPC id is one of the second
  // castle NPCs; the n-th name of the castle's list for a map. Empty: false,
  // false, "".
  std::function<bool()> IsCastleScene;
  std::function<bool(uint32_t npcId)> IsCastleNpc2;
  std::function<std::string(uint16_t map, int32_t n)> CastleListName;
};
TActorTextLinks& ActorTextLinks();
