#pragma once
#include <cstdint>
#include <string>

#include "gui/base/gr_basic.h"

// A clickable object standing in the scene (ground items, furniture, item
// NPCs): a picture's source rectangle drawn into the frame buffer, brighter
// while the mouse is over it, hit by its rectangle. Only what the item NPCs
// need of it until the item layer lands.
class TFq_itemObject : public TFq_GrBasic {
 public:
  // How much brighter the picture is drawn under the mouse.
  static constexpr uint8_t kHoverLevel = 15;

  TFq_itemObject();

  // The picture by name ("1000" when the name is not found), its place and
  // size; the source is Width × Height from (SrcX, SrcY) when useSrc is
  // set, else from the picture's corner.
  void Setup(const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
             bool useSrc, int32_t srcX, int32_t srcY);

  // The source rectangle colour-keyed at (Left, Top), again additively while
  // hovered.
  void Paint() override;
};
