#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TToolItemPlace;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// Fits a socket stone into a piece of equipment: the stone used from the
// bag, the equipment dropped on the target place, a preview of the result,
// and OK sends the insertion (94/7). Both slots stay marked while held.
class TMagicSparForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 237;
  static constexpr int32_t kHeight = 288;
  static constexpr uint8_t kBusyKind = 26;

  TMagicSparForm();
  ~TMagicSparForm() override;

  // 1 the target, 2 the preview, 3 the stone.
  std::array<TToolItemPlace*, 4> Icons{};
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t Mode = 0;  // 1 a stone of kind 52, 2 of kind 54
  uint8_t SparSlot = 0;
  uint8_t WeaponSlot = 0;
  bool Raised = false;

  // The stone of the bag slot (kind 52..54) opens the window, taking the
  // mark from the stone held before.
  void OpenWithStone(uint8_t Slot, uint8_t Kind);
  void Show() override;
  void Hide() override;
  void RemoveWeapon();
  void DropWeapon(uint8_t Slot, uint16_t ItemId);
  void Insert();
  // The [spar slot][weapon slot] of the request.
  std::string RequestText() const;
};

extern TMagicSparForm* MagicSparForm;

void RegisterMagicSparWindow(registration::WindowRegistry& Factories);
// 94/7 out.
void RegisterMagicSparMessages(net::Dispatcher& Handlers, net::Composer& Builders);
