// The send-soldiers window: the groups it fills from the city's ready
// units, the counts it holds between one and the ready units, the food a
// march needs, the sally's food check and the two pages of five kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/city/world/send_soldier_menu.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "tests/city/city_rules_fixture.h"

namespace {

using citytest::CityRecord;

class SendSoldierMenuTest : public ::testing::Test, public cityrulestest::CityRulesFixture {
 protected:
  SendSoldierMenuTest() { SendSoldierMenu = &menu_; }
  ~SendSoldierMenuTest() override { SendSoldierMenu = nullptr; }
  // Ready guards (137) and golems (142), and a busy guard.
  void ArmedCity(int32_t guards, int32_t golems) {
    std::vector<std::pair<uint8_t, TStructRec>> recs;
    uint8_t slot = 1;
    for (int32_t i = 0; i < guards; ++i, ++slot)
      recs.push_back({slot, CityRecord(137, uint8_t(29 + slot), 40, 1)});
    for (int32_t i = 0; i < golems; ++i, ++slot)
      recs.push_back({slot, CityRecord(142, uint8_t(29 + slot), 40, 1)});
    recs.push_back({slot, CityRecord(137, uint8_t(29 + slot), 40, 2)});
    City(recs);
  }
  bool RowShown(int32_t g) const {
    const TSendSoldierMenu::TGroupControls& c = menu_.Controls[size_t(g)];
    return c.Check->Visible && c.Editor->Visible && c.Less->Visible && c.More->Visible;
  }

  TSendSoldierMenu menu_;
};

TEST_F(SendSoldierMenuTest, ShowFillsThePresentGroupsWithTheirReadyUnits) {
  ArmedCity(2, 0);
  menu_.Groups[1].Count = 9;
  menu_.Show();
  EXPECT_TRUE(menu_.Visible);
  EXPECT_EQ(menu_.Groups[1].Present, 3);  // the busy guard counts as present
  EXPECT_EQ(menu_.GroupText(1), "2");
  EXPECT_EQ(menu_.Groups[1].Chosen, 1);
  EXPECT_EQ(menu_.Groups[1].Count, 0);
  EXPECT_EQ(menu_.Controls[1].Check->PictureName, "Btn_Check_1");
  EXPECT_EQ(menu_.RowCount, 1);
  EXPECT_EQ(menu_.Pages, 1);
  EXPECT_TRUE(RowShown(1));
  EXPECT_EQ(menu_.Controls[1].Check->Top, 120);
  EXPECT_EQ(menu_.Controls[1].Editor->Top, 115);
  EXPECT_FALSE(RowShown(2));
  EXPECT_FALSE(menu_.PageRight->Visible);
  // The arrows stay between one and the ready units.
  menu_.MoreClick(1);
  EXPECT_EQ(menu_.GroupText(1), "2");
  menu_.LessClick(1);
  menu_.LessClick(1);
  EXPECT_EQ(menu_.GroupText(1), "1");
  // A group whose units are all busy cannot be chosen.
  City({{1, CityRecord(142, 30, 40, 2)}});
  menu_.Show();
  EXPECT_EQ(menu_.GroupText(3), "0");
  EXPECT_EQ(menu_.Groups[3].Chosen, 0);
  Shown.clear();
  menu_.CheckClick(3);
  EXPECT_EQ(menu_.Groups[3].Chosen, 0);
  ASSERT_EQ(Shown.size(), 1U);
  EXPECT_EQ(Shown[0].Text, "無多餘Golem可供出擊");
  EXPECT_EQ(Shown[0].Ms, 2000);
}

TEST_F(SendSoldierMenuTest, PaintHoldsTheCountBetweenOneAndTheReadyUnits) {
  ArmedCity(3, 0);
  menu_.Show();
  struct Case {
    const char* Typed;
    const char* Held;
  };
  const Case cases[] = {{"9", "3"}, {"3", "3"}, {"2", "2"}, {"0", "1"}, {"", ""}};
  for (const Case& c : cases) {
    menu_.SetGroupText(1, c.Typed);
    menu_.Paint();
    EXPECT_EQ(menu_.GroupText(1), c.Held) << c.Typed;
  }
  // With no ready unit the count falls to 0.
  City({{1, CityRecord(137, 30, 40, 2)}});
  menu_.Show();
  menu_.SetGroupText(1, "5");
  menu_.Paint();
  EXPECT_EQ(menu_.GroupText(1), "0");
}

TEST_F(SendSoldierMenuTest, TheSallyNeedsTwoHundredFoodASoldierAndCountsOnce) {
  ArmedCity(3, 2);
  menu_.Show();
  menu_.InPersonClick();
  EXPECT_EQ(menu_.InPerson, 1);
  EXPECT_EQ(menu_.InPersonCheck->PictureName, "Btn_Check_1");
  EXPECT_EQ(menu_.ComputeFoodNeeded(), 1200);
  menu_.FoodNeeded = menu_.ComputeFoodNeeded();
  city_.Food = 1199;
  Shown.clear();
  menu_.SallyClick();
  ASSERT_EQ(Shown.size(), 1U);
  EXPECT_EQ(Shown[0].Text, "Low food, decrease soldiers");
  EXPECT_EQ(menu_.SoldierTotal, 0);
  city_.Food = 1200;
  menu_.SallyClick();
  menu_.SallyClick();
  EXPECT_EQ(menu_.SoldierTotal, 5);
  EXPECT_EQ(menu_.Groups[1].Count, 3);
  EXPECT_EQ(menu_.Groups[3].Count, 2);
  // A text that is not a number needs no food.
  menu_.SetGroupText(3, "x");
  EXPECT_EQ(menu_.ComputeFoodNeeded(), 0);
}

TEST_F(SendSoldierMenuTest, FiveKindsPutTheFifthAloneOnPageTwo) {
  menu_.Show();  // an empty city: no rows, no page
  EXPECT_EQ(menu_.Pages, 0);
  EXPECT_EQ(menu_.Page, 0);
  for (TSendSoldierMenu::TGroup& g : menu_.Groups)
    g.Present = g.Kind != 0 ? 1 : 0;
  menu_.Pages = 2;
  menu_.Page = 1;
  menu_.PageClick(true);
  EXPECT_EQ(menu_.Page, 2);
  EXPECT_EQ(menu_.FirstRow, 5);
  EXPECT_TRUE(RowShown(5));
  EXPECT_EQ(menu_.Controls[5].Check->Top, 120);
  for (int32_t g = 1; g <= 4; ++g)
    EXPECT_FALSE(RowShown(g)) << g;
  menu_.PageClick(true);  // held at the last page
  EXPECT_EQ(menu_.Page, 2);
  EXPECT_TRUE(RowShown(5));
  menu_.PageClick(false);
  EXPECT_EQ(menu_.Page, 1);
  EXPECT_EQ(menu_.FirstRow, 1);
  for (int32_t g = 1; g <= 4; ++g)
    EXPECT_TRUE(RowShown(g)) << g;
  EXPECT_FALSE(RowShown(5));
  EXPECT_EQ(menu_.Controls[4].Check->Top, 3 * 83 + 120);
}

}  // namespace
