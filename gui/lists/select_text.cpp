/*
 * Keeps a scrolling list of lines as parallel columns and turns mouse, wheel and key events into
 * scrolling, selection and item hooks. TopIndex joins line numbers and screen rows: the line under
 * the mouse is TopIndex + HoverRow. PaintTree works out HoverRow from the mouse, and the event
 * methods read it through CursorIndex. With a scroll bar attached, PaintTree also copies the bar's
 * position into TopIndex, so code that moves TopIndex has to tell the bar as well. SetBounds or
 * SetHeight must have set RowCount before lines can be drawn.
 */
#include "gui/lists/select_text.h"

#include <algorithm>
#include <charconv>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "text/chinese.h"
#include "text/draw_font.h"

// One hook shared by every list, since it is static; it is empty until an owner sets it.
std::function<void(TFq_SelectText&, int32_t, int32_t, int32_t, int32_t)>
    TFq_SelectText::StartIconDrag;

namespace {

constexpr TColor kFrameColour = 0xF0CAA6;
// The values are the Windows virtual-key codes that KeyDown compares with Key.
constexpr uint16_t kKeyEnter = 13, kKeyPageUp = 33, kKeyPageDown = 34, kKeyUp = 38, kKeyDown = 40;

}  // namespace

TFq_SelectText::TFq_SelectText(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  ClassTag = "TFq_SelectText";
  ClickSound = 255;
}

// --- Lines ------------------------------------------------------------------------

int32_t TFq_SelectText::IconOf(const std::string& IconName) const {
  // -1 means no icon, both for an empty name and while there is no picture database; Paint then
  // leaves the icon out.
  if (IconName.empty() || !PicDB) return -1;
  return PicDB->IndexOfName(IconName);
}

void TFq_SelectText::TellBarTotal() {
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

void TFq_SelectText::TellBarPosition() {
  if (ScrollBar) ScrollBar->SetPosition(TopIndex);
}

// All five columns must keep the same length, because Paint and DrawLineText index them with one
// line number. A new column therefore has to be handled here and in DeleteLine, Clear and SetText,
// and also in TFq_SelectTextPlus::Clear, which empties the columns itself.
void TFq_SelectText::InsertAt(size_t At, const std::string& Text, uint32_t Colour, int32_t Icon,
                              const std::string& Data, uint8_t Tag) {
  // Takes the iterator from the column at hand, as the element types differ; At equal to the size
  // gives end(), which appends.
  const auto at = [At](auto& column) { return column.begin() + ptrdiff_t(At); };
  Lines.insert(at(Lines), Text);
  LineTags.insert(at(LineTags), Tag);
  LineColors.insert(at(LineColors), Colour);
  LineIcons.insert(at(LineIcons), Icon);
  LineData.insert(at(LineData), Data);
  TellBarTotal();
}

void TFq_SelectText::AddLine(const std::string& Text, const std::string& IconName,
                             const std::string& Data) {
  // Empty text is dropped here, while InsertLine and SetText do store empty lines.
  if (Text.empty()) return;
  InsertAt(Lines.size(), Text, Color, IconOf(IconName), Data, 0);
}

void TFq_SelectText::AddColorLine(const std::string& Text, int32_t Color16, bool WithIcon,
                                  const std::string& Data) {
  if (Text.empty()) return;
  InsertAt(Lines.size(), Text, RGB565ToColor(uint16_t(Color16)), WithIcon ? IconOf("BmpName") : -1,
           Data, 0);
}

void TFq_SelectText::AddTaggedLine(const std::string& Text, uint8_t ATag,
                                   const std::string& IconName, const std::string& Data) {
  if (Text.empty()) return;
  InsertAt(Lines.size(), Text, Color, IconOf(IconName), Data, ATag);
}

// An index outside the list is ignored. The lines after Index move up by one, so line numbers held
// by a caller go stale.
void TFq_SelectText::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  const auto at = [Index](auto& column) { column.erase(column.begin() + Index); };
  at(Lines);
  at(LineTags);
  at(LineColors);
  at(LineIcons);
  at(LineData);
  TellBarTotal();
}

void TFq_SelectText::InsertLine(const std::string& Text, int32_t Index, const std::string& IconName,
                                const std::string& Data) {
  // An index outside 0 .. Count has no place to go.
  if (Index < 0 || Index > Count()) return;
  InsertAt(size_t(Index), Text, Color, IconOf(IconName), Data, 0);
}

void TFq_SelectText::Clear() {
  Lines.clear();
  LineTags.clear();
  LineColors.clear();
  LineIcons.clear();
  LineData.clear();
  // The selection goes too, as its index would otherwise point at whatever line is added there
  // later.
  SelectedIndex = -1;
  SetTopIndex(0);
  if (ScrollBar) ScrollBar->SetTotal(0);
}

// Replaces all lines by splitting at CR, LF or CR LF. For example "a\r\n\r\nb" gives "a", "" and
// "b". A break at the very end adds no empty line, since the loop stops once start reaches the
// size. Empty text leaves the old lines in place; Clear is the way to empty the list.
void TFq_SelectText::SetText(const std::string& Text) {
  if (Text.empty()) return;
  Lines.clear();
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = Text.size();
    Lines.push_back(Text.substr(start, end - start));
    // Steps over the LF of a CR LF pair, which would otherwise show up as an extra empty line.
    if (end < Text.size() && Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  // Every column keeps one entry per line: such lines have no icon and no data.
  LineTags.assign(Lines.size(), 0);
  LineColors.assign(Lines.size(), Color);
  LineIcons.assign(Lines.size(), -1);
  LineData.assign(Lines.size(), std::string());
  TellBarTotal();
}

bool TFq_SelectText::GetLine(int32_t Index, std::string& Text) const {
  if (Index < 0 || Index >= Count()) {
    Text.clear();
    return false;
  }
  Text = Lines[size_t(Index)];
  return true;
}

// Puts CR LF after every line, the last one too. SetText splits a non-empty result back into the
// same lines, provided no line holds a CR or LF itself.
void TFq_SelectText::GetText(std::string& Text) const {
  Text.clear();
  for (const std::string& line : Lines) {
    Text += line;
    Text += "\r\n";
  }
}

// Returns the first exact match, so a duplicate further down is not found this way.
int32_t TFq_SelectText::IndexOf(std::string_view Text) const {
  for (size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i] == Text) return int32_t(i);
  return -1;
}

void TFq_SelectText::SetAllColors(int32_t Color16) {
  const uint32_t c = RGB565ToColor(uint16_t(Color16));
  SetColor(c);
  // Colours are stored per line, so changing the control's colour alone would leave the existing
  // lines as they were.
  std::fill(LineColors.begin(), LineColors.end(), c);
}

void TFq_SelectText::SetLineColor(int32_t Index, int32_t Color16) {
  if (Index < 0 || Index >= Count()) return;
  LineColors[size_t(Index)] = RGB565ToColor(uint16_t(Color16));
}

// An empty name keeps the present picture. -1, set when there is no picture database, makes
// DrawBar fall back to HighlightColor.
void TFq_SelectText::SetSelectionPicture(const std::string& Name) {
  if (!Name.empty()) SelectionPicture = PicDB ? PicDB->IndexOfName(Name) : -1;
}

// Gives how many bytes of Text fit in N without cutting a double-byte character in half. A byte of
// 0x80 or more is taken as a lead byte with one trail byte, and positions count from 1. For "a"
// plus a double-byte character and N = 2 the character starts at 2 and ends at 3, past N, so the
// result is 1; with N = 3 the whole text fits and the result is 3.
int32_t TFq_SelectText::CutLength(std::string_view Text, int32_t N) {
  if (N <= 0) return 0;
  if (int64_t(N) >= int64_t(Text.size())) return int32_t(Text.size());
  int64_t i = 1;
  int64_t lastStart = 0;
  int64_t lastSize = 0;
  while (i <= N) {
    lastStart = i;
    lastSize = uint8_t(Text[size_t(i - 1)]) >= 0x80 ? 2 : 1;
    i += lastSize;
  }
  return lastSize == 2 && lastStart + 1 == int64_t(N) + 1 ? N - 1 : N;
}

// --- Geometry and scrolling -------------------------------------------------------------

void TFq_SelectText::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
  Height = AHeight;
  const int32_t step = RowStep();
  if (step <= 0) {
    RowCount = 0;
    return;
  }
  // A last row counts when its line fits, even without the spacing below it. With LineHeight 20,
  // LineSpacing 4 and AHeight 68 the step is 24, 68 / 24 is 2, and the remainder of 20 is enough
  // for a third row.
  RowCount = AHeight / step + (AHeight % step >= LineHeight ? 1 : 0);
}

void TFq_SelectText::SetHeight(int32_t AHeight) {
  if (IsChoiceList) LineHeight = 24;
  Height = AHeight;
  RowCount = LineHeight > 0 ? AHeight / LineHeight : 0;
  if (ScrollBar) {
    ScrollBar->SetRange(Count(), RowCount);
    ScrollBar->Position = TopIndex;
  }
}

// A row is at least as high as its line of text: without LargeFont, AHeight 10 gives LineHeight
// 15. RowCount is not worked out again here, so call this before SetBounds or SetHeight.
void TFq_SelectText::SetLineHeight(int32_t AHeight) {
  if (!LargeFont) TextLineStep = 15;
  LineHeight = std::max(AHeight, TextLineStep);
}

// Null detaches the bar, after which PageUp and PageDown take effect again.
void TFq_SelectText::AttachScrollBar(TFq_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!Bar) return;
  Bar->SetRange(Count(), RowCount);
  Bar->SetPosition(TopIndex);
}

// Negative indices become 0, but an index past the last line is ignored and TopIndex stays as it
// was; ScrollTo clamps instead.
void TFq_SelectText::SetTopIndex(int32_t Index) {
  Index = std::max(Index, 0);
  if (Count() == 0) {
    TopIndex = 0;
    TellBarPosition();
  } else if (Index <= Count() - 1) {
    TopIndex = Index;
    TellBarPosition();
  }
}

// Clamps so that the last page stays full: with 25 lines and 10 rows, Index 20 gives TopIndex 15.
// A list with fewer lines than rows gives 0.
void TFq_SelectText::ScrollTo(int32_t Index) {
  TopIndex = std::max(std::min(Index, Count() - RowCount), 0);
  TellBarPosition();
}

void TFq_SelectText::ScrollToEnd() {
  TopIndex = std::max(Count() - RowCount, 0);
  TellBarPosition();
}

void TFq_SelectText::ScrollToTop() {
  TopIndex = 0;
  TellBarPosition();
}

void TFq_SelectText::ScrollUp() {
  if (IsBlockedByModal() || TopIndex <= 0) return;
  --TopIndex;
  TellBarPosition();
}

// Stops as soon as the last line is in view, so the wheel cannot scroll into empty rows.
void TFq_SelectText::ScrollDown() {
  if (IsBlockedByModal() || TopIndex + RowCount > Count() - 1) return;
  ++TopIndex;
  TellBarPosition();
}

void TFq_SelectText::PageUp() {
  if (ScrollBar) return;
  SetTopIndex(Count() >= RowCount ? TopIndex - RowCount : 0);
}

// SetTopIndex ignores a target past the last line, and an overshoot within the list is pulled back
// in a second step. With 25 lines, 10 rows and TopIndex 10 the first call gives 20, and as 25 < 30
// the second gives 15. With a bar attached nothing happens.
void TFq_SelectText::PageDown() {
  if (ScrollBar) return;
  if (Count() < RowCount) {
    SetTopIndex(0);
    return;
  }
  SetTopIndex(TopIndex + RowCount);
  if (Count() < TopIndex + RowCount) SetTopIndex(Count() - RowCount);
}

// Maps the hovered row to a line. The result is capped at the last line, because KeyDown can move
// HoverRow below a short list; for an empty list the cap itself is -1. Callers therefore have to
// test for a result below 0.
int32_t TFq_SelectText::CursorIndex() {
  if (HoverRow == -1) {
    CurrentIndex = -1;
    return -1;
  }
  const int64_t i = int64_t(TopIndex) + HoverRow;
  return int32_t(std::min<int64_t>(i, int64_t(Count()) - 1));
}

// Moves the hover row to line Index, and the top line where the row alone cannot reach it. With
// TopIndex 0 and HoverRow 9, Index 4 sets HoverRow to 4, while Index 15 keeps row 9 and sets
// TopIndex to 6. CurrentIndex stores the index as given; the cap at the last line serves just the
// positioning.
void TFq_SelectText::SetCurrentIndex(int32_t Index) {
  CurrentIndex = Index;
  if (Index == -1) return;
  Index = std::min(Index, Count() - 1);
  if (Index < 0) return;
  // Without a hover row the line comes in at the top.
  if (HoverRow < 0) HoverRow = 0;
  if (Index < TopIndex) {
    TopIndex = Index;
    HoverRow = 0;
  } else if (TopIndex + HoverRow >= Index) {
    HoverRow = Index - TopIndex;
  }
  if (TopIndex + HoverRow < Index) TopIndex = Index - HoverRow;
}

// --- Drawing -----------------------------------------------------------------------

bool TFq_SelectText::UnderMouse() const {
  // device_ is set just while PaintTree runs its base pass, so outside that pass the answer is
  // false.
  return device_ && device_->FStopObject == this;
}

void TFq_SelectText::UpdateHover(TFq_HInputDevice& Device) {
  const TPoint p = AbsolutePos();
  const int32_t step = RowStep();
  if (step <= 0) {
    HoverRow = -1;
    HoverRowShifted = -1;
    return;
  }
  // With LineHeight 20 and LineSpacing 4 the step is 24: dy 19 is row 0 with 5 pixels left to its
  // end, while dy 20 leaves 4 and so falls in the spacing.
  const int64_t dy = int64_t(Device.MouseY) - p.Y;
  HoverRow = int32_t(dy / step);
  // Measured 5 pixels higher, so near the top of a row it still gives the row above: dy 26 with a
  // step of 24 is row 1, but 21 / 24 is 0.
  HoverRowShifted = int32_t((dy - 5) / step);
  // The spacing strip below a row belongs to no row.
  if (LineSpacing >= (int64_t(HoverRow) + 1) * step - dy) {
    HoverRow = -1;
    HoverRowShifted = -1;
  }
  if (HoverRow >= RowCount) HoverRow = -1;
  if (HoverRow >= 0 && int64_t(TopIndex) + HoverRow > int64_t(Count()) - 1) {
    // KeepHover lets the empty space below a short list stand for its last line.
    HoverRow = KeepHover ? Count() - TopIndex - 1 : -1;
  }
}

void TFq_SelectText::PaintTree(TFq_HInputDevice& Device) {
  if (IsChoiceList) LineHeight = 24;
  device_ = &Device;
  TFq_Component::PaintTree(Device);
  // Cleared at once, so that no pointer to the router outlives the pass it was lent for.
  device_ = nullptr;
  if (!Visible) return;
  if (HitTest(Device.MouseX, Device.MouseY) && Device.FStopObject == this) {
    UpdateHover(Device);
  } else if (!KeepHover) {
    HoverRow = -1;
  }
  // The bar wins whenever the two differ, so a TopIndex changed without TellBarPosition is undone
  // here. OnTopChange fires for this case, not when a method has already brought both to the same
  // value.
  if (ScrollBar && ScrollBar->Position != TopIndex) {
    TopIndex = ScrollBar->Position;
    FireHook(OnTopChange);
  }
}

void TFq_SelectText::DrawBar(int32_t X, int32_t Y, int32_t W, bool Blend) {
  if (W <= 0 || LineHeight <= 0) return;
  TRect r = Rect(X, Y, X + W - 1, Y + LineHeight - 1);
  if (SelectionPicture != -1) {
    TilePicture(r, SelectionPicture);
  } else if (Blend) {
    BlendRect50(ScreenWidth, ScreenHeight, FrameBuffer, r, HighlightColor);
  } else {
    FillRect16(ScreenWidth, ScreenHeight, FrameBuffer, r, HighlightColor);
  }
}

// Draws from back to front: frame, hover bar, selection bar, then icons and text, so that the bars
// do not cover the text.
void TFq_SelectText::Paint() {
  if (!Visible) return;
  if (IsChoiceList) LineHeight = 24;
  const TPoint p = AbsolutePos();
  const int32_t x0 = p.X, y0 = p.Y;
  const int32_t step = RowStep();
  const bool under = UnderMouse();

  if (!IsBlockedByModal() && FrameOnHover && (under || AlwaysFrame)) {
    TRect frame = IsChoiceList ? Rect(x0 - 3, y0 - 5, x0 + Width + 4, y0 + Height + 2)
                               : Rect(x0 - 1, y0 - 3, x0 + Width + 2, y0 + Height);
    FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, frame, kFrameColour, 2);
  }

  // Reset first, as a line noted in an earlier frame would keep its dark ink after the bar has
  // moved on.
  hoverBarLine_ = selectionBarLine_ = -1;
  if (ShowHover && (under || KeepHover) && HoverRow >= 0 && HoverRow < RowCount) {
    const int64_t line = int64_t(TopIndex) + HoverRow;
    if (line >= 0 && line < Count() && !Lines[size_t(line)].empty()) {
      const int32_t y = y0 + HoverRow * step - (IsChoiceList ? 1 : 2);
      DrawBar(x0, y, NarrowHover ? Width - 3 : Width, BlendHover);
      // A blended bar is not noted, so its text keeps the line's own colour in InkOnLine.
      if (!BlendHover) hoverBarLine_ = line;
    }
  }

  if (ShowSelection && SelectedIndex >= TopIndex && SelectedIndex < int64_t(TopIndex) + RowCount &&
      SelectedIndex < Count()) {
    DrawBar(x0, y0 + (SelectedIndex - TopIndex) * step - 2, Width, BlendSelection);
    if (!BlendSelection) selectionBarLine_ = SelectedIndex;
  }

  for (int32_t r = 0; r < RowCount; ++r) {
    const int64_t i = int64_t(TopIndex) + r;
    if (i < 0 || i >= Count()) break;
    const std::string& text = Lines[size_t(i)];
    if (text.empty()) continue;
    const int32_t rowY = y0 + r * step;
    const int32_t icon = LineIcons[size_t(i)];
    if (ShowIcons && icon != -1 && PicDB)
      PicDB->Draw(icon, x0 + 2, rowY + IconOffsetY - 2, true, 0);
    DrawLineText(size_t(i), x0 + TextOffsetX + 2, rowY + TextOffsetY);
  }
  TFq_GrBasic::Paint();
}

// Picks the dark ink when the bar's brightness is above 128 on a scale to 255. The weights are
// multiplied by 1000 to stay in integers: 0xF0CAA6 has red 166, green 202 and blue 240, which
// gives 195568, more than 128000, so the text turns dark. Under a selection picture HighlightColor
// says nothing about the bar, so the colour stays.
uint32_t TFq_SelectText::InkOnLine(int64_t Line, uint32_t Colour) const {
  // Dark on a bar whose colour is light (Rec. 601 weights of $BBGGRR).
  constexpr uint32_t kInkOnBar = 0x201810;
  if (Line < 0 || (Line != hoverBarLine_ && Line != selectionBarLine_)) return Colour;
  if (SelectionPicture != -1) return Colour;
  const uint32_t r = HighlightColor & 0xFF, g = (HighlightColor >> 8) & 0xFF;
  const uint32_t b = (HighlightColor >> 16) & 0xFF;
  return 299 * r + 587 * g + 114 * b > 128'000 ? kInkOnBar : Colour;
}

// LargeFont is tested first, so the 24-pixel text of a choice list needs it on as well.
void TFq_SelectText::DrawLineText(size_t Index, int32_t X, int32_t Y) {
  const std::string& text = Lines[Index];
  const int32_t style = StyledText ? 2 : 0;
  const uint32_t colour = InkOnLine(int64_t(Index), LineColors[Index]);
  if (!LargeFont) {
    Tju_Chinese::DrawText12(X, Y, style, colour, ShadowColor, Width, TextLineStep, text);
  } else if (IsChoiceList) {
    Tju_Chinese::DrawText24(X, Y, 1, colour, ShadowColor, Width, TextLineStep, text);
  } else {
    Tju_Chinese::DrawText(X, Y, style, colour, ShadowColor, Width, TextLineStep, text);
  }
  if (ShowEventMarks && LineTags[Index] == 1) {
    // The mark starts behind the text at 8 pixels a byte, so 48 pixels along for 6 bytes. The cap
    // keeps a very long line from overflowing the 32-bit coordinate.
    const int64_t mx = int64_t(X) + 8 * int64_t(text.size());
    Tju_Chinese::DrawText12(int32_t(std::min<int64_t>(mx, INT32_MAX / 2)), Y + 3, style, colour,
                            ShadowColor, Width, TextLineStep, "(Event)");
  }
}

// --- Events ----------------------------------------------------------------------------

void TFq_SelectText::Click() {
  if (IsBlockedByModal()) return;
  const int32_t i = CursorIndex();
  if (OnItemClick && i >= 0) FireHook(OnItemClick, i);
}

void TFq_SelectText::DblClick() {
  if (IsBlockedByModal()) return;
  const int32_t i = CursorIndex();
  if (OnItemDblClick && i >= 0) FireHook(OnItemDblClick, i);
}

// Selects on release. With ToggleSelection a release on the selected line clears the selection,
// but OnItemSelect still gets that line's index, so a handler has to read SelectedIndex to tell
// the two apart.
void TFq_SelectText::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  if (IsBlockedByModal()) return;
  const int32_t i = CursorIndex();
  if (i < 0) return;
  SelectedIndex = (i == SelectedIndex && ToggleSelection) ? int16_t(-1) : int16_t(i);
  FireHook(OnItemSelect, i);
}

void TFq_SelectText::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonDown(Shift, X, Y);
  if (!AllowIconDrag) return;
  const int32_t i = CursorIndex();
  if (i < 0 || i >= Count() || LineIcons[size_t(i)] == -1) return;
  DragIndex = int16_t(i);
  // Stays 0 when the data does not begin with a number. from_chars stops at the first other
  // character, so "12ab" gives 12.
  int32_t value = 0;
  const std::string& data = LineData[size_t(i)];
  std::from_chars(data.data(), data.data() + data.size(), value);
  FireHook(StartIconDrag, std::ref(*this), LineIcons[size_t(i)], value, X, Y);
}

void TFq_SelectText::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::RightButtonUp(Shift, X, Y);
  if (IsBlockedByModal()) return;
  const int32_t i = CursorIndex();
  if (OnItemRightClick && i >= 0 && i <= Count() - 1) FireHook(OnItemRightClick, i);
}

void TFq_SelectText::MouseMove(TShiftState, int32_t, int32_t) {
  if (IsBlockedByModal()) return;
  const int32_t i = CursorIndex();
  if (OnItemHover && i >= 0) FireHook(OnItemHover, i);
}

void TFq_SelectText::WheelDown(TShiftState, TPoint, bool&) {
  ScrollDown();
}

void TFq_SelectText::WheelUp(TShiftState, TPoint, bool&) {
  ScrollUp();
}

// The arrows move HoverRow inside the view and scroll by one line once it stands at an edge. The
// new row lasts until PaintTree sets it from the mouse again; with the mouse elsewhere it survives
// just under KeepHover.
void TFq_SelectText::KeyDown(uint16_t& Key, TShiftState) {
  if (IsBlockedByModal()) return;
  switch (Key) {
    case kKeyUp:
      if (HoverRow - 1 < 0) {
        if (TopIndex > 0) {
          --TopIndex;
          TellBarPosition();
        }
      } else {
        --HoverRow;
      }
      break;
    case kKeyDown:
      if (HoverRow + 1 > RowCount - 1) {
        if (TopIndex + RowCount <= Count() - 1) {
          ++TopIndex;
          TellBarPosition();
        }
      } else {
        ++HoverRow;
      }
      break;
    case kKeyPageUp:
      ScrollUp();
      break;
    case kKeyPageDown:
      ScrollDown();
      break;
    case kKeyEnter: {
      // Enter reports the hovered line but leaves SelectedIndex alone, unlike a release of the
      // left button.
      const int32_t i = CursorIndex();
      if (OnItemSelect && i >= 0) FireHook(OnItemSelect, i);
      break;
    }
    default:
      break;
  }
}
