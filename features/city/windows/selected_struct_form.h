#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The panel at the right edge of the screen while the player stands in a
// city: the selected building's icon, name, level and hit points, the
// actions it offers, shortcuts to five special buildings and the two
// city-wide switches (repair after a battle, protection). It also keeps the
// kinds whose prerequisites the production panel found missing.
class TSelectedStructForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 140;
  static constexpr int32_t kHeight = 193;
  static constexpr int32_t kMissing = 15;
  // The shortcut kinds, in their fixed order.
  static constexpr std::array<uint16_t, 5> kShortcutKinds{105, 106, 99, 100, 113};

  TSelectedStructForm();
  ~TSelectedStructForm() override;

  int32_t SelectedObject = 0;  // building object 1..100; 0 nothing
  int32_t IconPicture = -1;
  // Upgrade, Repair, Shop, Search, Mill.
  enum { kUpgrade, kRepair, kShop, kSearch, kMill };
  std::array<TFq_FixedButton*, 5> Actions{};
  std::array<bool, 5> Offered{};
  std::array<bool, 5> ShortcutPresent{};
  int32_t ShortcutCount = 0;
  uint8_t ShortcutPage = 1;
  std::array<TFq_FixedButton*, 2> Shortcuts{};
  TFq_FixedButton* ArrowLeft = nullptr;
  TFq_FixedButton* ArrowRight = nullptr;
  std::array<uint16_t, kMissing + 1> Missing{};  // 1..15
  int32_t MissingCount = 0;
  TFq_FixedButton* AutoRepairBase = nullptr;
  TFq_FixedButton* AutoRepairLit = nullptr;
  bool AutoRepairOn = false;
  TFq_FixedButton* ProtectBase = nullptr;
  TFq_FixedButton* ProtectLit = nullptr;
  bool ProtectOn = false;

  static bool Wanted();
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;
  void Paint() override;

  void ClearSelection();
  uint16_t SelectedKind() const;
  bool IsOverIcon(int32_t X, int32_t Y) const;
  void OpenProduction();
  void ClearMissing();
  void AddMissing(uint16_t Kind);
  bool IsMissingRequirement(int32_t Kind, int32_t Level) const;
  void ScanShortcuts();
  void LayoutShortcuts();
  void ResetShortcutPage();
  void NextShortcutPage();
  void PreviousShortcutPage();
  void ShortcutClick(uint16_t Kind);
  // The flags byte of 92/33/4 and 92/33/5 (body byte 6 from the minor).
  void SetAutoRepairState(uint8_t Flags);
  void SetProtectState(uint8_t Flags);
  void AutoRepairClick();
  void ProtectClick();
  void LayoutActions();
  void ActionClick(int32_t Tag);
  void DrawInfo();
  void DrawHpBar();

 private:
  void Offer(int32_t Which, bool Flag);
  void WrapShortcuts();
};

extern TSelectedStructForm* SelectedStructForm;

void RegisterWindowClasses_selectedStruct(registration::WindowRegistry& Factories);
