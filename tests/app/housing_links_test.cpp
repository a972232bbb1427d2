// The program's wiring of the house scene's pictures: the event manager's
// slot reaches the furniture manager's loads.
#include <gtest/gtest.h>

#include <memory>

#include "app/links.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "features/events/event_links.h"
#include "features/housing/utensil_manage.h"
#include "platform/hook_calls.h"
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

}  // namespace
