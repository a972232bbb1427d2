#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The building tree: a large picture of every building kind and what it
// needs, seen through a view that the player moves by dragging a frame over
// a small overview of the same picture. The node under the mouse is lit and
// its building's description and picture shown. It sends nothing.
class TBluePrintForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 578;
  static constexpr int32_t kHeight = 439;
  static constexpr int32_t kNodes = 43;
  static constexpr int32_t kNodeWidth = 92;
  static constexpr int32_t kNodeHeight = 23;
  static constexpr TPoint kOverviewPos{369, 52};
  static constexpr int32_t kOverviewWidth = 171;
  static constexpr int32_t kOverviewHeight = 167;
  static constexpr TPoint kViewPos{21, 52};
  static constexpr int32_t kViewWidth = 321;
  static constexpr int32_t kViewHeight = 347;

  struct TNode {
    int16_t X;
    int16_t Y;
    uint16_t Kind;
  };
  // Nodes 1..43 at their places in the tree picture.
  static const std::array<TNode, kNodes + 1>& NodeTable();

  TBluePrintForm();
  ~TBluePrintForm() override;

  TFq_FixedButton* SmallCloseButton = nullptr;  // "Btn_Close_S_1"
  TFq_FixedButton* CloseButton = nullptr;       // "Btn_Close_1"
  TRect ViewFrame{};                            // on the overview
  TPoint ViewCentre{40, 69};                    // on the overview, 40..131 x 40..127
  bool Dragging = false;
  std::array<TRect, kNodes + 1> NodeRects{};  // screen rectangles of nodes 1..43
  int32_t LitNode = 0;                        // the node the last frame lit, 0 none

  void DrawViewFrame();
  void LayoutNodes();
  // The node under the mouse (lit), 0 for none.
  int32_t HitNode();
  void ShowNodeInfo(int32_t Node);

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  bool OverOverview(int32_t X, int32_t Y) const;
  void MoveViewTo(int32_t X, int32_t Y);
  int32_t MouseX_ = -1;
  int32_t MouseY_ = -1;
};

extern TBluePrintForm* BluePrintForm;

void RegisterWindowClasses_bluePrint(registration::WindowRegistry& Factories);
