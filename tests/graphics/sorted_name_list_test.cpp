#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graphics/sorted_name_list.h"

TEST(SortedNameList, CaseFoldedLookupAndFirstEntryKeepsName) {
  SortedNameList list;
  EXPECT_TRUE(list.Add("Sky_1", 7));
  EXPECT_FALSE(list.Add("SKY_1", 9));
  EXPECT_TRUE(list.Add("abc", 1));
  EXPECT_TRUE(list.Add("_x", 2));
  EXPECT_EQ(list.ObjectOf("sky_1"), 7);
  EXPECT_EQ(list.ObjectOf("missing"), -1);
  EXPECT_EQ(list.NameAt(list.Find("SKY_1")), "Sky_1");
  // One collation for insert and search, '_' included.
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list.Find(list.NameAt(i)), i);
}

namespace {

std::vector<std::pair<std::string, int32_t>> Contents(const SortedNameList& list) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (int32_t i = 0; i < list.Count(); ++i)
    out.emplace_back(list.NameAt(i), list.ObjectAt(i));
  return out;
}

}  // namespace

// Names in shuffled order, with lookups and position queries in between,
// give the list that sorted order gives; a repeated name (in any letter
// case) keeps the object of its first Add whether the first is still waiting
// or already placed.
TEST(SortedNameList, AnyAddOrderGivesTheSameList) {
  std::vector<std::pair<std::string, int32_t>> adds;
  for (int i = 0; i < 3000; ++i)
    adds.emplace_back("Pic_" + std::to_string(i * 7919 % 5003), i);
  std::sort(adds.begin(), adds.end());
  // Repeats come after their first spelling in both orders.
  const size_t unique = adds.size();
  for (size_t i = 0; i < unique; i += 5)
    adds.emplace_back("PIC_" + adds[i].first.substr(4), -1);

  SortedNameList sorted;
  for (const auto& [name, object] : adds)
    sorted.Add(name, object);

  std::vector<std::pair<std::string, int32_t>> shuffled(adds.begin(), adds.begin() + long(unique));
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  shuffled.insert(shuffled.end(), adds.begin() + long(unique), adds.end());
  SortedNameList random;
  for (size_t i = 0; i < shuffled.size(); ++i) {
    const bool repeat = i >= unique;
    EXPECT_EQ(random.Add(shuffled[i].first, shuffled[i].second), !repeat);
    if (i % 997 == 0) {
      // A position query places what waits; later adds merge into it.
      EXPECT_EQ(random.NameAt(random.Find(shuffled[i].first)), shuffled[i].first);
    }
    if (repeat) {
      const std::string first = "Pic_" + shuffled[i].first.substr(4);
      EXPECT_NE(random.ObjectOf(first), -1);
    }
  }
  EXPECT_EQ(random.Count(), int32_t(unique));
  EXPECT_EQ(Contents(random), Contents(sorted));
  for (int32_t i = 0; i < random.Count(); ++i)
    ASSERT_EQ(random.Find(random.NameAt(i)), i);

  random.Delete(0);
  EXPECT_EQ(random.ObjectOf(sorted.NameAt(0)), -1);
  EXPECT_EQ(random.Count(), int32_t(unique) - 1);
  random.Clear();
  EXPECT_EQ(random.Count(), 0);
  EXPECT_EQ(random.Find("Pic_1"), -1);
  // Filled again after Clear, it holds only the new names.
  EXPECT_TRUE(random.Add("Pic_1", 5));
  EXPECT_TRUE(random.Add("A", 6));
  EXPECT_EQ(Contents(random),
            (std::vector<std::pair<std::string, int32_t>>{{"A", 6}, {"Pic_1", 5}}));
}
