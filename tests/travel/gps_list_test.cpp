// The Teleport tab: the location list as the server sends it, its pages and
// rows, the split of a level range into a lower row, the special entries
// and what the row buttons send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lists/gps_list.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "tests/travel/gps_fixture.h"

namespace {
namespace gps_list_cases {

using gps_test::GpsTest;
using Locations = std::vector<fixtures::GpsLocation>;

Locations Numbered(int n) {
  Locations l;
  for (int i = 1; i <= n; ++i)
    l.push_back({"Place" + std::to_string(i) + " Lv" + std::to_string(i), uint16_t(100 + i)});
  return l;
}

std::string Padded(std::string name) {
  name.resize(29, ' ');
  return name;
}

class GpsListTest : public GpsTest {
 protected:
  void OpenWith(uint8_t mode, const Locations& locations) {
    points_->Mode = mode;
    Receive(fixtures::GpsListBody(locations));
    points_->OpenForItem(mode == gps::kItemMode ? gps::kGpsItem : 0);
  }
  std::vector<int> ShownRows(const std::array<TFq_FixedButton*, 6>& buttons) const {
    std::vector<int> rows;
    for (int r = 1; r <= 5; ++r)
      if (buttons[size_t(r)]->Visible) rows.push_back(r);
    return rows;
  }
};

TEST_F(GpsListTest, AnEmptyListHasNoPagesAndPagingStepsThroughPageZero) {
  OpenWith(gps::kItemMode, {});
  EXPECT_EQ(list_->Count, 0);
  EXPECT_EQ(list_->PageCount, 0);
  EXPECT_EQ(list_->PageText(), "1 / 0");
  list_->PrevPage();
  EXPECT_EQ(list_->Page, 0);
  EXPECT_EQ(list_->List->Count(), 0);
  EXPECT_TRUE(ShownRows(list_->TeleportButtons).empty());
  list_->NextPage();
  EXPECT_EQ(list_->Page, 1);
  // No row holds an entry: its buttons do nothing.
  list_->TeleportToEntry(1);
  list_->WalkToEntry(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(box_.Text, "");
}

TEST_F(GpsListTest, SevenEntriesMakeTwoPagesAndTheSecondShowsTwoRows) {
  OpenWith(gps::kItemMode, Numbered(7));
  EXPECT_EQ(list_->PageCount, 2);
  EXPECT_EQ(list_->List->Count(), 5);
  EXPECT_EQ(ShownRows(list_->GoButtons), (std::vector<int>{1, 2, 3, 4, 5}));
  list_->NextPage();
  EXPECT_EQ(list_->PageText(), "2 / 2");
  ASSERT_EQ(list_->List->Count(), 2);
  EXPECT_EQ(list_->List->Lines[0], "Place6 ");
  EXPECT_EQ(ShownRows(list_->TeleportButtons), (std::vector<int>{1, 2}));
  EXPECT_EQ(ShownRows(list_->GoButtons), (std::vector<int>{1, 2}));
  list_->NextPage();
  EXPECT_EQ(list_->Page, 1);
  list_->PrevPage();
  EXPECT_EQ(list_->Page, 2);
}

TEST_F(GpsListTest, ALevelRangeBecomesTheLowerRow) {
  // A trail byte 'L' of a Big5 character followed by 'v' is no level mark.
  const std::string big5 = "\xA4\x4Cv Town";
  OpenWith(gps::kItemMode, {{"Harbor Lv10-20", 1},
                            {"Harbor", 2},
                            {big5, 3},
                            {big5 + " Lv5", 4},
                            {"Lv", 5},
                            {std::string(27, 'x') + "Lv", 6}});
  const TGPSList& l = *list_->List;
  ASSERT_EQ(l.Count(), 5);
  // The name is padded to 29 bytes and the lower row drops its last byte.
  EXPECT_EQ(l.Lines[0], "Harbor ");
  EXPECT_EQ(l.SecondLines[0], Padded("Harbor Lv10-20").substr(7, 21));
  EXPECT_EQ(l.Lines[1], Padded("Harbor"));
  EXPECT_EQ(l.SecondLines[1], " ");
  EXPECT_EQ(l.Lines[2], Padded(big5));
  EXPECT_EQ(l.SecondLines[2], " ");
  EXPECT_EQ(l.Lines[3], big5 + " ");
  EXPECT_EQ(l.Lines[4], " ");
  EXPECT_EQ(l.SecondLines[4], Padded("Lv").substr(0, 28));
  list_->NextPage();
  // "Lv" with nothing after it keeps the whole name on one row.
  EXPECT_EQ(l.Lines[0], std::string(27, 'x') + "Lv");
  EXPECT_EQ(l.SecondLines[0], " ");
}

TEST_F(GpsListTest, TheHouseAndTheCaptainEntriesGetTheirOwnTeleportButton) {
  OpenWith(gps::kItemMode,
           {{"\xA6\xED\xA6\x76 home", 1}, {"\xC4\xA5\xAA\xF8 ship", 2}, {"Port", 3}});
  EXPECT_EQ(list_->TeleportButtons[1]->PictureName, "Btn_Teleport");
  EXPECT_EQ(list_->TeleportButtons[2]->PictureName, "Btn_Teleport");
  EXPECT_EQ(list_->TeleportButtons[3]->PictureName, "Btn_Teleport_r");
  EXPECT_EQ(ShownRows(list_->GoButtons), (std::vector<int>{3}));
  EXPECT_EQ(ShownRows(list_->TeleportButtons), (std::vector<int>{1, 2, 3}));
  // The house goes home.
  list_->TeleportButtons[1]->Press();
  EXPECT_EQ(Sent(), (std::vector<std::string>{nettest::B({5, 22})}));
  EXPECT_EQ(box_.Text, "");
  // The house is no special entry on the next list.
  Receive(fixtures::GpsListBody({{"Port", 3}}));
  EXPECT_EQ(list_->TeleportButtons[1]->PictureName, "Btn_Teleport_r");
  EXPECT_EQ(ShownRows(list_->GoButtons), (std::vector<int>{1}));
}

TEST_F(GpsListTest, TeleportingByItemAsksAndSendsTheEntryNumber) {
  OpenWith(gps::kItemMode, Numbered(7));
  list_->NextPage();
  list_->TeleportButtons[2]->Press();
  EXPECT_EQ(list_->Selected, 7);
  EXPECT_EQ(box_.Text, "Port to Place7 Consumes 1 Point. Are you sure?");
  EXPECT_TRUE(Sent().empty());
  box_.OkClick();
  EXPECT_EQ(SentOf(88, 16), (std::vector<std::string>{nettest::B({88, 16, 7, 0, 0, 0})}));
  EXPECT_FALSE(list_->Visible);
}

TEST_F(GpsListTest, TheServiceOpensWithoutTabsAndTeleportsAtOnce) {
  Receive(fixtures::GpsListBody(Numbered(3)));
  Receive(nettest::B({104, 5}));
  EXPECT_EQ(points_->Mode, gps::kServiceMode);
  EXPECT_EQ(points_->ItemId, 0);
  EXPECT_TRUE(list_->Visible);
  EXPECT_EQ(list_->PictureName, "GPS_Form2_2");
  for (TFq_FixedButton* tab : list_->Tabs)
    EXPECT_FALSE(tab->Visible);
  EXPECT_TRUE(ShownRows(list_->GoButtons).empty());
  EXPECT_EQ(list_->TeleportButtons[3]->PictureName, "Btn_Teleport");
  list_->TeleportButtons[3]->Press();
  EXPECT_EQ(SentOf(94, 12), (std::vector<std::string>{nettest::B({94, 12, 3, 0, 0, 0})}));
  EXPECT_EQ(box_.Text, "");
}

TEST_F(GpsListTest, TeleportsAreRefusedToATeamMember) {
  OpenWith(gps::kItemMode, Numbered(2));
  player_.TeamRole = 2;
  list_->TeleportButtons[1]->Press();
  list_->GoButtons[1]->Press();
  EXPECT_EQ(texts_, (std::vector<std::pair<std::string, int32_t>>{{"Cant do in team", 1000},
                                                                  {"Cant do in team", 1000}}));
  EXPECT_EQ(box_.Text, "");
}

TEST_F(GpsListTest, WalkingToAnEntryStartsTheRouteStepOfItsId) {
  OpenWith(gps::kItemMode, Numbered(2));
  TGpsStep step;
  step.StepId = 102;
  step.PointCount = 2;
  step.PointMap = {0, 10050, gps_test::kScene};
  step.PointX = {0, 5, 300};
  step.PointY = {0, 5, 400};
  step.Kind = 1;
  player_.GpsRoute[1] = step;
  player_.GpsRouteCount = 1;
  player_.FollowMode = 1;
  list_->GoButtons[1]->Press();  // id 101: not on the route
  EXPECT_EQ(player_.GpsActive, 0);
  list_->GoButtons[2]->Press();
  EXPECT_EQ(player_.GpsStep, 1);
  EXPECT_EQ(player_.GpsStartPoint, 2);  // the current scene's place in the step
  EXPECT_EQ(player_.GpsActive, 1);
  EXPECT_EQ(player_.FollowMode, 0);
}

TEST_F(GpsListTest, ABodyCutShortKeepsTheEntriesBeforeAndACountBeyondItStops) {
  Receive(fixtures::GpsListBody(Numbered(3)));
  std::string body = fixtures::GpsListBody(Numbered(4), 60000);
  body.resize(body.size() - 3);  // the fourth entry loses its id
  points_->Mode = gps::kItemMode;
  Receive(body);
  EXPECT_EQ(list_->Count, 3);
  EXPECT_EQ(list_->PageCount, 1);
  EXPECT_GE(list_->Names.size(), 6u);
  EXPECT_EQ(list_->Ids[3], 103);
  EXPECT_EQ(list_->Names[4], "");
  // A list without its count leaves the one before.
  EXPECT_THROW(Receive(nettest::B({88, 12, 1})), net::RangeError);
  EXPECT_EQ(list_->Count, 3);
  // Rows past the count have no buttons, whatever the page.
  list_->Page = 7;
  list_->RefreshList();
  EXPECT_TRUE(ShownRows(list_->TeleportButtons).empty());
}

TEST_F(GpsListTest, PaintDrawsTheWindowAndKeepsTheGpsTabInPlace) {
  OpenWith(gps::kItemMode, Numbered(1));
  list_->SetPosition(120, 80);
  list_->Paint();
  EXPECT_EQ(points_->Left, 120);
  EXPECT_EQ(points_->Top, 80);
  // The sample window's frame and its dark list well.
  EXPECT_EQ(Fb(120, 80), P565(150, 170, 200));
  EXPECT_EQ(Fb(120 + 40, 80 + 100), P565(12, 16, 26));
}

}  // namespace gps_list_cases
}  // namespace
