// The one-line editor: Big5 characters move and go as units, limits,
// filters, paste, password masking and the caret window.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "gui/lists/editor.h"
#include "platform/clipboard.h"
#include "platform/display_globals.h"
#include "platform/key_codes.h"
#include "platform/locale.h"
#include "tests/gui/gui_fixture.h"
#include "text/draw_font.h"

namespace {

using namespace keys;

// An editor whose window shows 10 bytes (88 = 10 x 8 + 4 caption + 2 + 2).
struct Editor : TFq_Editor {
  Editor() { SetPicture("", 0, 0, 88, 24, false, 0, 0, 0, 0); }
  void Key(uint16_t key, TShiftState shift = 0) { KeyDown(key, shift); }
  void Type(const std::string& bytes) {
    for (char c : bytes)
      KeyChar(uint8_t(c));
  }
  // Text with the caret placed as a window would place it.
  void Put(const std::string& text, int32_t caret) {
    SetText(text);
    CaretPos = caret;
    CaretColumn = caret;
  }
};

// Every caret place lies on a character boundary of the text.
bool CaretOnBoundary(const TFq_Editor& e) {
  if (e.CaretPos < 0 || e.CaretPos > e.TextLength) return false;
  size_t i = 0;
  while (i < size_t(e.CaretPos))
    i += uint8_t(e.Text[i]) >= 0x80 ? 2 : 1;
  return i == size_t(e.CaretPos);
}

}  // namespace

TEST(EditorKeys, DoubleByteCharactersMoveAndGoWhole) {
  const std::string big = "\xA4\xA4", big2 = "\xA5\xA5";
  struct Case {
    std::string text;
    int32_t caret;
    uint16_t key;
    std::string wantText;
    int32_t wantCaret;
  } cases[] = {
      {"a" + big + "b", 3, kLeft, "a" + big + "b", 1},
      {"a" + big + "b", 1, kRight, "a" + big + "b", 3},
      {"a" + big + "b", 3, kBackspace, "ab", 1},
      {"a" + big + "b", 1, kDelete, "ab", 1},
      {big + big2, 4, kBackspace, big, 2},
      {big + big2, 2, kDelete, big, 2},
      {big, 0, kLeft, big, 0},
      {big, 2, kRight, big, 2},
      {big, 0, kBackspace, big, 0},
      {big, 2, kDelete, big, 2},
      // A caret that a window put inside a character goes back to its start.
      {big, 1, kBackspace, big, 0},
      {big, 1, kDelete, "", 0},
      {big + "x", 1, kRight, big + "x", 2},
      // A lone lead byte at the end goes as one byte.
      {"a\xA4", 1, kDelete, "a", 1},
      {"a\xA4", 2, kBackspace, "a", 1},
      {"a\xA4", 1, kRight, "a\xA4", 2},
      {"ab" + big, 4, kHome, "ab" + big, 0},
      {"ab" + big, 0, kEnd, "ab" + big, 4},
      {"ab" + big, 2, kEsc, "", 0},
  };
  for (const Case& c : cases) {
    Editor e;
    e.Put(c.text, c.caret);
    e.Key(c.key);
    EXPECT_EQ(e.Text, c.wantText) << c.text << " key " << c.key;
    EXPECT_EQ(e.TextLength, int32_t(c.wantText.size())) << c.text << " key " << c.key;
    EXPECT_EQ(e.CaretPos, c.wantCaret) << c.text << " key " << c.key;
  }
}

TEST(EditorTyping, LeadByteWaitsForItsTrailAndLimitsCountBytes) {
  Editor e;
  int changes = 0;
  e.OnChange = [&] { ++changes; };
  e.KeyChar(0xA4);
  EXPECT_EQ(e.Text, "");
  EXPECT_TRUE(e.LeadPending);
  e.KeyChar(0xA4);
  EXPECT_EQ(e.Text, "\xA4\xA4");
  EXPECT_EQ(e.CaretPos, 2);
  EXPECT_EQ(changes, 1);

  Editor limited;
  limited.SetMaxLength(10);
  limited.Type("123456789");
  limited.Type("\xA4\xA4");
  EXPECT_EQ(limited.Text, "123456789");
  limited.Type("0");
  EXPECT_EQ(limited.Text, "1234567890");
  limited.Type("1");
  EXPECT_EQ(limited.Text, "1234567890");
  limited.SetMaxLength(-5);  // a negative limit leaves the check on
  EXPECT_TRUE(limited.HasMaxLength);
  limited.SetMaxLength(0);
  EXPECT_FALSE(limited.HasMaxLength);
}

TEST(EditorTyping, FiltersAndClassTags) {
  struct Case {
    uint8_t filter;
    std::string tag;
    std::string start;
    std::string typed;
    std::string want;
  } cases[] = {
      {1, "editor", "", "1+- 2a\xA4\xA4", "12"},
      {1, "editor", "0", "5", "5"},
      {1, "other", "0", "5", "05"},
      {2, "editor", "", "aZ9 _\xA4\xA4!", "aZ9"},
      {3, "editor", "", "a \xA4\xA4.7",
       "a\xA4\xA4"
       "7"},
      {0, "IDField", "", "ab1", "AB1"},
      {0, "CreateRoleName", "", "a b", "ab"},
      {0, "editor", "", "a\r\t\x1b\nb", "a\nb"},
  };
  for (const Case& c : cases) {
    Editor e;
    e.ClassTag = c.tag;
    e.SetInputFilter(c.filter);
    e.SetText(c.start);
    e.Type(c.typed);
    EXPECT_EQ(e.Text, c.want) << c.tag << " filter " << int(c.filter) << " " << c.typed;
  }
}

TEST(EditorTyping, OverwriteReplacesWholeCharactersAndBackspaceCharFiresChange) {
  Editor e;
  e.Put(
      "\xA4\xA4"
      "b",
      0);
  e.Key(kInsert);
  EXPECT_FALSE(e.InsertMode);
  e.Type("x");
  EXPECT_EQ(e.Text, "xb");
  e.Type("\xA5\xA5");
  EXPECT_EQ(e.Text, "x\xA5\xA5");
  e.Type("z");  // at the end: inserted
  EXPECT_EQ(e.Text, "x\xA5\xA5z");

  Editor empty;
  int changes = 0;
  empty.OnChange = [&] { ++changes; };
  empty.KeyChar(kBackspace);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(empty.Text, "");
}

TEST(EditorTyping, SimplifiedModeStoresBig5) {
  platform::SetThreadLocale(0x0804);
  Editor e;
  e.Type("\xD6\xD0");  // GB2312 for the character that is A4 A4 in Big5
  platform::SetThreadLocale(0x0404);
  EXPECT_EQ(e.Text, "\xA4\xA4");
}

TEST(EditorKeys, EventsReadOnlyAndChatEmoteUnits) {
  Editor e;
  int enter = 0, page = 0, tab = 0;
  e.OnEnter = [&] { ++enter; };
  e.OnPageUp = [&] { ++page; };
  e.OnTab = [&] { ++tab; };
  e.Key(kEnter);
  e.Key(kPageUp);
  uint16_t key = 9;
  e.KeyUp(key, 0);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(tab, 1);

  Editor ro;
  ro.Put("abc", 1);
  ro.ReadOnly = true;
  ro.SetText("longer");
  EXPECT_EQ(ro.CaretPos, 1);
  // A right-aligned display field shows the end of its new text.
  Editor shown;
  shown.ReadOnly = true;
  shown.SetAlignment(2);
  shown.SetText("300");
  EXPECT_EQ(shown.ShownText(), "300");
  shown.SetText("12");
  EXPECT_EQ(shown.ShownText(), "12");
  ro.Key(kBackspace);
  ro.Type("x");
  EXPECT_EQ(ro.Text, "longer");

  Editor chat;
  chat.ChatInput = true;
  chat.Put(":)", 2);
  chat.Key(kLeft);
  EXPECT_EQ(chat.CaretPos, 0);
  chat.Put(":)", 2);
  chat.Key(kBackspace);  // at the very end: one byte
  EXPECT_EQ(chat.Text, ":");
  chat.Put("a:)b", 3);
  chat.Key(kBackspace);  // inside the text: the whole code
  EXPECT_EQ(chat.Text, "ab");
  chat.Put("a:)b", 1);
  chat.Key(kRight);
  EXPECT_EQ(chat.CaretPos, 3);

  Editor plain;
  plain.Put(":)", 2);
  plain.Key(kLeft);
  EXPECT_EQ(plain.CaretPos, 1);
}

TEST(EditorPaste, GoesThroughTypingAndPasswordsLeaveNothingBehind) {
  platform::MemoryClipboard clip;
  platform::SetClipboard(&clip);

  Editor e;
  e.AllowPaste = true;
  clip.SetText(std::string("a\rb\tc\nd\0zz", 10));
  e.Key('V', ssCtrl);
  e.KeyChar(0x16);  // the Ctrl+V character itself is swallowed
  EXPECT_EQ(e.Text, "abc\nd");
  EXPECT_EQ(clip.GetText().size(), 10u);  // an ordinary paste leaves the clipboard

  Editor noPaste;
  clip.SetText("xyz");
  noPaste.Key('V', ssCtrl);
  noPaste.KeyChar(0x16);
  EXPECT_EQ(noPaste.Text, "");
  noPaste.Key('V', ssCtrl | ssShift);  // not exactly Ctrl
  EXPECT_FALSE(noPaste.SuppressChar);

  Editor secret;
  secret.AllowPaste = true;
  secret.Password = true;
  clip.SetText("pw12");
  secret.Key('V', ssCtrl);
  EXPECT_EQ(secret.Text, "pw12");
  EXPECT_EQ(clip.GetText(), "");
  // There is no copy or cut: the password never goes back out.
  clip.SetText("keep");
  secret.Key('C', ssCtrl);
  secret.Key('X', ssCtrl);
  EXPECT_EQ(clip.GetText(), "keep");

  platform::SetClipboard(nullptr);
}

// Ctrl with a letter types a control character; it is a key, not text.
// A line feed still goes in.
TEST(EditorTyping, ControlCharactersAreNotText) {
  Editor e;
  e.Type("a");
  for (uint8_t c = 1; c < 0x20; ++c)
    if (c != kBackspace) e.KeyChar(c);
  e.Type("b");
  EXPECT_EQ(e.Text, "a\nb");
}

TEST(EditorWindow, CaretWindowFollowsTheCaretAndNeverSplitsCharacters) {
  Editor e;
  ASSERT_EQ(e.VisibleBytes, 10);
  e.Type("0123456789A");
  EXPECT_EQ(e.CaretColumn, 7);
  EXPECT_EQ(e.ShownText(), "456789A");
  EXPECT_EQ(e.CaretX(), e.TextX + 7 * 8);

  // Random edits with mixed text: the caret stays on a boundary, the text
  // stays whole, the window shows whole characters of the text.
  std::mt19937 rng(7);
  Editor r;
  r.SetMaxLength(40);
  const uint16_t keys[] = {kLeft, kRight, kBackspace, kDelete, kHome, kEnd};
  for (int step = 0; step < 3000; ++step) {
    const int what = int(rng() % 10);
    if (what < 3)
      r.Type("\xA4\xA4");
    else if (what < 5)
      r.Type(std::string(1, char('a' + rng() % 26)));
    else
      r.Key(keys[rng() % 6]);
    ASSERT_TRUE(CaretOnBoundary(r)) << step;
    ASSERT_EQ(r.TextLength, int32_t(r.Text.size()));
    ASSERT_GE(r.CaretColumn, 0);
    ASSERT_LE(r.CaretColumn, r.VisibleBytes);
    const std::string shown = r.ShownText();
    ASSERT_NE(r.Text.find(shown), std::string::npos) << step;
  }
}

TEST(EditorWindow, RightAlignedShortTextSitsFlushRight) {
  Editor e;
  e.SetAlignment(2);
  e.SetText("abc");
  EXPECT_EQ(e.ShownText(), "abc");
  EXPECT_EQ(e.CaretX(), e.TextX);
  EXPECT_EQ(e.TextX, 88 - 4);  // left + width - (room mod 8 + 2)
  e.Key(kHome);
  EXPECT_EQ(e.CaretColumn, 7);
  EXPECT_EQ(e.CaretX(), e.TextX - 3 * 8);
}

// A right-aligned window of 10 bytes: where the caret lands when it leaves the
// window to the left or to the right.
TEST(EditorWindow, RightAlignedColumnsForACaretLeavingTheWindow) {
  const std::string ascii16 = "abcdefghijklmnop";
  const std::string wide = "abcdefg\xA4\xA4xyzuvw";  // bytes 8 and 9 one character
  const std::string loneLead = "abcdefghijk\xA4";    // ends in a lead byte
  const struct {
    const char* name;
    std::string text;
    int32_t caret;
    int32_t afterLeft, afterRight;
  } cases[] = {
      {"middle of plain text", ascii16, 3, 5, 6},
      {"byte 5 past the caret is the last byte", ascii16, 11, 5, 6},
      {"byte 5 past the caret is beyond the text", ascii16, 12, 4, 6},
      {"4 before the end", ascii16, 13, 4, 7},
      {"at the end", ascii16, 16, 4, 10},
      {"a lead byte 5 past the caret", wide, 3, 4, 6},
      {"a trail byte 5 past, a lead byte 4 past", wide, 4, 5, 5},
      {"a trail byte 4 past", wide, 5, 5, 6},
      {"4 before the end of a text ending in a lead byte", loneLead, 8, 4, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.SetAlignment(2);
    e.SetText(c.text);
    ASSERT_EQ(e.VisibleBytes, 10);
    e.CaretPos = c.caret;
    EXPECT_EQ(e.ColumnAfterLeft(), c.afterLeft);
    EXPECT_EQ(e.ColumnAfterRight(), c.afterRight);
  }
}

class EditorDrawing : public GuiTest {};

TEST_F(EditorDrawing, PasswordDrawsOnlyAsterisks) {
  fixtures::WriteFontFolder(dir_);
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  auto draw = [&](bool password, const std::string& text) {
    ClearFrameBuffer();
    TFq_FixedForm* w = NewWindow("", 0, 0, 200, 100);
    auto* e = new TFq_Editor(w);
    e->SetPicture("", 10, 10, 120, 24, false, 0, 0, 0, 0);
    e->Password = password;
    e->Caption = "ID";
    e->SetText(text);
    Frame();
    std::vector<uint16_t> pixels(FrameBuffer, FrameBuffer + 800 * 100);
    handler_->RemoveWindow(w);
    delete w;
    return pixels;
  };
  const auto masked = draw(true, "Ab9");
  const auto stars = draw(false, "***");
  // The caption (black here) lies left of x 29; the text starts there, at the
  // same place as the mask.
  const auto plainText = draw(false, "Ab9");
  EXPECT_NE(masked, plainText);
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 29; x < 200; ++x) {
      lit += masked[size_t(y * 800 + x)] != 0;
      ASSERT_EQ(masked[size_t(y * 800 + x)], stars[size_t(y * 800 + x)]) << x << "," << y;
    }
  EXPECT_GT(lit, 0);
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

TEST_F(EditorDrawing, CaretShowsOnFocusAndBlinksEvery300Ms) {
  const fixtures::Rgb caretColour{0xFF, 0x20, 0};
  // A keyed picture: its corner pixel gives the transparent colour.
  fixtures::Picture caret(8, 16, caretColour);
  caret.At(0, 0) = {0, 0, 0};
  AddPicture("inputCursor", caret);
  TFq_FixedForm* w = NewWindow("", 0, 0, 200, 100);
  auto* e = new TFq_Editor(w);
  AddSolid("skin", 12, 12, {0, 0, 0x40});
  e->SetPicture("skin", 10, 10, 88, 24, true, 0, 0, 12, 12);
  e->SetText("abc");
  // Caret x: TextX (10 + 4) + 3 bytes x 8, minus 1; y: TextY = 10 + (24 - 15) / 2.
  const int32_t cx = 10 + 4 + 24 - 1 + 1, cy = 14 + 1;  // a pixel inside it
  FrameTime = 1000;
  Frame();
  EXPECT_NE(Fb(cx, cy), To565(caretColour));  // not focused
  PressAt(20, 20);
  ASSERT_EQ(device_.FFocusedObject, e);
  Frame();
  EXPECT_EQ(Fb(cx, cy), To565(caretColour));
  EXPECT_EQ(Fb(cx + 5, cy + 13), To565(caretColour));
  EXPECT_NE(Fb(cx + 6, cy), To565(caretColour));  // 7 pixels wide
  FrameTime = 1301;
  ClearFrameBuffer();
  Frame();
  EXPECT_NE(Fb(cx, cy), To565(caretColour));
  FrameTime = 1602;
  Frame();
  EXPECT_EQ(Fb(cx, cy), To565(caretColour));
  FrameTime = 0;
}

TEST_F(EditorDrawing, TEditorHintIsATipBoxAboveIt) {
  TFq_FixedForm* w = NewWindow("", 0, 0, 300, 200);
  auto* e = new TEditor(w);
  e->SetPicture("", 100, 100, 88, 24, false, 0, 0, 0, 0);
  ClearFrameBuffer();
  e->DrawHint();
  EXPECT_EQ(Fb(102, 77), 0);  // no hint text: nothing
  e->SetHint("name");
  e->DrawHint();
  // The box's top-left corner is at (x - 1, y - 26); inside it is filled.
  EXPECT_EQ(Fb(98, 74), 0);
  EXPECT_NE(Fb(102, 77), 0);
  // Near the top edge it moves down 50 pixels.
  e->SetPicture("", 100, 10, 88, 24, false, 0, 0, 0, 0);
  ClearFrameBuffer();
  e->DrawHint();
  EXPECT_NE(Fb(102, 37), 0);
  EXPECT_EQ(Fb(102, 5), 0);
}
