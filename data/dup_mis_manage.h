#pragma once
#include <array>
#include <cstdint>

// The instance-mission scenes met while the scene table loads. Each gets ten
// instance map numbers, handed out from 63001 on in registration order.
class TDupMisManage {
 public:
  static constexpr uint16_t kMaxScenes = 24;
  static constexpr uint16_t kFirstMap = 63001;

  struct TDupMisEntry {
    uint16_t SceneId = 0;
    int32_t RecordNumber = 0;  // in the scene table
    uint16_t Maps[10] = {};
    uint8_t Listed = 0;  // set by the instance-creation window once listed
  };

  // Registers an instance-mission scene; nothing once 24 are held.
  void AddScene(uint16_t sceneId, int32_t recordNumber);
  // 63001 .. 63000 + 10 x count.
  bool IsInstanceMap(uint16_t map) const;
  // The scene that owns an instance map; 0 for any other map.
  uint16_t SceneOfMap(uint16_t map) const;

  uint16_t Count() const { return count_; }
  uint16_t HighestOffset() const { return highestOffset_; }
  // Entries 1..Count() hold the scenes; entry 0 stays empty.
  const TDupMisEntry& Entry(uint16_t k) const { return entries_.at(k); }
  TDupMisEntry& Entry(uint16_t k) { return entries_.at(k); }

 private:
  uint16_t count_ = 0;
  uint16_t highestOffset_ = 0;
  std::array<TDupMisEntry, 26> entries_{};
};

extern TDupMisManage* DupMisList;
