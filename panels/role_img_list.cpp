/*
 * Paints a list whose rows each carry a small dressed figure and a third text column on top of
 * what the base list draws. One THuman serves all rows: Paint walks the visible rows and
 * DrawFigure dresses and places that object for each before drawing it. Column2, Column3 and Looks
 * are matched by line index, so an insertion or removal has to keep them aligned.
 */
#include "panels/role_img_list.h"

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/pattern.h"

TXe_RoleImgList::TXe_RoleImgList(TFq_GrBasic* AParent)
    : TXe_BiImgList(AParent), Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "TXe_RoleImgList";
}

TXe_RoleImgList::~TXe_RoleImgList() = default;

void TXe_RoleImgList::AddRoleLine(const std::string& Text, const std::string& PictureName,
                                  const TRoleLook& Look) {
  AddImageLine(Text, PictureName);
  if (!Text.empty()) Looks.push_back(Look);
}

void TXe_RoleImgList::Clear() {
  TXe_BiImgList::Clear();
  Looks.clear();
  SelectedIndex = -1;
}

void TXe_RoleImgList::DeleteLine(int32_t Index) {
  TXe_BiImgList::DeleteLine(Index);
  // Column2 decides whether there is anything more to remove; the other two may be shorter, so
  // each is tested before its erase.
  if (Index < 0 || size_t(Index) >= Column2.size()) return;
  Column2.erase(Column2.begin() + Index);
  if (size_t(Index) < Column3.size()) Column3.erase(Column3.begin() + Index);
  if (size_t(Index) < Looks.size()) Looks.erase(Looks.begin() + Index);
  if (SelectedIndex == Index)
    SelectedIndex = -1;
  else if (Index < SelectedIndex)
    --SelectedIndex;
}

void TXe_RoleImgList::DrawFigure(const TRoleLook& Look, int32_t Row) {
  THuman& f = *Figure;
  SeparatePatt(f.PattDigits, Look.LookNumber1, 1, 255);
  SeparatePatt(f.PattDigits, Look.LookNumber2, 5, 255);
  f.BodyType = Look.BodyKind;
  f.LookVariant = Look.Figure;
  const TPoint p = AbsolutePos();
  f.ScreenX = p.X + FigureCellWidth / 2 + 2;
  // With the default cell of 52 by 60, row 2 is drawn 28 right of and 2 * 60 + 30 - 6 = 144 below
  // the list's corner.
  f.ScreenY = p.Y + Row * FigureCellHeight + FigureCellHeight / 2 - 6;
  if (Look.BodyKind != 3 && Look.BodyKind != 4) return;
  const bool three = Look.BodyKind == 3;
  // Kind 3 with Figure 2 draws from "004f" with number 4603; kind 4 would take "005f" and 5603.
  RoleDrawer().DrawRole(three ? "004f" : "005f", (three ? 4601 : 5601) + int32_t(Look.Figure),
                        f.FrameSetForAction(0), f.FrameCount, f.FrameIndex, f, 0, 0, 1, 255, 0, 0,
                        0);
}

void TXe_RoleImgList::Paint() {
  if (Visible) {
    const uint32_t colour = Column3Color != 0 ? uint32_t(Column3Color) : Color;
    for (int32_t r = 0; r < RowCount && !IsBlockedByModal(); ++r) {
      const int64_t i = int64_t(TopIndex) + r;
      if (i < 0 || i >= int64_t(Column3.size()) || Column3[size_t(i)].empty()) continue;
      DrawColumnText(Column3[size_t(i)], r, TextIndent + 2 + Column3X, 0,
                     Width - TextIndent - Column3X + Column3WidthAdjust, colour);
    }
    for (int32_t r = 0; r < RowCount; ++r) {
      const int64_t i = int64_t(TopIndex) + r;
      if (i < 0 || i >= Count() || i >= int64_t(Looks.size())) continue;
      DrawFigure(Looks[size_t(i)], r);
    }
  }
  // The base class paints last, so its own content lies over the figures and the third column.
  TXe_BiImgList::Paint();
}
