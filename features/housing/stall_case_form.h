#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TWk_EquipImage;
namespace net {
class Composer;
class Reader;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The owner's view of one sale entry of a stall case: up to 250 pieces of
// one food or drink item at one price, shown as five stacks of at most 50.
// The owner adds more of the item, takes stacks back and changes the price
// (62/58); the entry changes only with the server's reply.
class TKz_StallCaseForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 232;
  static constexpr int32_t kHeight = 181;
  static constexpr int32_t kIcons = 5;
  static constexpr uint8_t kSlotKind = 26;
  static constexpr int32_t kEntryCap = 250;
  static constexpr int32_t kStack = 50;
  static constexpr int64_t kMaxPrice = 9'999'999;

  TKz_StallCaseForm();
  ~TKz_StallCaseForm() override;

  uint16_t FurnitureNo = 0;
  uint8_t Entry = 0;  // 1..4; 0 none
  uint16_t ItemId = 0;
  uint32_t Price = 0;
  std::string RequestText;  // what follows the action byte of the next 62/58
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SetupButton = nullptr;
  std::array<TWk_EquipImage*, kIcons + 1> Icons{};  // 1..5

  void Show() override;
  // Closes the price dialog it opened, then forgets the entry.
  void Hide() override;
  void Paint() override;
  void Reset();
  // A bag item dropped on one of its icons: more of the same item.
  void DropItem(uint8_t BagSlot);
  // New: a first sale at Price; otherwise more of the entry's item.
  void PutItem(uint8_t BagSlot, uint8_t New, int64_t NewPrice);
  void ChangePrice(int64_t NewPrice);
  void SetupClick();
  // A stack taken back by a right press on icon n (1..5).
  void Recycle(int32_t Icon);
  // 62/58 (the payload from the minor on): action 1 an entry changed,
  // 2 pieces sold; an entry outside 0..4 is malformed (net::RangeError).
  void RevStallCase(std::string_view Payload);
  // The icons from the local player's sale entry.
  void Refresh();

 private:
  void Send(uint8_t Action);
  void RevEntryChanged(net::Reader& r);
  void RevPiecesSold(net::Reader& r);
};

extern TKz_StallCaseForm* StallCaseForm;

// 62/58: the action, then the window's RequestText.
void RegisterStallCaseRequests(net::Composer& Builders);
void RegisterWindowClasses_stallCase(registration::WindowRegistry& Factories);
