#pragma once
#include <array>
#include <cstdint>

// The place table of the travel windows. For now only what the scene table
// fills: the guild-base places, at most 149.
class TPlaceManage {
 public:
  static constexpr uint16_t kMaxPlaces = 149;

  struct TPlace {
    uint16_t PlaceId = 0;
    int32_t RecordNumber = 0;  // in the scene table
  };

  // Registers a place; further calls are ignored once 149 are held.
  void AddPlace(uint16_t placeId, int32_t recordNumber);

  uint16_t Count() const { return count_; }
  // Places 1..Count().
  const TPlace& Place(uint16_t n) const { return places_.at(n); }

 private:
  uint16_t count_ = 0;
  std::array<TPlace, kMaxPlaces + 1> places_{};
};

extern TPlaceManage* PlaceManage;
