#include <gtest/gtest.h>

#include "graphics/sorted_name_list.h"

TEST(SortedNameList, CaseFoldedLookupAndFirstEntryKeepsName) {
  SortedNameList list;
  EXPECT_GE(list.Add("Sky_1", 7), 0);
  EXPECT_EQ(list.Add("SKY_1", 9), -1);
  EXPECT_GE(list.Add("abc", 1), 0);
  EXPECT_GE(list.Add("_x", 2), 0);
  EXPECT_EQ(list.ObjectOf("sky_1"), 7);
  EXPECT_EQ(list.ObjectOf("missing"), -1);
  EXPECT_EQ(list.NameAt(list.Find("SKY_1")), "Sky_1");
  // One collation for insert and search, '_' included.
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list.Find(list.NameAt(i)), i);
}
