#pragma once
#include <array>
#include <cstdint>

class TFq_Button;
class TFq_panel;

// What the map, sound and shell layers keep on the local player, and the
// state reset at every world entry.
struct TPlayerSceneState {
  uint8_t EntryPending = 1;  // 0 after the first reset
  int32_t EntryValue = -1;
  std::array<uint8_t, 5> EffectBytes{};
  std::array<uint16_t, 20> MapWordsA{};
  std::array<uint16_t, 20> MapWordsB{};
  std::array<std::array<uint8_t, 78>, 3> MapBlocks{};
  uint32_t CreatedTickCount = 0;
  uint32_t ArrivedTick = 0;  // when the server last reported the scene entered
  double ResetTime = 0;      // date-time of the last reset
  // The battle bar's current button and panel, taken again at each reset.
  TFq_Button* BattleBarButton = nullptr;
  TFq_panel* BattleBarPanel = nullptr;
  uint32_t HouseKind = 0;  // the kind of house the character owns, 0 none
  // 0 walking, 1 riding its own vehicle, 2 riding in another player's
  // vehicle (RideHostId names that player).
  uint8_t RidingKind = 0;
  uint32_t RideHostId = 0;
  // The robot-style value last reported to the server, and whether a robot
  // look is worn.
  uint8_t ReportedRobotStyle = 0;
  uint8_t WearsRobotLook = 0;
  // Set when the server's robot switch opened the robot style window.
  uint8_t RobotMark = 0;
  // Battles fought since the large pictures were last tidied up.
  int32_t BattleCounter = 0;
  // The city's view shake: on for a second, the counter steps the view.
  uint8_t ViewShake = 0;
  int32_t ShakeCounter = 0;
  uint32_t ShakeStartTick = 0;
  // The battle's result picture in the lower right corner: shown for 3 s of
  // the frame clock from its start (0 none); picture -1 none.
  uint8_t ResultBannerShown = 0;
  uint32_t ResultBannerStart = 0;
  int32_t ResultBannerPicture = -1;
  // Set by the server-info reply: the next world entry writes the welcome
  // line.
  uint8_t WelcomeLine = 0;
  uint8_t IdleFlag = 0;       // set after 30 s without input
  uint8_t PhotoBookFlag = 0;  // the photo book owns the cut-scene view
  uint8_t NoCloudFlag = 0;    // clouds are not drawn
  // 0 the adventure music, 1 the town music, 2 and 3 the cave music, 4 the
  // title music.
  uint8_t SceneKind = 0;
  // The scene music memory: entry 2 the scene whose music played last and
  // where it had got to, entry 1 the pair entry 2 held before; entry 0 unused.
  uint16_t MusicScenes[3] = {};
  int32_t MusicPositions[3] = {};
};
