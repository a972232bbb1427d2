/*
 * Holds a tree of lines, three levels deep below a root, and shows it as a scrolling list of rows.
 * WalkShown numbers the shown lines from 1 in display order, and drawing, lookup and hovering
 * share these numbers. PaintTree works out HoverRow and HoverNumber from the mouse, Paint draws
 * the bar at that row, and Click finds the line through HoverLine. TopIndex counts from 1 but the
 * scroll bar's position from 0, so values passed between them shift by one. Lines own their
 * children, so deleting a line frees its whole subtree.
 */
#include "gui/lists/tree_list.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

namespace {

constexpr int32_t kTextLineStep = 15;
// Text widths are estimated at this many pixels per byte, so a double-byte character counts as 16.
constexpr int32_t kCharWidth = 8;

int32_t PictureOf(const char* Name) {
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

// Alignment 2 puts the picture against the right or bottom edge, 3 centres it if the box is
// larger, and other values leave it at the top left. In a box 40 wide a picture of 32 moves by 8
// or by 4. Sums are made in 64 bits and clamped on drawing, so far-off offsets do not wrap around.
void DrawPictureBox(const TLineItemPicture& Box, int64_t X, int64_t Y) {
  if (!Box.InUse || Box.PictureIndex == -1 || !PicDB) return;
  int64_t x = X + Box.X;
  int64_t y = Y + Box.Y;
  if (Box.HAlign == 2) {
    x += int64_t(Box.BoxWidth) - Box.PictureWidth;
  } else if (Box.HAlign == 3 && Box.BoxWidth > Box.PictureWidth) {
    x += (int64_t(Box.BoxWidth) - Box.PictureWidth) / 2;
  }
  if (Box.VAlign == 2) {
    y += int64_t(Box.BoxHeight) - Box.PictureHeight;
  } else if (Box.VAlign == 3 && Box.BoxHeight > Box.PictureHeight) {
    y += (int64_t(Box.BoxHeight) - Box.PictureHeight) / 2;
  }
  const TRect s = Rect(Box.SrcLeft, Box.SrcTop, Box.SrcRight, Box.SrcBottom);
  // Four zeros stand for no source rectangle, and the picture is drawn unstretched. Otherwise that
  // part is stretched into the Dst rectangle, which counts from the aligned corner.
  if (s.Left != 0 || s.Top != 0 || s.Right != 0 || s.Bottom != 0) {
    PicDB->StretchDraw(
        Box.PictureIndex,
        Rect(platform::ClampCoord(x + Box.DstLeft), platform::ClampCoord(y + Box.DstTop),
             platform::ClampCoord(x + Box.DstRight), platform::ClampCoord(y + Box.DstBottom)),
        s, true, 0);
  } else {
    PicDB->Draw(Box.PictureIndex, platform::ClampCoord(x), platform::ClampCoord(y), true, 0);
  }
  if (Box.ShowNumber) {
    Tju_Chinese::DrawText(platform::ClampCoord(x + 2), platform::ClampCoord(y + 20), 0, 0, 0, 20,
                          kTextLineStep, std::to_string(Box.Number));
  }
}

void DrawTextBox(const TLineItemText& Box, int64_t X, int64_t Y) {
  const std::string_view text = Box.Text();
  if (!Box.InUse || text.empty()) return;
  int64_t x = X + Box.X;
  int64_t y = Y + Box.Y;
  const int64_t w = int64_t(text.size()) * kCharWidth;
  // Text as wide as the box or wider is not aligned in either direction and starts at the top
  // left. Four bytes make 32 pixels, so in a box 40 wide they fit and move by 8 for alignment 2 or
  // by 4 for 3.
  const bool fits = w < Box.BoxWidth;
  if (Box.HAlign == 2 && fits) {
    x += Box.BoxWidth - w;
  } else if (Box.HAlign == 3 && fits) {
    x += (Box.BoxWidth - w) / 2;
  }
  if (Box.VAlign == 2 && fits) {
    y += int64_t(Box.BoxHeight) - kTextLineStep;
  } else if (Box.VAlign == 3 && fits && Box.BoxHeight > kTextLineStep) {
    y += (int64_t(Box.BoxHeight) - kTextLineStep) / 2;
  }
  // The value after the in-use byte is the text's colour here.
  Tju_Chinese::DrawText(platform::ClampCoord(x), platform::ClampCoord(y), 0, uint32_t(Box.Value), 0,
                        Box.BoxWidth, kTextLineStep, std::string(text));
}

}  // namespace

// --- Tree line ----------------------------------------------------------------------

TGy_TreeLine::TGy_TreeLine(TGy_TreeList* AList) : List(AList) {
  InitLineItem(Data);
}

TGy_TreeLine::~TGy_TreeLine() {
  while (!SubLines.empty())
    DeleteChild(0);
}

// Puts a copy of AData in a new line before child number Index and returns the new line's number,
// counted from 1. With 3 children, Index 2 makes it number 2 and moves the old one to 3, while 0
// or 9 appends it as number 4. An exception, such as a failed allocation, is turned into the
// result 0.
int32_t TGy_TreeLine::AddChild(const TLineItem& AData, int32_t Index) {
  try {
    auto line = std::make_unique<TGy_TreeLine>(List);
    line->Data = AData;
    if (Index >= 1 && Index <= ChildCount()) {
      SubLines.insert(SubLines.begin() + (Index - 1), std::move(line));
      return Index;
    }
    SubLines.push_back(std::move(line));
    return ChildCount();
  } catch (...) {
    return 0;
  }
}

// 0 stands for the last child; other numbers out of range do nothing. The erase destroys the line
// with everything below it, so pointers got from Child or LineAt must not be used afterwards.
void TGy_TreeLine::DeleteChild(int32_t Index) {
  if (SubLines.empty()) return;
  if (Index == 0) Index = ChildCount();
  if (Index < 1 || Index > ChildCount()) return;
  SubLines.erase(SubLines.begin() + (Index - 1));
}

// Numbers start at 1, and null means there is no such child. The line stays owned by its parent.
TGy_TreeLine* TGy_TreeLine::Child(int32_t Number) const {
  if (Number < 1 || Number > ChildCount()) return nullptr;
  return SubLines[size_t(Number - 1)].get();
}

// Pictures[1] is reserved for the fold icon and set again whenever the line is drawn, so an item's
// own picture in that box is not shown.
void TGy_TreeLine::UpdateFoldIcon() {
  TLineItemPicture& box = Data.Pictures[1];
  if (SubLines.empty()) {
    if (box.InUse) box.InUse = 0;
    return;
  }
  box.InUse = 1;
  box.PictureIndex = PictureOf(Expanded ? "Icon_Unfold_1" : "Icon_Fold_1");
  // An index of 0 or more also proves that PicDB is there, as PictureOf returns -1 without it.
  const bool known = box.PictureIndex >= 0;
  box.PictureWidth = known ? PicDB->PicWidth(box.PictureIndex) : 0;
  box.PictureHeight = known ? PicDB->PicHeight(box.PictureIndex) : 0;
}

// Box 0 is left out of the drawing. An exception becomes the result 255 and does not leave the
// method, so DrawLines goes on to the next line.
uint8_t TGy_TreeLine::DrawLine(int32_t X, int32_t Y) {
  try {
    UpdateFoldIcon();
    for (size_t i = 1; i < TLineItem::kBoxes; ++i) {
      DrawPictureBox(Data.Pictures[i], X, Y);
      DrawTextBox(Data.Texts[i], X, Y);
    }
    return 0;
  } catch (...) {
    return 255;
  }
}

TPoint TGy_TreeLine::ListPos() const {
  return List ? List->AbsolutePos() : TPoint{};
}

// --- Tree list ----------------------------------------------------------------------

TGy_TreeList::TGy_TreeList(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  ClassTag = "TGy_TreeList";
  PopupRole = TPopupRole::TreeList;  // the recipe pop-up reads its hovered line
  Root = std::make_unique<TGy_TreeLine>(this);
  Root->LineName = "TreeRoof";
  // The root is hidden, so number 1 goes to the first shown line below it. It must be expanded,
  // because WalkShown ends at a collapsed root.
  Root->Shown = false;
  Root->Expanded = true;
  SetHoverPicture("Icon_BlueNet32x32_1", 255);
}

TGy_TreeList::~TGy_TreeList() = default;

void TGy_TreeList::SetLayout(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                             int32_t ALineHeight, int32_t ASpacing) {
  SetPosition(ALeft, ATop);
  SetSize(AWidth, AHeight);
  LineWidth = AWidth;
  LineHeight = ALineHeight;
  Spacing = ASpacing;
  // With height 116, line height 20 and spacing 4 the step is 24, and 116 / 24 gives 4 rows with
  // 20 left over, which makes a fifth. A step of 0 or less gives no rows. The cap of 255 is there
  // because VisibleRows is stored in a byte.
  const int64_t step = int64_t(ALineHeight) + ASpacing;
  int64_t rows = 0;
  if (step > 0 && AHeight > 0) {
    rows = AHeight / step;
    // A last line needs no spacing below it.
    if (AHeight % step == ALineHeight) ++rows;
  }
  VisibleRows = uint8_t(std::min<int64_t>(rows, 255));
  Root->SetMetrics(ALineHeight, ASpacing);
}

// Null detaches the bar. The range and the position, TopIndex less one, are handed over at once so
// that the bar starts out in step with the list.
void TGy_TreeList::AttachScrollBar(TFq_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!Bar) return;
  Bar->SetRange(VisibleCount(), VisibleRows);
  Bar->SetPosition(TopIndex - 1);
}

void TGy_TreeList::SetHoverPicture(const std::string& Name, int32_t) {
  // An empty name keeps the present picture. At -1, as without a picture database, Paint blends
  // HoverColor instead.
  if (!Name.empty()) HoverPicture = PictureOf(Name.c_str());
}

// A, B and C count from the top level down: the last one used is the position passed to AddChild,
// the ones before it name the parents. Level 2 with A = 3 and B = 0 appends to the third top line.
// A missing parent or another level gives 0.
int32_t TGy_TreeList::AddLine(const TLineItem& AData, uint8_t Level, int32_t A, int32_t B,
                              int32_t C) {
  switch (Level) {
    case 1:
      return Root->AddChild(AData, A);
    case 2: {
      TGy_TreeLine* top = A > 0 ? Root->Child(A) : nullptr;
      return top ? top->AddChild(AData, B) : 0;
    }
    case 3: {
      TGy_TreeLine* top = A > 0 ? Root->Child(A) : nullptr;
      TGy_TreeLine* child = top && B > 0 ? top->Child(B) : nullptr;
      return child ? child->AddChild(AData, C) : 0;
    }
    default:
      return 0;
  }
}

// Empties the tree but keeps the root, ready for AddLine. Pointers from LineAt or HoverLine to the
// freed lines become invalid.
bool TGy_TreeList::Rebuild() {
  try {
    TopIndex = 1;
    InitLineItem(Root->Data);
    while (Root->ChildCount() > 0)
      Root->DeleteChild(Root->ChildCount());
    if (ScrollBar) ScrollBar->Reset();
    return true;
  } catch (...) {
    return false;
  }
}

// Adds up what expanding opens: 3 top lines, the first expanded with 2 children, and one of these
// expanded with 4 of its own, give 3 + 2 + 4 = 9.
int32_t TGy_TreeList::VisibleCount() const {
  int64_t count = Root->ChildCount();
  for (int32_t t = 1; t <= Root->ChildCount(); ++t) {
    const TGy_TreeLine* top = Root->Child(t);
    if (!top->Expanded) continue;
    count += top->ChildCount();
    // The third level counts under an expanded child, as it is drawn there.
    for (int32_t c = 1; c <= top->ChildCount(); ++c) {
      const TGy_TreeLine* child = top->Child(c);
      if (child->Expanded) count += child->ChildCount();
    }
  }
  return int32_t(std::min<int64_t>(count, INT32_MAX));
}

// Visits lines in display order, parent before children, and hands Visit the line, its number and
// its indent; a result of true ends the walk. A hidden or collapsed line keeps its subtree out of
// the numbering. Indents add up: offsets of 5, 10 and 10 put a third-level line at 25.
template <typename F>
void TGy_TreeList::WalkShown(F&& Visit) const {
  int32_t n = 0;
  if (Root->Shown && Visit(*Root, ++n, 0)) return;
  if (!Root->Expanded) return;
  for (int32_t t = 1; t <= Root->ChildCount(); ++t) {
    TGy_TreeLine& top = *Root->Child(t);
    if (!top.Shown) continue;
    if (Visit(top, ++n, int64_t(top.OffsetX))) return;
    if (!top.Expanded) continue;
    for (int32_t c = 1; c <= top.ChildCount(); ++c) {
      TGy_TreeLine& child = *top.Child(c);
      if (!child.Shown) continue;
      const int64_t x = int64_t(top.OffsetX) + child.OffsetX;
      if (Visit(child, ++n, x)) return;
      if (!child.Expanded) continue;
      for (int32_t g = 1; g <= child.ChildCount(); ++g) {
        TGy_TreeLine& leaf = *child.Child(g);
        if (leaf.Shown && Visit(leaf, ++n, x + leaf.OffsetX)) return;
      }
    }
  }
}

// Walks from the top on each call, so the cost grows with Number. A number past the last shown
// line gives null.
TGy_TreeLine* TGy_TreeList::LineAt(int32_t Number) const {
  TGy_TreeLine* found = nullptr;
  if (Number < 1) return nullptr;
  WalkShown([&](TGy_TreeLine& line, int32_t n, int64_t) {
    if (n != Number) return false;
    found = &line;
    return true;
  });
  return found;
}

TGy_TreeLine* TGy_TreeList::HoverLine() const {
  // Both are tested because PaintTree can clear HoverRow and still leave HoverNumber at a number
  // past the last line.
  if (HoverRow == 0 || HoverNumber == 0) return nullptr;
  return LineAt(HoverNumber);
}

// --- Scrolling -----------------------------------------------------------------------

void TGy_TreeList::TellBarPosition() {
  if (ScrollBar) ScrollBar->SetPosition(TopIndex - 1);
}

void TGy_TreeList::PageUp() {
  TopIndex = VisibleRows < TopIndex ? TopIndex - VisibleRows + 1 : 1;
}

void TGy_TreeList::PageDown() {
  const int32_t count = VisibleCount();
  TopIndex += VisibleRows;
  if (count < int64_t(TopIndex) + VisibleRows - 1)
    TopIndex = VisibleRows >= count ? 1 : count - VisibleRows + 1;
}

void TGy_TreeList::ScrollUp() {
  if (TopIndex > 1) --TopIndex;
  TellBarPosition();
}

void TGy_TreeList::ScrollDown() {
  // Stops once the last line has reached the bottom row.
  if (int64_t(TopIndex) + VisibleRows - 1 < VisibleCount()) ++TopIndex;
  TellBarPosition();
}

void TGy_TreeList::ScrollToTop() {
  TopIndex = 1;
}

void TGy_TreeList::ScrollToEnd() {
  const int32_t count = VisibleCount();
  TopIndex = VisibleRows < count ? count - VisibleRows + 1 : 1;
}

// --- Drawing and the mouse -------------------------------------------------------------

void TGy_TreeList::SetRootOrigin() {
  // Taken anew for each Paint, so the rows follow a list that has moved.
  const TPoint p = AbsolutePos();
  Root->OffsetX = p.X;
  Root->OffsetY = p.Y;
}

void TGy_TreeList::DrawLines() {
  const int64_t x0 = Root->OffsetX;
  int64_t y = Root->OffsetY;
  // Lines above TopIndex are walked for their numbers but take up no height, and the walk ends
  // after the last row.
  const int64_t last = int64_t(TopIndex) + VisibleRows - 1;
  WalkShown([&](TGy_TreeLine& line, int32_t n, int64_t indent) {
    if (n > last) return true;
    if (n >= TopIndex) {
      // The root's offsets are the list's origin, not an indent.
      line.DrawLine(platform::ClampCoord(&line == Root.get() ? x0 : x0 + indent),
                    platform::ClampCoord(y));
      y += RowStep();
    }
    return false;
  });
}

// SetRootOrigin has to run before the bar and DrawLines, which both read the root's offsets. The
// bar comes before the lines so that it does not cover their text.
void TGy_TreeList::Paint() {
  TFq_GrBasic::Paint();
  SetRootOrigin();
  if (ShowHover && HoverRow > 0 && LineWidth > 0 && LineHeight > 0) {
    const int64_t x = Root->OffsetX;
    const int64_t y = Root->OffsetY + (int64_t(HoverRow) - 1) * RowStep();
    if (HoverPicture == -1) {
      TRect r =
          Rect(platform::ClampCoord(x), platform::ClampCoord(y),
               platform::ClampCoord(x + LineWidth - 1), platform::ClampCoord(y + LineHeight - 1));
      BlendRect50(ScreenWidth, ScreenHeight, FrameBuffer, r, HoverColor);
    } else if (PicDB) {
      const int32_t pw = PicDB->PicWidth(HoverPicture), ph = PicDB->PicHeight(HoverPicture);
      if (pw > 0 && ph > 0)
        PicDB->DrawTiledRect(HoverPicture, platform::ClampCoord(x), platform::ClampCoord(y),
                             Rect(0, 0, pw, ph), LineWidth, LineHeight);
    }
  }
  DrawLines();
}

void TGy_TreeList::PaintTree(TFq_HInputDevice& Device) {
  TFq_Component::PaintTree(Device);
  if (!Visible) return;
  HoverNumber = 0;
  HoverRow = 0;
  const int64_t step = RowStep();
  if (step > 0 && HitTest(Device.MouseX, Device.MouseY) && Device.FStopObject == this) {
    const int64_t d = int64_t(Device.MouseY) - AbsolutePos().Y;
    // Rounds up, so rows count from 1. With a step of 24 and Spacing 4, d = 30 gives (30 + 23) /
    // 24 = 2, and the 18 pixels left to the row's end are more than the spacing, so the line is
    // hit. d = 45 leaves 3 and lies in the gap.
    const int64_t row = (d + step - 1) / step;
    const bool onGap = Spacing >= row * step - d;
    // The row has to fit inside Height, not counting its spacing, and its number has to fit the
    // byte HoverRow.
    if (!onGap && row * step - Spacing <= Height && row <= 255) {
      HoverRow = uint8_t(row);
      HoverNumber = platform::ClampCoord(row + TopIndex - 1);
      if (HoverNumber > VisibleCount()) HoverRow = 0;
    }
  }
  if (!ScrollBar) return;
  const int32_t count = VisibleCount();
  // The total differs after lines were added, deleted, folded or unfolded. TopIndex is pulled back
  // so that the last page stays full and is then given to the bar, since it is read back from
  // there below.
  if (ScrollBar->Total != count) {
    ScrollBar->SetRange(count, VisibleRows);
    if (count < int64_t(TopIndex) + VisibleRows - 1)
      TopIndex = std::max(count - VisibleRows + 1, 1);
    ScrollBar->SetPosition(TopIndex - 1);
  }
  // The bar drives the list.
  TopIndex = ScrollBar->Position + 1;
}

void TGy_TreeList::Click() {
  if (!RootVisible()) return;
  if (HoverRow < 1 || HoverNumber < 1) return;
  TGy_TreeLine* line = HoverLine();
  if (!line) return;
  // A line with nothing in Texts[3] folds or unfolds on a click; one with text there runs its
  // hook.
  if (line->Data.Texts[3].Text().empty()) {
    line->ToggleExpanded();
  } else if (line->OnClick) {
    // The copy keeps the function alive while it runs, even if the handler deletes the line that
    // holds it.
    const TGy_TreeLine::ClickHook call = line->OnClick;
    call(*line);
  }
}
