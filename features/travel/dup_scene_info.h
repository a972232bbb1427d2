#pragma once
#include <cstdint>
#include <string>

// What the instance windows show of a room or an instance: the fields of its
// scene record (a room map number is a scene id too) and the mark that names
// it. Texts read "None" for a field of 0.
struct TDupSceneInfo {
  bool Found = false;  // the scene table holds the id
  std::string Name;
  uint8_t MaxPlayers = 0;
  uint8_t HourlyReset = 0;
  int16_t MarkId = 0;
  uint16_t RequiredLevel = 0;
  uint16_t TimeLimit = 0;  // minutes

  std::string LevelText() const;
  std::string MaxPlayersText() const;
  std::string TimeText() const;
  // The name and text of mark MarkId - 1 when MarkId is not 0 and the mark
  // table knows it; else the scene's name for both.
  std::string Title() const;
  std::string Description() const;
};

// Empty (Found false) when no scene table is loaded or it lacks the id.
TDupSceneInfo DupSceneInfo(uint16_t sceneId);

// "1hr30 min", "45 min".
std::string DupMinutesText(int64_t minutes);
