#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TWk_EquipImage;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The ice box: ten stacks of food and drink (item kinds 23 and 32) kept in
// the local player's table. Items go in by a drop from the bag (62/52
// argument 1) and come out by a right press (argument 2); only the reply
// 62/57 changes the table.
class TKz_IceBoxForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 225;
  static constexpr int32_t kHeight = 199;
  static constexpr int32_t kSlots = 10;
  static constexpr uint8_t kSlotKind = 22;

  TKz_IceBoxForm();
  ~TKz_IceBoxForm() override;

  uint16_t FurnitureNo = 0;
  uint8_t PendingSlot = 0;     // the ice-box slot of the request being composed
  uint8_t PendingBagSlot = 0;  // its bag slot
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TWk_EquipImage*, kSlots + 1> Icons{};  // 1..10

  void Show() override;
  void DropItem(uint8_t BagSlot, int32_t Slot);
  void TakeOut(int32_t Slot);
  // 62/57 (the payload from the minor on): action 1 stored or changed, 2
  // emptied; a slot outside 0..10 is malformed (net::RangeError).
  void RevIceBox(std::string_view Payload);
  void Refresh();
  void SetSlot(int32_t Slot, uint16_t Item, uint8_t Count);
  void ClearSlot(int32_t Slot);
  uint8_t FirstFreeSlot() const;
};

extern TKz_IceBoxForm* IceBoxForm;

// 62/52: the furniture number, the action's slot bytes.
void RegisterIceBoxRequests(net::Composer& Builders);
void RegisterWindowClasses_iceBox(registration::WindowRegistry& Factories);
