/*
 * Keeps an editable text as one string with CRs, cuts it into display lines and draws them with a
 * blinking caret. An edit changes Text at the offset given by LineStart plus the caret column,
 * then Reflow in mode 2 rebuilds Lines from it. The caret is a row below TopLine and a byte
 * column, so handlers reload CurrentLine for that row before testing characters. Typed bytes
 * arrive through KeyChar, other keys through KeyDown. The font size has to be set before the
 * bounds, which derive line width and page height from it.
 */
#include "gui/lists/memo.h"

#include <algorithm>
#include <cstdint>

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/lists/char_positions.h"
#include "gui/lists/editor.h"
#include "gui/lists/emote_codes.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/key_codes.h"
#include "text/chinese.h"
#include "text/codepage.h"
#include "text/draw_font.h"
#include "text/line_breaks.h"

namespace {

using namespace keys;
constexpr char kCR = '\r';

// Saturates instead of wrapping, so a 64-bit sum that is too large keeps its sign in an int32_t
// field.
int32_t ToInt32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

TFq_Memo::TFq_Memo(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  InsertMode = true;
  TopLine = 0;
  SetFontSize(0);
  SetColor(0);
  ShadowColor = 0;
  ReadOnly = false;
  MaxLength = 1;
  LineCount = 1;
  // Looked up once: a memo built while PicDB is null gets -1, and Paint draws no caret for a
  // negative index.
  PictureIndex = PicDB ? PicDB->IndexOfName("inputCursor") : -1;  // the caret
  Focusable = false;
  ClassTag = "TFq_Memo";
  HitTestOn = true;
  TextStyle = 2;
  ClickSound = 255;
  KindName = "NormalMemo";
  ShowEmotes = false;
}

// --- Set-up ---------------------------------------------------------------------------

void TFq_Memo::SetFontSize(uint8_t Size) {
  // A size above 2 is stored but leaves the former cell size. Line width and page height are not
  // recomputed here, so SetBounds must follow a change.
  FontSize = Size;
  switch (Size) {
    case 0:
      CharWidth = 8;
      CharHeight = 18;
      break;
    case 1:
      CharWidth = 10;
      CharHeight = 22;
      break;
    case 2:
      CharWidth = 12;
      CharHeight = 27;
      break;
    default:
      break;
  }
}

void TFq_Memo::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
  Height = AHeight;
  // One character cell stays free: 168 pixels at 8 per character give (168 - 8) / 8 = 20 bytes.
  // Lines already cut keep their old width until the next Reflow.
  SetCharsPerLine(ToInt32((int64_t(AWidth) - CharWidth) / CharWidth));
  // The 2 is the row gap that Paint also uses; a height of 100 with CharHeight 18 gives 5 rows.
  LinesPerPage = AHeight / (CharHeight + 2);
}

void TFq_Memo::SetCharsPerLine(int32_t N) {
  CharsPerLine = N;
  // A negative N is stored but leaves WrapOn as it was; Reflow treats a width below 1 as no limit.
  if (N >= 0) WrapOn = N > 0;
}

void TFq_Memo::Clear(bool KeepScroll) {
  CurrentLine.clear();
  Text.clear();
  // KeepScroll saves only TopLine and CaretRow; ResetLines zeroes CaretCol in both cases.
  if (!KeepScroll) {
    TopLine = 0;
    CaretRow = 0;
    CaretCol = 0;
  }
  ResetLines();
}

void TFq_Memo::ResetLines() {
  SetCurrentLine({});
  CaretCol = 0;
  // This leaves one empty line, whereas Reflow of an empty string leaves none; code that indexes
  // Lines must cope with both.
  Lines.assign(1, std::string());
  LineCount = 1;
  if (ScrollBar) ScrollBar->SetTotal(0);
}

void TFq_Memo::AddLine(const std::string& S) {
  // Mode 0 clears the memo first, so adding a line also takes the view and the caret back to the
  // top.
  std::string text = Text;
  text += S;
  text += kCR;
  Reflow(std::move(text), 0);
}

void TFq_Memo::SetText(const std::string& S) {
  SetCurrentLine(S);
  uint16_t key = kEnd;
  KeyDown(key, 0);
}

void TFq_Memo::AttachScrollBar(TFq_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!Bar) return;
  // The bar receives the page size here, so SetBounds has to come first.
  Bar->SetRange(ToInt32(int64_t(Lines.size())), LinesPerPage);
  Bar->SetPosition(TopLine);
}

bool TFq_Memo::IsFull() const {
  if (MaxLength == 1) return false;
  int64_t total = 0;
  // CRs are not counted, but the '>' marks of a quotation are. Lines "hello" and "world" make 10,
  // which is full at a MaxLength of 10.
  for (const std::string& line : Lines)
    total += int64_t(line.size());
  return total >= MaxLength;
}

void TFq_Memo::SyncScrollBar() {
  // PaintTree copies the bar's position back into TopLine, so with a bar attached a new TopLine
  // must be passed on before the next paint.
  if (ScrollBar) ScrollBar->SetPosition(TopLine);
}

// --- Character tests ---------------------------------------------------------------------

bool TFq_Memo::IsCharStart(int32_t Pos, bool OnText) const {
  const std::string& s = OnText ? Text : CurrentLine;
  return charpos::IsCharStart(s, int64_t(s.size()), Pos);
}

bool TFq_Memo::IsCharEnd(int32_t Pos, bool OnText) const {
  if (Pos == 0) return true;
  const std::string& s = OnText ? Text : CurrentLine;
  return charpos::IsCharEnd(s, int64_t(s.size()), Pos);
}

int32_t TFq_Memo::CharSizeBefore(int32_t Pos, bool OnText) const {
  const std::string& s = OnText ? Text : CurrentLine;
  return charpos::CharSizeBefore(s, int64_t(s.size()), Pos);
}

int32_t TFq_Memo::CharSizeAfter(int32_t Pos, bool OnText) const {
  const std::string& s = OnText ? Text : CurrentLine;
  return charpos::CharSizeAfter(s, int64_t(s.size()), Pos);
}

bool TFq_Memo::EmoteIn(std::string_view S, int64_t Pos) const {
  // A code takes two bytes: in a 5-byte string Pos 4 tests the last two, and Pos 5 fails.
  if (Pos < 1 || Pos + 1 > int64_t(S.size())) return false;
  return EmoteCodeAt(S, size_t(Pos - 1)) != 0;
}

int32_t TFq_Memo::UnitBefore(int32_t Col, int32_t H) const {
  // A trail byte before a single-byte character never pairs into a code.
  if (Col >= 3 && CharSizeBefore(Col - 1, false) == 2) return 1;
  // With Col 5 this tests the 1-based positions 4 and 5, the two bytes just before the caret.
  if (Col > 1 && EmoteIn(CurrentLine, int64_t(Col) - 1)) return 2;
  return H;
}

void TFq_Memo::EditAt(int32_t Kind, int32_t Pos) {
  if (Kind != 1 || Pos < 0 || size_t(Pos) >= Text.size()) return;
  Text.erase(size_t(Pos), size_t(CharSizeAfter(Pos, true)));
}

// --- Lines and the caret -------------------------------------------------------------------

std::string TFq_Memo::LineAt(int64_t Index) const {
  // A row outside Lines reads as an empty line, so callers need no check of their own when the
  // last character has been deleted.
  if (Index < 0 || Index >= int64_t(Lines.size())) return {};
  return Lines[size_t(Index)];
}

void TFq_Memo::SetCurrentLine(std::string S) {
  CurrentLine = std::move(S);
  CurrentLineLength = ToInt32(int64_t(CurrentLine.size()));
}

int32_t TFq_Memo::LineStart() const {
  // Adds up the lines above the caret, plus one wherever Text has a CR at that point; a wrapped
  // line has none. "ab\rcd" gives 2 + 1 = 3 for row 1, while "abcdef" cut at 4 gives 4. The result
  // is right only while Lines is a cut of the present Text.
  const int64_t rows = std::min<int64_t>(int64_t(TopLine) + CaretRow, int64_t(Lines.size()));
  size_t offset = 0;
  for (int64_t i = 0; i < rows; ++i) {
    offset += Lines[size_t(i)].size();
    if (offset < Text.size() && Text[offset] == kCR) ++offset;
  }
  return ToInt32(int64_t(offset));
}

void TFq_Memo::RowDown() {
  ++CaretRow;
  if (CaretRow > LinesPerPage - 1) {
    // A page of no rows gives row 0 here rather than -1.
    CaretRow = std::max(LinesPerPage - 1, 0);
    ++TopLine;
  }
}

// --- Reflow --------------------------------------------------------------------------------

int32_t TFq_Memo::WrapLimit(size_t, int32_t) const {
  return CharsPerLine;
}

int32_t TLetterMemo::WrapLimit(size_t LinesMade, int32_t P) const {
  // P is 0 for a last paragraph without CR, which keeps the full width. With six lines made and
  // the CR 30 bytes ahead, the seventh line is tested against 17.
  if (LinesMade >= size_t(kNarrowAfterLines) && P != 0) return kNarrowWidth;
  return CharsPerLine;
}

void TFq_Memo::Reflow(std::string S, int32_t Mode) {
  // Modes 0 and 1 reset scroll and caret and take S as Text. Mode 2 leaves all three alone, so its
  // caller has to pass the current Text.
  if (Mode == 0 || Mode == 1) {
    Clear(false);
    Text = S;
  }
  // The strings of Lines are reused: a reflow runs on every key.
  size_t made = 0;
  const auto add = [&](bool quote, std::string_view body) {
    if (made == Lines.size()) Lines.emplace_back();
    std::string& line = Lines[made++];
    line.clear();
    if (quote) line += '>';
    line.append(body);
  };
  if (S.empty()) {
    // Nothing to cut; the caret's line goes with the text.
    Lines.clear();
    LineCount = 0;
    SetCurrentLine({});
    return;
  }
  // The loop makes no line for what follows a final CR, yet after Enter the caret stands there.
  // "ab\r" therefore gives two lines in mode 2 and one in mode 0.
  const bool endsWithCR = Mode == 2 && S.back() == kCR;
  const bool quote = Mode == 1;
  const int64_t w = CharsPerLine;
  const size_t n = S.size();
  size_t from = 0;
  size_t nextCR = S.find(kCR);
  while (from < n) {
    // Searching again only when the known CR lies behind spares a long paragraph a rescan for
    // every line cut from it.
    if (nextCR != std::string::npos && nextCR < from) nextCR = S.find(kCR, from);
    const std::string_view rest(S.data() + from, n - from);
    const int64_t len = int64_t(rest.size());
    // Counts the bytes up to and including the CR, so 1 is an empty line and 0 is free to mean
    // none. Without a width the limit becomes len + 1, which p cannot exceed.
    const int64_t p = nextCR == std::string::npos ? 0 : int64_t(nextCR - from) + 1;
    // Without a line width only CRs end lines.
    const int64_t limit =
        w > 0 ? WrapLimit(made, int32_t(std::min<int64_t>(p, INT32_MAX))) : len + 1;
    // The cut of Width bytes, one fewer before a split character, and never
    // less than the first character, so every pass takes something. Shown
    // text keeps its words whole; typed text is cut where the caret wraps.
    const auto cut = [&](int64_t width) {
      int64_t c = Mode == 0 ? WrapLength(rest, int32_t(std::min<int64_t>(width, INT32_MAX)))
                  : charpos::IsCharEnd(rest, len, width) ? width
                                                         : width - 1;
      if (c < 1) c = std::max<int64_t>(charpos::CharSizeAfter(rest, len, 0), 1);
      return std::min(c, len);
    };
    if (p > limit) {
      if (quote) {
        const int64_t b = charpos::ByteAt(rest, w - 1) >= 0x80 ? 2 : 1;
        // Quoted pieces stay before the CR even where the letter's narrow
        // rule lets a shorter line through to here.
        const int64_t first = std::clamp<int64_t>(w - b, 1, p - 1);
        add(true, rest.substr(0, size_t(first)));
        from += size_t(first);
        const int64_t second = std::min(p - w - b, p - 1 - first);
        if (second >= 1) {
          add(true, rest.substr(size_t(first), size_t(second)));
          from += size_t(second);
        }
      } else {
        const int64_t c = cut(limit);
        add(false, rest.substr(0, size_t(c)));
        from += size_t(c);
        // A line that fills the limit exactly has its CR next, which would otherwise become an
        // empty line: "abcd\rx" at limit 4 has p 5, is cut at 4 and goes on at "x".
        if (from < n && S[from] == kCR) ++from;
      }
    } else if (p > 0) {
      // The CR is consumed but not stored in the line; LineStart counts it from Text.
      add(quote, rest.substr(0, size_t(p - 1)));
      from += size_t(p);
    } else {
      // With no CR ahead the full width applies, not the answer of WrapLimit.
      const int64_t c = w > 0 && len > w ? cut(w) : len;
      add(quote, rest.substr(0, size_t(c)));
      from += size_t(c);
    }
  }
  // Drops what remains of a longer earlier text, since add overwrites from the front.
  Lines.resize(made);

  if (!quote) {
    if (endsWithCR) Lines.emplace_back();
    // TypeByte and Backspace move the caret before they reflow, so this loads its new row.
    SetCurrentLine(Mode == 2 ? LineAt(int64_t(TopLine) + CaretRow) : LineAt(0));
  } else {
    // The marks and cuts become part of the text: Text is rebuilt with a CR after every quoted
    // line, so a later edit keeps them.
    std::string text;
    text.reserve(n + Lines.size());
    const bool simplified = IsSimplifiedChinese();
    for (const std::string& line : Lines) {
      text += simplified ? GBToBig5(line) : line;
      text += kCR;
    }
    Text = std::move(text);
    SetCurrentLine({});
    Lines.emplace_back();
    const int64_t count = int64_t(Lines.size());
    if (count > LinesPerPage) {
      TopLine = ToInt32(std::max<int64_t>(count - LinesPerPage - 1, 0));
      CaretRow = std::max(LinesPerPage - 1, 0);
    } else {
      TopLine = 0;
      CaretRow = ToInt32(count - 1);
    }
  }

  const int32_t count = ToInt32(int64_t(Lines.size()));
  LineCount = count;
  if (ScrollBar) {
    ScrollBar->SetTotal(count);
    // Keeps the page filled: with 12 lines and a page of 5, TopLine is at most 7.
    if (int64_t(count) < int64_t(TopLine) + LinesPerPage) TopLine = count - LinesPerPage;
    TopLine = std::max(TopLine, 0);
    ScrollBar->SetPosition(TopLine);
  }
}

void TFq_Memo::AddWrappedText(std::string S, bool Indent) {
  // The pieces go into Lines only. Text stays as it was, so the next Reflow drops them.
  const int32_t w = CharsPerLine;
  // A cut takes at least CharsPerLine - 1 bytes; four spaces before every
  // continuation would never shrink the rest of a narrower line.
  const bool indent = Indent && w > 5;
  size_t from = 0;
  while (from < S.size()) {
    const std::string_view rest(S.data() + from, S.size() - from);
    const size_t cr = rest.find(kCR);
    const int64_t p = cr == std::string_view::npos ? 0 : int64_t(cr) + 1;
    if (p == 0 || p > w) {
      int64_t c = WrapLength(rest, w);
      if (c < 1) c = std::max<int64_t>(charpos::CharSizeAfter(rest, int64_t(rest.size()), 0), 1);
      Lines.emplace_back(rest.substr(0, size_t(c)));
      from += size_t(c);
      if (indent && (p != 0 || from < S.size())) {
        // The stored part is cut off and the spaces go before the remainder, so the next pass
        // measures them as part of its line. rest points into S and must not be used after this.
        S.erase(0, from);
        S.insert(0, "    ");
        from = 0;
      }
    } else {
      Lines.emplace_back(rest.substr(0, size_t(p - 1)));
      from += size_t(p);
    }
  }
  const int32_t count = ToInt32(int64_t(Lines.size()));
  LineCount = count;
  if (ScrollBar) {
    ScrollBar->SetTotal(count);
    if (int64_t(count) < int64_t(TopLine) + LinesPerPage) TopLine = count - LinesPerPage;
    TopLine = std::max(TopLine, 0);
    ScrollBar->SetPosition(TopLine);
  }
}

// --- Typed characters --------------------------------------------------------------------

void TFq_Memo::TypeText(std::string_view S) {
  for (const char c : S)
    KeyChar(uint8_t(c));
}

void TFq_Memo::KeyChar(uint16_t Ch) {
  // A pair packed into one value arrives lead first.
  if (Ch > 0xFF) {
    TypeByte(uint8_t(Ch >> 8));
    TypeByte(uint8_t(Ch & 0xFF));
  } else {
    TypeByte(uint8_t(Ch));
  }
}

void TFq_Memo::TypeByte(uint8_t Ch) {
  if (SuppressChar || ReadOnly) return;
  // The byte that completes a pair is exempt from this filter. Pasted text loses its Enter and Tab
  // bytes here too.
  if (!LeadPending && (Ch == kBackspace || Ch == kTab || Ch == kEnter || Ch == kEsc)) return;
  if (IsFull()) return;
  if (InputFilter == 1 && (Ch < '0' || Ch > '9')) return;
  if (LeadPending) {
    PendingChar.push_back(char(Ch));
    LeadPending = false;
  } else {
    PendingChar.assign(1, char(Ch));
    // A lead byte waits in PendingChar with Text untouched, so half a character is never inserted.
    if (Ch >= 0x80) {
      LeadPending = true;
      return;
    }
  }
  // IsCharEnd below reads CurrentLine, which may still hold another row.
  SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
  const int32_t n = int32_t(PendingChar.size());
  const int64_t d = std::max<int64_t>(int64_t(LineStart()) + CaretCol, 0);
  if (IsSimplifiedChinese()) PendingChar = GBToBig5(PendingChar);
  if (d >= int64_t(Text.size())) {
    Text += PendingChar;
  } else if (!InsertMode) {
    Text.replace(size_t(d), size_t(CharSizeAfter(int32_t(d), true)), PendingChar);
  } else {
    // A caret between the halves of a character inserts after its trail byte: d 10 becomes 11.
    const size_t at = std::min(size_t(d) + (IsCharEnd(CaretCol, false) ? 0 : 1), Text.size());
    Text.insert(at, PendingChar);
  }
  CaretCol += n;
  // Mirrors the mode 2 cut in Reflow: at 20 bytes per line, a pair typed at column 19 would end at
  // 21, so it moves whole to the next row and the caret stands at 2.
  if (WrapOn && CaretCol > CharsPerLine) {
    RowDown();
    CaretCol = n;
  }
  Reflow(Text, 2);
}

// --- Keys ------------------------------------------------------------------------------------

void TFq_Memo::Backspace(bool& Handled) {
  const int64_t index = int64_t(LineStart()) + CaretCol;
  if (index <= 0) {
    // False makes KeyDown return without calling OnKey.
    Handled = false;
    return;
  }
  SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
  int32_t w = CharSizeBefore(CaretCol, false);
  if (CurrentLine.size() > 1) w = UnitBefore(CaretCol, w);
  // At a line's start the line break before it goes.
  if (w == 0 && index <= int64_t(Text.size()) && Text[size_t(index - 1)] == kCR) w = 1;
  // Where a line begins at a wrap and not after a CR, w is still 0: nothing is erased and only the
  // caret moves up.
  const int64_t gone = std::min<int64_t>({w, index, int64_t(Text.size())});
  if (gone > 0 && index <= int64_t(Text.size())) Text.erase(size_t(index - gone), size_t(gone));
  if (CaretCol > 0) {
    CaretCol = std::max(CaretCol - w, 0);
  } else {
    const int64_t above = int64_t(TopLine) + CaretRow - 1;
    // Must be read before Reflow joins the lines. With "ab" and "cd", Backspace at the start of
    // "cd" removes the CR and sets column 2 one row up, so the caret stays between b and c.
    CaretCol = ToInt32(int64_t(LineAt(above).size()));
    if (CaretRow > 0) {
      --CaretRow;
    } else if (TopLine > 0) {
      --TopLine;
    }
  }
  Reflow(Text, 2);
}

void TFq_Memo::Enter(bool& Handled) {
  if (IsFull()) {
    Handled = false;
    return;
  }
  // In overwrite mode Enter inserts nothing and only moves the caret to the next row.
  if (InsertMode) {
    SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
    int64_t at = int64_t(LineStart()) + CaretCol;
    // A caret inside a character breaks the line after it.
    if (CaretCol > 0 && CaretCol < CurrentLineLength && !IsCharEnd(CaretCol, false)) ++at;
    Text.insert(size_t(std::clamp<int64_t>(at, 0, int64_t(Text.size()))), 1, kCR);
    Reflow(Text, 2);
  }
  CaretCol = 0;
  RowDown();
  // Reflow loaded the row the caret stood on before RowDown, so the line is read again.
  SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
}

void TFq_Memo::MoveLeft(bool& Handled) {
  SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
  int32_t h = CharSizeBefore(CaretCol, false);
  // With a two-byte code at the line's start and the caret at 2, h is 1 and 2 - 1 > 0, so
  // UnitBefore makes the step 2.
  if (CaretCol - h > 0) h = UnitBefore(CaretCol, h);
  if (h > 0) {
    CaretCol -= h;
    return;
  }
  Handled = false;
  // The caret goes to the end of the row above, but from row 0 the page does not scroll.
  if (CaretRow >= 1) {
    --CaretRow;
    SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
    CaretCol = CurrentLineLength;
  }
}

void TFq_Memo::MoveRight(bool& Handled) {
  SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
  int32_t o = CharSizeAfter(CaretCol, false);
  // CaretCol + 1 is the byte after the caret in EmoteIn's 1-based count.
  if (int64_t(CaretCol) + o < CurrentLineLength && o != 2 && CurrentLineLength - CaretCol >= 2 &&
      EmoteIn(CurrentLine, int64_t(CaretCol) + 1)) {
    o = 2;
  }
  if (o > 0) {
    CaretCol += o;
    return;
  }
  Handled = false;
  if (int64_t(CaretRow) + 1 <= int64_t(Lines.size()) - TopLine - 1) {
    // Past the page's last row the page follows the caret.
    RowDown();
    CaretCol = 0;
    SetCurrentLine(LineAt(int64_t(TopLine) + CaretRow));
  }
}

void TFq_Memo::MoveUpDown(bool Down) {
  const int64_t count = int64_t(Lines.size());
  if (!Down) {
    --CaretRow;
    if (CaretRow < 0) {
      // On the top row the page scrolls instead of the caret.
      CaretRow = 0;
      TopLine = std::max(TopLine - 1, 0);
    }
  } else {
    int64_t row = int64_t(CaretRow) + 1;
    // count - TopLine - 1 is the row of the last line, where the caret stops; 0 takes over when
    // Lines is empty.
    row = std::max<int64_t>(std::min(row, count - TopLine - 1), 0);
    CaretRow = ToInt32(row);
    if (CaretRow > LinesPerPage - 1) {
      CaretRow = std::max(LinesPerPage - 1, 0);
      ++TopLine;
      if (count < int64_t(TopLine) + LinesPerPage - 1) TopLine = ToInt32(count - LinesPerPage + 1);
      TopLine = std::max(TopLine, 0);
    }
  }
  SetCurrentLine(Lines.empty() ? std::string() : LineAt(int64_t(TopLine) + CaretRow));
  // The former column is not remembered: 12 becomes 5 on a 5-byte line and stays 5 on longer lines
  // after it.
  if (CaretCol > CurrentLineLength) CaretCol = CurrentLineLength;
  // A column after a lead byte moves past its trail byte.
  if (CaretCol > 0 && CaretCol < CurrentLineLength && !IsCharEnd(CaretCol, false)) ++CaretCol;
}

void TFq_Memo::KeyDown(uint16_t& Key, TShiftState Shift) {
  SuppressChar = false;
  if (ReadOnly && (Key == kBackspace || Key == kDelete || Key == kSpace || Key == kEnter)) {
    return;
  }
  if ((Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl && (Key == kKeyV || Key == kKeyVLower)) {
    // TypeByte ignores input while SuppressChar is set, so the flag goes up only after the paste.
    // It then keeps the character of this same key press out of the text.
    TypeText(GetClipboardText());
    SuppressChar = true;
    return;
  }
  bool handled = true;
  switch (Key) {
    case kBackspace:
      Backspace(handled);
      break;
    case kEnter:
      Enter(handled);
      break;
    case kDelete:
      if (Lines.empty()) return;
      EditAt(1, LineStart() + CaretCol);
      Reflow(Text, 2);
      break;
    case kHome:
      CaretCol = 0;
      break;
    case kEnd:
      CaretCol = CurrentLineLength;
      break;
    case kLeft:
      MoveLeft(handled);
      break;
    case kRight:
      MoveRight(handled);
      break;
    case kUp:
      MoveUpDown(false);
      break;
    case kDown:
      MoveUpDown(true);
      break;
    case kInsert:
      InsertMode = !InsertMode;
      break;
    default:
      break;
  }
  if (!handled) return;
  SyncScrollBar();
  if (OnKey) {
    // Calling a copy lets the hook replace or clear OnKey without destroying the function that is
    // running.
    const KeyHook call = OnKey;
    call(Key);
  }
}

// --- Wheel -------------------------------------------------------------------------------------

void TFq_Memo::ScrollDown() {
  // With 12 lines and a page of 5 the wheel takes TopLine up to 6; further turns call
  // OnScrollBottom.
  if (int64_t(TopLine) < int64_t(Lines.size()) - LinesPerPage - 1) {
    ++TopLine;
    // Moving the row against the scroll keeps the caret on its text line until it meets the page's
    // edge: TopLine 3, row 2 becomes TopLine 4, row 1.
    CaretRow = std::max(CaretRow - 1, 0);
    SyncScrollBar();
  } else if (OnScrollBottom) {
    const SenderHook call = OnScrollBottom;
    call(*this);
  }
}

void TFq_Memo::ScrollUp() {
  if (TopLine <= 0) return;
  --TopLine;
  CaretRow = std::min(CaretRow + 1, std::max(LinesPerPage - 1, 0));
  SyncScrollBar();
}

void TFq_Memo::WheelDown(TShiftState, TPoint, bool&) {
  ScrollDown();
}

void TFq_Memo::WheelUp(TShiftState, TPoint, bool&) {
  ScrollUp();
}

// --- Drawing -----------------------------------------------------------------------------------

void TFq_Memo::Paint() {
  const TPoint abs = AbsolutePos();
  // The two emote frames swap on every seventh paint, so their pace follows the frame rate.
  if (++EmoteTick % 7 == 0) {
    EmoteTick = 0;
    EmoteFrame = 1 - EmoteFrame;
  }
  const int32_t step = CharHeight + 2;
  const bool utensil = KindName == "UtensilStallMemo";
  const bool pictures = ShowEmotes && KindName != "BulletinMemo";
  std::string shown;
  for (int64_t r = 0; r < LinesPerPage && int64_t(TopLine) + r < int64_t(Lines.size()); ++r) {
    if (TopLine + r < 0) continue;
    const int32_t rowTop = ToInt32(abs.Y + r * step);
    // A copy, because emote codes are blanked out below and Lines must keep them.
    shown = Lines[size_t(TopLine + r)];
    if (pictures) {
      for (size_t i = 0; i < shown.size();) {
        if (uint8_t(shown[i]) >= 0x80) {
          // Skipping both bytes keeps a trail byte from being read as the start of a code.
          i += 2;
          continue;
        }
        const size_t code = EmoteCodeAt(shown, i);
        if (code == 0) {
          ++i;
          continue;
        }
        if (PicDB) {
          const int32_t pic = PicDB->IndexOfName("icon_expre_" + std::to_string(code));
          if (pic >= 0) {
            PicDB->DrawRect(pic, ToInt32(abs.X + int64_t(i) * 8), rowTop,
                            Rect(0, 16 * EmoteFrame, 16, 16 * EmoteFrame + 16), true, 0);
          }
        }
        // Two spaces replace the two code bytes, so the text after them keeps its columns.
        shown[i] = ' ';
        shown[i + 1] = ' ';
        i += 2;
      }
    }
    Tju_Chinese::DrawText(abs.X, rowTop, utensil ? 0 : TextStyle, Color, utensil ? 0 : ShadowColor,
                          Width, CharHeight, shown);
  }
  if (!Focused) return;
  if (int64_t(Width) < int64_t(CaretCol) * CharWidth) CaretCol = 1;
  if (FrameTime - BlinkTime > 300) {
    BlinkTime = FrameTime;
    CaretOn = !CaretOn;
  }
  if (CaretOn && !ReadOnly && PicDB && PictureIndex >= 0) {
    // Starts one pixel left of the column's edge: column 4 at 8 pixels gives abs.X + 31.
    PicDB->DrawRect(PictureIndex, ToInt32(abs.X + int64_t(CaretCol) * CharWidth - 1),
                    ToInt32(abs.Y + int64_t(step) * CaretRow), Rect(0, 0, 3, CharHeight), true, 0);
  }
}

void TFq_Memo::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  Paint();
  if (HitTestOn) {
    const TRect r = AbsoluteRect();
    if (Device.MouseX >= r.Left && Device.MouseX < r.Right && Device.MouseY >= r.Top &&
        Device.MouseY < r.Bottom) {
      Device.FStopObject = this;
    }
  }
  // Set after Paint, so a change of focus shows in the caret one frame later.
  Focused = Device.FFocusedObject == this;
  // The bar has the last word: when its position has moved, the page follows from the next paint
  // on.
  if (ScrollBar && ScrollBar->Position != TopLine) TopLine = ScrollBar->Position;
}
