/*
 * Shows messages wrapped to the control's width, keeping the messages as the source and the
 * inherited line columns as the wrapped result. AddMessage stores a message and splits it into
 * display lines; SetBounds runs the stored messages through it again when CharsPerLine changes.
 * Paint draws plain text, without the base list's bars, frame and icons. Bounds should be set
 * before the first message, because CharsPerLine starts at 0 and text is cut into single
 * characters until then.
 */
#include "gui/lists/select_text_plus.h"

#include <algorithm>
#include <string_view>

#include "gui/widgets/scroll_bar.h"
#include "text/chinese.h"
#include "text/draw_font.h"
#include "text/line_breaks.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr size_t kIndent = 4;  // spaces before each continued line

// Bytes of the first character: a lead byte takes its trail byte along.
size_t CharBytes(std::string_view Text) {
  // The min covers a lead byte at the very end, which has no trail byte. Text must not be empty,
  // as its first byte is read.
  return uint8_t(Text[0]) >= 0x80 ? std::min<size_t>(2, Text.size()) : 1;
}

}  // namespace

TFq_SelectTextPlus::TFq_SelectTextPlus(TFq_GrBasic* AParent) : TFq_SelectText(AParent) {
  ClassTag = "TFq_SelectTextPlus";
}

// Splits at carriage returns and, where a piece is too long, at the wrap width. With CharsPerLine
// 10, "abc\rde" gives the line "abc" and leaves "de" for the next round. Pieces that come out
// empty are skipped and not counted.
void TFq_SelectTextPlus::AddMessage(const std::string& Text, uint16_t Color16, bool Indent,
                                    int32_t Value) {
  if (Text.empty()) return;
  Messages.push_back(Text);
  // The line count is filled in through back() at the end. Trimming takes from the front, so this
  // entry is still the last one then.
  MessageInfo.push_back({0, Color16, Value});
  if (Messages.size() > kMaxMessages) {
    Messages.erase(Messages.begin());
    MessageInfo.erase(MessageInfo.begin());
  }

  // The rest of the text is `pad` spaces of indentation followed by `rest`.
  const int64_t chars = CharsPerLine;
  std::string_view rest = Text;
  size_t pad = 0;
  uint32_t made = 0;
  while (!rest.empty()) {
    const size_t cr = rest.find(kCarriageReturn);
    std::string line(pad, ' ');
    if (cr == std::string_view::npos || int64_t(pad + cr) + 1 > chars) {
      // Spaces are single bytes: only `rest` can hold a character to keep whole.
      size_t n =
          chars <= int64_t(pad)
              ? size_t(std::max<int64_t>(chars, 0))
              : pad + size_t(WrapLength(
                          rest, int32_t(std::min<int64_t>(chars - int64_t(pad), INT32_MAX))));
      // Every line takes at least one character of the message, so a width
      // too small for one character, or for the indentation, still ends.
      if (n <= pad) n = pad + CharBytes(rest);
      // The indentation is not part of the message, so n - pad bytes are taken from rest. With
      // CharsPerLine 4 and pad 4 there is no room left; n is then raised to 5 for a single-byte
      // character, and one byte is used up.
      line.append(rest.substr(0, n - pad));
      rest.remove_prefix(n - pad);
      pad = Indent && !rest.empty() ? kIndent : 0;
    } else {
      line.append(rest.substr(0, cr));
      rest.remove_prefix(cr + 1);
      pad = 0;
    }
    if (line.empty()) continue;
    AddWrappedLine(line, Color16, Value);
    ++made;
  }
  MessageInfo.back().LineCount = uint16_t(std::min<uint32_t>(made, UINT16_MAX));
}

// Keeps LineValues in step with Lines, both growing at the end.
void TFq_SelectTextPlus::AddWrappedLine(const std::string& Text, uint16_t Color16, int32_t Value) {
  if (Text.empty()) return;
  LineValues.push_back(Value);
  InsertAt(Lines.size(), Text, RGB565ToColor(Color16), -1, "", 0);
}

void TFq_SelectTextPlus::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Goes first, since it sets the Width and RowCount used below.
  TFq_SelectText::SetBounds(ALeft, ATop, AWidth, AHeight);
  // A small change of width needs no new wrapping: 160 and 163 both give 20.
  if (Width / 8 != CharsPerLine) {
    CharsPerLine = Width / 8;
    if (!Messages.empty()) {
      // Copies are needed because ClearAll empties both vectors and AddMessage fills them again.
      const std::vector<std::string> messages = Messages;
      const std::vector<TMessageInfo> info = MessageInfo;
      ClearAll();
      if (ScrollBar) ScrollBar->Reset();
      for (size_t i = 0; i < messages.size(); ++i)
        AddMessage(messages[i], info[i].Color16, true, info[i].Value);
      ScrollToEnd();
    }
  }
  if (ScrollBar) ScrollBar->SetRange(Count(), RowCount);
}

void TFq_SelectTextPlus::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  TFq_SelectText::DeleteLine(Index);
  // Lines added through the inherited methods have no entry in LineValues, hence the check.
  if (size_t(Index) < LineValues.size()) LineValues.erase(LineValues.begin() + Index);
}

void TFq_SelectTextPlus::Clear() {
  // The top line and the selection stay where they were.
  Lines.clear();
  LineTags.clear();
  LineColors.clear();
  LineIcons.clear();
  LineData.clear();
  LineValues.clear();
  if (ScrollBar) ScrollBar->SetTotal(0);
}

// Clear alone keeps Messages, and the next change of CharsPerLine would bring the text back; here
// the messages go as well.
void TFq_SelectTextPlus::ClearAll() {
  Clear();
  Messages.clear();
  MessageInfo.clear();
  if (ScrollBar) ScrollBar->Reset();
}

void TFq_SelectTextPlus::Paint() {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  const int32_t style = StyledText ? 2 : 0;
  const auto draw = [&](size_t i, int64_t y) {
    if (Lines[i].empty()) return;
    Tju_Chinese::DrawText(p.X + 2, int32_t(y), style, LineColors[i], ShadowColor, Width,
                          TextLineStep, Lines[i]);
  };
  if (TopAligned || Count() >= RowCount) {
    for (int32_t r = 0; r < RowCount; ++r) {
      const int64_t i = int64_t(TopIndex) + r;
      if (i < 0 || i >= Count()) break;
      draw(size_t(i), int64_t(p.Y) + int64_t(r) * LineHeight);
    }
    return;
  }
  // The text sits against the lower edge: with Height 100 and 3 lines of 20 pixels the first one
  // starts 40 pixels down. TopIndex plays no part, as there are fewer lines than rows.
  const int64_t bottom = int64_t(p.Y) + Height - int64_t(Count()) * LineHeight;
  for (int32_t k = 0; k < Count(); ++k)
    draw(size_t(k), bottom + int64_t(k) * LineHeight);
}

// With PixelHitTest on, the mouse misses this control altogether; otherwise a strip 50 pixels wide
// at the left edge takes it.
bool TFq_SelectTextPlus::HitTest(int32_t X, int32_t Y) {
  if (PixelHitTest) return false;
  const TPoint p = AbsolutePos();
  const int64_t x = int64_t(X) - p.X, y = int64_t(Y) - p.Y;
  return x >= 0 && x < 50 && y >= 0 && y < Height;
}
