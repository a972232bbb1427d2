#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFollowNpc;
class TGy_ElementIconPanel;
class THuman;
class TWk_EquipImage;
class TWk_PopFNpcInfoForm;
namespace registration {
class WindowRegistry;
}

// The values of an offered partner that the window keeps beside its figure.
struct TPartnerTradeValues {
  uint8_t Life = 0;
  uint8_t Friendship = 0;
  uint8_t Carried19 = 0;  // carried with the other side's offer, never shown
  uint8_t Potential = 0;
  uint8_t InCage = 0;
  uint8_t ExpConverted = 0;
  uint16_t AlteredLook = 0;  // NPC id whose look the partner wears, 0 none
};

// Two players exchange one partner each, with gold on either side: the own
// offer on the right (a partner chosen with the arrows), the other side's
// offer on the left as the server sends it (25/12). OK confirms the own
// offer (25/11), Trade accepts and Cancel cancels (25/12 with 1 or 2).
class TWk_TradeFNpcMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 458;
  static constexpr int32_t kHeight = 440;
  static constexpr int32_t kInfoBlockSize = 132;

  TWk_TradeFNpcMenu();
  ~TWk_TradeFNpcMenu() override;

  int32_t TargetSlot = 0;    // the other player's slot in the player table
  uint8_t PartnerSlot = 0;   // the chosen own partner slot, 0 none, 1..10
  uint8_t ListPosition = 0;  // its place in the partner list, 0 none
  uint8_t Decision = 0;      // 25/12: 1 trade, 2 cancel
  bool OwnConfirmed = false;
  bool OfferReceived = false;
  TFq_Editor* OwnGold = nullptr;  // 25/11 reads it as a number
  TFq_Editor* OtherGold = nullptr;
  TFq_Editor* OwnName = nullptr;
  TFq_Editor* OtherName = nullptr;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* TradeButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* OwnExpIcon = nullptr;
  TFq_FixedButton* OtherExpIcon = nullptr;
  TGy_ElementIconPanel* OwnElement = nullptr;
  TGy_ElementIconPanel* OtherElement = nullptr;
  // Worn 1..6 and carried 1..12 of each side (index 0 unused).
  std::array<TWk_EquipImage*, 7> OwnWorn{};
  std::array<TWk_EquipImage*, 13> OwnCarried{};
  std::array<TWk_EquipImage*, 7> OtherWorn{};
  std::array<TWk_EquipImage*, 13> OtherCarried{};

  std::unique_ptr<THuman> OwnFigure;
  std::unique_ptr<TFollowNpc> OtherFigure;
  TPartnerTradeValues Own;
  TPartnerTradeValues Other;
  std::array<uint8_t, kInfoBlockSize> InfoBlock{};
  // Drawn by this window while the mouse is over the other partner.
  std::unique_ptr<TWk_PopFNpcInfoForm> InfoPopup;

  void Show() override;
  void Hide() override;
  // Esc cancels the trade, as Close and Cancel do.
  void CloseByEsc() override { CancelTrade(); }
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void SetColor(uint32_t Color) override;

  // The server paired the two players (25/10).
  void OpenForPlayer(uint32_t PlayerId);
  // Close, Cancel, Esc, a battle or a mini-game: sends 25/12 with 2 and hides.
  void CancelTrade();
  // The arrows step through the own partners; both do nothing after OK.
  void NextPartner();
  void PreviousPartner();
  // OK: the refusal chain, then 25/11 with the gold and the partner slot.
  void ConfirmOffer();
  // Trade: the shorter chain, then 25/12 with 1.
  void AcceptTrade();
  // The other side's offer (25/12), payload from the minor on. A worn
  // record of a position above 6 or a carried slot above 12 raises
  // net::RangeError; what came before stays filled.
  void RevPartnerOffer(std::string_view Payload);
  // The own gold as a number; an empty editor counts 0.
  uint32_t OwnGoldValue() const;

 private:
  void EmptyIcons();
  void TakeOwnPartner();
  // The first offered item that may not change hands, or 0; full adds the
  // checks only OK makes (upgrade value and filled containers).
  uint16_t FirstBlockedItem(bool Full) const;
  // The first refusal of the stall checks; true when one was shown.
  bool StallRefused() const;
  void PaintSide(bool OwnSide, TPoint O);
};

extern TWk_TradeFNpcMenu* TradeFNpcMenu;

// The partner slot offered in a running partner trade, 0 when none.
uint8_t TradedPartnerSlot();

void RegisterWindowClasses_partnerTrade(registration::WindowRegistry& Factories);
