#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;

// The small window that asks how many pieces of a stack an action takes:
// dropping, destroying or recycling part of a stack, moving it between
// bag cells, the garage store, the extra packs and the three bags, or
// buying a number of goods. An opener sets the kind and the slots; OK checks
// the count against the source and calls the kind's operation with it.
class TWk_ThrowThingNumMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 208;
  static constexpr int32_t kHeight = 94;

  TWk_ThrowThingNumMenu();

  uint8_t DialogKind = 0;
  TFq_Editor* CountField = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  TFq_FixedButton* MaxButton = nullptr;
  uint8_t SourceSlot = 0;
  uint8_t TargetSlot = 0;
  int16_t GoodsValue = 0;
  uint32_t GoodsPrice = 0;
  // The stall window's selected entry when a stall purchase opened the
  // dialog: its count and whether it is sold only as a whole.
  uint8_t StallEntryCount = 0;
  bool StallWholeSale = false;

  // --- Openers (kinds in the comments) ----------------------------------------
  void OpenMove(uint8_t Source, uint8_t Target);                   // 1, shows unless refused
  void OpenDrop(uint8_t Source);                                   // 2, shows
  void OpenDiscard(uint8_t Source);                                // 17, shows
  void OpenRecycle(uint8_t Source, uint8_t Target);                // 8, shows
  void OpenGarageTake(uint8_t Source, uint8_t Target);             // 9
  void OpenPackTake(uint8_t Source, uint8_t Target);               // 12
  void OpenPackPut(uint8_t Source, uint8_t Target);                // 13
  void OpenPackMove(uint8_t Source, uint8_t Target);               // 14
  void OpenBagMove(uint8_t Source, uint8_t Target, uint8_t Kind);  // 35..43
  void OpenStoreBuy(int16_t Goods);                                // 6, shows
  void OpenShopBuy(int16_t Goods, uint32_t Price);                 // 15, shows
  void OpenStallBuy(uint8_t EntryCount, bool WholeSale);           // 7, shows

  // --- Window operations ---------------------------------------------------------
  void Show() override;
  void Decrease();
  void Increase();
  void Max();
  void Confirm();

  // The count the field holds: empty when it is no 32-bit number.
  std::optional<int64_t> FieldCount() const;
  // The cap of the arrows and "max" for the kind.
  int32_t Cap() const;

 private:
  void SetCount(int64_t Count);
  void Open(uint8_t Kind, uint8_t Source, uint8_t Target);
  // "Wrong number" with the field set to Available.
  void Refuse(int32_t Available);
  // The count the source of a checked kind holds; nullopt for a kind OK
  // does not check.
  std::optional<int32_t> SourceCount() const;
  void Recycle(uint8_t Count);
  void CallOperation(uint8_t Count);
};

// The windows the purchases hand their count to lie above the items;
// filled in app/. Neutral: nothing bought.
struct TCountDialogLinks {
  // The buyer's item stall window moves the count from its pending line into
  // its basket.
  std::function<void(int32_t count)> StallPurchase;
  // The points shop puts the count of the goods at their price into its
  // cart.
  std::function<void(uint16_t item, int32_t count, uint32_t price)> PointsShopPurchase;
};
TCountDialogLinks& CountDialogLinks();

// The count dialog, made by the loading routine.
extern TWk_ThrowThingNumMenu* ThrowNumMenu;

// A drop or click made while exactly Ctrl and one mouse button were held at
// the press asks for a count.
bool IsCtrlPress(uint8_t Shift);
