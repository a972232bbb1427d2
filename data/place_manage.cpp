/*
 * Keeps the stronghold copies in a list counted from 1, with ids that follow from the order of
 * registration, so a lookup is arithmetic and not a search. Slot 0 stays unused. With two places
 * held, 63252 leads to slot 2 and 63253 gives template 0.
 */
#include "data/place_manage.h"

#include "platform/singletons.h"

TPlaceManage* PlaceManage = nullptr;
[[maybe_unused]] const bool kTrackedPlaceManage =
    platform::TrackSingleton("PlaceManage", PlaceManage);

void TPlaceManage::AddPlace(uint16_t /*sceneId*/, uint32_t sceneIndex) {
  if (count_ >= kMaxPlaces) return;
  ++count_;
  places_[count_] =
      TPlaceRecord{kTemplateScene, sceneIndex, uint16_t(kFirstPlaceId - 1 + count_), 0};
}

bool TPlaceManage::IsPlaceId(uint16_t id) const {
  // Only registered places: an id past the last one has no template to use.
  return id >= kFirstPlaceId && id - kFirstPlaceId < count_;
}

uint16_t TPlaceManage::LookupPlace(uint16_t id) const {
  return IsPlaceId(id) ? places_[id - kFirstPlaceId + 1].TemplateScene : uint16_t(0);
}

const TPlaceManage::TPlaceRecord& TPlaceManage::Place(uint16_t n) const {
  static const TPlaceRecord kNone{};
  return n >= 1 && n <= count_ ? places_[n] : kNone;
}
