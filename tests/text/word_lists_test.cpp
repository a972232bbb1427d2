#include "text/word_lists.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Converts with glibc iconv; false when the input is not valid in `from`.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string src(in);
  out.assign(src.size() * 4 + 8, '\0');
  char* inPtr = src.data();
  char* outPtr = out.data();
  size_t inLeft = src.size();
  size_t outLeft = out.size();
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return ok && inLeft == 0;
}

// The Big5 bytes of a UTF-8 text, the way the lists hold it.
std::string Big5(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Convert("BIG5", "UTF-8", utf8, out)) << utf8;
  return out;
}

// ASCII letters and digits as full-width Big5 characters.
std::string FullWidth(std::string_view ascii) {
  std::string utf8;
  for (char c : ascii) {
    const char32_t cp = U'\xFF00' + static_cast<char32_t>(c - 0x20);
    utf8 += static_cast<char>(0xE0 | (cp >> 12));
    utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return Big5(utf8);
}

std::string Upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> Rows(const WordList& list, int from, int to) {
  std::vector<std::string> rows;
  for (int i = from; i <= to; ++i)
    rows.emplace_back(list.At(i));
  return rows;
}

struct NamedList {
  const char* name;
  const WordList& list;
  int first;
  int count;
  int capacity;
};

const NamedList kAllLists[] = {
    {"ReservedWords", ReservedWords, 1, 1, 14},
    {"NameBannedShort", NameBannedShort, 1, 39, 8},
    {"NameBannedLong", NameBannedLong, 1, 566, 30},
    {"ForbiddenWords", ForbiddenWords, 1, 288, 0},
    {"ForbiddenSpecial", ForbiddenSpecial, 1, 3, 0},
    {"LandTransportNames", LandTransportNames, 0, 13, 0},
    {"SeaTransportNames", SeaTransportNames, 0, 3, 0},
    {"SpaceTransportNames", SpaceTransportNames, 0, 4, 0},
    {"ArmyRankNames", ArmyRankNames, 0, 12, 0},
    {"ElementNames", ElementNames, 0, 7, 0},
    {"NewCharacterChoiceHints", NewCharacterChoiceHints, 0, 4, 0},
    {"SkillActionNames", SkillActionNames, 0, 19, 0},
    {"SkillTargetNames", SkillTargetNames, 0, 8, 0},
    {"StatusLabels", StatusLabels, 0, 29, 0},
    {"StatNamesShort", StatNamesShort, 0, 5, 0},
    {"FriendHintLabels", FriendHintLabels, 0, 2, 0},
    {"EmoteNames", EmoteNames, 0, 25, 0},
    {"ActionNames", ActionNames, 0, 25, 0},
    {"SystemMenuTexts", SystemMenuTexts, 0, 12, 0},
    {"OptionHelpTexts", OptionHelpTexts, 0, 15, 0},
    {"ServerLoadNames", ServerLoadNames, 0, 5, 0},
    {"ResourceNames", ResourceNames, 0, 5, 0},
    {"PresenceNames", PresenceNames, 0, 4, 0},
};

TEST(WordLists, ShapesFitsAndEncoding) {
  for (const NamedList& l : kAllLists) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(l.list.First(), l.first);
    EXPECT_EQ(l.list.Count(), l.count);
    EXPECT_EQ(l.list.Capacity(), l.capacity);
    for (int i = l.first; i < l.first + l.count; ++i) {
      const std::string_view word = l.list.At(i);
      if (l.capacity > 0) {
        EXPECT_LE(static_cast<int>(word.size()), l.capacity) << i;
      }
      // Catches UTF-8 or stray bytes leaking into the product.
      std::string utf8;
      EXPECT_TRUE(Convert("UTF-8", "BIG5", word, utf8)) << i;
    }
  }
}

TEST(WordLists, OutsideTheRangeReadsEmpty) {
  EXPECT_EQ(ArmyRankNames.At(-1), "");
  EXPECT_EQ(ArmyRankNames.At(12), "");
  EXPECT_EQ(ArmyRankNames.At(11), "Colonel");
  EXPECT_EQ(NameBannedLong.At(0), "");
  EXPECT_EQ(NameBannedLong.At(567), "");
  EXPECT_EQ(ServerLoadNames.At(255), "");
}

TEST(WordLists, CheckingListRows) {
  struct Row {
    const WordList& list;
    int index;
    std::string bytes;
  };
  const Row rows[] = {
      {ReservedWords, 1, Big5("帳號")},
      {NameBannedLong, 1, "\xA1\xB0"},
      {NameBannedLong, 16, "\xF9\xFE"},
      {NameBannedLong, 51, "&"},
      {NameBannedLong, 52, "~"},
      {NameBannedLong, 187, "\xA2\x47"},
      {NameBannedLong, 188, Big5("中華人民共和國")},
      {NameBannedLong, 194, Big5("共產黨")},
      {NameBannedLong, 196, Big5("民進黨")},
      {NameBannedLong, 200, Big5("總理")},
      {NameBannedLong, 213, Big5("全國人大")},
      {NameBannedLong, 235, Big5("網虫")},
      {NameBannedLong, 253, "\x47\x4D"},
      {NameBannedLong, 264, "G\xA3\x4F"},
      {NameBannedLong, 291, Big5("神行")},
      {NameBannedLong, 320, Big5("賣幣")},
      {NameBannedLong, 321, Big5("幣賣")},
      {NameBannedLong, 325, Big5("幣商")},
      {NameBannedLong, 326, Big5("宣傳")},
      {NameBannedLong, 561, Big5("☆")},
      {NameBannedLong, 562, Big5("★")},
      {NameBannedLong, 563, "."},
      {NameBannedLong, 564, "-"},
      {NameBannedLong, 565, "\xA2\x77"},
      {NameBannedLong, 566, "\xA1\xD0"},
      {ForbiddenWords, 11, Big5("網虫")},
      {ForbiddenWords, 30, Big5("神行")},
      {ForbiddenWords, 47, Big5("妳媽得")},
      {ForbiddenWords, 76, Big5("妳媽得")},
      {ForbiddenWords, 55, Big5("賣幣")},
      {ForbiddenWords, 60, Big5("婊")},
      {ForbiddenWords, 68, Big5("幹")},
      {ForbiddenWords, 243, "#a`@"},
      {ForbiddenWords, 250, "#e`@"},
      {ForbiddenWords, 253, "fuck"},
      {ForbiddenWords, 288, Big5("ｓｔｕｐｉｄ")},
      {ForbiddenSpecial, 1, Big5("幹嘛")},
      {ForbiddenSpecial, 2, Big5("樹幹")},
      {ForbiddenSpecial, 3, Big5("通天塔")},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.list.At(r.index), r.bytes) << r.index;
  // The harmless word holds the forbidden one as its second character.
  EXPECT_EQ(ForbiddenSpecial.At(2).find(ForbiddenWords.At(68)), 2u);
}

TEST(WordLists, NameBannedShortSpellsGmGnAndOneSwearWord) {
  const std::set<std::string> g = {"G", "g", Big5("Ｇ"), Big5("ｇ")};
  const std::set<std::string> mn = {"M",        "m",        "N",        "n",
                                    Big5("Ｍ"), Big5("ｍ"), Big5("Ｎ"), Big5("ｎ")};
  for (int i = 1; i <= 36; ++i) {
    const std::string word(NameBannedShort.At(i));
    const size_t split = static_cast<unsigned char>(word[0]) < 0x80 ? 1 : 2;
    EXPECT_TRUE(g.count(word.substr(0, split)) && mn.count(word.substr(split))) << i;
  }
  EXPECT_EQ(Rows(NameBannedShort, 25, 28),
            (std::vector<std::string>{
                std::string(NameBannedShort.At(13)), std::string(NameBannedShort.At(15)),
                std::string(NameBannedShort.At(11)), std::string(NameBannedShort.At(12))}));
  EXPECT_EQ(Rows(NameBannedShort, 37, 39), (std::vector<std::string>{"FUCK", "fuck", "Fuck"}));
  EXPECT_EQ(NameBannedShort.At(1), "\x47\x4D");
}

TEST(WordLists, PlaceholderRowsAreEmptyAndNoOthers) {
  auto isNameBannedLongPlaceholder = [](int r) {
    return r == 195 || (r >= 201 && r <= 212) || (r >= 214 && r <= 234) || (r >= 292 && r <= 319) ||
           (r >= 322 && r <= 324);
  };
  auto isForbiddenPlaceholder = [](int r) {
    return r <= 10 || (r >= 31 && r <= 46) || (r >= 48 && r <= 54) || (r >= 57 && r <= 59);
  };
  for (int r = 1; r <= 566; ++r)
    EXPECT_EQ(NameBannedLong.At(r).empty(), isNameBannedLongPlaceholder(r)) << r;
  for (int r = 1; r <= 288; ++r)
    EXPECT_EQ(ForbiddenWords.At(r).empty(), isForbiddenPlaceholder(r)) << r;
  for (const WordList* l : {&ReservedWords, &NameBannedShort, &ForbiddenSpecial})
    for (std::string_view word : *l)
      EXPECT_FALSE(word.empty());
}

// NameBannedLong 327-566 are ForbiddenWords 60-288 with a few words moved,
// added and dropped; rebuilding one from the other catches a slipped row.
TEST(WordLists, NameBannedLongTailFollowsForbiddenWords) {
  std::vector<std::string> expected = Rows(ForbiddenWords, 60, 288);
  auto at = [&](std::string_view word) {
    auto it = std::find(expected.begin(), expected.end(), word);
    EXPECT_NE(it, expected.end()) << word;
    return it;
  };
  const std::string testis = Big5("睪丸"), rod = Big5("肉棒");
  auto moved = at(testis);
  ASSERT_EQ(*(moved - 1), Big5("龜頭"));
  expected.erase(moved, moved + 2);
  expected.insert(at(Big5("雞吧")) + 1, {testis, rod, Big5("肛門")});
  expected.insert(at(Big5("Ｅ０４")), {"LP", "\xA2\xDA\xA2\xDE", "lp", "\xA2\xF4\xA2\xF8"});
  expected.insert(at(Big5("ＧＹ")) + 1, {"GY", "Gy", "gy"});
  for (char c = 'a'; c <= 'e'; ++c)
    expected.erase(at(std::string{'#', c, '`', '@'}));
  expected.insert(at(Big5("ＤＩＵ")), {"diu", "DIU"});
  expected.insert(expected.end(), {Big5("☆"), Big5("★"), ".", "-", "\xA2\x77", "\xA1\xD0"});
  EXPECT_EQ(Rows(NameBannedLong, 327, 566), expected);
}

TEST(WordLists, EnglishWordsStandInFourForms) {
  for (int r = 253; r <= 288; r += 4) {
    const std::vector<std::string> group = Rows(ForbiddenWords, r, r + 3);
    std::string lower;
    for (const std::string& form : group)
      if (static_cast<unsigned char>(form[0]) < 0x80) lower = Lower(form);
    const std::string upper = Upper(lower);
    EXPECT_EQ(std::set<std::string>(group.begin(), group.end()),
              (std::set<std::string>{upper, lower, FullWidth(upper), FullWidth(lower)}))
        << r;
  }
}

TEST(WordLists, TransportAndInterfaceTexts) {
  struct Text {
    const WordList& list;
    int index;
    std::string bytes;
  };
  const Text texts[] = {
      {LandTransportNames, 0, ""},
      {LandTransportNames, 7, Big5("森林(10123)")},
      {LandTransportNames, 9, Big5("森林(10127)")},
      {LandTransportNames, 12, "Novice City"},
      {SeaTransportNames, 0, ""},
      {SeaTransportNames, 2, "Seabed"},
      {SpaceTransportNames, 0, ""},
      {SpaceTransportNames, 3, "Mars"},
      {ArmyRankNames, 0, ""},
      {ArmyRankNames, 8, "1t Lieut"},
      {ElementNames, 6, "?"},
      {NewCharacterChoiceHints, 3, "All kind of attack skills"},
      {SkillActionNames, 0, ""},
      {SkillActionNames, 18, "Cure+Restore"},
      {SkillTargetNames, 0, "1 Player"},
      {SkillTargetNames, 6, "Few Play"},
      {SkillTargetNames, 7, "All"},
      {StatusLabels, 20, "Left "},
      {StatusLabels, 28, "Special5"},
      {EmoteNames, 9, std::string("Nod\0"sv)},
      {EmoteNames, 11, std::string("SORRY\0\0\0"sv)},
      {EmoteNames, 17, std::string("Cold\0\0\0\0"sv)},
      {EmoteNames, 24, ""},
      {ActionNames, 8, std::string("Walk\0\0\0\0"sv)},
      {ActionNames, 9, "Stay"},
      {SystemMenuTexts, 6, "Delete Character And Return To Login"},
      {OptionHelpTexts, 0, "Can't PK or PK attacked when off"},
      {ServerLoadNames, 0, "Offine"},
      {ServerLoadNames, 4, "Crowded"},
      {ResourceNames, 4, "Clot"},
      {PresenceNames, 0, std::string("Online\0\0"sv)},
      {PresenceNames, 1, std::string("Online\0\0"sv)},
      {PresenceNames, 3, "Busy"},
  };
  for (const Text& t : texts)
    EXPECT_EQ(t.list.At(t.index), t.bytes) << t.bytes;
  for (int i = 10; i <= 24; ++i)
    EXPECT_EQ(ActionNames.At(i), "") << i;
}

}  // namespace
