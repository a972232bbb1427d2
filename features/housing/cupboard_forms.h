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
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The cupboard of the own house: 1..5 or 10 slots, each the index of a
// shelf record of the furniture manager. Items come in by a drop from the
// bag (62/41) and go out by a right press (62/42); the slots change only
// with the server's replies.
class TZi_UseCupboardForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 214;
  static constexpr int32_t kHeight = 132;
  static constexpr int32_t kSlots = 10;
  static constexpr uint8_t kSlotKind = 13;

  TZi_UseCupboardForm();
  ~TZi_UseCupboardForm() override;

  uint8_t Capacity = 0;
  uint16_t FurnitureNo = 0;
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TWk_EquipImage*, kSlots + 1> Icons{};  // 1..10 (0 never placed)
  std::string RequestText;                          // 62/41 and 62/42 after the codes

  // Refused by the security lock for storing; otherwise laid out for its
  // capacity and filled from the shelf records.
  void Show() override;
  // Slot 1..Capacity of a cupboard piece shows a 50-byte goods record.
  void SetSlotItem(int32_t Slot, std::string_view Record);
  // Slot 1..10's icon shows nothing (its item was taken out).
  void ClearSlot(int32_t Slot);
  // The first slot 1..Capacity whose content is empty; 0 when all are used.
  uint8_t FreeSlot() const;
  // The bag slot's item goes to the slot (or the first free one).
  void DropItem(uint8_t BagSlot, int32_t Slot);
  void TakeOut(int32_t Slot);

 private:
  uint8_t ContentAt(int32_t Slot) const;
};

// The bookcase (kind 0) and the book desk (kind 1): ten design items of the
// player's own, kept in the local player's values (5/9..5/12).
class TZi_UseBookForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 155;
  static constexpr int32_t kSlots = 10;

  explicit TZi_UseBookForm(uint8_t Desk);
  ~TZi_UseBookForm() override;

  uint8_t Desk = 0;
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TWk_EquipImage*, kSlots + 1> Icons{};
  std::string RequestText;
  int32_t TitlePicture = -1;

  void Paint() override;
  uint8_t FreeSlot() const;
  void DropItem(uint8_t BagSlot, int32_t Slot);
  void TakeOut(int32_t Slot);
  // A reply stored item d in slot 1..10 (0 empties it).
  void SetSlot(int32_t Slot, uint16_t Item);

 private:
  uint16_t ItemAt(int32_t Slot) const;
  void SendStore(uint8_t Minor, std::string Body);
};

class TZi_UseBookCaseForm : public TZi_UseBookForm {
 public:
  TZi_UseBookCaseForm() : TZi_UseBookForm(0) {}
};

class TZi_UseBookDeskForm : public TZi_UseBookForm {
 public:
  TZi_UseBookDeskForm() : TZi_UseBookForm(1) {}
};

extern TZi_UseCupboardForm* UseCupboardForm;
extern TZi_UseBookCaseForm* UseBookCaseForm;
extern TZi_UseBookDeskForm* UseBookDeskForm;

// 62/41, 62/42 and 5/9..5/12: the windows' RequestText.
void RegisterCupboardRequests(net::Composer& Builders);
void RegisterWindowClasses_cupboard(registration::WindowRegistry& Factories);
