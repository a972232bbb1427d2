#pragma once
#include <cstdint>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;

// Two players exchange one partner each, with gold on either side: the own
// offer on the right (a partner chosen with the arrows), the other side's
// offer on the left as the server sends it (25/12). OK confirms the own
// offer (25/11), Trade accepts and Cancel cancels (25/12 with 1 or 2).
class TWk_TradeFNpcMenu : public TFq_Form {
 public:
  TWk_TradeFNpcMenu();
  ~TWk_TradeFNpcMenu() override;

  int32_t TargetSlot = 0;    // the other player's slot in the player table
  uint8_t PartnerSlot = 0;   // the chosen own partner slot, 0 none, 1..10
  uint8_t ListPosition = 0;  // its place in the partner list, 0 none
  uint8_t Decision = 0;      // 25/12: 1 trade, 2 cancel
  bool OwnConfirmed = false;
  bool OfferReceived = false;
  TFq_Editor* OwnGold = nullptr;  // 25/11 reads it as a number

  // The server paired the two players (25/10).
  void OpenForPlayer(uint32_t PlayerId);
  // Close, Cancel, Esc and the refusals: sends 25/12 with 2 and hides.
  void CancelTrade();
  // The other side's offer (25/12), payload from the minor on.
  void RevPartnerOffer(std::string_view Payload);
  // The own gold as a number; an empty editor counts 0.
  uint32_t OwnGoldValue() const;
};

extern TWk_TradeFNpcMenu* TradeFNpcMenu;
