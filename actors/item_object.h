#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/base/gr_basic.h"

// A clickable object standing in the scene (ground items, furniture, item
// NPCs, and the dragged item itself): a picture's source rectangle drawn into
// the frame buffer, brighter while the mouse is over it, with a short blink
// now and then; hit by its rectangle; follows the mouse while it is dragged.
class TFq_itemObject : public TFq_GrBasic {
 public:
  // How much brighter the picture is drawn under the mouse.
  static constexpr uint8_t kHoverLevel = 15;
  // The blink shows frames 0..kBlinkLastFrame of "blink" and comes back
  // after kBlinkPeriod frames.
  static constexpr uint8_t kBlinkLastFrame = 10;
  static constexpr uint8_t kBlinkPeriod = 101;
  static constexpr int32_t kBlinkCell = 32;

  TFq_itemObject();

  // The picture by name ("1000" when the name is not found), its place and
  // size; the source is Width × Height from (SrcX, SrcY) when useSrc is
  // set, else from the picture's corner.
  void Setup(const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
             bool useSrc, int32_t srcX, int32_t srcY);

  // The source rectangle colour-keyed at (Left, Top), again additively while
  // hovered, then the blink frame; advances the blink.
  void Paint() override;
  // Hit test, hover and focus, then Paint; children are not drawn.
  void PaintTree(TFq_HInputDevice& Device) override;
  // While dragged the object keeps its grab point under the mouse.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  // Four values of the subclasses; the drag item carries two values of the
  // dragged icon in the first two.
  std::array<int32_t, 4> UserData{};
  int32_t BlinkPicture = -1;
  uint8_t BlinkPhase = 0;  // 0..100; random at creation so objects blink apart
  // The mouse position less the object's when the drag began.
  int32_t GrabX = 0;
  int32_t GrabY = 0;
};
