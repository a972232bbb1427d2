#pragma once
#include <cstdint>

#include "gui/forms/form.h"

namespace registration {
class WindowRegistry;
}

// The frame picture beside the map frame at the top right; it also hosts the
// instance timer line while the player is not fighting. The map itself is
// the map frame's. Not made in the short memory mode: users test for null.
class Pv_TMiniMapForm : public TFq_Form {
 public:
  // The scene where the frame always stays hidden.
  static constexpr uint16_t kHiddenScene = 12533;

  Pv_TMiniMapForm();

  // The size of "MiniMapForm" at creation; 0 x 0 when it is not loaded.
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;

  void Paint() override;
  void Show() override;
  // Unlike other windows, a right click does not dock it.
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void DrawInstanceRoomTimer(int32_t X, int32_t Y);
};

// An empty, sizeless window kept for world-map scenes; painted even while
// the interface is hidden. Nothing shows it.
class Pv_TMiniMapForm_World : public TFq_Form {
 public:
  Pv_TMiniMapForm_World();

  void Paint() override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
};

// Hides the windows the scene table marks as world-map scenes: the world
// mini map and, with alsoSecondFrame, the battle map frame.
void HideMarkedMiniMaps(uint16_t Map, bool alsoSecondFrame);
// The frame hides both windows every frame; the world entry hides them too.
void HideMiniMapWindows();

extern Pv_TMiniMapForm* MiniMapForm;
extern Pv_TMiniMapForm_World* MiniMapFormWorld;

void RegisterWindowClasses_travelMiniMaps(registration::WindowRegistry& Factories);
