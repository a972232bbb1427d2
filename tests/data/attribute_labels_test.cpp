/*
 * Checks AttributeLabel against one table, in which a row gives a code and the label expected from
 * each of six kinds of text. An empty string means that this kind has no label for the code.
 */
#include "data/attribute_labels.h"

#include <gtest/gtest.h>

#include <string>

// Each kind of item text names its own subset of codes.
TEST(AttributeLabels, EachTextNamesItsOwnSubset) {
  struct Case {
    int32_t Code;
    const char* Hint;
    const char* Equip;
    const char* Recipe;
    const char* Item;
    const char* Card;
    const char* Stall;
  };
  // The rows go from codes named everywhere, through codes named by some kinds, to codes named by
  // none. The last ones, -1 among them, show that an unknown code yields an empty label.
  const Case cases[] = {
      {25, "Hp", "Hp", "Hp", "Hp", "Hp", "Hp"},
      {100, "Bulletproof", "Bulletproof", "Bulletproof", "Bulletproof", "Bulletproof",
       "Bulletproof"},
      {217, "Shooting", "Shooting", "Shooting", "Shooting", "Shooting", "Shooting"},
      {64, "", "Friend", "Friend", "Friend", "Friend", "Friend"},
      {72, "", "Trust", "Trust", "Trust", "Trust", "Trust"},
      {36, "", "", "EXP", "EXP", "EXP", ""},
      {65, "", "", "", "Lives", "Lives", "Lives"},
      {66, "", "", "", "Anger", "Anger", "Anger"},
      {70, "", "", "", "Fatigue", "", "Fatigue"},
      {71, "", "", "", "Hate", "", "Hate"},
      {28, "", "", "", "", "", ""},
      {250, "", "", "", "", "", ""},
      {-1, "", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    // Wrapping the result in std::string makes EXPECT_EQ compare characters; two char pointers
    // would be compared by address.
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Hint)), c.Hint);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Equip)), c.Equip);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Recipe)), c.Recipe);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Item)), c.Item);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Card)), c.Card);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Stall)), c.Stall);
  }
}
