#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/draw_list.h"
#include "battle/presentation/item_toss_lights.h"

class TMLight;
class TShowChip;

// What the field's frame drawing keeps: the draw list, the battle lights,
// the fade, the side banner, the hover marker and the tossed items
// (draw_list.cpp, field_draw.cpp, battle_light.cpp, side_banner.cpp).
struct TFieldDrawState {
  // --- Draw list and shake (draw_list.cpp) -----------------------------------------
  // Entry 0 stays empty; 1..kDrawListCapacity can be filled.
  static constexpr int32_t kDrawListCapacity = 2399;
  std::vector<std::unique_ptr<TMLight>> BattleLights;
  uint8_t FadeActive = 0;
  uint8_t FadeLevel = 0;
  std::unique_ptr<TShowChip> HoverChip;
  uint8_t SideBannerActive = 0;
  int32_t SideBannerHold = 0;
  int32_t SideBannerX = 0;
  int32_t SideBannerY = 275;
  int32_t AttackerSide = 0;
  uint8_t ActingSide = 0;
  int32_t DrawCount = 0;
  std::array<TDrawEntry, kDrawListCapacity + 2> DrawEntries{};
  uint8_t SpeakerMode = 0;
  uint8_t SplashShown = 0;
  // The items flying between cells.
  TItemTossLights TossLights;
  // Toggled from the battle's skill-list menu: riding fighters also add
  // their draw offsets.
  uint8_t BattleGroundFlag = 0;
  // --- Battle lights (battle_light.cpp) -------------------------------------------
  // Set while a light named "AJ" or a figure light shows; a light that
  // finishes clears it.
  uint8_t LightOverlay = 0;
  // When set, Draw appends the name of each step it runs (tests only).
  std::vector<std::string>* DrawTrace = nullptr;
};
