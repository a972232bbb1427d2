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
class WindowRegistry;
}  // namespace registration

// The washing machine: up to three slightly worn pieces of equipment from
// the bag, repaired by the server once a day. Opened from the washing
// machine (mode 1, sends 23/165) or by the server (104/4, mode 2, sends
// 94/11).
class TwasherForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 171;
  static constexpr int32_t kHeight = 170;
  static constexpr int32_t kSlots = 3;
  static constexpr uint16_t kWasher = 39179;
  static constexpr uint8_t kBusy = 18;

  TwasherForm();
  ~TwasherForm() override;

  uint8_t Mode = 0;  // 1 the furniture, 2 the server, 0 closed
  uint8_t FurnitureNo = 0;
  std::array<TWk_EquipImage*, kSlots + 1> Icons{};  // 1..3
  std::array<uint8_t, kSlots + 1> SourceSlots{};    // bag slot, 0 none
  std::string RequestText;                          // the body after the two code bytes

  void Show() override;
  void Hide() override;
  void DropItem(uint8_t BagSlot, uint16_t ItemId);
  void RemoveItem(int32_t N);
  void WashClick();
  // The icons empty and their bag slots lose the washer's mark.
  void ClearIcons();
  // 88/35 (the payload from the minor on): kind 1 damage restored, 2 a new
  // day, 3 repaired.
  static void RevWasher(std::string_view Payload);
};

extern TwasherForm* WasherForm;

// Requests 23/165 and 94/11, the replies 88/35 and 104/4 (mode 2).
void RegisterWasherMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_washer(registration::WindowRegistry& Factories);
