#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "features/housing/gd_utensil.h"
#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TGy_ImgListItem;
class TFq_FixedButton;
class TFq_ScrollButton;

// The size an item's icon is drawn at in a 34-pixel box, and the part of
// its picture shown: a multi-cell item's icon rectangle (34 pixels a cell,
// less 2), centred in the picture, shrunk to fit (sides rounded halves to
// even); any other item's whole picture at its own size.
struct TDepotIcon {
  TRect Source{};
  int32_t Width = 0;
  int32_t Height = 0;
};
TDepotIcon DepotIconSize(int32_t pictureWidth, int32_t pictureHeight, bool multiCell,
                         int32_t cellsWide, int32_t cellsHigh);

// The depot of the own house's retained furniture: a list of the pieces
// kept off the floor, each of which can be dragged back onto it (the
// furniture manager's drop decides where it goes).
class TGy_RetainFurForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kEntries = 130;
  TGy_RetainFurForm();
  ~TGy_RetainFurForm() override;
  void Show() override;
  void Hide() override { TFq_FixedForm::Hide(); }
  void Paint() override;
  // Rebuilds the depot list from the layout's retained records (own house
  // only), and the lines while the window shows.
  void Refresh();
  // The list's left press: the piece under the cursor becomes the drag.
  void DragRetainedFurniture();

  // Furniture numbers 1..130 of the retained pieces, ascending; the first
  // 0 ends the list (entry 0 unused).
  std::array<uint8_t, kEntries + 1> DepotList{};
  TGdUtensil DepotUtensil;  // stands for the dragged piece (slot 0)
  TGy_ImgListItem* List = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  int32_t TitlePicture = -1;
  int32_t HintPicture = -1;
};

extern TGy_RetainFurForm* RetainFurForm;
