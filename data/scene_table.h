#pragma once
#include <cstdint>
#include <vector>

// The scene table. For now only the scene type of each scene.
class TFSceneData {
 public:
  struct TSceneRecord {
    uint16_t Id = 0;
    uint8_t SceneType = 0;
  };

  // Record 0 stands for "no record".
  std::vector<TSceneRecord> Records{TSceneRecord{}};

  // The record number of a scene; 0 when no record carries the id.
  int32_t IndexOf(uint16_t id) const;
  // The scene's type byte; 0 when it has no record.
  uint8_t GetSceneType(uint16_t id) const;
  // Appends a record (until the table file reader lands).
  void AddScene(uint16_t id, uint8_t sceneType);
};

extern TFSceneData* SceneTable;
