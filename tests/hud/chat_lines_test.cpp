#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widgets/scroll_bar.h"
#include "hud/chat_emoticons.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "tests/hud/chat_fixture.h"
#include "text/line_breaks.h"

namespace {

class ChatLines : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    list_ = new TFq_CharMsg();
    bar_ = new TFq_ScrollButton();
    list_->AttachScrollBar(bar_);
    list_->TopAligned = false;
    list_->SetBounds(0, 0, 400, 100);  // 50 bytes a line, 5 rows
  }
  void TearDown() override {
    delete list_;
    delete bar_;
    ChatTest::TearDown();
  }
  TFq_CharMsg* list_ = nullptr;
  TFq_ScrollButton* bar_ = nullptr;
};

std::string Letters(size_t n, char first = 'a') {
  std::string s;
  for (size_t i = 0; i < n; ++i)
    s += char(first + i % 26);
  return s;
}

}  // namespace

TEST_F(ChatLines, SplitsWithoutCuttingCharactersAndIndentsContinuations) {
  const std::string text = Letters(150);
  EXPECT_EQ(list_->AddText(text, 1, true, 0, false), 4);
  EXPECT_EQ(list_->Lines,
            (std::vector<std::string>{text.substr(0, 50), "    " + text.substr(50, 46),
                                      "    " + text.substr(96, 46), "    " + text.substr(142)}));
  EXPECT_EQ(list_->LineKinds, (std::vector<uint8_t>(4, 1)));
  EXPECT_EQ(list_->LineColors.size(), 4u);

  // A Big5 character whose lead byte would be byte 50 moves whole.
  list_->ClearAll();
  const std::string big5 = Letters(49) + "\xA4\x40" + "xyz";
  list_->AddText(big5, 0, true, 0, false);
  EXPECT_EQ(list_->Lines, (std::vector<std::string>{Letters(49), "    \xA4\x40xyz"}));

  // A carriage return breaks the line; the line after it has no indent.
  list_->ClearAll();
  list_->AddText("123456789\rrest", 0, true, 0, false);
  EXPECT_EQ(list_->Lines, (std::vector<std::string>{"123456789", "rest"}));
}

TEST_F(ChatLines, LinesEndBetweenWordsAndTheCopyKeepsTheBlanks) {
  const std::string text = "(Local)Ben:Ann, will you marry me? Choose me in the partner list.";
  list_->AddText(text, 1, true, 0, false);
  EXPECT_EQ(list_->Lines,
            (std::vector<std::string>{"(Local)Ben:Ann, will you marry me? Choose me in ",
                                      "    the partner list."}));
  EXPECT_EQ(list_->GetMessageText(1), "Ann, will you marry me? Choose me in the partner list.");
}

TEST_F(ChatLines, NarrowListsStillEnd) {
  // Widths that give at most 4 bytes a line (and a lead byte at byte 1)
  // take one character a line and no indent.
  for (int32_t width : {32, 8, 0, -16}) {
    list_->ClearAll();
    list_->SetBounds(0, 0, width, 100);
    const std::string text =
        "ab\xA4\x40"
        "cdef";
    const int32_t added = list_->AddText(text, 0, true, 0, false);
    std::string joined;
    for (const std::string& line : list_->Lines)
      joined += line;
    EXPECT_EQ(joined, text) << width;
    EXPECT_GT(added, 0) << width;
    EXPECT_LE(added, int32_t(text.size())) << width;
  }
}

TEST_F(ChatLines, CopyReturnsTheWholeMessageWithoutItsLabel) {
  list_->AddText("(World)Bob:" + Letters(100), 1, true, 0, false);
  list_->AddText("(Team)Ann:see you :) at 10:30 " + Letters(60), 5, true, 0, false);
  ASSERT_EQ(list_->Count(), 5);
  EXPECT_EQ(list_->GetMessageText(2), Letters(100));  // from the third line
  EXPECT_EQ(list_->GetMessageText(3), "see you :) at 10:30 " + Letters(60));
  // A continuation line's colons stay (it holds "10:30" here).
  list_->ClearAll();
  list_->AddText("(Team)Ann:" + Letters(40) + " at 10:30 ok", 5, true, 0, false);
  ASSERT_EQ(list_->Count(), 2);
  EXPECT_EQ(list_->Lines[1], "     at 10:30 ok");
  EXPECT_EQ(list_->GetMessageText(1), Letters(40) + " at 10:30 ok");
  EXPECT_EQ(list_->GetMessageText(99), Letters(40) + " at 10:30 ok");  // past the end: the last
  EXPECT_EQ(list_->GetMessageText(-1), "");
}

TEST_F(ChatLines, CapKeepsMessageNumbersApartAndCopiesTheNewest) {
  // 3-line messages past the 99-line cap: the oldest lines drop, a message
  // at the top may lose only some of its lines.
  for (int m = 0; m < 40; ++m)
    list_->AddText(Letters(130, char('a' + m % 26)), 0, true, 0, false);
  EXPECT_EQ(list_->Count(), 99);
  // Each message's lines are contiguous: no number comes back after another.
  std::set<uint32_t> done;
  for (size_t i = 0; i < list_->Lines.size(); ++i) {
    const uint32_t no = list_->LineMessageNos[i];
    EXPECT_EQ(done.count(no), 0u) << "line " << i;
    if (i + 1 == list_->Lines.size() || list_->LineMessageNos[i + 1] != no) done.insert(no);
  }
  const std::string newest = "(World)Zed:" + Letters(120);
  list_->AddText(newest, 1, true, 0, false);
  EXPECT_EQ(list_->GetMessageText(list_->Count() - 1), Letters(120));
  EXPECT_EQ(list_->GetMessageText(list_->Count() - 3), Letters(120));
}

TEST_F(ChatLines, TheHundredAndFirstMessageStaysInTheStore) {
  for (int m = 1; m <= 101; ++m)
    list_->AddText(std::string("m").append(std::to_string(m)), 0, true, 0, false);
  ASSERT_EQ(list_->Store.size(), 50u);
  EXPECT_EQ(list_->Store.front().Text, "m52");
  EXPECT_EQ(list_->Store.back().Text, "m101");
  EXPECT_EQ(list_->Lines.front(), "m52");
  EXPECT_EQ(list_->Lines.back(), "m101");
  EXPECT_EQ(list_->Count(), 50);       // the new one shown once
  EXPECT_EQ(Archived().size(), 101u);  // the rebuild writes nothing to the archive

  // A width change re-wraps the store, the newest included, and shows the end.
  list_->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(list_->CharsPerLine, 25);
  EXPECT_EQ(list_->Count(), 50);
  EXPECT_EQ(list_->Lines.back(), "m101");
  EXPECT_EQ(list_->TopIndex, 45);
  EXPECT_EQ(bar_->Total, 50);
  EXPECT_EQ(Archived().size(), 101u);
}

TEST_F(ChatLines, ForbiddenWordsAreDroppedOnlyForSenders) {
  ChatLinks().IsTextClean = [](const std::string& body) {
    return body.find("bad") == std::string::npos;
  };
  EXPECT_EQ(list_->AddText("(World)bad guy:hello", 1, true, 77, false),
            1);  // the name is not tested
  EXPECT_EQ(list_->AddText("(World)Bob:a bad word", 1, true, 77, false), 0);
  EXPECT_EQ(list_->AddText("a bad word", 0, true, 0, false), 1);
  EXPECT_EQ(list_->Lines, (std::vector<std::string>{"(World)bad guy:hello", "a bad word"}));
  EXPECT_EQ(list_->Store.size(), 2u);
  EXPECT_EQ(Archived().size(), 2u);
  EXPECT_EQ(list_->LineSenders, (std::vector<uint32_t>{77, 0}));
}

TEST_F(ChatLines, FloodsAreThinnedBeforeSplitting) {
  list_->AddText("hi :):):):):)", 0, true, 0, false);
  EXPECT_EQ(list_->Lines, (std::vector<std::string>{"hi :):):)"}));
  EXPECT_EQ(list_->Store.back().Text, "hi :):):):):)");  // the store keeps what was said
}

TEST_F(ChatLines, DeleteAndKindColoursIgnoreWhatIsOutOfRange) {
  list_->AddText("one", 0, true, 0, false);
  list_->DeleteLine(5);
  list_->DeleteLine(-1);
  EXPECT_EQ(list_->Count(), 1);
  list_->SetKindColor(12, 0x123456);
  list_->SetKindColor(11, 0x654321);
  EXPECT_EQ(list_->KindColours[11], 0x654321u);
  list_->DeleteLine(0);
  EXPECT_EQ(list_->Count(), 0);
  EXPECT_TRUE(list_->LineKinds.empty() && list_->LineSenders.empty() &&
              list_->LineMessageNos.empty());
  EXPECT_EQ(list_->AddText("", 0, true, 0, false), 0);
}

namespace {

// The split as first written: the text left is cut from the front line by
// line, each time looked at whole. The split must give the same lines.
std::vector<std::string> ReferenceSplit(std::string text, int32_t perLine, bool indent) {
  const bool indentFits = perLine > 4;
  bool indented = false;
  const auto cut = [&](const std::string& s) {
    int32_t n = int64_t(s.size()) <= perLine ? int32_t(s.size()) : WrapLength(s, perLine);
    if (n <= 0) n = uint8_t(s[0]) >= 0x80 && s.size() >= 2 ? 2 : 1;
    // A line of only the indent takes the character after it.
    if (indented && n == 4) n = uint8_t(s[4]) >= 0x80 && s.size() >= 6 ? 6 : 5;
    return size_t(n);
  };
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t cr = text.find('\r');
    const int64_t p = cr == std::string::npos ? 0 : int64_t(cr) + 1;
    size_t n;
    if (p == 0) {
      for (int32_t t = 0; t < 51 && CollapseEmoticonRun(text); ++t) {
      }
      n = cut(text);
      lines.push_back(text.substr(0, n));
      text.erase(0, n);
      indented = indent && indentFits && !text.empty();
      if (indented) text.insert(0, "    ");
    } else if (p <= perLine) {
      lines.push_back(text.substr(0, size_t(p - 1)));
      text.erase(0, size_t(p));
      indented = false;
    } else {
      n = cut(text);
      lines.push_back(text.substr(0, n));
      text.erase(0, n);
      indented = indent && indentFits;
      if (indented) text.insert(0, "    ");
    }
  }
  return lines;
}

std::string Repeat(std::string_view piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i)
    s += piece;
  return s;
}

}  // namespace

TEST_F(ChatLines, SplitsLongAndDoubleByteTextAtTheRightPlaces) {
  const std::string big5 = "\xA4\x40";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"exactly one line", Letters(50), {Letters(50)}},
      {"one byte over", Letters(51), {Letters(50), "    y"}},
      {"continuation exactly full", Letters(96), {Letters(50), "    " + Letters(96).substr(50)}},
      {"double-byte only", Repeat(big5, 30), {Repeat(big5, 25), "    " + Repeat(big5, 5)}},
      {"double-byte one byte off",
       "a" + Repeat(big5, 30),
       {"a" + Repeat(big5, 24), "    " + Repeat(big5, 6)}},
      {"breaks after a cut",
       "abc\r" + Letters(60) + "\r\rx",
       {"abc", Letters(50), "    " + Letters(60).substr(50), "", "x"}},
      {"a flood met only on a later line",
       "XD" + Letters(48) + ":):):):):)",
       {"XD" + Letters(48), "    :):):)"}},
  };
  for (const Case& c : cases) {
    list_->ClearAll();
    EXPECT_EQ(list_->AddText(c.text, 3, true, 0, false), int32_t(c.lines.size())) << c.what;
    EXPECT_EQ(list_->Lines, c.lines) << c.what;
  }

  // 64 KB: the kind, sender and message number go with every line, and the
  // 99 lines kept are the message's last.
  list_->ClearAll();
  const std::string longText = "(World)Bob:" + Letters(65536 - 11);
  const int32_t added = list_->AddText(longText, 6, true, 42, true);
  EXPECT_EQ(added, 1 + int32_t((longText.size() - 50 + 45) / 46));
  ASSERT_EQ(list_->Count(), TFq_CharMsg::kMaxLines);
  EXPECT_EQ(list_->Lines.back(), "    " + longText.substr(50 + 46 * size_t(added - 2)));
  EXPECT_EQ(list_->Lines.front(), "    " + longText.substr(50 + 46 * size_t(added - 100), 46));
  EXPECT_EQ(list_->LineKinds, std::vector<uint8_t>(99, 6));
  EXPECT_EQ(list_->LineSenders, std::vector<uint32_t>(99, 42));
  EXPECT_EQ(std::set<uint32_t>(list_->LineMessageNos.begin(), list_->LineMessageNos.end()).size(),
            1u);
}

TEST_F(ChatLines, AFiveByteListStillEndsOnADoubleByteCharacter) {
  // The indent leaves one byte, too little for the character: it goes on
  // the indent's line instead of the split never ending.
  list_->SetBounds(0, 0, 40, 100);
  list_->AddText(
      "abcde\xA4\x40"
      "f",
      0, true, 0, false);
  EXPECT_EQ(list_->Lines, (std::vector<std::string>{"abcde", "    \xA4\x40", "    f"}));
}

TEST_F(ChatLines, SplitGivesTheLinesOfTheWholeTextSplit) {
  // Mixed texts (letters, blanks, double-byte characters, line breaks,
  // emoticon codes and floods of them) at widths around the indent's.
  const std::vector<std::string> pieces = {"ab",   " ",    "\xA4\x40", "\xB0\xAA", "\r",
                                           ":)",   "XD",   "==",       "=",        ":):):):):)",
                                           "XDXD", "\xA4", "wordy"};
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int32_t width : {0, 8, 40, 48, 72, 400}) {
    list_->SetBounds(0, 0, width, 100);
    for (int round = 0; round < 60; ++round) {
      std::string text;
      const size_t count = 1 + next() % 80;
      for (size_t i = 0; i < count; ++i)
        text += pieces[next() % pieces.size()];
      for (const bool indent : {true, false}) {
        list_->ClearAll();
        list_->AddText(text, 0, indent, 0, false);
        std::vector<std::string> expected = ReferenceSplit(text, list_->CharsPerLine, indent);
        if (expected.size() > size_t(TFq_CharMsg::kMaxLines))
          expected.erase(expected.begin(), expected.end() - TFq_CharMsg::kMaxLines);
        EXPECT_EQ(list_->Lines, expected) << "width " << width << " round " << round;
      }
    }
  }
}
