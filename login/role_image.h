#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/base/gr_basic.h"

class THuman;
class TFq_HInputDevice;

// A dressed character figure standing inside a window: the body figure in
// its worn layers, and optionally a face drawn over it. The creation window
// sets the look on Body and Face and paints it itself.
class TCw_RoleImage : public TFq_GrBasic {
 public:
  explicit TCw_RoleImage(TFq_GrBasic* Parent = nullptr);
  ~TCw_RoleImage() override;

  // Display figures (target id -2): Body starts as body type 1 (nothing
  // drawn) in frame set 4, Face as body type 0 in frame set 0.
  std::unique_ptr<THuman> Body;
  std::unique_ptr<THuman> Face;
  bool ShowFace = false;

  // The control itself, then the body, its worn layers and hair from the
  // back, and the face when shown. Only body types 0, 3 and 4 draw.
  void Paint() override;
  // The face picture of Face (body types 3 and 4) at its own screen point,
  // in its own frame set; other body types draw none.
  void PaintFace();
  // The inherited pass sets Hovered while the router stops on this control.
  void PaintTree(TFq_HInputDevice& Device) override;
};

// The worn position drawn at counter 6 down to 1 (index 0 is counter 6) for
// a body type and the layering class of the item worn in position 2.
const uint8_t* RoleImageLayerOrder(uint8_t BodyType, uint8_t LayerClass);

// The two preview figures the loading routine makes for the windows that
// show a figure of their own (each keeps one that exists).
extern TCw_RoleImage* ScratchRoleImage1;
extern TCw_RoleImage* ScratchRoleImage2;
void CreateScratchRoleImages();
