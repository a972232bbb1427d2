#include "panels/role_img_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"

namespace {

using Strings = std::vector<std::string>;

struct Drawn {
  std::string Set;
  int32_t Picture = 0;
  int32_t X = 0, Y = 0;
  uint8_t Digit0 = 0, Digit9 = 0;
  bool operator==(const Drawn&) const = default;
};

class FigureRecorder : public TRoleDrawer {
 public:
  std::vector<Drawn> Figures;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    Figures.push_back({std::string(set), picture, actor.ScreenX, actor.ScreenY, actor.PattDigits[0],
                       actor.PattDigits[9]});
    return false;
  }
};

// A list of three lines as the board fills it: message, time, name, look.
class RoleList : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.RowHeight = 60;
    list_.SetBounds(18, 42, 300, 120);  // two visible rows
    Add("one", "Ann", {3, 1, 123'444'444, 555'444'444});
    Add("two", "Ben", {4, 2, 444'444'444, 444'444'444});
    Add("three", "Cid", {7, 0, 0, 0});
  }
  void Add(const std::string& text, const std::string& name, const TRoleLook& look) {
    list_.AddRoleLine(text, "", look);
    if (text.empty()) return;
    list_.Column2.push_back("t-" + text);
    list_.Column3.push_back(name);
  }

  TXe_RoleImgList list_;
};

TEST_F(RoleList, AnEmptyTextAddsNeitherLineNorLook) {
  list_.AddRoleLine("", "", {3, 0, 0, 0});
  EXPECT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.Looks.size(), 3u);
}

TEST_F(RoleList, DeletingMovesTheColumnsLooksAndSelectionTogether) {
  list_.SelectedIndex = 2;
  list_.DeleteLine(0);
  EXPECT_EQ(list_.Lines, (Strings{"two", "three"}));
  EXPECT_EQ(list_.Column2, (Strings{"t-two", "t-three"}));
  EXPECT_EQ(list_.Column3, (Strings{"Ben", "Cid"}));
  EXPECT_EQ(list_.Looks[0].BodyKind, 4);
  EXPECT_EQ(list_.SelectedIndex, 1);
  list_.DeleteLine(1);
  EXPECT_EQ(list_.SelectedIndex, -1);
  // Past the columns: only what the list box deletes, nothing else moves.
  list_.SelectedIndex = 0;
  list_.DeleteLine(5);
  EXPECT_EQ(list_.Column2, Strings{"t-two"});
  EXPECT_EQ(list_.Looks.size(), 1u);
  EXPECT_EQ(list_.SelectedIndex, 0);

  list_.Clear();
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_TRUE(list_.Looks.empty());
  EXPECT_EQ(list_.SelectedIndex, -1);
  EXPECT_EQ(list_.Column3, Strings{"Ben"});  // the owner clears the columns
}

TEST_F(RoleList, EachVisibleRowDrawsItsWritersFigureByBodyKind) {
  FigureRecorder drawer;
  SetRoleDrawer(&drawer);
  list_.Visible = true;
  list_.Paint();
  // Row 0: body 3 from the faces of "004f", row 1: body 4 from "005f"; the
  // third line is not in view. The look numbers dress the figure.
  const std::vector<Drawn> expected = {{"004f", 4602, 18 + 28, 42 + 24, 1, 5},
                                       {"005f", 5603, 18 + 28, 42 + 84, 4, 4}};
  EXPECT_EQ(drawer.Figures, expected);

  // A body kind other than 3 or 4 shows no figure.
  drawer.Figures.clear();
  list_.TopIndex = 2;
  list_.Paint();
  EXPECT_TRUE(drawer.Figures.empty());
  SetRoleDrawer(nullptr);
}

}  // namespace
