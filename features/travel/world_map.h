#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The world-map item's window: the picture of the world-map scene the player
// stands in, with the player's figure at the matching place. It can shrink
// to a small icon and closes itself once the scene or the item changes.
class TKz_WorldMapForm : public TFq_Form {
 public:
  TKz_WorldMapForm();

  TFq_FixedButton* MinimiseButton = nullptr;
  double ScaleX = 0;  // map pixels per picture pixel, set on opening
  double ScaleY = 0;
  uint8_t State = 0;  // 0 closed, 1 open, 2 minimised
  int32_t ItemSlot = 0;

  // The inventory grid and the hot-key bar use the map item of the slot.
  void UseMapItem(int32_t Slot);
  // The minimise button's handler: open <-> minimised.
  void ToggleMinimise();
  void Clear();
  void Paint() override;
  // The figure goes over the children.
  void PaintTree(TFq_HInputDevice& Device) override;
  void Hide() override;
  // The figure of the local player over the picture (open state only).
  void DrawPlayerMark();

  // The picture offset of a map coordinate: its band of 2000 pixels gives a
  // base and an offset on the picture; false outside 1..12000.
  static bool Band(int32_t Coordinate, int32_t& Base, int32_t& OffsetX, int32_t& OffsetY);
  // The picture of a world-map scene: "<scene>_Mini_Form".
  static std::string PictureOf(uint16_t Scene);

 private:
  // Hides the window when the slot's item no longer belongs to the
  // player's scene.
  bool StillShown();
  // The item's world-map scene in the remembered slot; 0 when none.
  uint16_t SceneOfSlot() const;
  // The scene's picture, loaded when missing; -1 when it cannot be had
  // (then the window forgets its pictures and hides).
  int32_t ScenePicture(uint16_t Scene);
  void ButtonLook(const char* Picture, int32_t Left, int32_t Top, const char* Hint);
};

extern TKz_WorldMapForm* WorldMapForm;

void RegisterWindowClasses_worldmap(registration::WindowRegistry& Factories);
// The world entry sets the mini map's world window invisible.
void RegisterWorldMapEntry(registration::StepRegistry& Entry);
