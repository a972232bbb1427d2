#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/item_object.h"
#include "actors/light.h"
#include "world/scene_element_placed.h"

struct TStructRec;

// One building of the city on screen: it holds no game data of its own and
// draws, each frame, the record of its slot in the local player's city grid
// with its scene element.
class TGdStruct : public TFq_itemObject {
 public:
  explicit TGdStruct(int32_t index);
  ~TGdStruct() override;

  int32_t Kind = 0;  // 0: no building
  int32_t Index = 0;
  int32_t Target = 0;
  uint8_t ShownFlag = 1;
  int32_t DrawX = 0;
  int32_t DrawY = 0;
  uint16_t Slot = 0;
  int32_t PickX = 0;
  int32_t PickY = 0;
  uint8_t FootDepth = 0;
  uint8_t FootWidth = 0;
  TSetSceElement Element;
  std::array<TcalamityLight, 3> FireLights;
  uint8_t FrameCounter = 0;
  int32_t UnitBasePic = -1;
  uint16_t CachedHp = 0;
  uint16_t CachedLevel = 0;
  int32_t UnitCurrent = 0;
  int32_t UnitMaximum = 0;
  bool Hovered = false;

  void Reset();
  // The record of the slot, or null when the slot holds none.
  const TStructRec* Record() const;
  // The building at a screen point: its strip `part` (the scene pass calls
  // this in depth order).
  void DrawStruct(int32_t x, int32_t y, int32_t part);
  // The caption of the hovered building.
  void DrawCaption(int32_t x, int32_t y);
  void DrawStatusBar(int32_t x, int32_t y);
  void PlaceFireLights();
  void StepFireLights();
  void DrawFireLights(int32_t viewX, int32_t viewY);
  void RefreshUnitStrength();
  void DrawUnitBase(int32_t x, int32_t y);
  // The picture the object shows (for the hit test).
  int32_t CurrentFrame() const;
  bool IsUnit() const;
};
