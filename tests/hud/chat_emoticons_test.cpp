#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hud/chat_emoticons.h"

namespace {

std::vector<std::pair<size_t, int32_t>> TextBoxCodes(std::string_view text) {
  std::vector<std::pair<size_t, int32_t>> found;
  ForEachTextEmoticon(text, [&](size_t at, int32_t k) { found.emplace_back(at, k); });
  return found;
}

}  // namespace

TEST(ChatEmoticons, TableIsTheEditorsTable) {
  EXPECT_EQ(&ChatEmoticonCodes, &EmoteCodes);
  EXPECT_EQ(ChatEmoticonCodes[13], ":)");
  EXPECT_EQ(ChatEmoticonNames[13], "Joy");
  EXPECT_EQ(ChatEmoticonNames[30], "Confused");
  EXPECT_EQ(EmoticonPictureName(7), "icon_expre_7");
}

TEST(ChatEmoticons, FloodThinningKeepsThreeOfTheFirstCode) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {":):):):):)", ":):):)"},                  // five adjacent copies keep three
      {"a:):):):)b", "a:):):)b"},                // four in a word
      {":):D:):D:):D:):D", ":):D:):D:):D:):D"},  // alternating codes are left alone
      {":D:):):):):)", ":D:):):):):)"},          // only the first code met is followed
      {":):):) x :):):)", ":):):) x :):):)"},    // two runs of three
      {"\xA4@|@|@|@|", "\xA4@|@|@|"},            // a trail byte '@' counts here
      {"========", "======"},                    // a code is read whole
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    for (int i = 0; i < 51 && CollapseEmoticonRun(text); ++i) {
    }
    EXPECT_EQ(text, c.out) << c.in;
    EXPECT_FALSE(HasEmoticonRun(text)) << c.in;
  }
}

TEST(ChatEmoticons, TextBoxScanSkipsBig5PairsAndReadsCodesWhole) {
  // The '@' of the pair A4 40 never starts "@|" for the text box.
  EXPECT_TRUE(TextBoxCodes("\xA4@|").empty());
  EXPECT_EQ(EmoticonAt("\xA4@|", 1), 1);
  EXPECT_EQ(TextBoxCodes("ab:Dc:)"), (std::vector<std::pair<size_t, int32_t>>{{2, 7}, {5, 13}}));
  EXPECT_EQ(TextBoxCodes(":)))"), (std::vector<std::pair<size_t, int32_t>>{{0, 13}}));
  EXPECT_TRUE(TextBoxCodes(":").empty());
}
