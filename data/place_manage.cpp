#include "data/place_manage.h"

#include "platform/singletons.h"

TPlaceManage* PlaceManage = nullptr;
[[maybe_unused]] const bool kTrackedPlaceManage =
    platform::TrackSingleton("PlaceManage", PlaceManage);

void TPlaceManage::AddPlace(uint16_t placeId, int32_t recordNumber) {
  if (count_ >= kMaxPlaces) return;
  ++count_;
  places_[count_] = TPlace{placeId, recordNumber};
}
