#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/housing/utensil_goods.h"
#include "gui/forms/fixed_form.h"
#include "items/item_icon.h"

class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// A prize icon of the prize machine windows.
class TZi_EMItemImage : public TWk_EquipImage {
 public:
  using TWk_EquipImage::TWk_EquipImage;
};

// What both prize machine windows share: the machine shown, its ten prize
// icons read from the furniture manager every frame, and the counter.
class TZi_EggMachineForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 223;
  static constexpr int32_t kHeight = 277;
  static constexpr int32_t kPositions = 10;
  static constexpr uint8_t kSlotKind = 12;

  explicit TZi_EggMachineForm(const char* Class);

  std::array<TZi_EMItemImage*, kPositions + 1> Icons{};  // 1..10
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_Editor* PriceEdit = nullptr;
  uint16_t FurnitureNo = 0;
  std::string RequestText;

  // Hides outside a house's furniture floor; the counter and the prizes.
  void Paint() override;
  // The machine's content of position 1..10 (a prize record index); 0 for
  // an empty position or no machine.
  uint8_t ContentAt(int32_t Position) const;
  // The prize record of position 1..10; record 0 (all zero) when empty.
  const TUtensilGoods::TEggPrize& PrizeAt(int32_t Position) const;
  int32_t MachinePrice() const;
  // The editor's number; 0 for an empty or non-numeric text.
  int64_t EditedPrice() const;
};

// The owner's window: stocks positions (62/31), takes them back (62/35),
// starts the machine with a price (62/32) and stops it (62/32 with 0).
class TZi_SellEggMachineForm : public TZi_EggMachineForm {
 public:
  TZi_SellEggMachineForm();
  ~TZi_SellEggMachineForm() override;

  TFq_FixedButton* SetupButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  uint8_t DropSlot = 0;
  uint8_t DropPosition = 0;

  void Show() override;
  void SetPrice();
  void ConfirmPrice();
  void SayCancel();
  void Stop();
  void TakeBack(int32_t Position);
  void SendTakeBack();
  uint8_t FreeSlot() const;
  void DropItem(uint8_t BagSlot, int32_t Position);
  void SendPut();
};

// The visitor's window: asks for the machine's state when it opens (62/36)
// and plays one game at the accepted price (62/33).
class TZi_BuyEggMachineForm : public TZi_EggMachineForm {
 public:
  TZi_BuyEggMachineForm();
  ~TZi_BuyEggMachineForm() override;

  TFq_FixedButton* OkButton = nullptr;
  int32_t Price = 0;

  void Show() override;
  void Play();
  void SendPlay();
  void DoNothing() {}
};

extern TZi_SellEggMachineForm* SellEggMachineForm;
extern TZi_BuyEggMachineForm* BuyEggMachineForm;

// A price reply (62/32) for machine n: the owner's editor shows it; an open
// visitor's window closes ("Machine suspended").
void EggMachinePriceChanged(uint16_t Number, int32_t Price);

// 62/31, 62/32, 62/33, 62/35 and 62/36.
void RegisterEggMachineRequests(net::Composer& Builders);
void RegisterWindowClasses_eggMachine(registration::WindowRegistry& Factories);
