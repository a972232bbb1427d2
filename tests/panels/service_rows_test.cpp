// The service replies that reach other owners: 104/1 shows the pick-up
// garage and 104/24 releases the held-back items it names in the table the
// game reads.
#include "panels/service_rows.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "items/garage_form.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"

namespace service_rows_test {
namespace {

using nettest::B;
namespace f = tables::item_field;

TEST(ServiceRows, TheGarageOpensAndListedItemsAreReleased) {
  nettest::NetSession net{RegisterServiceRows};
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 0x1234).U8(f::HeldBack, 1);
  AddItem(w, 0x0102).U8(f::HeldBack, 1);
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  ItemTable = items.get();
  TGy_GarageForm garage;
  GarageForm = &garage;

  EXPECT_TRUE(net.Connect.DispatchBody(B({104, 24, 0x34, 0x12, 0x02})));
  EXPECT_EQ(items->Record(items->IndexOf(0x1234)).U8(f::HeldBack), 0);
  EXPECT_EQ(items->Record(items->IndexOf(0x0102)).U8(f::HeldBack), 1);
  EXPECT_FALSE(garage.Visible);
  EXPECT_TRUE(net.Connect.DispatchBody(B({104, 1})));
  EXPECT_TRUE(garage.Visible);

  GarageForm = nullptr;
  ItemTable = nullptr;
}

}  // namespace
}  // namespace service_rows_test
