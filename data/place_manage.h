#pragma once
#include <array>
#include <cstdint>

// The guild strongholds: scenes with no map and no events of their own, each
// a copy of one template scene. The scene table registers them at start-up;
// the event manager asks which template a stronghold scene stands for.
class TPlaceManage {
 public:
  // Every stronghold copy the scene table makes (63251..63400) is held, so
  // each one finds its template.
  static constexpr uint16_t kMaxPlaces = 150;
  static constexpr uint16_t kFirstPlaceId = 63251;
  static constexpr uint16_t kTemplateScene = 11197;

  struct TPlaceRecord {
    uint16_t TemplateScene = 0;
    uint32_t SceneIndex = 0;  // of the copy in the scene table
    uint16_t PlaceId = 0;
    uint8_t Flag = 0;
  };

  // Registers the next place; its id follows from the count, so the copy's
  // scene id is not used. Ignored once kMaxPlaces are held.
  void AddPlace(uint16_t sceneId, uint32_t sceneIndex);

  // Whether id is a registered place.
  bool IsPlaceId(uint16_t id) const;
  // The template scene of a registered place; 0 for any other id.
  uint16_t LookupPlace(uint16_t id) const;

  uint16_t Count() const { return count_; }
  uint16_t LastPlace() const { return count_; }  // places are never removed
  // Places 1..Count(); any other number gives an empty record.
  const TPlaceRecord& Place(uint16_t n) const;

 private:
  uint16_t count_ = 0;
  std::array<TPlaceRecord, kMaxPlaces + 1> places_{};
};

extern TPlaceManage* PlaceManage;
