#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

// One figure on a background inside a friend, enemy or plain frame, with a
// name under it. Other windows set the figure, move the window and call
// DrawFigure from their own paint. The figure itself is not drawn yet (its
// frames come with the role-show loading of the figure windows).
class THv_BattleHeadForm : public TFq_FixedForm {
 public:
  THv_BattleHeadForm();

  // Nothing, and false, for a figure number of 0 or below (the figure shown
  // so far stays). Otherwise the values are kept; the answer tells whether
  // the figure asks for the narrow window (false until figures are loaded
  // here).
  bool SetFigure(int32_t figureId, int32_t frameKind, bool useRoleSet,
                 const std::array<uint8_t, 45>& lookRecord, const std::string& name);
  // The window's content at its place; Dim darkens the figure's area.
  void DrawFigure(bool dim);
  // The drawn border of the plain frame.
  void DrawRadarFrame();
  // 0 and 1 are the friend frame; values above 2 other than 4 and 5 the
  // plain frame with the border.
  static int32_t NormalFrameKind(int32_t kind);

  int32_t FFigureId = 0;
  int32_t FFrameKind = 0;
  bool FUseRoleSet = false;
  std::array<uint8_t, 45> FLookRecord{};
  std::string FFigureName;

 private:
  void LookUpPictures();
  int32_t upBound_ = -1, lowBound_ = -1, leftBound_ = -1, rightBound_ = -1;
  int32_t leftUp_ = -1, leftDown_ = -1, rightUp_ = -1, rightDown_ = -1;
  int32_t dark_ = -1;
  std::array<int32_t, 6> backgrounds_{-1, -1, -1, -1, -1, -1};  // by kind 1..5
  std::array<int32_t, 5> frames_{-1, -1, -1, -1, -1};           // by kind 1..4
};
