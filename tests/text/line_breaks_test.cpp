// Where lines of game text end.
#include "text/line_breaks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(LineBreaks, WordsStayWholeAndDoubleByteTextBreaksAnywhere) {
  const std::string big5 = "\xA6\xED\xA6\x76";  // two full-width characters
  const struct {
    std::string text;
    int32_t limit;
    int32_t length;
  } cases[] = {
      {"Thanks for the parcel, Ann!", 20, 15},  // after "the ", not "parce"
      {"Knight Sword", 10, 7},                  // "Knight ": the word moves whole
      {"ab cd ef", 5, 5},                       // the cut lands on a blank: it stays
      {"ab cd", 4, 3},
      {"abcdefgh", 5, 5},      // a word wider than the line is cut
      {"ab cdefghij", 6, 6},   // where it falls, not moved first
      {"    abcdefgh", 8, 8},  // an indent is no place to break
      {"Ben" + big5, 4, 3},    // before a full-width character
      {big5 + "abc", 4, 4},    // after one
      {big5 + "abc", 3, 2},    // a pair is never split
      {"ab" + big5, 3, 2},
      {"\xA6\xED", 1, 0},  // the first character alone is too wide
      {"short", 40, 5},
      {"", 5, 0},
      {"abc", 0, 0},
      {"abc\xA6", 3, 3},  // a lone lead byte at the end stands alone
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrapLength(c.text, c.limit), c.length) << c.text << " / " << c.limit;
}

TEST(LineBreaks, TheBlankAtABreakGoesWithIt) {
  EXPECT_EQ(NextLineStart("ab cd", 2), 3u);
  EXPECT_EQ(NextLineStart("abcd", 2), 2u);
  EXPECT_EQ(NextLineStart("ab", 2), 2u);
}

}  // namespace
