#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TWk_EquipImage;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The house garage: four parking places, each one vehicle. A vehicle is
// parked by a drop from the bag (23/92) and taken back by a right press on
// its place (23/93); the server fills the places (23/153, 23/154), empties
// them (23/156), shows the window (23/157) and tells the outcome (23/155).
class TParkForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 4;
  static constexpr uint8_t kSlotKind = 19;  // the bag drop's target kind

  TParkForm();
  ~TParkForm() override;

  std::array<TWk_EquipImage*, kSlots + 1> Slots{};  // 0 exists, never shown
  std::string RequestText;                          // of the next 23/92 or 23/93
  uint16_t FurnitureNo = 0;                         // nothing sets it: 23/92 carries 0

  void Paint() override;
  // The first empty place 1..4; 0 when all four hold a vehicle.
  uint8_t FreeSlot() const;
  // The vehicle of bag slot BagSlot dropped on place Target.
  void DropItem(uint8_t BagSlot, int32_t Target);
  void TakeOut(int32_t Slot);
  // Replies from the minor on.
  void LoadGarage(std::string_view Payload);
  void SetSlot(std::string_view Payload);
  void RevParkResult(std::string_view Payload);
  void ClearSlots();

 private:
  void Fill(int32_t Slot, uint32_t ItemId, uint32_t Value, uint16_t Value16);
  int32_t titlePicture_ = -1;
};

extern TParkForm* ParkForm;

// Requests 23/92, 23/93; replies 23/153 to 23/157.
void RegisterParkMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_park(registration::WindowRegistry& Factories);
// The garage empties at every world entry.
void RegisterParkWorldEntry(registration::StepRegistry& Entry);
