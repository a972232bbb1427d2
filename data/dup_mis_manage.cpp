/*
 * Hands each registered scene a block of ten consecutive map numbers and finds the scene again
 * from a map number by arithmetic alone.
 */
#include "data/dup_mis_manage.h"

#include "platform/singletons.h"

#include <cstddef>

TDupMisManage* DupMisList = nullptr;
[[maybe_unused]] const bool kTrackedDupMisList = platform::TrackSingleton("DupMisList", DupMisList);

void TDupMisManage::AddScene(uint16_t sceneId, int32_t recordNumber) {
  if (count_ >= kMaxScenes) return;
  ++count_;
  TDupMisEntry& entry = entries_[count_];
  entry.SceneId = sceneId;
  entry.RecordNumber = recordNumber;
  for (uint16_t i = 0; i < 10; ++i)
    entry.Maps[i] = uint16_t(kFirstMap + 10 * (count_ - 1) + i);
  entry.Listed = 0;
  highestOffset_ = uint16_t(10 * count_);
}

bool TDupMisManage::IsInstanceMap(uint16_t map) const {
  return map >= kFirstMap && map <= kFirstMap - 1 + 10 * count_;
}

uint16_t TDupMisManage::SceneOfMap(uint16_t map) const {
  if (!IsInstanceMap(map)) return 0;
  // Blocks count from entry 1: map 63011 gives 10 / 10 + 1 = 2, the second scene.
  return entries_[size_t((map - kFirstMap) / 10 + 1)].SceneId;
}
