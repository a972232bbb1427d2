#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/lists/line_item.h"
#include "gui/lists/select_text.h"

// A list whose lines each carry a line item (pictures and texts in boxes)
// and a check mark that clicks may toggle.
class TGy_ImgListItem : public TFq_SelectText {
 public:
  // Line indices are bytes: a longer list takes no line items.
  static constexpr int32_t kMaxItemLines = 256;

  explicit TGy_ImgListItem(TFq_GrBasic* Parent = nullptr);

  std::vector<TLineItem> LineItems;
  std::vector<bool> CheckMarks;  // windows read and write the entries
  uint8_t IconMode = 0;          // 0 plain, 1 clicks toggle checks, 2 checks shown only
  int32_t MarkPicture = -1;      // drawn on the pictures of a marked line item

  virtual void AddItemLine(const std::string& Text, const std::string& IconName,
                           const std::string& Data);
  // False, changing nothing, for an index beyond the last line or a list
  // of more than kMaxItemLines lines.
  bool SetLineItem(const TLineItem& Item, uint8_t Index);
  void SetIconMode(uint8_t Mode);
  // The screen point of the top-left corner of line Index's row.
  void LinePos(int32_t Index, TPoint& Point) const;

  void InsertLine(const std::string& Text, int32_t Index, const std::string& IconName,
                  const std::string& Data) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;

 private:
  void PaintItems();
  // Ink: the colour of the row's texts and numbers this frame.
  void DrawPictureBox(const TLineItemPicture& Box, bool Marked, int32_t RowX, int32_t RowY,
                      uint32_t Ink);
  void DrawTextBox(const TLineItemText& Box, int32_t RowX, int32_t RowY, uint32_t Ink);
};
