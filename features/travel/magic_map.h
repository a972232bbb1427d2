#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// One destination of the magic map: its place on the globe in world units
// (0..12000 both ways), whether its button is hidden, and the scene it leads
// to with the x value its hint shows.
struct TMagicMapDestination {
  std::string_view Name;
  int32_t GlobeX;
  int32_t GlobeY;
  bool Hidden;
  uint16_t Scene;
  int32_t HintX;
};

inline constexpr int32_t kMagicMapDestinations = 32;
// Rows 1..32; row 0 is unused.
const std::array<TMagicMapDestination, kMagicMapDestinations + 1>& MagicMapDestinations();

// The window of the two magic map items: a globe with a button per
// destination. Confirming a destination asks the server to move the player
// there; the item's slot stays reserved while the window is open.
class TMagicMap : public TFq_FixedForm {
 public:
  TMagicMap();

  static constexpr uint8_t kBusyKind = 16;  // the slot's mark while the map is open
  static constexpr double kScale = 24;      // world units per globe pixel

  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, kMagicMapDestinations + 1> Buttons{};  // 0 unused
  double ScaleX = kScale;
  double ScaleY = kScale;
  int32_t Chosen = 0;  // 0..32
  uint8_t ItemSlot = 0;
  uint8_t ItemKind = 0;  // 1 or 2

  // Item use of a magic map of kind 1 or 2 in the inventory slot.
  void UseItem(int32_t Slot, uint8_t Kind);
  // A destination button's handler.
  void ChooseDestination(int32_t Index);
  // The confirmation's OK: sends the teleport request and closes.
  void Confirm();
  void Hide() override;

 private:
  // Gives the slot back to other uses.
  void ReleaseSlot();
};

extern TMagicMap* MagicMap;

// The teleport request 23/89 and its replies 23/168 (new wear of the item)
// and 23/169 (refused).
void RegisterMagicMapMessages(net::Dispatcher& handlers, net::Composer& builders);
// 23/169: a refused teleport frees the slot when the map still holds it.
void RevMagicMapResult(std::string_view payload);
