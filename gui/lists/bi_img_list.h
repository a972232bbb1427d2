#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/lists/img_list_box.h"

// A picture list with a second text column drawn at a fixed offset in every
// row, in its own colour. The owner keeps Column2 in step with the lines:
// clearing or filling the list leaves it alone.
class TXe_BiImgList : public TXe_ImgListBox {
 public:
  explicit TXe_BiImgList(TFq_GrBasic* Parent = nullptr);

  std::vector<std::string> Column2;
  uint16_t Column2X = 0;  // from the end of the picture column
  int16_t Column2WidthAdjust = 0;
  uint16_t Column2Color = 0;  // 0: the list's own colour
  uint8_t Column2VAlign = 1;  // 1 top, 2 centred, 3 bottom of the row

  void Paint() override;

 protected:
  // Text style of the extra columns: 2 with the shadow on.
  int32_t ColumnStyle() const { return StyledText ? 2 : 0; }
  // An extra column's text of visible row r at X, its line taking Colour.
  void DrawColumnText(const std::string& Text, int32_t Row, int32_t X, int32_t OffsetY,
                      int32_t WrapWidth, uint32_t Colour);
};
