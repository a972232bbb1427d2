#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
class TFq_FixedButton;
class TFq_ScrollButton;
class TGy_ImgListItem;

// The obtained-items store: what the mall and the prize games delivered
// waits here in 200 slots until withdrawn into the bag.
class TObtItemForm : public TFq_Form {
 public:
  static constexpr int32_t kSlots = 200;
  static constexpr int32_t kWidth = 288;
  static constexpr int32_t kHeight = 449;
  TObtItemForm();
  ~TObtItemForm() override;

  // Empty slots: a slot with an item id counts as used, whatever its count.
  int32_t FreeSlotCount() const;
  void Clear();

  // --- Store operations (everything after this line: the store's own) ---------------
  struct TSlot {
    uint16_t ItemId = 0;  // 0 empty
    uint8_t Count = 0;
  };
  // The client's copy of the server's store; entry 0 is never used.
  std::array<TSlot, kSlots + 1> Slots{};
  bool HasItems = false;
  int32_t SelectedSlot = 0;  // 0 none
  std::string WithdrawText;  // the 80/21 request after major and minor
  // The last addition came while a prize game ran; the prize game tells
  // the player itself and clears it.
  bool FromPrizeGame = false;
  int32_t ObtainIcon = -1;  // "Icon_ObtainItem", -1 missing
  int32_t HintIcon = -1;    // "Icon_DepotHint"

  TGy_ImgListItem* ItemList = nullptr;
  TFq_FixedButton* WithdrawAllButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* ScrollUpButton = nullptr;
  TFq_FixedButton* ScrollDownButton = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* ToGetButton = nullptr;     // the pressed slot
  TFq_FixedButton* ToGetAllButton = nullptr;  // all of the pressed item
  TFq_FixedButton* CancelButton = nullptr;

  static constexpr uint8_t kRoomOk = 0;
  static constexpr uint8_t kNoInventoryRoom = 1;
  static constexpr uint8_t kNoFurnitureRecord = 2;
  // Whether the bag (or, for house items, the furniture records) could
  // take the items; tried on copies, never on the real inventory.
  uint8_t CanReceive(uint16_t ItemId, uint8_t Count) const;

  void AddLine(int32_t Slot, uint16_t ItemId, uint8_t Count);
  // The list again from the slots; counts above 99 keep their last two
  // digits from here on. Hides the window when nothing is left.
  void Rebuild();

  // A press on list line Line (-1 none) with the mouse at screen point
  // (MouseX, MouseY): the slot is chosen and the three action buttons come
  // up beside the mouse.
  void LinePressed(int32_t Line, int32_t MouseX, int32_t MouseY);
  void WithdrawSelected();
  void WithdrawAllOfItem();
  void WithdrawAll();
  void HideActionButtons();

  // Replies of major 80 (payload from the minor on).
  void RevStoreList(std::string_view payload);
  void RevSlotRemoved(std::string_view payload);
  void RevItemAdded(std::string_view payload);
  void RevItemsAdded(std::string_view payload);

  void Paint() override;

 private:
  void SetWithdrawText(int32_t Slot);
  void SendWithdraw(int32_t Slot);
  void TellAdded(uint16_t ItemId, uint8_t Count, bool InChat);
};

extern TObtItemForm* ObtItemForm;

void RegisterWindowClasses_obtItemForm(registration::WindowRegistry& Factories);
// The window-reset row of world entry empties the store.
void RegisterObtItemEntry(registration::StepRegistry& WindowReset);
