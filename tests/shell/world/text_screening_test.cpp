// Screening of names and chat lines over Big5 bytes: the boundary-aware
// search, the name and reserved-word checks, the chat check with its allowed
// phrases, and the masking with its trimming and game-master exception.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "player/player.h"
#include "shell/world/game_control.h"
#include "shell/world/text_screening.h"
#include "text/word_lists.h"

namespace {

// Big5 bytes of the words the cases use.
constexpr std::string_view kFullWidthGN = "\xA2\xD5\xA2\xDC";  // full-width G, N
constexpr std::string_view kAccount = "\xB1\x62\xB8\xB9";      // the reserved word
constexpr std::string_view kBit = "\xA4\xF1\xAF\x53";          // Cupid's short word
// Ends in the four bytes of kBit, so a text holding this word also holds the short one.
constexpr std::string_view kCupid = "\xAA\xF4\xA4\xF1\xAF\x53";
// The second byte, 46, is also an ASCII F, and B7 can be a trail byte as well. A1 B7 46 therefore
// reads as one character and a letter F, which is how the cases build a match that straddles
// characters.
constexpr std::string_view kGan = "\xB7\x46";              // a banned character
constexpr std::string_view kTreeGan = "\xBE\xF0\xB7\x46";  // allowed phrase with it
constexpr std::string_view kHello = "\xA7\x41\xA6\x6E";
// Its second byte is a backslash.
constexpr std::string_view kXu = "\xB3\x5C";

// Joining at run time keeps a hex escape from running into the text behind it: in one literal,
// \x46 followed by damn would take the d and the a as further hex digits.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (const std::string_view p : parts)
    s += p;
  return s;
}

TEST(WordSearchTest, FindsWordsOnlyFromCharacterStarts) {
  struct Case {
    const char* name;
    std::string text;
    std::string word;
    bool occurs;
  };
  // The rule depends on the word. A lone backslash is not found in 61 B3 5C, where it is a trail
  // byte, yet a longer word led by an ASCII K is found in A1 4B A5 4C although that K is a trail
  // byte.
  const Case cases[] = {
      {"empty text", "", "a", true},
      {"empty word", "abc", "", true},
      {"single byte found", "ab\\c", "\\", true},
      {"single byte not matched as a trail byte", Cat({"a", kXu}), "\\", false},
      {"single byte equal to a lead byte is skipped", Cat({kGan}), "\xB7", false},
      {"double-byte word on a boundary", Cat({kHello, kGan}), std::string(kGan), true},
      {"double-byte word on a trail byte", "\xA1\xB7\x46", std::string(kGan), false},
      {"lead byte at the very end", "ab\xB7", std::string(kGan), false},
      {"word longer than the rest", Cat({"x", kGan.substr(0, 1)}), std::string(kBit), false},
      {"ascii-led word anywhere", "\xA1K\xA5\x4C", "K\xA5\x4C", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TFCtrl::WordOccurs(c.text, c.word), c.occurs);
    const bool empty = c.text.empty() || c.word.empty();
    // ContainsWord answers the reverse of its name: true when the word is absent. Empty input
    // makes both functions true, so the expectation is not a plain negation.
    EXPECT_EQ(TFCtrl::ContainsWord(c.text, c.word), empty || !c.occurs);
  }
}

TEST(NameCheckTest, RefusesBannedPairsAndTheReservedWord) {
  struct Case {
    const char* name;
    std::string text;
    bool allowed;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"plain name", "Hero", true},
      {"mixed-case GM inside", "abgMcd", false},
      {"full-width GN", Cat({kHello, kFullWidthGN}), false},
      {"FUCK", "xFuck", false},
      {"banned character", Cat({"A", kGan}), false},
      {"banned character on a trail byte", "\xA7\xB7\x46", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TFCtrl::CheckNameText(c.text), c.allowed);
  }
  EXPECT_FALSE(TFCtrl::CheckReservedWord(Cat({"my", kAccount, "1"})));
  EXPECT_TRUE(TFCtrl::CheckReservedWord("Hero"));
  EXPECT_TRUE(TFCtrl::CheckReservedWord(""));
}

TEST(NameCheckTest, GameMastersMayUseTheCupidWordsOnly) {
  const std::string_view longWords[] = {"X!", kCupid, kBit};
  const std::string_view forbidden[] = {"", "Cupid", kBit};
  const std::string_view none[] = {""};
  const WordList longList{longWords, 1}, forbiddenList{forbidden, 1}, empty{none, 1};
  // Only the third and fourth lists carry words, so the refusals below stem from those two. The
  // short word stands in both, so a game master's pass has to hold against each.
  const shell::TScreeningLists lists{&empty, &empty, &longList, &forbiddenList, &empty};
  struct Case {
    std::string text;
    uint8_t kind;
    bool allowed;
  };
  // Kinds 105 to 107 pass with the Cupid words, 0 and 2 do not. The exemption covers the words,
  // not the whole name: with X! added, kind 106 is refused too.
  const Case cases[] = {
      {std::string(kBit), 0, false},
      {std::string(kBit), 2, false},
      {std::string(kBit), 106, true},
      {std::string(kCupid), 105, true},
      {"Cupid", 107, true},
      {"Cupid", 0, false},
      {Cat({kBit, "X!"}), 106, false},
      {"Hero", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " kind " + std::to_string(c.kind));
    EXPECT_EQ(shell::CheckNameText(c.text, c.kind, lists), c.allowed);
  }
}

TEST(ChatCheckTest, AnAllowedPhraseClearsTheWholeLine) {
  struct Case {
    const char* name;
    std::string text;
    bool clean;
  };
  // One allowed phrase settles the answer: the sixth text has damn and the banned character
  // outside the phrase and still counts as clean.
  const Case cases[] = {
      {"empty", "", true},
      {"plain", "hello there", true},
      {"banned character", Cat({"hi ", kGan}), false},
      {"banned English word", "damn", false},
      {"allowed phrase alone", std::string(kTreeGan), true},
      {"allowed phrase and a banned word", Cat({kTreeGan, " damn ", kGan}), true},
      {"banned character on a trail byte", "\xA1\xB7\x46", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TFCtrl::IsTextClean(c.text), c.clean);
  }
}

TEST(MaskTest, MasksBannedBytesAndTrims) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t kind;
    std::string masked;
  };
  // Masking writes one asterisk per byte, so only trimming changes the length. An allowed phrase
  // protects just its own bytes here: BE F0 B7 46 20 B7 46 becomes BE F0 B7 46 20 2A 2A.
  const Case cases[] = {
      {"empty", "", 0, ""},
      {"all spaces unchanged", "   ", 0, "   "},
      {"trimmed", "  hello  ", 0, "hello"},
      {"banned character, two asterisks", Cat({" ", kHello, kGan, " "}), 0, Cat({kHello, "**"})},
      {"every occurrence", "damn damn", 0, "**** ****"},
      {"allowed phrase kept, the rest masked", Cat({kTreeGan, " ", kGan}), 0,
       Cat({kTreeGan, " **"})},
      {"trail-byte occurrence kept", "\xA1\xB7\x46", 0, "\xA1\xB7\x46"},
      {"lead byte at the end", "ab\xB7", 0, "ab\xB7"},
      {"game master trimmed, unmasked", Cat({" ", kGan, " damn "}), 106, Cat({kGan, " damn"})},
      {"developer is masked", "damn", 2, "****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shell::MaskBannedWords(c.text, c.kind, shell::GameScreeningLists()), c.masked);
  }
}

TEST(MaskTest, FollowsTheLocalPlayersAccount) {
  EXPECT_EQ(TFCtrl::MaskBannedWords(" damn "), "****");  // no player: ordinary
  TPlayer master;
  master.Id = 201;  // a game master's account
  LocalPlayer = &master;
  EXPECT_EQ(TFCtrl::MaskBannedWords(" damn "), "damn");
  master.Id = 5000;
  EXPECT_EQ(TFCtrl::MaskBannedWords(" damn "), "****");
  // The global would otherwise keep the address of a local that ends with this test.
  LocalPlayer = nullptr;
}

}  // namespace
