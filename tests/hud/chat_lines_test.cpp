#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/widgets/scroll_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "tests/hud/chat_fixture.h"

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
  EXPECT_EQ(list_->GetMessageText(1), Letters(40) + "at 10:30 ok");
  EXPECT_EQ(list_->GetMessageText(99), Letters(40) + "at 10:30 ok");  // past the end: the last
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
  EXPECT_EQ(list_->Count(), 50);      // the new one shown once
  EXPECT_EQ(archived_.size(), 101u);  // the rebuild writes nothing to the archive

  // A width change re-wraps the store, the newest included, and shows the end.
  list_->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(list_->CharsPerLine, 25);
  EXPECT_EQ(list_->Count(), 50);
  EXPECT_EQ(list_->Lines.back(), "m101");
  EXPECT_EQ(list_->TopIndex, 45);
  EXPECT_EQ(bar_->Total, 50);
  EXPECT_EQ(archived_.size(), 101u);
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
  EXPECT_EQ(archived_.size(), 2u);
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
