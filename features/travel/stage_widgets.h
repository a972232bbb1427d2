#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"

// The list of the stage window's teleport and mission pages: each visible
// row keeps its mission's record index and its icon.
class THb_SelectText : public TFq_SelectText {
 public:
  static constexpr uint8_t kTeleportList = 1;
  static constexpr uint8_t kMissionList = 3;
  static constexpr int32_t kRows = 10;

  THb_SelectText(TFq_GrBasic* Parent, uint8_t Kind);

  uint8_t Kind = 0;
  std::array<int32_t, 10> RowRecord{};
  int32_t SelectedRecord = -1;
  std::array<int32_t, 10> RowIcon{};

  // The page's rules for a left-button up over a row and a double click
  // (row 0-based under the mouse); set by the page that owns the list.
  std::function<void(int32_t Row)> OnRowUp;
  std::function<void(int32_t Row)> OnRowDblClick;

  void Click() override;
  void DblClick() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  // Row n (0-based) scrolled into view and highlighted as a click would.
  void SelectRow(int32_t n);
  void ClearIcons();

  // The row under the mouse, -1 none.
  int32_t RowUnderMouse();
  // Appends a row with its record and icon (a picture name, empty: none);
  // rows beyond the tenth are not taken.
  void AddRow(const std::string& Text, int32_t Record, const std::string& IconName);
  // No rows, no icons, no records (the selected record stays).
  void Empty();
};

// A tab button that acts on the press, without bringing its window to the
// front.
class THb_TabBtn : public TFq_FixedButton {
 public:
  using TFq_FixedButton::TFq_FixedButton;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};
