// The multi-line editor: lines cut without splitting Big5 characters, the
// letter memo's narrow lines, editing across display lines, limits, the
// wheel, read-only memos, paste and the emote pictures.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "gui/lists/emote_codes.h"
#include "gui/lists/memo.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/clipboard.h"
#include "platform/display_globals.h"
#include "platform/key_codes.h"
#include "tests/gui/gui_fixture.h"
#include "text/draw_font.h"

namespace {

using namespace keys;
const std::string kBig = "\xA4\xA4";  // one double-byte character

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// 40 bytes a line (328 = 40 x 8 + 8), three rows (60 / (18 + 2)).
template <class Memo = TFq_Memo>
struct Sized : Memo {
  Sized() { this->SetBounds(0, 0, 328, 60); }
  void Key(uint16_t key, TShiftState shift = 0) { this->KeyDown(key, shift); }
  void Type(const std::string& bytes) { this->TypeText(bytes); }
  // The text with the caret where a window's keys would have put it.
  void Put(const std::string& text, int32_t row, int32_t col) {
    this->Reflow(text, 0);
    this->CaretRow = row;
    this->CaretCol = col;
    this->CurrentLine = this->Lines.at(size_t(row));
    this->CurrentLineLength = int32_t(this->CurrentLine.size());
  }
};

}  // namespace

TEST(MemoReflow, CutsLinesWithoutSplittingCharacters) {
  const std::string six = "1\r2\r3\r4\r5\r6\r";
  struct Case {
    const char* name;
    bool letter;
    int32_t mode;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"double-byte text cut after 40 bytes",
       false,
       0,
       Repeat(kBig, 30),
       {Repeat(kBig, 20), Repeat(kBig, 10)}},
      {"one byte in front: first cut after 39",
       false,
       0,
       "a" + Repeat(kBig, 30),
       {"a" + Repeat(kBig, 19), Repeat(kBig, 11)}},
      {"a CR right after a full cut makes no empty line",
       false,
       0,
       std::string(40, 'a') + "\rb",
       {std::string(40, 'a'), "b"}},
      {"short lines end at their CR", false, 0, "ab\r\rcd", {"ab", "", "cd"}},
      {"a rebuild keeps an empty line after a final CR", false, 2, "ab\r", {"ab", ""}},
      {"a quotation marks each line and ends empty", false, 1, "ab\rcd", {">ab", ">cd", ""}},
      {"letter: seventh line over 17 bytes cut at 17",
       true,
       0,
       six + std::string(20, 'x') + "\r",
       {"1", "2", "3", "4", "5", "6", std::string(17, 'x'), "xxx"}},
      {"letter: 16 before a split character",
       true,
       0,
       six + std::string(16, 'x') + kBig + "yy\r",
       {"1", "2", "3", "4", "5", "6", std::string(16, 'x'), kBig + "yy"}},
      {"letter: text without a CR still cut at 40",
       true,
       0,
       six + std::string(30, 'x'),
       {"1", "2", "3", "4", "5", "6", std::string(30, 'x')}},
      {"letter: the first six lines keep 40",
       true,
       0,
       std::string(20, 'x') + "\r",
       {std::string(20, 'x')}},
      {"ordinary memo: the seventh line keeps 40",
       false,
       0,
       six + std::string(20, 'x') + "\r",
       {"1", "2", "3", "4", "5", "6", std::string(20, 'x')}},
      {"a shown text ends its lines between words",
       false,
       0,
       "Ann, meet me by the well at dusk. Ben, bring the rope",
       {"Ann, meet me by the well at dusk. Ben, ", "bring the rope"}},
      {"a typed text is cut where the caret wraps",
       false,
       2,
       "Ann, meet me by the well at dusk. Ben, bring the rope",
       {"Ann, meet me by the well at dusk. Ben, b", "ring the rope"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sized<TFq_Memo> plain;
    Sized<TLetterMemo> letter;
    TFq_Memo& m = c.letter ? static_cast<TFq_Memo&>(letter) : plain;
    m.Reflow(c.text, c.mode);
    EXPECT_EQ(m.Lines, c.lines);
    EXPECT_EQ(m.LineCount, int32_t(c.lines.size()));
  }
}

TEST(MemoReflow, WithoutALineWidthOnlyCRsEndLines) {
  TFq_Memo m;  // no bounds: CharsPerLine 0
  m.Reflow(std::string(100, 'a') + "\r" + kBig, 0);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{std::string(100, 'a'), kBig}));
  m.SetCharsPerLine(1);  // one byte a line: a double-byte character still stays whole
  m.Reflow("a" + kBig + "b", 0);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"a", kBig, "b"}));
}

TEST(MemoTyping, PastARowEndTheCaretTakesTheNextRowAndThePageScrolls) {
  Sized<> m;
  m.Type(std::string(40, 'a'));
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.CaretCol, 40);
  m.Type(kBig);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{std::string(40, 'a'), kBig}));
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretCol, 2);  // the character's size
  m.Type(std::string(38, 'b') + "c" + std::string(39, 'd'));
  EXPECT_EQ(m.CaretRow, 2);
  EXPECT_EQ(m.TopLine, 0);
  m.Type("e");  // past the last row
  EXPECT_EQ(m.CaretRow, 2);
  EXPECT_EQ(m.TopLine, 1);
  EXPECT_EQ(m.CaretCol, 1);
  EXPECT_EQ(m.Text,
            std::string(40, 'a') + kBig + std::string(38, 'b') + "c" + std::string(39, 'd') + "e");
  // Typing in the middle inserts at the caret's place in the text.
  m.TopLine = 0;
  m.CaretRow = 1;
  m.CaretCol = 2;
  m.Type("X");
  EXPECT_EQ(m.Text.substr(40, 4), kBig + "Xb");
}

TEST(MemoKeys, EditsAcrossDisplayLines) {
  struct Case {
    const char* name;
    std::string text;
    int32_t row, col;
    std::vector<uint16_t> keys;
    std::string typed;
    std::string wantText;
    int32_t wantRow, wantCol;
  } cases[] = {
      {"Backspace at a line start joins the lines", "ab\rcd", 1, 0, {kBackspace}, "", "abcd", 0, 2},
      {"Backspace takes a whole character", "a" + kBig, 0, 3, {kBackspace}, "", "a", 0, 1},
      {"Backspace takes an emote code whole", "x:)", 0, 3, {kBackspace}, "", "x", 0, 1},
      {"a code after a trail byte is not a code", "\xA4@#", 0, 3, {kBackspace}, "", "\xA4@", 0, 2},
      {"Backspace at the text's start does nothing", "ab", 0, 0, {kBackspace}, "", "ab", 0, 0},
      {"Delete at a line end joins the lines", "ab\rcd", 0, 2, {kDelete}, "", "abcd", 0, 2},
      {"Delete takes a whole character", kBig + "b", 0, 0, {kDelete}, "", "b", 0, 0},
      {"Enter breaks the line", "abcd", 0, 2, {kEnter}, "", "ab\rcd", 1, 0},
      {"overwrite replaces a whole character", "a" + kBig + "b", 0, 1, {kInsert}, "x", "axb", 0, 2},
      {"overwrite mode: Enter inserts nothing", "abcd", 0, 2, {kInsert, kEnter}, "", "abcd", 1, 0},
      {"Left over a code moves two bytes", "a:)", 0, 3, {kLeft}, "", "a:)", 0, 1},
      {"Left at a line start goes to the end of the line above",
       "abc\rd",
       1,
       0,
       {kLeft},
       "",
       "abc\rd",
       0,
       3},
      {"Right at a line end goes to the next line", "abc\rd", 0, 3, {kRight}, "", "abc\rd", 1, 0},
      {"Right over a character moves two bytes", kBig + "a", 0, 0, {kRight}, "", kBig + "a", 0, 2},
      {"Up keeps the column inside the shorter line",
       "ab\rcdef",
       1,
       4,
       {kUp},
       "",
       "ab\rcdef",
       0,
       2},
      {"Down moves past a trail byte", "abc\ra" + kBig, 0, 2, {kDown}, "", "abc\ra" + kBig, 1, 3},
      {"Home and End", "abc", 0, 1, {kEnd}, "", "abc", 0, 3},
      {"Home", "abc", 0, 2, {kHome}, "", "abc", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sized<> m;
    m.Put(c.text, c.row, c.col);
    for (uint16_t k : c.keys)
      m.Key(k);
    m.Type(c.typed);
    EXPECT_EQ(m.Text, c.wantText);
    EXPECT_EQ(m.CaretRow, c.wantRow);
    EXPECT_EQ(m.CaretCol, c.wantCol);
  }
}

TEST(MemoTyping, LimitsCountDisplayBytesAndFiltersDropCharacters) {
  Sized<> m;
  m.MaxLength = 152;
  m.Type(std::string(151, 'a'));
  m.Type(kBig);  // 151 bytes held: still accepted
  EXPECT_EQ(m.Text.size(), 153u);
  m.Type("b");
  EXPECT_EQ(m.Text.size(), 153u);
  int keys = 0;
  m.OnKey = [&](uint16_t) { ++keys; };
  m.Key(kEnter);  // a full memo takes no line break and tells nobody
  EXPECT_EQ(m.Text.size(), 153u);
  EXPECT_EQ(keys, 0);

  Sized<> digits;
  digits.InputFilter = 1;
  digits.Type("1a 2" + kBig + "\r\t3");
  EXPECT_EQ(digits.Text, "123");
}

TEST(MemoWheel, DownOnTheLastPageFiresOnScrollBottom) {
  Sized<> m;
  TFq_ScrollButton bar;
  m.AttachScrollBar(&bar);
  for (int i = 0; i < 10; ++i)
    m.AddLine("line " + std::to_string(i));
  ASSERT_EQ(m.LineCount, 10);
  int bottoms = 0;
  m.OnScrollBottom = [&](TFq_Memo& sender) {
    EXPECT_EQ(&sender, &m);
    ++bottoms;
  };
  bool handled = false;
  for (int i = 0; i < 6; ++i)
    m.WheelDown(0, {}, handled);
  // The last place is count - LinesPerPage - 1.
  EXPECT_EQ(m.TopLine, 6);
  EXPECT_EQ(bar.Position, 6);
  EXPECT_EQ(bottoms, 0);
  m.WheelDown(0, {}, handled);
  EXPECT_EQ(m.TopLine, 6);
  EXPECT_EQ(bottoms, 1);
  m.WheelUp(0, {}, handled);
  EXPECT_EQ(m.TopLine, 5);
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(bar.Position, 5);
}

TEST(MemoKeys, ReadOnlyScrollsWithArrowsAndTellsOnKey) {
  Sized<> m;
  for (int i = 0; i < 6; ++i)
    m.AddLine("line " + std::to_string(i));
  m.ReadOnly = true;
  std::vector<uint16_t> told;
  m.OnKey = [&](uint16_t key) { told.push_back(key); };
  for (int i = 0; i < 3; ++i)
    m.Key(kDown);
  EXPECT_EQ(m.TopLine, 1);
  EXPECT_EQ(m.CaretRow, 2);
  m.Key(kUp);
  for (uint16_t k : {kBackspace, kDelete, kSpace, kEnter})
    m.Key(k);
  m.Type("x");
  EXPECT_EQ(told, (std::vector<uint16_t>{kDown, kDown, kDown, kUp}));
  EXPECT_EQ(m.Text, "line 0\rline 1\rline 2\rline 3\rline 4\rline 5\r");
}

TEST(MemoPaste, CtrlVTypesTheClipboardByteByByte) {
  platform::MemoryClipboard clip;
  platform::SetClipboard(&clip);
  clip.SetText("ab\rc" + kBig + "\n");
  Sized<> m;
  m.Key('V', ssCtrl);
  // CR is dropped as typed; a line feed goes in as a byte.
  EXPECT_EQ(m.Text, "abc" + kBig + "\n");
  EXPECT_TRUE(m.SuppressChar);
  m.KeyChar(0x16);  // the Ctrl+V character itself
  EXPECT_EQ(m.Text.size(), 6u);

  // A letter memo's paste and edits keep the letter's narrow lines.
  Sized<TLetterMemo> letter;
  letter.Reflow("1\r2\r3\r4\r5\r6\r", 0);
  letter.CaretRow = 2;
  letter.TopLine = 4;
  clip.SetText(std::string(20, 'x'));
  letter.Key(118, ssCtrl);
  letter.Key(kEnter);
  EXPECT_EQ(letter.Lines[6], std::string(17, 'x'));
  letter.Key(kBackspace);
  EXPECT_EQ(letter.Lines[6], std::string(17, 'x'));
  platform::SetClipboard(nullptr);
}

TEST(MemoLines, AddWrappedTextIndentsContinuations) {
  Sized<> m;
  m.SetCharsPerLine(10);
  m.Clear(false);
  m.AddWrappedText("abcdefghijklmno\rxy", true);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"", "abcdefghij", "    klmno", "xy"}));
  // Words move to the next line whole.
  m.Clear(false);
  m.AddWrappedText("at the well", false);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"", "at the ", "well"}));
  EXPECT_EQ(m.Text, "");  // only the display lines grow
  // Too narrow to indent: four spaces and a split character would come back
  // for ever.
  m.SetCharsPerLine(5);
  m.AddWrappedText("abcde\xA4\xA4\xA5\xA5", true);
  EXPECT_EQ(m.Lines.back(), "\xA4\xA4\xA5\xA5");
}

// Every code is found at any place, by its number; other pairs, a code's
// first byte alone at the end and places past the end are none.
TEST(EmoteCodeLookup, EachCodeByItsNumberAndNothingElse) {
  for (size_t k = 1; k < EmoteCodes.size(); ++k) {
    const std::string s = "ab" + std::string(EmoteCodes[k]);
    EXPECT_EQ(EmoteCodeAt(s, 2), k) << EmoteCodes[k];
    EXPECT_EQ(EmoteCodeAt(s, 1), 0u) << EmoteCodes[k];
    EXPECT_EQ(EmoteCodeAt(s.substr(0, 3), 2), 0u) << EmoteCodes[k];
  }
  struct Case {
    std::string_view Text;
    size_t At;
    size_t Code;
  };
  for (const Case& c :
       {Case{":):(", 2, 16}, Case{":):(", 1, 0}, Case{":)", 2, 0}, Case{":)", 9, 0}, Case{"", 0, 0},
        Case{"\xA4:", 0, 0}, Case{std::string_view("\0:)", 3), 1, 13}})
    EXPECT_EQ(EmoteCodeAt(c.Text, c.At), c.Code) << c.Text << " at " << c.At;
}

class MemoDrawing : public GuiTest {};

TEST_F(MemoDrawing, EmoteCodesDrawAsPicturesAndTheCaretOnFocus) {
  const fixtures::Rgb face{0xFF, 0xE0, 0}, caretColour{0, 0xFF, 0x20};
  AddSolid("icon_expre_13", 16, 32, face);
  fixtures::Picture caret(8, 18, caretColour);
  caret.At(0, 0) = {0, 0, 0};
  AddPicture("inputCursor", caret);
  TFq_FixedForm* w = NewWindow("", 0, 0, 400, 200);
  auto* m = new TFq_Memo(w);
  m->SetBounds(20, 30, 328, 60);
  m->ShowEmotes = true;
  m->Reflow("ab:)\rc", 0);
  Frame();
  // ":)" is code 13 at byte index 2: the picture at x 20 + 2 x 8.
  EXPECT_EQ(Fb(36, 30), To565(face));
  EXPECT_EQ(Fb(51, 45), To565(face));
  EXPECT_NE(Fb(52, 30), To565(face));
  EXPECT_NE(Fb(36, 50), To565(face));  // the second row has none

  m->KindName = "BulletinMemo";
  ClearFrameBuffer();
  Frame();
  EXPECT_NE(Fb(36, 30), To565(face));

  // Caret: row 1, column 1 at (20 + 8 - 1, 30 + 20).
  m->CaretRow = 1;
  m->CaretCol = 1;
  device_.SetFocusObject(m);
  FrameTime = 1000;
  Frame();  // the focus is seen after the drawing
  Frame();
  EXPECT_EQ(Fb(28, 51), To565(caretColour));
  EXPECT_EQ(Fb(28, 67), To565(caretColour));
  EXPECT_NE(Fb(30, 51), To565(caretColour));  // 3 pixels wide
  m->ReadOnly = true;
  ClearFrameBuffer();
  FrameTime = 1400;  // blinks back on, but a read-only memo shows none
  Frame();
  Frame();
  FrameTime = 1800;
  Frame();
  EXPECT_NE(Fb(28, 51), To565(caretColour));
  FrameTime = 0;
}

TEST_F(MemoDrawing, AnEmoteCodeLeavesBlanksInTheTextUnlessOnABulletin) {
  fixtures::WriteFontFolder(dir_);
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  const auto draw = [&](const std::string& text, bool emotes, const std::string& kind) {
    ClearFrameBuffer();
    TFq_FixedForm* w = NewWindow("", 0, 0, 400, 100);
    auto* m = new TFq_Memo(w);
    m->SetBounds(10, 10, 328, 60);
    m->SetColor(0xFFFFFF);
    m->ShowEmotes = emotes;
    m->KindName = kind;
    m->Reflow(text, 0);
    Frame();
    std::vector<uint16_t> pixels(FrameBuffer, FrameBuffer + 800 * 100);
    handler_->RemoveWindow(w);
    delete w;
    return pixels;
  };
  const auto blanks = draw("ab  c", false, "NormalMemo");
  EXPECT_EQ(draw("ab:)c", true, "NormalMemo"), blanks);
  EXPECT_NE(draw("ab:)c", false, "NormalMemo"), blanks);
  EXPECT_NE(draw("ab:)c", true, "BulletinMemo"), blanks);
  // A trail byte that looks like the start of a code is part of its character.
  EXPECT_EQ(draw("\xA4:)", true, "NormalMemo"), draw("\xA4:)", false, "NormalMemo"));
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}
