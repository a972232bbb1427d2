#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "features/trade/pet_stall_form.h"
#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TGy_ElementIconPanel;
class TWk_PopFNpcInfoForm;
namespace registration {
class WindowRegistry;
}

// The buyer's view of another player's partner stall: one to three partners,
// selected and bought in one request.
class TZi_BuyPetSallForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPanels = 3;
  static constexpr size_t kRecordBytes = 1148;
  // A record may end this much short of its full size and still count.
  static constexpr size_t kRecordShortfall = 5;
  static constexpr size_t kInfoBytes = 132;

  TZi_BuyPetSallForm();
  ~TZi_BuyPetSallForm() override;

  uint32_t SellerId = 0;
  int32_t PartnerCount = 0;
  int32_t TotalPrice = 0;
  int32_t SelectedCount = 0;
  // The whole body of the purchase request 23/63, built by Buy.
  std::string BuyRecords;

  std::array<std::unique_ptr<TstallPet>, kPanels + 1> Slots;  // 1..3
  std::array<std::unique_ptr<TWk_PopFNpcInfoForm>, kPanels + 1> Popups;
  std::array<std::array<uint8_t, kInfoBytes>, kPanels + 1> PopupRecords{};

  TFq_FixedButton* BuyButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  std::array<TFq_Editor*, kPanels + 1> Names{};
  std::array<TFq_Editor*, kPanels + 1> Prices{};
  std::array<TGy_ElementIconPanel*, kPanels + 1> Elements{};
  std::array<TFq_FixedButton*, kPanels + 1> ExpMarks{};
  std::array<TPartnerCells, kPanels + 1> Cells{};

  // The stall's partners (23/113), payload from the minor on: the seller id,
  // then 1,148-byte records. Panels 1..3 take the first three records;
  // further ones are ignored, and each is read only within the payload.
  void RevStallContents(std::string_view Payload);
  // The buttons: buy the selected partners (23/63), or close.
  void Buy();
  void CloseStall();
  void ClearSlots();
  // The window's layout for 1..3 partners; other counts keep the current.
  void ApplyLayout(int32_t Partners);
  // The click rectangle of panel 1..3, relative to the window.
  static TRect PanelClickRect(int32_t Panel);

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void ShowSlotItems(int32_t k);
};

extern TZi_BuyPetSallForm* BuyPetSallForm;

void RegisterWindowClasses_buyPetStall(registration::WindowRegistry& Factories);
