#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/fixed_form.h"

class THuman;
namespace registration {
class WindowRegistry;
}

// One figure on a background inside a friend, enemy or plain frame, with a
// name under it. Other windows set the figure, move the window and call
// DrawFigure from their own paint. One window, made hidden by the loading
// routine (BattleHeadForm).
class THv_BattleHeadForm : public TFq_FixedForm {
 public:
  THv_BattleHeadForm();
  ~THv_BattleHeadForm() override;

  // Nothing, and false, for a figure number of 0 or below (the figure shown
  // so far stays). Otherwise the values are kept and the figure's first
  // frame is loaded; the answer tells whether the figure asks for the narrow
  // window, which the animation sets cannot tell yet (always false).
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
  // Draws the figure (target id -1, -2 once drawn).
  std::unique_ptr<THuman> FFigure;

 private:
  // The animation set the figure is drawn from; empty when none holds it.
  std::string FigureSet() const;
  void LookUpPictures();
  int32_t upBound_ = -1, lowBound_ = -1, leftBound_ = -1, rightBound_ = -1;
  int32_t leftUp_ = -1, leftDown_ = -1, rightUp_ = -1, rightDown_ = -1;
  int32_t dark_ = -1;
  std::array<int32_t, 6> backgrounds_{-1, -1, -1, -1, -1, -1};  // by kind 1..5
  std::array<int32_t, 5> frames_{-1, -1, -1, -1, -1};           // by kind 1..4
};

extern THv_BattleHeadForm* BattleHeadForm;

// The head frame beside a window, in the plain frame: right of the window when
// the window's left edge is below 151, else left of it, its top as given.
void ShowHeadBesideWindow(int32_t figureId, bool useRoleSet, const std::array<uint8_t, 45>& look,
                          const std::string& name, int32_t windowLeft, int32_t windowRight,
                          int32_t top, bool dim);

void RegisterWindowClasses_battleHead(registration::WindowRegistry& Factories);
