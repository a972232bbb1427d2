#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"
#include "items/item_icon.h"

class TFq_FixedButton;
class TThing;

namespace registration {
class WindowRegistry;
}

// A slot icon of the warehouse window: a left press toggles its mark for
// the next transfer (no drag starts), and a marked icon is covered with a
// translucent orange.
class TWk_WareImage : public TWk_ItemImage {
 public:
  static constexpr uint8_t kWarehouseKind = 8;
  static constexpr uint8_t kInventoryKind = 9;
  static constexpr uint32_t kMarkColour = kHoverColour;
  static constexpr uint8_t kMarkAlpha = 120;

  explicit TWk_WareImage(TFq_GrBasic* Parent = nullptr);
  void SetKind(uint8_t Kind) { SourceKind = Kind; }
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t Selected = 0;
};

// The warehouse the server keeps for the player: its 50 slots on the left,
// the 50 inventory slots on the right. The server opens it during an NPC
// event (23/46); the arrows move every marked slot of one side that holds
// an item (23/35 withdraw, 23/34 deposit). The window itself keeps no
// pending state: the item replies change the slot records it mirrors.
class TWk_WareMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 441;
  // The grids' ten rows end at 421: the window is tall enough to hold them
  // and the close button below them.
  static constexpr int32_t kHeight = 480;
  static constexpr int32_t kPitch = 36;
  static constexpr int32_t kSlots = 50;

  TWk_WareMenu();

  std::array<TWk_WareImage*, kSlots + 1> WarehouseIcons{};
  std::array<TWk_WareImage*, kSlots + 1> InventoryIcons{};
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* WithdrawButton = nullptr;  // "btn_Bank_Gold_R"
  TFq_FixedButton* DepositButton = nullptr;   // "btn_Bank_Gold_L"
  std::string RequestText;                    // the slots of the request being sent
  // Opened by the server during an NPC event: the next hide lets the event
  // go on, however the window is hidden.
  bool EventOpen = false;

  // 23/46: shown with no marks.
  void Open();
  void OpenForEvent();
  void Toggle();
  void Hide() override;
  void CloseWarehouse();
  void ClearSelections();
  void WithdrawSelected();
  void DepositSelected();
  void SetColor(uint32_t Colour) override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void SyncIcons();

 private:
  void SendMarked(const std::array<TWk_WareImage*, kSlots + 1>& Icons,
                  const std::array<TThing, kSlots + 1>& Slots, uint8_t Minor);
};

extern TWk_WareMenu* WareMenu;

// The item bank, the warehouse, the blueprint and the life skills windows.
void RegisterWindowClasses_bankWarehouse(registration::WindowRegistry& Factories);
