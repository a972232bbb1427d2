// The house's slots as the program wires them: the event manager's slot
// reaches the furniture manager's loads; a login keeps the world entry's
// view origin, an arrival on a house map takes the first origin for rooms 0
// and 1 and the second for the others; a login attempt clears the goods
// marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/links.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "features/events/event_links.h"
#include "features/events/scene_change_messages.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/mall/activity_manager.h"
#include "login/login_windows.h"
#include "platform/hook_calls.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

class HousingLinksTest : public PicDbTest {};

TEST_F(HousingLinksTest, EnteringAHouseSceneLoadsTheFurnitureManagersPictures) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 39033, "A1").U16(tables::item_field::PlaceWord1, 9101);
  tables::ListNoticeSink notices;
  std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  PicDB->AddPicture(Bmp(2, 2, {0, 0, 200}), "9101", "", 0, true);
  TUtensilManage manage;
  UtensilManage = &manage;
  WireHousingLinks();
  links::Call(EventLinks().LoadHousePictures);
  EXPECT_EQ(manage.HousePictures[0][1], PicDB->IndexOfName("9101"));
  EXPECT_GE(manage.HousePictures[0][1], 0);
  ResetEventLinks();
  UtensilManage = nullptr;
  ItemTable = nullptr;
}

TEST(HousingLinks, ALoginKeepsTheFirstOriginAndAnArrivalChoosesByRoom) {
  WireHousingLinks();
  TPlayer me;
  TPlayer* const saved = LocalPlayer;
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
  LocalPlayer = saved;
  SceneChangeLinks() = {};
}

// A login attempt clears what the house's pieces show; the activity flags
// go too, except in the named-account login.
TEST(HousingLinks, ALoginAttemptClearsTheGoodsMarks) {
  WireMallLinks();
  TUtensilManage manage;
  TActivityManager activities;
  TUtensilManage* const savedManage = UtensilManage;
  TActivityManager* const savedActivities = ActivityManager;
  UtensilManage = &manage;
  ActivityManager = &activities;
  ASSERT_TRUE(TFq_IDPassored::BeforeLogin);
  for (const bool named : {true, false}) {
    manage.Objects[3].Contents[1] = 7;
    UtensilGoods().SaleItems[7].ItemId = 1001;
    activities.Flags[4] = 1;
    TFq_IDPassored::BeforeLogin(named);
    EXPECT_EQ(manage.Objects[3].Contents[1], 0) << named;
    EXPECT_EQ(UtensilGoods().SaleItems[7].ItemId, 0) << named;
    EXPECT_EQ(activities.Flags[4], named ? 1 : 0) << named;
  }
  ActivityManager = savedActivities;
  UtensilManage = savedManage;
}

}  // namespace
