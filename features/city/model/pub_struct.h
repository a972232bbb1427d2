#pragma once
#include <cstdint>

#include "features/city/model/gd_struct.h"
#include "platform/rect.h"

struct TCityStructure;

// The shared building of every city (kind 98): not a building record of
// the player's, it stands at a fixed cell by the city entrance while the
// city has a fort and opens the city message log when clicked.
class TPubStruct : public TGdStruct {
 public:
  static constexpr int32_t kKind = 98;
  TPubStruct() : TGdStruct(-1) {}

  int32_t CellX = 0;
  int32_t CellY = 0;

  // Placed again after every city layout: at (21, 32), or (21, 33) when
  // that is taken; nothing when both are.
  void Place();
  // Shown while the city has a fort, once placed.
  bool Shown() const;
  // Its map point (relative: minus the view origin).
  TPoint ScreenPos(bool relative) const;
  // Stores the draw position and draws strip `frame` (0 every strip).
  void Animate(int32_t x, int32_t y, int32_t frame);
  void DrawName(int32_t x, int32_t y);
  // The object's own drawing and press stay reachable beside the two below.
  using TGdStruct::LeftButtonDown;
  using TGdStruct::PaintTree;
  // The hover of the mouse point (screen); false while hidden.
  bool PaintTree(int32_t mouseX, int32_t mouseY);
  // Opens the city message log; a right click does nothing.
  bool LeftButtonDown();
  // What the city pass queues for it; false while hidden.
  bool Structure(TCityStructure& out) const;
};
