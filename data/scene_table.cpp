#include "data/scene_table.h"

#include <cstddef>

TFSceneData* SceneTable = nullptr;

int32_t TFSceneData::IndexOf(uint16_t id) const {
  for (size_t i = 1; i < Records.size(); ++i)
    if (Records[i].Id == id) return int32_t(i);
  return 0;
}

uint8_t TFSceneData::GetSceneType(uint16_t id) const {
  const int32_t record = IndexOf(id);
  return record > 0 ? Records[size_t(record)].SceneType : 0;
}

void TFSceneData::AddScene(uint16_t id, uint8_t sceneType) {
  Records.push_back({id, sceneType});
}
