#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"
#include "items/item_icon.h"

class TFq_Editor;
class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// What a guild unit costs, rows 1..11, columns Gold, Food, Ore, Wood, Clot;
// rows 5..11 are what the donated weapon items are worth.
extern const std::array<std::array<int32_t, 5>, 12> ArmyUnitCosts;
// The weapon items of rows 5..11.
extern const std::array<uint16_t, 12> DonationWeaponIds;

// One selectable bag icon of the donation window and the weapon bank: a
// selected one lies under a green veil.
class TFq_DonateItem : public TWk_ItemImage {
 public:
  using TWk_ItemImage::TWk_ItemImage;
  uint8_t Selected = 0;
  void Paint() override;
  // The icon shows the bag slot's item.
  void CopySlot(int32_t Slot);
  // The icon is empty and not selected.
  void Clear();
};

// A member hands gold and items to the guild: the window previews what the
// guild's gold, its four materials and the member's contribution would
// become, and OK sends one donation (39/15).
class TFq_DonateForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 50;

  TFq_DonateForm();
  ~TFq_DonateForm() override;

  std::array<TFq_DonateItem*, kSlots + 1> Icons{};  // 1..50
  TFq_Editor* GoldEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  int32_t DonateGold = 0;
  std::array<int32_t, 5> PreviewResources{};  // 1..4: Food, Ore, Wood, Clot
  int32_t PreviewItemGold = 0;
  int32_t CurrentContribution = 0;
  std::string RequestBody;  // the 39/15 body after its minor

  bool CanDonate();
  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void IconClicked(int32_t Index);
  void GoldChanged();
  void ConfirmClick();
  void SyncIcons();

 private:
  void Preview();
};

// The guild's stock of seven weapon kinds: amounts typed are taken out
// (39/52), weapon items picked in the bag are put in (39/53).
class TFq_ArmyWeaponBank : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kKinds = 7;

  TFq_ArmyWeaponBank();
  ~TFq_ArmyWeaponBank() override;

  std::array<TFq_DonateItem*, kSlots + 1> Icons{};      // 1..50
  std::array<TFq_Editor*, kKinds + 1> AmountEditors{};  // 1..7
  std::array<int32_t, kKinds + 1> WeaponPictures{};     // 1..7
  TFq_FixedButton* WithdrawButton = nullptr;
  TFq_FixedButton* DepositButton = nullptr;
  std::string RequestBody;  // the 39/52 or 39/53 body after its minor

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void IconClicked(int32_t Index);
  void WithdrawClick();
  void DepositClick();
  void SyncIcons();
};

extern TFq_DonateForm* DonateForm;
extern TFq_ArmyWeaponBank* ArmyWeaponBank;

void RegisterDonateWindows(registration::WindowRegistry& Factories);
// 39/15, 39/52, 39/53 out.
void RegisterDonateMessages(net::Dispatcher& Handlers, net::Composer& Builders);
