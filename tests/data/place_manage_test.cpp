/*
 * Checks that a place table hands out consecutive ids from 63251, answers lookups for those ids
 * alone, and stops growing at 150 records. A helper fills a table with a chosen number of places,
 * and the tests probe ids and record numbers on both sides of each limit.
 */
#include "data/place_manage.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TPlaceManage WithPlaces(int n) {
  TPlaceManage places;
  for (int i = 1; i <= n; ++i)
    places.AddPlace(uint16_t(63250 + i), uint32_t(1000 + i));
  return places;
}

TEST(PlaceManageTest, OnlyRegisteredPlacesAnswerWithTheTemplate) {
  struct Case {
    int Registered;
    uint16_t Id;
    bool IsPlace;
    uint16_t Template;
  };
  // With 3 places the ids run from 63251 to 63253, so 63250 and 63254 probe both edges; 11197 is
  // the template value, which must not pass as an id.
  const Case cases[] = {
      {0, 63251, false, 0},      {0, 0, false, 0},        {3, 63250, false, 0},
      {3, 63251, true, 11197},   {3, 63253, true, 11197}, {3, 63254, false, 0},
      {3, 65535, false, 0},      {3, 0, false, 0},        {3, 11197, false, 0},
      {150, 63400, true, 11197}, {150, 63401, false, 0},
  };
  for (const Case& c : cases) {
    const TPlaceManage places = WithPlaces(c.Registered);
    EXPECT_EQ(places.IsPlaceId(c.Id), c.IsPlace) << c.Registered << " " << c.Id;
    EXPECT_EQ(places.LookupPlace(c.Id), c.Template) << c.Registered << " " << c.Id;
  }
}

TEST(PlaceManageTest, RecordsNumberPlacesInOrderWhateverIdTheCallerGives) {
  TPlaceManage places;
  places.AddPlace(12345, 77);  // the id follows from the count
  places.AddPlace(63251, 78);
  EXPECT_EQ(places.Count(), 2);
  EXPECT_EQ(places.LastPlace(), 2);
  const TPlaceManage::TPlaceRecord& second = places.Place(2);
  EXPECT_EQ(std::tuple(second.TemplateScene, second.SceneIndex, second.PlaceId, second.Flag),
            std::tuple(11197, 78u, 63252, 0));
  EXPECT_EQ(places.Place(1).PlaceId, 63251);
  // Places count from 1; 0 and numbers past the count give a blank record.
  for (uint16_t n : {0, 3, 151, 65535})
    EXPECT_EQ(places.Place(n).PlaceId, 0) << n;
}

TEST(PlaceManageTest, HoldsAtMost150) {
  TPlaceManage places = WithPlaces(150);
  // A 151st place would take id 63401; it is dropped and record 150 stays.
  places.AddPlace(63401, 9999);
  EXPECT_EQ(places.Count(), 150);
  EXPECT_EQ(places.LastPlace(), 150);
  EXPECT_EQ(places.Place(150).SceneIndex, 1150u);
  EXPECT_FALSE(places.IsPlaceId(63401));
}

}  // namespace
