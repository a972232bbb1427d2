#include "features/travel/stage_widgets.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "gui/base/gui_links.h"

THb_SelectText::THb_SelectText(TFq_GrBasic* AParent, uint8_t AKind)
    : TFq_SelectText(AParent), Kind(AKind) {
  ClassTag = "THb_SelectText";
  ClearIcons();
}

// The pages act on the release instead: the press-and-release click of the
// base list would run a second time.
void THb_SelectText::Click() {}

int32_t THb_SelectText::RowUnderMouse() {
  const int32_t i = CursorIndex();
  return i >= 0 && i < Count() ? i : -1;
}

void THb_SelectText::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  const int32_t row = RowUnderMouse();
  if (row < 0) return;
  TFq_SelectText::LeftButtonUp(Shift, X, Y);
  if (!RootVisible() || !Visible || IsBlockedByModal()) return;
  if (Kind == kTeleportList || Kind == kMissionList) FireHook(OnRowUp, row);
}

void THb_SelectText::DblClick() {
  if (!RootVisible() || !Visible || IsBlockedByModal()) return;
  if (Kind != kTeleportList && Kind != kMissionList) return;
  // Without a row under the mouse there is no mission to name.
  const int32_t row = RowUnderMouse();
  if (row >= 0) FireHook(OnRowDblClick, row);
}

void THb_SelectText::SelectRow(int32_t n) {
  if (n < 0 || Count() == 0) return;
  n = std::min(n, Count() - 1);
  SetCurrentIndex(n);
  SelectedIndex = (n == SelectedIndex && ToggleSelection) ? int16_t(-1) : int16_t(n);
  FireHook(OnItemSelect, n);
}

void THb_SelectText::ClearIcons() {
  RowIcon.fill(-1);
}

void THb_SelectText::AddRow(const std::string& Text, int32_t Record, const std::string& IconName) {
  const int32_t row = Count();
  if (row >= kRows) return;
  // The list drops empty lines, which would put the rows out of step with
  // their records.
  AddLine(Text.empty() ? std::string(" ") : Text, "", "");
  RowRecord[size_t(row)] = Record;
  RowIcon[size_t(row)] = IconName.empty() || !PicDB ? -1 : PicDB->IndexOrLoad(IconName);
}

void THb_SelectText::Empty() {
  Clear();
  ClearIcons();
  RowRecord.fill(0);
}

void THb_TabBtn::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!RootVisible() || !Visible) return;
  FireHook(OnLeftDown);
  FireHook(OnLeftDownTag, Tag);
  // The down events may have hidden the button (or its window).
  if (!RootVisible() || !Visible) return;
  const bool blocked = IsBlockedByModal();
  if (!blocked && ClickSound != 255 && !CloseSound) PlayPressSound();
  if (!blocked && HitTest(X, Y)) {
    PressedInside = true;
    Look = 2;
  }
}
