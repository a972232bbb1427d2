#include "hud/chat_lines.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_emoticons.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/line_breaks.h"

namespace {

constexpr int32_t kHitWidth = 80;  // the channel label and the name
constexpr int32_t kEmoticonSize = 16;
constexpr int32_t kFrameEvery = 7;  // paints per emoticon frame

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && uint8_t(s.front()) <= ' ')
    s.remove_prefix(1);
  while (!s.empty() && uint8_t(s.back()) <= ' ')
    s.remove_suffix(1);
  return s;
}

// True when the last byte of Line is the second half of a Big5 pair.
bool EndsInTrailByte(std::string_view Line) {
  size_t i = 0;
  while (i < Line.size()) {
    const size_t size = uint8_t(Line[i]) >= 0x80 && i + 1 < Line.size() ? 2 : 1;
    if (i + size == Line.size()) return size == 2;
    i += size;
  }
  return false;
}

}  // namespace

TFq_CharMsg::TFq_CharMsg(TFq_GrBasic* AParent) : TFq_SelectText(AParent) {
  ClassTag = "TFq_CharMsg";
}

// --- Display lines --------------------------------------------------------------------

void TFq_CharMsg::AddChatLine(const std::string& Text, uint8_t ColorKind, uint32_t MessageNo,
                              uint32_t SenderId) {
  InsertChatLine(Text, ColorKind, MessageNo, SenderId, Count());
}

void TFq_CharMsg::InsertChatLine(const std::string& Text, uint8_t ColorKind, uint32_t MessageNo,
                                 uint32_t SenderId, int32_t Index) {
  if (Index < 0 || Index > Count()) return;
  const auto at = [Index](auto& column) { return column.begin() + Index; };
  Lines.insert(at(Lines), Text);
  LineTags.insert(at(LineTags), 0);
  LineColors.insert(at(LineColors), ColorKind < KindColours.size() ? KindColours[ColorKind] : 0);
  LineIcons.insert(at(LineIcons), -1);
  LineData.insert(at(LineData), std::string());
  LineKinds.insert(at(LineKinds), ColorKind);
  LineSenders.insert(at(LineSenders), SenderId);
  LineMessageNos.insert(at(LineMessageNos), MessageNo);
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

void TFq_CharMsg::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  LineKinds.erase(LineKinds.begin() + Index);
  LineSenders.erase(LineSenders.begin() + Index);
  LineMessageNos.erase(LineMessageNos.begin() + Index);
  TFq_SelectText::DeleteLine(Index);
}

void TFq_CharMsg::Clear() {
  TFq_SelectText::Clear();
  LineKinds.clear();
  LineSenders.clear();
  LineMessageNos.clear();
}

void TFq_CharMsg::ClearAll() {
  Clear();
  Store.clear();
  if (ScrollBar) ScrollBar->Reset();
}

void TFq_CharMsg::SetKindColor(uint8_t Kind, uint32_t Colour) {
  if (Kind < KindColours.size()) KindColours[Kind] = Colour;
}

// --- Adding -------------------------------------------------------------------------------

int32_t TFq_CharMsg::CutPosition(std::string_view Text, int32_t N) {
  if (int64_t(Text.size()) <= int64_t(N)) return int32_t(Text.size());
  return CutLength(Text, N);
}

int32_t TFq_CharMsg::AddText(const std::string& Text, uint8_t ColorKind, bool Indent,
                             uint32_t SenderId, bool NoLog) {
  if (Text.empty()) return 0;
  const TChatLinks& services = ChatLinks();
  if (SenderId != 0 || Detached) {
    const size_t colon = Text.find(':');
    const std::string body = colon == std::string::npos ? Text : Text.substr(colon + 1);
    if (!links::Ask(services.IsTextClean, true, body)) return 0;
  }
  if (!NoLog && LocalPlayer) LocalPlayer->AddChatLogLine(Text);
  Store.push_back({ColorKind, SenderId, Text});
  if (Store.size() > kMaxStored) {
    // The store keeps the 49 messages before the new one and the new one;
    // the display is rebuilt from the 49 and the new one is split once below.
    Tfq_MsgData newest = std::move(Store.back());
    const std::vector<Tfq_MsgData> kept(Store.end() - 50, Store.end() - 1);
    if (!Detached) {
      Rebuild(kept);
    } else {
      try {
        Rebuild(kept);
      } catch (...) {
        // The new message is still shown below.
      }
    }
    Store.push_back(std::move(newest));
  }
  return Split(Text, ColorKind, Indent, SenderId);
}

void TFq_CharMsg::Rebuild(const std::vector<Tfq_MsgData>& Messages) {
  ClearAll();
  for (const Tfq_MsgData& m : Messages)
    AddText(m.Text, m.ColorKind, true, m.SenderId, true);
}

namespace {

constexpr std::string_view kIndent = "    ";

// Whether Text holds four copies of one emoticon code back to back from At.
bool FourCopiesAt(std::string_view Text, size_t At) {
  if (At + 8 > Text.size()) return false;
  const char a = Text[At], b = Text[At + 1];
  for (size_t k = 2; k < 8; k += 2)
    if (Text[At + k] != a || Text[At + k + 1] != b) return false;
  return EmoticonAt(Text, At) != 0;
}

}  // namespace

// The text left to split is the indent (when one is due) followed by the
// message from Pos on; no emoticon code holds a blank, so the indent never
// takes part in a code, and it is never stored in front of the message. The
// message is read once: the next line break and the next place where a
// flood could be thinned are remembered until the split passes them.
int32_t TFq_CharMsg::Split(std::string Text, uint8_t ColorKind, bool Indent, uint32_t SenderId) {
  // Below five bytes a line could not hold more than its indent.
  const bool indentFits = CharsPerLine > 4;
  const int64_t width = CharsPerLine;
  size_t pos = 0;
  bool indented = false;
  size_t breakAt = Text.find('\r');
  // Thinning only removes a fourth copy in a row, so without four copies in
  // a row ahead there is nothing to look for. npos: none ahead; dirty: to
  // be looked for again.
  size_t floodAt = 0;
  bool floodDirty = true;
  std::string head;
  const auto cut = [&](std::string_view rest) {
    const size_t ind = indented ? kIndent.size() : 0;
    const int64_t size = int64_t(ind + rest.size());
    int32_t n;
    if (size <= width) {
      n = int32_t(size);
    } else if (ind == 0) {
      n = WrapLength(rest, CharsPerLine);
    } else {
      // The cut reads at most a line past its end, to find where a word
      // that runs over it ends.
      head.assign(kIndent);
      head.append(rest.substr(0, 2 * size_t(CharsPerLine) + 1));
      n = WrapLength(head, CharsPerLine);
    }
    const uint8_t first = uint8_t(ind ? ' ' : rest[0]);
    if (n <= 0) n = first >= 0x80 && size >= 2 ? 2 : 1;
    // A line of only the indent would leave the text as it was and the split
    // would never end: the character after the indent goes with it.
    if (ind != 0 && size_t(n) <= ind)
      n = int32_t(ind + (uint8_t(rest[0]) >= 0x80 && rest.size() >= 2 ? 2 : 1));
    return size_t(n);
  };
  int32_t added = 0;
  std::string line;
  while (indented || pos < Text.size()) {
    if (breakAt != std::string::npos && breakAt < pos) breakAt = Text.find('\r', pos);
    const size_t ind = indented ? kIndent.size() : 0;
    const int64_t p = breakAt == std::string::npos ? 0 : int64_t(ind + breakAt - pos) + 1;
    while (Count() >= kMaxLines)
      DeleteLine(0);
    size_t taken;  // bytes of the text left, the indent counted
    if (p == 0) {
      for (int32_t t = 0; t < 51; ++t) {
        if (floodDirty || (floodAt != std::string::npos && floodAt < pos)) {
          floodAt = std::string::npos;
          for (size_t i = pos; i + 8 <= Text.size(); ++i) {
            if (FourCopiesAt(Text, i)) {
              floodAt = i;
              break;
            }
          }
          floodDirty = false;
        }
        if (floodAt == std::string::npos) break;
        const int64_t at = FindEmoticonRun(std::string_view(Text).substr(pos));
        if (at < 0) break;
        Text.erase(pos + size_t(at), 2);
        floodDirty = true;
      }
      taken = cut(std::string_view(Text).substr(pos));
    } else if (p <= CharsPerLine) {
      taken = size_t(p);
    } else {
      taken = cut(std::string_view(Text).substr(pos));
    }
    // The line break itself is not shown.
    const size_t shown = p != 0 && p <= CharsPerLine ? taken - 1 : taken;
    line.assign(kIndent.substr(0, std::min(ind, shown)));
    if (shown > ind) line.append(Text, pos, shown - ind);
    pos += taken - ind;
    if (p == 0) {
      indented = Indent && indentFits && pos < Text.size();
    } else if (p <= CharsPerLine) {
      indented = false;
    } else {
      indented = Indent && indentFits;
    }
    AddChatLine(line, ColorKind, NextMessageNo, SenderId);
    ++added;
  }
  ++NextMessageNo;
  return added;
}

void TFq_CharMsg::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TFq_SelectText::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (AWidth / 8 != CharsPerLine) {
    CharsPerLine = AWidth / 8;
    const std::vector<Tfq_MsgData> stored = Store;
    ClearAll();
    NextMessageNo = 0;
    for (const Tfq_MsgData& m : stored)
      AddText(m.Text, m.ColorKind, true, m.SenderId, true);
  }
  if (ScrollBar) ScrollBar->SetRange(Count(), RowCount);
  ScrollToEnd();
}

std::string TFq_CharMsg::GetMessageText(int32_t Index) const {
  if (Count() == 0 || Index < 0) return {};
  Index = std::min(Index, Count() - 1);
  const uint32_t no = LineMessageNos[size_t(Index)];
  std::string result;
  bool first = true;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (LineMessageNos[i] != no) continue;
    std::string_view piece = Lines[i];
    // Only the message's own first line carries the label and the name; a
    // continuation keeps its colons, and only its indent goes: a blank at
    // the break is the message's own.
    if (piece.substr(0, 4) == kIndent) {
      piece.remove_prefix(4);
    } else if (first) {
      const size_t colon = piece.find(':');
      if (colon != std::string_view::npos) piece.remove_prefix(colon + 1);
    }
    first = false;
    result += piece;
  }
  return std::string(Trimmed(result));
}

// --- Drawing --------------------------------------------------------------------------------

bool TFq_CharMsg::BottomAligned() const {
  return Count() < RowCount && !TopAligned;
}

void TFq_CharMsg::JoinSplitCode(size_t Line) {
  if (Line + 1 >= Lines.size()) return;
  std::string& line = Lines[Line];
  std::string& next = Lines[Line + 1];
  if (line.empty() || next.size() < 5 || next.compare(0, 4, "    ") != 0) return;
  if (EndsInTrailByte(line)) return;
  const char last = line.back();
  for (size_t k = 1; k < ChatEmoticonCodes.size(); ++k) {
    const std::string_view code = ChatEmoticonCodes[k];
    if (last == code[0] && next[4] == code[1]) {
      line.pop_back();
      next.insert(4, 1, last);
      return;
    }
  }
}

int32_t TFq_CharMsg::EmoticonPicture(int32_t Code) {
  if (!PicDB) return -1;
  if (picturesOf_ != PicDB) {
    picturesOf_ = PicDB;
    pictures_.fill(-1);
  }
  int32_t& pic = pictures_[size_t(Code)];
  // A picture not loaded yet is asked for again.
  if (pic < 0) pic = PicDB->IndexOfName(EmoticonPictureName(Code));
  return pic;
}

void TFq_CharMsg::PaintLine(size_t I, int32_t Y, int32_t Style, int32_t SrcTop) {
  JoinSplitCode(I);
  const std::string& line = Lines[I];
  const TPoint p = AbsolutePos();
  const bool labelled = !line.empty() && line[0] == '(';
  const size_t colon = line.find(':');
  const size_t prefixEnd =
      colon != std::string::npos ? colon + 1 : (BottomAligned() ? size_t(999) : size_t(0));
  std::string shown;
  shown.reserve(line.size());
  size_t j = 0;
  while (j < line.size()) {
    if (uint8_t(line[j]) >= 0x80 && j + 1 < line.size()) {
      shown.append(line, j, 2);
      j += 2;
      continue;
    }
    const bool inPrefix = labelled && j + 1 <= prefixEnd;
    if (!inPrefix) {
      if (const int32_t k = EmoticonAt(line, j)) {
        const int32_t pic = EmoticonPicture(k);
        if (pic >= 0) {
          PicDB->DrawRect(pic, p.X + 8 * int32_t(j), Y - 2,
                          Rect(0, SrcTop, kEmoticonSize, SrcTop + kEmoticonSize), true, 0);
        }
        shown += "  ";
        j += 2;
        continue;
      }
    }
    shown += line[j];
    ++j;
  }
  const uint8_t kind = LineKinds[I];
  if (Detached && TalkMsgForm && TalkMsgForm->ChatList && TalkMsgForm->ChatList != this &&
      kind < KindColours.size()) {
    KindColours[kind] = TalkMsgForm->ChatList->KindColours[kind];
  }
  const uint32_t colour = kind < KindColours.size() ? KindColours[kind] : 0;
  Tju_Chinese::DrawText(p.X, Y, Style, colour, ShadowColor, Width, LineHeight, shown);
  if (!shown.empty() && shown[0] == '(' && kind >= 1 && kind <= 7) {
    if (links::Ask(ChatLinks().DrawSenderFigure, false, LineSenders[I], p.X - 10, Y + 10))
      HoverSenderId = LineSenders[I];
  }
}

void TFq_CharMsg::Paint() {
  if (!Visible) return;
  if (++PaintCounter >= kFrameEvery) {
    PaintCounter = 0;
    EmoticonFrame ^= 1;
  }
  const int32_t srcTop = EmoticonFrame * kEmoticonSize;
  const int32_t style = StyledText ? 2 : 0;
  HoverSenderId = 0;
  const int32_t top = AbsolutePos().Y;
  const int32_t count = Count();
  if (!BottomAligned()) {
    for (int32_t row = 0; row < RowCount; ++row) {
      const int64_t i = int64_t(TopIndex) + row;
      if (i < 0 || i >= count) break;  // a short list leaves the rest blank
      PaintLine(size_t(i), top + LineHeight * row, style, srcTop);
    }
  } else {
    const int32_t first = top + Height - LineHeight * count;
    for (int32_t r = 0; r < count; ++r)
      PaintLine(size_t(r), first + LineHeight * r, style, srcTop);
  }
}

// --- Mouse ------------------------------------------------------------------------------------

void TFq_CharMsg::PaintTree(TFq_HInputDevice& Device) {
  const int32_t limit = int32_t(ScreenHeight) - 25;
  const int32_t bottom = AbsolutePos().Y + Height;
  if (!Detached && bottom > limit) Top -= bottom - limit;
  TFq_SelectText::PaintTree(Device);
  cursorLine_ = Visible && HitTest(Device.MouseX, Device.MouseY) ? RowOfY(Device.MouseY) : -1;
}

// The line under screen row Y, bottom alignment counted; -1 for none.
int32_t TFq_CharMsg::RowOfY(int32_t Y) const {
  if (LineHeight <= 0) return -1;
  const int64_t dy = int64_t(Y) - AbsolutePos().Y;
  if (dy < 0) return -1;
  if (BottomAligned()) {
    const int64_t off = int64_t(Height) - int64_t(LineHeight) * Count();
    if (dy < off) return -1;
    const int64_t line = (dy - off) / LineHeight;
    return line < Count() ? int32_t(line) : -1;
  }
  const int64_t row = dy / LineHeight;
  if (row >= RowCount) return -1;
  const int64_t line = TopIndex + row;
  return line < Count() ? int32_t(line) : -1;
}

bool TFq_CharMsg::HitTest(int32_t X, int32_t Y) {
  if (NoHit) return false;
  const TPoint p = AbsolutePos();
  const int64_t x = int64_t(X) - p.X;
  const int64_t y = int64_t(Y) - p.Y;
  return x >= 0 && y >= 0 && x < std::min(kHitWidth, Width) && y < Height;
}

void TFq_CharMsg::DblClick() {
  if (IsBlockedByModal()) return;
  const int32_t line = cursorLine_;
  if (line >= 0 && OnLineDblClick) OnLineDblClick(line);
}

void TFq_CharMsg::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  if (!Detached) links::Call(ChatLinks().HidePlayerPopup);
}

void TFq_CharMsg::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::RightButtonUp(Shift, X, Y);
  if (!Detached) links::Call(ChatLinks().HidePlayerPopup);
  if (IsBlockedByModal()) return;
  const int32_t line = cursorLine_;
  if (line < 0) return;
  const TPoint p = AbsolutePos();
  const int32_t y = BottomAligned() ? p.Y + Height - LineHeight * (Count() - line)
                                    : p.Y + LineHeight * (line - TopIndex);
  if (OnCopyLine) OnCopyLine(*this, line, p.X + 50, y);
  if (OnLineRightClick) OnLineRightClick(line);
}
