// The house's view origin as the program wires it: a login keeps the world
// entry's origin, an arrival on a house map takes the first origin for rooms
// 0 and 1 and the second for the others.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/links.h"
#include "features/events/scene_change_messages.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

TEST(HousingLinks, ALoginKeepsTheFirstOriginAndAnArrivalChoosesByRoom) {
  WireHousingLinks();
  TPlayer me;
  LocalPlayer = &me;
  ASSERT_TRUE(me.HomeLayout);
  TGY_FurnitureMng& home = *me.HomeLayout;
  // Straight after the set-up, as a login into the house sees it.
  EXPECT_EQ(home.ViewX, -893);
  EXPECT_EQ(home.ViewY, -558);
  struct Case {
    uint8_t room;
    int32_t x, y;
  };
  const Case cases[] = {{0, -893, -558}, {1, -893, -558}, {2, -891, -545},
                        {5, -891, -545}, {6, -891, -545}, {7, -891, -545}};
  for (const Case& c : cases) {
    home.SetViewOrigin(0, 0);
    SceneChangeLinks().SetFurnitureViewOrigin(c.room);
    EXPECT_EQ(home.ViewX, c.x) << int(c.room);
    EXPECT_EQ(home.ViewY, c.y) << int(c.room);
  }
  LocalPlayer = nullptr;
  SceneChangeLinks() = {};
}

}  // namespace
