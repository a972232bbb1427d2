#include "data/place_manage.h"

TPlaceManage* PlaceManage = nullptr;

void TPlaceManage::AddPlace(uint16_t placeId, int32_t recordNumber) {
  if (count_ >= kMaxPlaces) return;
  ++count_;
  places_[count_] = TPlace{placeId, recordNumber};
}
