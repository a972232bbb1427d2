#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/lists/select_text.h"

// A list whose lines carry a picture at their left, with its own rows of
// RowHeight pixels and a bar on the active line.
class TXe_ImgListBox : public TFq_SelectText {
 public:
  // One per line: the picture and the sizes in force when it was added.
  struct TLineImage {
    int32_t Picture = -1;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t Indent = 0;  // stored, not drawn
    int32_t Height = 0;  // stored, not drawn
  };

  explicit TXe_ImgListBox(TFq_GrBasic* Parent = nullptr);

  uint8_t PulseMax = 0;  // stored by SetPulse, not drawn
  uint8_t PulseStep = 0;
  uint8_t PulseValue = 0;
  int32_t ActiveRow = -1;  // visible row of ActiveIndex, -1 off screen
  bool WheelEnabled = true;
  int32_t ActiveIndex = -1;
  uint8_t TextAlign = 2;  // 1 top, 2 centre, 3 bottom of the row
  bool MouseOver = false;
  uint8_t TextIndent = 0;  // room for the picture before the text
  uint8_t RowHeight = 20;
  bool HideImages = false;
  std::vector<TLineImage> LineImages;
  uint32_t ActiveColor = 0xC10101;

  virtual void AddImageLine(const std::string& Text, const std::string& PictureName);
  virtual void InsertImageLine(const std::string& Text, const std::string& PictureName,
                               int32_t Index);

  void SetActiveIndex(int32_t Index);
  void ClearActive();
  void SetPulse(uint8_t Max, uint8_t Step, uint8_t Value);

  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

 private:
  TLineImage ImageOf(const std::string& PictureName) const;
};
