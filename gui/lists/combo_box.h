#pragma once
#include <cstdint>
#include <string>

#include "gui/lists/editor.h"

class TFq_SelectText;
class TFq_FixedButton;
class TFq_ScrollButton;

// The drop-down list: a one-line editor with an arrow button at its right
// end that opens a text list below it; choosing a line copies it into the
// editor. Read-only after creation; windows that want typing clear ReadOnly.
// Build order: create, SetBorders, SetPicture, SetArrowPicture,
// SetupDropDown, the editor's settings, then AddItem per choice.
class THv_ComboBox : public TFq_Editor {
 public:
  explicit THv_ComboBox(TFq_GrBasic* Parent = nullptr);

  // Children, owned by the combo box; the list is drawn above the others.
  TFq_SelectText* List = nullptr;
  TFq_FixedButton* ArrowButton = nullptr;
  TFq_ScrollButton* ListScrollBar = nullptr;
  // With more items than this the list keeps DropHeight and shows the bar.
  uint8_t MaxVisibleItems = 4;
  uint8_t DropHeight = 100;
  int32_t DropOffsetX = 0;
  int32_t DropOffsetY = 0;
  int32_t DropBackPicture = -1;  // stretched behind the open list

  // Lays out the arrow button (Name, "Btn_ArrowDn_3" when empty: three looks
  // stacked) and the scroll bar; call once the combo box has its size.
  void SetArrowPicture(const std::string& Name);
  // Lays out and wires the list; call after SetArrowPicture.
  void SetupDropDown();
  // Adds S unless a line with exactly that text is listed.
  void AddItem(const std::string& S);
  // Empties the list; the arrow goes with the last item.
  void ClearItems();
  // The arrow's release: opens or closes the list.
  void ToggleList();
  // The list's choice: the line becomes the text, the list closes.
  void ItemSelected(int32_t Index);

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  // The list's height for its number of lines, and the bar's track with it.
  void FitList();
};
