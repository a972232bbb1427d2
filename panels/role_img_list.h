#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/lists/bi_img_list.h"

class THuman;

// Who wrote a line: the figure's body kind and number and its two nine-digit
// look numbers. The same ten bytes travel in the board's messages.
struct TRoleLook {
  uint8_t BodyKind = 0;
  uint8_t Figure = 0;
  int32_t LookNumber1 = 0;
  int32_t LookNumber2 = 0;
};

// A two-column picture list with a third text column and, in every row, a
// small character figure dressed from that line's look. The owner keeps
// Column2, Column3 and Looks in step with the lines.
class TXe_RoleImgList : public TXe_BiImgList {
 public:
  explicit TXe_RoleImgList(TFq_GrBasic* Parent = nullptr);
  ~TXe_RoleImgList() override;

  std::vector<std::string> Column3;
  uint16_t Column3X = 0;
  int16_t Column3WidthAdjust = 0;
  int32_t Column3Color = 0;  // 0: the list's own colour
  std::unique_ptr<THuman> Figure;
  std::vector<TRoleLook> Looks;
  int32_t FigureCellWidth = 52;
  int32_t FigureCellHeight = 60;

  // A picture line and its look; an empty text adds neither.
  void AddRoleLine(const std::string& Text, const std::string& PictureName, const TRoleLook& Look);
  void Clear() override;
  // Removes the line and, when the index is one of Column2's, its columns and
  // look, keeping the selection on the line it showed.
  void DeleteLine(int32_t Index) override;
  void Paint() override;

 private:
  void DrawFigure(const TRoleLook& Look, int32_t Row);
};
