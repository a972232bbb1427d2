#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "items/item_grid_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TThing;

// The item trade between two players: the partner's offer on a 5 x 4 grid
// above, the own offer on another 5 x 4 grid below, the bag on the right.
// The trade managers open it on the server's pairing (25/1), fill in the
// partner's offer (25/3) and close it when the server ends the trade (25/2);
// the window itself sends the own offer (25/2) and the answer (25/3).
class TGy_TradeItemForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kCells = 20;  // 5 columns x 4 rows, 1-based
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;
  static constexpr uint8_t kTradeBusy = 2;  // the bag icon's busy kind while offered

  TGy_TradeItemForm();
  ~TGy_TradeItemForm() override;

  TFq_Editor* PartnerName = nullptr;
  TFq_Editor* PartnerGold = nullptr;  // written by the trade manager
  TFq_Editor* OwnGold = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* TradeButton = nullptr;
  // Offer icons 1..20 of both grids, each anchored at its cell.
  std::array<TWk_EquipImage*, kCells + 1> PartnerIcons{};
  std::array<TWk_EquipImage*, kCells + 1> OwnIcons{};
  // Cells 1..20 of the partner's grid: the anchor cell of the partner item
  // covering it, 0 free. Written by the trade manager.
  std::array<uint8_t, kCells + 1> PartnerCells{};
  // The same for the own grid, and per anchor the bag slot offered there.
  std::array<uint8_t, kCells + 1> OwnCells{};
  std::array<uint8_t, kCells + 1> OwnEntries{};
  int32_t OfferedCount = 0;
  bool OwnOfferSent = false;
  bool PartnerOfferReceived = false;  // set by the trade manager
  bool Pressed = false;               // a press on a bag icon passed the checks
  int32_t PressedSlot = 0;
  bool PressSeen = false;   // any press on a bag icon, consumed by the next release
  uint8_t AnswerByte = 0;   // 25/3: 1 accept, 2 cancel
  std::string SlotString;   // 25/2: one bag slot per offered item
  int32_t PartnerSlot = 0;  // the partner's slot in the player table

  // The server paired the two players; an id no player in view has is ignored.
  void OpenWith(uint32_t PartnerId);
  void ShowTrade();
  // The one way a trade ends on this client: tells the server (25/3 with 2),
  // releases the offered bag slots and hides the window.
  void CloseTrade();
  void OkClick();
  void TradeClick();
  // The main window's mouse release: true when a pick pressed on a bag icon
  // took it (the release then does nothing else).
  bool TakePickingRelease();

  // Picking from the bag: a left press, then a left release on a bag icon.
  void InventoryIconDown(int32_t Slot);
  void InventoryIconUp(int32_t Slot);
  // The press checks again, then the item goes into the offer.
  void OfferSlot(int32_t Slot);
  void AddToOffer(int32_t Slot);
  // The first anchor 1..20 where the slot's item fits on the own grid; its
  // cells are taken. 0 when none (or after a refusal).
  uint8_t FindOfferPlace(int32_t Slot);
  // A right release on own offer cell 1..20 takes its item out.
  void OfferIconRightUp(int32_t Cell);
  void RemoveFromOffer(int32_t Anchor);
  // Whether the partner's items all find a place in the bag beside what it
  // holds now.
  bool PartnerItemsFit() const;
  void RefreshOwnOffer();
  void RefreshPartnerOffer();

  void Paint() override;
  void SyncFromInventory() override;

 private:
  // The footprint of an item in cells; the table's 0 counts as 1.
  void ItemFootprint(uint16_t Id, int32_t& W, int32_t& H) const;
  // Size, vehicle, furniture, busy and lock checks shared by the press and
  // the offer; true when refused (after its message).
  bool PlaceRefused(int32_t Slot, bool Kind53);
  void ReleaseSlot(int32_t Slot);
  void FillOfferIcon(TWk_EquipImage& Icon, const TThing& Thing, int32_t Cell);
  int32_t okGray_ = -1;
  int32_t tradeGray_ = -1;
};

extern TGy_TradeItemForm* TradeItemForm;
