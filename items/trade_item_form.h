#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "items/item_grid_form.h"

class TFq_Editor;
class TFq_FixedButton;

// The item trade between two players: the partner's offer on a 5 x 4 grid
// above, the own offer on another 5 x 4 grid below, the bag on the right.
// The trade managers open it on the server's pairing (25/1), fill in the
// partner's offer (25/3) and close it when the server ends the trade (25/2);
// the window itself sends the own offer (25/2) and the answer (25/3).
class TGy_TradeItemForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kCells = 20;  // 5 columns x 4 rows, 1-based

  TGy_TradeItemForm();
  ~TGy_TradeItemForm() override;

  TFq_Editor* PartnerName = nullptr;
  TFq_Editor* PartnerGold = nullptr;  // written by the trade manager
  TFq_Editor* OwnGold = nullptr;
  // Cells 1..20 of the partner's grid: the anchor cell of the partner item
  // covering it, 0 free. Written by the trade manager.
  std::array<uint8_t, kCells + 1> PartnerCells{};
  bool PartnerOfferReceived = false;  // set by the trade manager
  uint8_t AnswerByte = 0;             // 25/3: 1 accept, 2 cancel
  std::string SlotString;             // 25/2: one bag slot per offered item
  int32_t PartnerSlot = 0;            // the partner's slot in the player table

  // The server paired the two players; an id no player in view has is ignored.
  void OpenWith(uint32_t PartnerId);
  // The one way a trade ends on this client: tells the server (25/3 with 2),
  // releases the offered bag slots and hides the window.
  void CloseTrade();
  void OkClick();
  void TradeClick();
  // The main window's mouse release: true when a pick pressed on a bag icon
  // took it (the release then does nothing else).
  bool TakePickingRelease();
};

extern TGy_TradeItemForm* TradeItemForm;
