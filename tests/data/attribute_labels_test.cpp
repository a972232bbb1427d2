#include "data/attribute_labels.h"

#include <gtest/gtest.h>

#include <string>

// Each kind of item text names its own subset of codes; a wider text names
// everything a narrower one does.
TEST(AttributeLabels, EachTextNamesItsOwnSubset) {
  struct Case {
    int32_t Code;
    const char* Hint;
    const char* Equip;
    const char* Recipe;
    const char* Item;
  };
  const Case cases[] = {
      {25, "Hp", "Hp", "Hp", "Hp"},
      {100, "Bulletproof", "Bulletproof", "Bulletproof", "Bulletproof"},
      {217, "Shooting", "Shooting", "Shooting", "Shooting"},
      {64, "", "Friend", "Friend", "Friend"},
      {72, "", "Trust", "Trust", "Trust"},
      {36, "", "", "EXP", "EXP"},
      {65, "", "", "", "Lives"},
      {71, "", "", "", "Hate"},
      {28, "", "", "", ""},
      {250, "", "", "", ""},
      {-1, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Hint)), c.Hint);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Equip)), c.Equip);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Recipe)), c.Recipe);
    EXPECT_EQ(std::string(AttributeLabel(c.Code, AttrLabels::Item)), c.Item);
  }
}
