// Word wrap and markup of message texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/boxes/markup.h"

namespace {

using Lines = std::vector<std::string>;

TEST(BoxesWrap, LinesBreakAtSpacesPairsAndLineBreaks) {
  const std::string a39(39, 'a');
  const std::string a40(40, 'a');
  const std::string space35 = std::string(34, 'a') + " " + "bcdefg";  // 41 bytes
  const struct {
    std::string text;
    int32_t limit;
    bool indent;
    Lines lines;
  } cases[] = {
      {space35, 40, false, {std::string(34, 'a') + " ", "bcdefg"}},
      {space35, 40, true, {std::string(34, 'a') + " ", "    bcdefg"}},
      // A Big5 pair whose lead is byte 40 goes whole to the next line.
      {a39 + "\xA4\x40"
             "b",
       40,
       false,
       {a39,
        "\xA4\x40"
        "b"}},
      {a39 + "\xA4\x40", 41, false, {a39 + "\xA4\x40"}},
      // A CR at 40 or before ends the line and is not kept.
      {"abc\rdef", 40, false, {"abc", "def"}},
      {a39 + "\r" + "x", 40, false, {a39, "x"}},
      // A later CR: the 40-byte rule cuts first.
      {std::string(44, 'a') + "\rx", 40, false, {a40, "aaaa", "x"}},
      // A lone lead byte at the end of the text or of a line.
      {"abc\xA4", 40, false, {"abc\xA4"}},
      {a40 + "\xA4", 40, false, {a40, "\xA4"}},
      {a39 + "\xA4", 40, false, {a39 + "\xA4"}},
      // A pair wider than the limit still leaves the text whole.
      {"\xA4\x40\xA4\x40", 1, false, {"\xA4\x40", "\xA4\x40"}},
      // A long word after the indent is cut instead of repeating the indent.
      {std::string(20, 'a'), 10, true, {std::string(10, 'a'), "    aaaaaa", "    aaaa"}},
      {"", 40, false, {}},
      // Words move whole; the blank at a break is dropped.
      {"Knight Sword", 10, false, {"Knight ", "Sword"}},
      {"ab cd ef", 5, false, {"ab cd", "ef"}},
      {"ab cd efghij", 10, true, {"ab cd ", "    efghij"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.limit, c.indent), c.lines) << c.text;
  }
}

TEST(BoxesWrap, LineBreakPosEndsAtABreakOrCutsAWordTooLong) {
  EXPECT_EQ(LineBreakPos("ab cd ef", 5), 5);      // a blank follows
  EXPECT_EQ(LineBreakPos("ab cdef", 5), 3);       // inside a word: after the blank
  EXPECT_EQ(LineBreakPos("abcdefgh", 5), 5);      // no space
  EXPECT_EQ(LineBreakPos("abcd\xA4\x40", 4), 4);  // a pair follows: cut before it
  EXPECT_EQ(LineBreakPos("ab\xA4\x40"
                         "cd",
                         4),
            4);  // a pair ends exactly there
  EXPECT_EQ(LineBreakPos("abc", 0), 1);
}

struct SpanCase {
  std::string text;
  std::string stripped;
  std::vector<TMarkupSpan> spans;
};

TMarkupSpan Span(uint8_t kind, int32_t start, int32_t end, std::string name = {}) {
  TMarkupSpan s;
  s.Kind = kind;
  s.Start = start;
  s.End = end;
  s.CloseLen = 3;
  s.OpenLen = kind == mkSound ? 9 : kind >= 17 ? 4 : kind >= mkFaceFirst ? 3 : 2;
  s.Name = std::move(name);
  return s;
}

TEST(BoxesMarkup, TagsAreStrippedAndSpansPlaced) {
  MarkupSources() = {};
  MarkupSources().PlayerName = [] { return std::string("Bob"); };
  MarkupSources().CastleGuild = [] { return std::optional<std::string>("Tigers"); };
  std::string eleven;
  for (int i = 0; i < 11; ++i)
    eleven += "#Ba/#B";
  std::vector<TMarkupSpan> ten;
  for (int i = 0; i < 10; ++i)
    ten.push_back(Span(mkBold, i + 1, i + 2));
  const SpanCase cases[] = {
      {"a#Rword/#Rb", "awordb", {Span(mkColour, 2, 6)}},
      {"#rx/#r", "x", {Span(mkColour, 1, 2)}},
      // Both letters bold, the second also coloured.
      {"#Bx#Ry/#R/#B", "xy", {Span(mkBold, 1, 3), Span(mkColour, 2, 3)}},
      {"/#Bx", "/#Bx", {}},
      {"#Rabc", "#Rabc", {}},    // no closing tag
      {"#Xa/#X", "#Xa/#X", {}},  // unknown code
      {"#", "#", {}},
      {"#Swav0151hi/#S", "hi", {Span(mkSound, 1, 3, "wav0151")}},
      {"#F3x/#F", "x", {Span(10, 1, 2)}},
      {"#F12x/#F", "x", {Span(19, 1, 2)}},
      {"#F1/#F", "", {Span(mkFaceFirst, 1, 1)}},
      // Opening and closing tags that share bytes are no span.
      {"#F/#F", "#F/#F", {}},
      // A second opening before one closing tag: the tag is taken once.
      {"#Ba#Bb/#B", "a#Bb", {Span(mkBold, 1, 5)}},
      {"#N/#N!", "Bob!", {Span(mkName, 4, 4)}},
      {"ab#E/#Ecd", "ab\rcd", {Span(mkBreak, 4, 4)}},
      {"#G/#G own", "Tigers own", {Span(mkGuild, 7, 7)}},
      // Positions do not count line breaks.
      {"ab\r#Rcd/#R", "ab\rcd", {Span(mkColour, 3, 5)}},
      // Spans after the tenth stay text.
      {eleven, std::string(10, 'a') + "#Ba/#B", ten},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    TMarkupSpans spans;
    spans[3].Kind = mkBold;  // cleared by the parse
    ParseMarkup(text, spans);
    EXPECT_EQ(text, c.stripped) << c.text;
    for (size_t i = 0; i < c.spans.size(); ++i)
      EXPECT_EQ(spans[i + 1], c.spans[i]) << c.text;
    if (c.spans.size() < size_t(kMaxSpans)) {
      EXPECT_EQ(spans[c.spans.size() + 1].Kind, mkNone) << c.text;
    }
    EXPECT_EQ(spans[0].Kind, mkNone);
  }
  MarkupSources() = {};
}

TEST(BoxesMarkup, NoCastleOwnerReplacesTheWholeText) {
  MarkupSources() = {};
  std::string text = "#Bx/#B owns #G/#G";
  TMarkupSpans spans;
  ParseMarkup(text, spans);
  EXPECT_EQ(text, "No guild own castle");
  EXPECT_EQ(spans[1].Kind, mkNone);
}

TEST(BoxesMarkup, OnlyPlainSoundNamesReachAPath) {
  EXPECT_EQ(MarkupSoundFile("wav0151"), "sound\\wav0151.wav");
  EXPECT_EQ(MarkupSoundFile("SEB_013"), "sound\\SEB_013.wav");
  for (const char* bad : {"..\\abcd", "../abcd", "ab/cdef", "a.b", "", "ab cdef"}) {
    EXPECT_EQ(MarkupSoundFile(bad), "") << bad;
  }
}

TEST(BoxesMarkup, EmoteCodesAreFoundByEntry) {
  EXPECT_EQ(EmoteAt(":)", 0), 13);
  EXPECT_EQ(EmoteAt("x-\"", 1), 4);
  EXPECT_EQ(EmoteAt("\"_", 0), 24);
  EXPECT_EQ(EmoteAt("@#", 0), 30);
  EXPECT_EQ(EmoteAt(":", 0), 0);
  EXPECT_EQ(EmoteAt(":)", 1), 0);
  EXPECT_EQ(EmoteAt(":)", 5), 0);
}

}  // namespace
