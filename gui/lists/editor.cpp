/*
 * Edits and draws one line of Big5 text. CaretPos counts the bytes before the caret and
 * CaretColumn is the caret's place among the VisibleBytes columns on screen; ShownText derives the
 * visible piece from these two, so each edit or move has to update both. Keys arrive through
 * KeyDown, characters byte by byte through KeyChar and TypeByte. Relayout computes the columns and
 * text position and must run after a change of size, font or caption.
 */
#include "gui/lists/editor.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/lists/char_positions.h"
#include "gui/lists/emote_codes.h"
#include "platform/clipboard.h"
#include "platform/display_globals.h"
#include "platform/key_codes.h"
#include "text/chinese.h"
#include "text/codepage.h"
#include "text/draw_font.h"

namespace {

using namespace keys;
constexpr uint8_t kCtrlV = 0x16;

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiLetter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

TFq_Editor::TFq_Editor(TFq_GrBasic* AParent) : TFq_panel(AParent) {
  Alignment = 0;
  InputFilter = 0;
  // Gives CharWidth its value before any Relayout can divide by it.
  SetFontSize(0);
  Color = 0xFFFFFF;
  ShadowColor = 0;
  CaptionColor = 0;
  ClassTag = "editor";
  PictureIndex = -1;
  CaretPicture = PicDB ? PicDB->IndexOfName("inputCursor") : -1;
  SetBorders(4, 4, 4, 4);
  Password = false;
  Focusable = false;
  HoverLook = false;
  ReadOnly = false;
  InsertMode = true;
  TextStyle = 0;
  ClickSound = 255;
  AllowPaste = false;
}

void TFq_Editor::Fire(const Hook& hook) {
  if (!hook) return;
  // The copy keeps the callable alive while it runs, even if the handler replaces or clears the
  // hook it was called from.
  const Hook call = hook;
  call();
}

uint8_t TFq_Editor::ByteAt(int64_t Pos) const {
  if (Pos < 1 || Pos > int64_t(Text.size())) return 0;
  return uint8_t(Text[size_t(Pos - 1)]);
}

// Brings the caret back to a valid place after an owner has changed Text or TextLength directly. A
// caret inside a two-byte character steps back: with one such character followed by "a", CaretPos
// 1 becomes 0.
void TFq_Editor::NormaliseCaret() {
  TextLength =
      std::clamp<int32_t>(TextLength, 0, int32_t(std::min<size_t>(Text.size(), INT32_MAX)));
  CaretPos = std::clamp(CaretPos, 0, TextLength);
  if (CaretPos > 0 && CaretPos < TextLength && !IsCharStart(CaretPos + 1)) --CaretPos;
}

// --- Set-up ---------------------------------------------------------------------

void TFq_Editor::SetPicture(const std::string& Name, int32_t ALeft, int32_t ATop, int32_t AWidth,
                            int32_t AHeight, bool AUseSrcRect, int32_t ASrcX, int32_t ASrcY,
                            int32_t ASrcW, int32_t ASrcH) {
  TFq_panel::SetPicture(Name, ALeft, ATop, AWidth, AHeight, AUseSrcRect, ASrcX, ASrcY, ASrcW,
                        ASrcH);
  Relayout();
}

void TFq_Editor::SetFontSize(uint8_t Size) {
  FontSize = Size;
  // Only the cell size changes here; VisibleBytes and the text position follow at the next
  // Relayout.
  FontCellOf(Size, CharWidth, CharHeight);
}

void TFq_Editor::SetMaxLength(int32_t N) {
  MaxLength = N;
  // A positive N switches the limit on and 0 switches it off; a negative N leaves the switch as it
  // was. The limit counts bytes, so a two-byte character uses two.
  if (N >= 0) HasMaxLength = N > 0;
}

void TFq_Editor::SetAlignment(uint8_t A) {
  Alignment = A;
  Relayout();
}

// Splits the width into caption, text columns and a remainder. Width 100, no caption and CharWidth
// 6 leave a room of 94: 15 columns and a rest of 4 + 2, so left-aligned text starts at Left + 4
// and right-aligned text ends at Left + 94. The caret is reset as well, to the start for alignment
// 0 and to the end for 2; other alignments keep TextX and the caret.
void TFq_Editor::Relayout() {
  const int64_t captionWidth = int64_t(Caption.size()) * CharWidth + 4;
  CaptionX = Left + 2;
  CaptionY = TextY;
  const int64_t room = int64_t(Width) - captionWidth - 2;
  VisibleBytes = int32_t(std::clamp<int64_t>(room / CharWidth, INT32_MIN / 2, INT32_MAX / 2));
  const int32_t rest = int32_t(room % CharWidth) + 2;
  if (Alignment == 0) {
    TextX = int32_t(std::clamp<int64_t>(Left + captionWidth, INT32_MIN / 2, INT32_MAX / 2));
    CaretPos = 0;
    CaretColumn = 0;
  } else if (Alignment == 2) {
    TextX = Left + Width - rest;
    CaretPos = TextLength;
    CaretColumn = VisibleBytes;
  }
  TextY = Top + (Height - CharHeight) / 2;
}

// Replaces the text without applying the input filter or the length limit, and without firing
// OnChange.
void TFq_Editor::SetText(const std::string& S) {
  Text = S;
  TextLength = int32_t(S.size());
  if (ReadOnly) {
    // No caret to keep here: a right-aligned display field (gold, prices)
    // would otherwise go on showing the window of its old text, or nothing.
    if (RightAligned()) {
      CaretPos = TextLength;
      CaretColumn = VisibleBytes;
    }
    return;
  }
  // An End key press places the caret and its column by the same rules as a typed one; KeyDown
  // ignores read-only fields, which is why they are handled above.
  uint16_t key = kEnd;
  KeyDown(key, 0);
}

void TFq_Editor::Clear() {
  Text.clear();
  TextLength = 0;
  // Relayout also resets the caret. OnChange is not fired.
  Relayout();
}

// --- Character positions ------------------------------------------------------------
// Walks step over a byte of $80 or above and the one after it. Bytes beyond
// the text read as 0, so a TextLength out of step with Text reads nothing
// outside it.

bool TFq_Editor::IsCharStart(int32_t Pos) const {
  return charpos::IsCharStart(Text, TextLength, Pos);
}

bool TFq_Editor::IsCharEnd(int32_t Pos) const {
  return charpos::IsCharEnd(Text, TextLength, Pos);
}

int32_t TFq_Editor::CharSizeBefore(int32_t Pos) const {
  return charpos::CharSizeBefore(Text, TextLength, Pos);
}

int32_t TFq_Editor::CharSizeAfter(int32_t Pos) const {
  return charpos::CharSizeAfter(Text, TextLength, Pos);
}

bool TFq_Editor::EmoteAt(int32_t Pos) const {
  // An emote code takes two bytes, so Pos + 1 must lie inside the text too.
  if (Pos < 1 || int64_t(Pos) + 1 > int64_t(Text.size())) return false;
  return EmoteCodeAt(Text, size_t(Pos - 1)) != 0;
}

// --- Caret columns -------------------------------------------------------------------

int32_t TFq_Editor::ColumnAfterLeft() const {
  // Picks a new column when the caret has run into the left edge. Within the first 4 bytes the
  // view returns to the start of the text; further on only the last character or so before the
  // caret is shown.
  const int32_t c = CaretPos, v = VisibleBytes;
  if (!RightAligned()) {
    if (c <= 4) return c;
    return ByteAt(c - 1) >= 0x7F ? 2 : 1;
  }
  // The last visible byte is CaretPos + VisibleBytes - column. Column 5 is taken if that byte ends
  // a character; column 4 moves the edge one byte on, past the second half of a pair.
  return IsCharEnd(c + v - 5) ? 5 : 4;
}

int32_t TFq_Editor::ColumnAfterRight() const {
  // Picks a new column when the caret has run into the right edge, leaving a few columns free so
  // that the view does not scroll at every character.
  const int32_t l = TextLength, v = VisibleBytes, c = CaretPos;
  if (!RightAligned()) {
    const int64_t target = int64_t(l) - v + 6;
    int64_t i = 1;
    while (i < target)
      i += ByteAt(i) > 0x7E ? 2 : 1;
    // With 20 bytes and 10 columns the target is byte 16. Plain ASCII lands on it and gives column
    // 7, so the view starts at byte 14; all two-byte characters step over it and give 6, so the
    // view starts at byte 15, a lead byte.
    return i == target ? v - 3 : v - 4;
  }
  // Close to the end this column makes the last byte of the text the last visible one.
  if (c >= l - 4) return v - l + c;
  return IsCharEnd(c + 4) ? v - 4 : v - 5;
}

int32_t TFq_Editor::EndColumn() const {
  const int32_t v = VisibleBytes;
  // A full window would start at byte TextLength - v + 1. With 20 bytes of two-byte characters and
  // 9 columns that is byte 12, a second half, so column 8 starts the view at 13 instead.
  return IsCharStart(TextLength - v + 1) ? v : v - 1;
}

int32_t TFq_Editor::HomeColumn() const {
  // With the caret at 0 the column decides the last visible byte: 0 shows up to VisibleBytes, and
  // 1 stops a byte earlier so that no character is cut in half.
  return IsCharEnd(VisibleBytes) ? 0 : 1;
}

// --- Typed characters ----------------------------------------------------------------

void TFq_Editor::KeyChar(uint16_t Ch) {
  // The router passes bytes; a pair packed into one value arrives lead first.
  if (Ch > 0xFF) {
    TypeByte(uint8_t(Ch >> 8));
    TypeByte(uint8_t(Ch & 0xFF));
  } else {
    TypeByte(uint8_t(Ch));
  }
}

// Collects bytes into one whole character, filters it and puts it at the caret. A byte of 0x80 or
// above is only stored and sets LeadPending; the next byte completes the pair. Refused input
// returns before Text changes.
void TFq_Editor::TypeByte(uint8_t Ch) {
  if (ReadOnly || SuppressChar) return;
  // KeyDown has already removed the character without reporting it; the backspace character that
  // follows the key reports the change.
  if (Ch == kBackspace) Fire(OnChange);
  // While a lead byte waits, the next byte is its second half whatever its value, so these tests
  // are skipped.
  if (!LeadPending && (Ch == kBackspace || Ch == kTab || Ch == kEnter || Ch == kEsc)) return;
  // Other control characters (Ctrl with a letter) are keys, not text; a line
  // feed still goes in.
  if (!LeadPending && Ch < 0x20 && Ch != '\n') return;
  if (InputFilter == 1) {
    if (!IsDigit(Ch)) return;
    // Only a left-aligned editor drops its lone "0"; others keep it.
    if (ClassTag == "editor" && Text == "0" && Alignment == 0) {
      Text.clear();
      TextLength = 0;
      CaretPos = 0;
      CaretColumn = 0;
    }
  }
  if (InputFilter == 2 && !IsDigit(Ch) && !IsAsciiLetter(Ch)) return;
  if (ClassTag == "IDField" && Ch >= 'a' && Ch <= 'z') Ch = uint8_t(Ch - 'a' + 'A');
  if (ClassTag == "CreateRoleName" && Ch == ' ') return;

  if (LeadPending) {
    PendingChar.push_back(char(Ch));
    // Text is kept in Big5, so a pair typed in GB is converted before it is stored; the size used
    // below is that of the converted text.
    if (IsSimplifiedChinese()) PendingChar = GBToBig5(PendingChar);
    LeadPending = false;
  } else {
    PendingChar.assign(1, char(Ch));
    if (Ch >= 0x80) {
      LeadPending = true;
      return;
    }
  }
  // Unlike filter 2, which refuses lead bytes as well, this one waits for the whole character and
  // so lets two-byte characters through.
  if (InputFilter == 3 && PendingChar.size() == 1) {
    const uint8_t c = uint8_t(PendingChar[0]);
    if (!IsDigit(c) && !IsAsciiLetter(c)) return;
  }
  if (PendingChar.size() == 1 && uint8_t(PendingChar[0]) == kCtrlV) return;

  NormaliseCaret();
  const int32_t n = int32_t(PendingChar.size());
  const int32_t v = VisibleBytes;
  const size_t at = size_t(std::clamp(CaretPos, 0, int32_t(Text.size())));
  // At the end of the text there is nothing to overwrite, so overwrite mode inserts as well.
  if (InsertMode || CaretPos == TextLength) {
    if (HasMaxLength && int64_t(TextLength) + n > MaxLength) return;
    Text.insert(at, PendingChar);
    CaretPos += n;
    TextLength += n;
    if (!RightAligned()) {
      // With 15 columns, all filled with ASCII, and the caret in the last, a 16th letter would
      // need column 16; ColumnAfterRight answers 12 and the view then starts at byte 5.
      CaretColumn = CaretColumn + n > v ? ColumnAfterRight() : CaretColumn + n;
    } else if (CaretColumn < n) {
      CaretColumn = ColumnAfterLeft();
    }
  } else {
    // The size of the character being overwritten. Putting a two-byte character over a single byte
    // lengthens the text by one, which a text already at MaxLength refuses.
    int32_t r = IsCharEnd(CaretPos + 1) ? 1 : 2;
    if (r == 1 && HasMaxLength && int64_t(TextLength) + n - 1 > MaxLength) return;
    // A lone lead byte at the end of the text counts as two but has only one byte to remove.
    r = std::min<int32_t>(r, int32_t(Text.size() - at));
    Text.erase(at, size_t(r));
    Text.insert(at, PendingChar);
    CaretPos += n;
    TextLength += n - r;
    if (!RightAligned()) {
      CaretColumn = CaretColumn + n > v ? ColumnAfterRight() : CaretColumn + n;
    } else if (CaretColumn + r < n) {
      CaretColumn = ColumnAfterLeft();
    } else if (CaretColumn + r > v) {
      CaretColumn = ColumnAfterRight();
    } else {
      // Right-aligned text is measured from its end: moving the column by the overwritten bytes
      // keeps the same distance between the view and the end of the text.
      CaretColumn += r;
    }
  }
  Fire(OnChange);
}

// --- Keys --------------------------------------------------------------------------------

std::string GetClipboardText() {
  // The text is cut at its first zero byte.
  std::string text = platform::CurrentClipboard().GetText();
  const size_t z = text.find('\0');
  if (z != std::string::npos) text.resize(z);
  return text;
}

void TFq_Editor::Paste() {
  if (AllowPaste) {
    const std::string text = GetClipboardText();
    // What was pasted into a password box does not stay on the clipboard.
    if (Password) platform::CurrentClipboard().SetText("");
    // Each byte takes the same path as a typed one, so the filter, the length limit and the
    // pairing of bytes apply, and OnChange fires per inserted character. From "a\r\nb" the
    // carriage return is dropped and the line feed kept.
    for (const char c : text)
      TypeByte(uint8_t(c));
  }
  // Drops the character that Ctrl+V itself sends after the key. It must be set after the loop,
  // since TypeByte refuses everything while it is on; the next KeyDown clears it.
  SuppressChar = true;
}

void TFq_Editor::Backspace() {
  if (TextLength <= 0) return;
  int32_t s = CharSizeBefore(CaretPos);
  if (s == 0) return;
  if (ChatInput && TextLength > 1) {
    // A single byte right after a two-byte character goes alone; otherwise the second half of that
    // character together with this byte could be taken for an emote code.
    if (CaretPos >= 3 && CharSizeBefore(CaretPos - 1) == 2) {
      s = 1;
    } else if (CaretPos <= TextLength - 1 && EmoteAt(CaretPos - 1)) {
      s = 2;
    }
  }
  s = std::min<int32_t>(s, int32_t(std::min<size_t>(size_t(CaretPos), Text.size())));
  if (s <= 0) return;
  Text.erase(size_t(CaretPos - s), size_t(s));
  TextLength -= s;
  CaretPos -= s;
  if (!RightAligned()) {
    // Caret and column move back together, so the start of the view stays put; at column 0 there
    // is no room left and the view scrolls.
    CaretColumn = CaretColumn > 0 ? std::max(0, CaretColumn - s) : ColumnAfterLeft();
  } else if (CaretColumn < s) {
    CaretColumn = ColumnAfterLeft();
  }
}

void TFq_Editor::DeleteAfter() {
  if (TextLength < 1) return;
  int32_t s = CharSizeAfter(CaretPos);
  if (s == 0 || size_t(CaretPos) >= Text.size()) return;
  s = std::min<int32_t>(s, int32_t(Text.size()) - CaretPos);
  Text.erase(size_t(CaretPos), size_t(s));
  TextLength -= s;
  const int32_t v = VisibleBytes;
  if (!RightAligned()) {
    if (CaretColumn + s > v) CaretColumn = ColumnAfterRight();
  } else {
    // The text behind the caret got shorter, so the column moves right by the same amount to keep
    // the right edge on the same following text.
    CaretColumn = CaretColumn < v ? CaretColumn + s : ColumnAfterRight();
  }
}

void TFq_Editor::MoveLeft() {
  int32_t s = CharSizeBefore(CaretPos);
  if (ChatInput && CaretPos - s > 0) {
    // The same guard as in Backspace: the second half of a pair must not be read as the start of
    // an emote code.
    if (CaretPos >= 3 && CharSizeBefore(CaretPos - 1) == 2) {
      s = 1;
    } else if (EmoteAt(CaretPos - 1)) {
      s = 2;
    }
  }
  if (s == 0) return;
  CaretPos -= s;
  if (!RightAligned()) {
    CaretColumn = CaretColumn > 0 ? std::max(0, CaretColumn - s) : ColumnAfterLeft();
  } else {
    CaretColumn = CaretColumn >= s ? CaretColumn - s : ColumnAfterLeft();
  }
}

void TFq_Editor::MoveRight() {
  int32_t s = CharSizeAfter(CaretPos);
  // Steps over an emote code as one unit. A two-byte character already has s at 2 and is not
  // tested.
  if (ChatInput && CaretPos + s < TextLength && s != 2 && TextLength - CaretPos >= 2 &&
      EmoteAt(CaretPos + 1)) {
    s = 2;
  }
  if (s == 0) return;
  CaretPos += s;
  const int32_t v = VisibleBytes;
  if (!RightAligned()) {
    CaretColumn = CaretColumn + s > v ? ColumnAfterRight() : CaretColumn + s;
  } else {
    CaretColumn = CaretColumn < v ? CaretColumn + s : ColumnAfterRight();
  }
}

void TFq_Editor::Home() {
  CaretPos = 0;
  const int32_t v = VisibleBytes, l = TextLength;
  if (!RightAligned()) {
    CaretColumn = 0;
  } else {
    // When the whole text fits, column v - l puts its last byte at the right edge; 6 bytes in 15
    // columns give column 9.
    CaretColumn = v >= l ? v - l : HomeColumn();
  }
}

void TFq_Editor::End() {
  CaretPos = TextLength;
  const int32_t v = VisibleBytes, l = TextLength;
  if (!RightAligned()) {
    CaretColumn = v > l ? l : EndColumn();
  } else {
    CaretColumn = v;
  }
}

// A read-only field ignores all keys. For the others the caret is put right first, because the
// edit and move steps index Text by CaretPos.
void TFq_Editor::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (ReadOnly) return;
  SuppressChar = false;
  NormaliseCaret();
  switch (Key) {
    case kKeyV:
      // Ctrl must be held without Shift or Alt.
      if ((Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl) Paste();
      break;
    case kBackspace:
      Backspace();
      break;
    case kDelete:
      DeleteAfter();
      break;
    case kLeft:
      MoveLeft();
      break;
    case kRight:
      MoveRight();
      break;
    case kHome:
      Home();
      break;
    case kEnd:
      End();
      break;
    case kInsert:
      InsertMode = !InsertMode;
      break;
    case kEnter:
      Fire(OnEnter);
      break;
    case kEsc:
      Clear();
      break;
    case kPageUp:
      Fire(OnPageUp);
      break;
    case kPageDown:
      Fire(OnPageDown);
      break;
    default:
      break;
  }
}

void TFq_Editor::KeyUp(uint16_t& Key, TShiftState) {
  // Tab acts on its release, so a handler that moves the focus does not pass the same release on
  // to the next field.
  if (RootVisible() && Visible && Key == kTab) Fire(OnTab);
}

// --- Drawing --------------------------------------------------------------------------

std::string TFq_Editor::ShownText() const {
  // Cuts out the visible bytes, counted from 1 with both ends included. Left-aligned text is
  // placed by its first byte: caret 16 at column 12 of 15 gives 5 to 19, cut to the text's end at
  // 16. Right-aligned text is placed by its last byte. A character split by the far edge is left
  // out.
  const int64_t v = VisibleBytes;
  int64_t from = 0, to = 0;
  if (!RightAligned()) {
    from = int64_t(CaretPos) - CaretColumn + 1;
    to = from + v - 1;
    const int64_t last = int64_t(CaretPos) - CaretColumn + v;
    if (last >= INT32_MIN && last <= INT32_MAX && !IsCharEnd(int32_t(last))) --to;
  } else {
    to = int64_t(CaretPos) + v - CaretColumn;
    from = to - v + 1;
    if (from >= INT32_MIN && from <= INT32_MAX && !IsCharStart(int32_t(from))) ++from;
  }
  from = std::max<int64_t>(from, 1);
  to = std::min<int64_t>(to, int64_t(Text.size()));
  if (to < from) return {};
  return Text.substr(size_t(from - 1), size_t(to - from + 1));
}

int32_t TFq_Editor::CaretX() const {
  if (!RightAligned()) return TextX + CaretColumn * CharWidth;
  // TextX is the right edge here: with 10 columns of 6 pixels, column 7 lies 18 pixels left of it.
  return TextX - (VisibleBytes - CaretColumn) * CharWidth;
}

void TFq_Editor::DrawWithFont(int32_t X, int32_t Y, uint32_t Colour, uint32_t Colour2,
                              const std::string& S, bool TextItself) {
  switch (FontSize) {
    case 0:
      // TextItself keeps this special font away from the caption and the password mask.
      if (TextItself && ClassTag == "MarryKimochee") {
        Tju_Chinese::DrawText12(X, Y, TextStyle, Colour, Colour2, Width, CharHeight, S);
      } else {
        Tju_Chinese::DrawText(X, Y, TextStyle, Colour, Colour2, Width, CharHeight, S);
      }
      break;
    case 1:
      Tju_Chinese::DrawTextDisabled(X, Y, TextStyle, Colour, Colour2, Width, CharHeight, S);
      break;
    case 2:
      Tju_Chinese::DrawText24(X, Y, TextStyle, Colour, Colour2, Width, CharHeight, S);
      break;
    default:
      break;
  }
}

void TFq_Editor::Paint() {
  // Left, TextX and TextY are relative to the parent, so its origin is added to everything drawn
  // here.
  const TPoint o = ParentOrigin();
  const auto leftOf = [&](size_t len) {
    return RightAligned() ? int32_t(TextX - int64_t(len) * CharWidth) : TextX;
  };
  if (Password) {
    // Only the mask is ever drawn; the caption too stays hidden.
    MaskText.assign(Text.size(), '*');
    TFq_panel::Paint();
    if (!MaskText.empty()) {
      DrawWithFont(o.X + leftOf(MaskText.size()), o.Y + TextY, Color, ShadowColor, MaskText, false);
    }
  } else {
    std::string shown = ShownText();
    TFq_panel::Paint();
    if (!Caption.empty()) {
      DrawWithFont(o.X + CaptionX, o.Y + CaptionY, CaptionColor, 0, Caption, false);
    }
    if (ChatInput) {
      for (size_t i = 0; i + 1 < shown.size();) {
        // Pairs are skipped whole, so a second half is never matched as part of an emote code.
        if (uint8_t(shown[i]) >= 0x80) {
          i += 2;
          continue;
        }
        const bool hit = EmoteCodeAt(shown, i) != 0;
        if (hit) {
          // Two spaces replace the code in this copy only, so the text after it keeps its columns
          // and Text stays unchanged.
          shown[i] = ' ';
          shown[i + 1] = ' ';
        }
        i += hit ? 2 : 1;
      }
    }
    if (!shown.empty()) {
      DrawWithFont(o.X + leftOf(shown.size()), o.Y + TextY, Color, ShadowColor, shown, true);
    }
  }
  if (!Focused) return;
  // The caret flips once FrameTime is more than 300 past the last flip; without the focus neither
  // the time nor the caret is touched.
  if (FrameTime > BlinkTime + 300) {
    BlinkTime = FrameTime;
    CaretOn = !CaretOn;
  }
  if (CaretOn && PicDB && CaretPicture != -1) {
    PicDB->DrawRect(CaretPicture, o.X + CaretX() - 1, o.Y + TextY, Rect(0, 0, 7, CharHeight), true,
                    0);
  }
}

void TFq_Editor::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Set before the children are painted, so a child under the mouse can take the place over.
  if (HitTest(Device.MouseX, Device.MouseY)) Device.FStopObject = this;
  // While a modal window blocks the field, or while it is read-only, Focused keeps its last value.
  if (!IsBlockedByModal() && !ReadOnly) Focused = Device.FFocusedObject == this;
  Paint();
  PaintChildren(Device);
}

void TFq_Editor::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_panel::LeftButtonDown(Shift, X, Y);
  // Restarting the blink shows the caret at once after a press instead of in the middle of an off
  // phase.
  BlinkTime = FrameTime;
  CaretOn = true;
}

// --- Hint of TEditor ----------------------------------------------------------------------

void TEditor::DrawHint() {
  if (!Visible || !ShowHint || Hint.empty()) return;
  // The windows of the detached chat window draw their hints there.
  if (Parent && Parent->HintsOnChatWindow) {
    TFq_GrBasic::DrawHint();
    return;
  }
  const TPoint abs = AbsolutePos();
  // Estimates 8 pixels per byte plus 7: a 10-byte hint is 87 wide.
  const int64_t width = int64_t(Hint.size()) * 8 + 7;
  int64_t left = int64_t(abs.X) - 1;
  int64_t top = int64_t(abs.Y) - 26;
  // On a screen 800 wide, an 87 pixel tip starting at 750 would end at 837; it moves back by 39 to
  // 711 and ends 2 pixels before the edge.
  if (left + width > ScreenWidth) left -= left + width - ScreenWidth + 2;
  if (left < 0) left = 2;
  // Without room above, the tip goes below: a field at 10 gives -16, which becomes 34.
  if (top < 0) top += 50;
  DrawTipBoxEx(int32_t(std::clamp<int64_t>(left, INT32_MIN / 2, INT32_MAX / 2)),
               int32_t(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2)), Hint, 27, 16,
               0xFFFFFF, 0xF98B3D, 0xFF0000);
}

TFq_Editor* NewTextField(TFq_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width,
                         int32_t Height, uint32_t Color) {
  auto* e = new TFq_Editor(Parent);
  // SetPicture also runs Relayout, so the field comes back with its text position and columns set;
  // a caption given later needs another Relayout.
  e->SetPicture("", Left, Top, Width, Height, true, 0, 0, Width, Height);
  e->SetColor(Color);
  e->PixelHitTest = false;
  return e;
}
