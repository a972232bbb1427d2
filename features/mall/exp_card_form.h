#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
class THuman;
class TFq_FixedButton;

// The partner EXP cards: item 34395 gives 10,000 EXP, item 34555 (and any
// other item handed over) 500,000, to the partner the character window shows.
namespace exp_card {

constexpr uint16_t kSmallCard = 34395;
constexpr uint16_t kLargeCard = 34555;
constexpr uint64_t kSmallCardExp = 10'000;
constexpr uint64_t kLargeCardExp = 500'000;
constexpr uint8_t kLimitLevel = 195;
constexpr uint8_t kCardBusy = 23;  // the bag icon's mark while a card is checked

// The pet slot (1..10) of the partner the character window shows; 0 while it
// shows the player or an empty position.
uint8_t ShownPartnerSlot();
// The partner in a pet slot; null for 0, a slot above 10 or an empty slot.
THuman* Partner(uint8_t slot);
// The EXP curve of kind 0, summed in 64 bits so a card on top of a full
// 32-bit EXP never wraps.
uint64_t TotalExp(uint8_t level);
int32_t LevelOfExp(uint64_t exp);
// The partner would pass the player's effective level with `gain` more EXP.
bool PassesPlayerLevel(const THuman& partner, uint64_t gain);
// The partner's EXP plus `gain` passes the EXP of level 195.
bool PassesLimit(const THuman& partner, uint64_t gain);
// The result of a card: "Kiki obtains 10000 EXP", with ", upgrades 2 LV"
// when the partner rose.
std::string ResultText(std::string_view partner, uint64_t exp, uint8_t levels);

}  // namespace exp_card

// Holds one card use from the bag: the checks, the request 23/162 and the
// server's result. A window without a picture that never shows.
class TNpcExpCardForm : public TFq_FixedForm {
 public:
  TNpcExpCardForm();

  uint8_t CardSlot = 0;         // bag slot 1..50 of the card, 0 none
  uint8_t CardPartnerSlot = 0;  // pet slot 1..10, 0 none
  std::string UseText;          // 23/162 after major and minor

  // Also frees every bag icon marked by a card.
  void Hide() override;

  // The card in bag slot `Slot` is used on the shown partner.
  void UseCard(uint8_t Slot);
  // The level rule, told as "Can't exceed your LV"; true when it refuses.
  bool ExceedsPlayerLevel(uint64_t Gain);
  // 88/30 sub-code 12, payload from the sub-code on.
  void RevExpCardResult(std::string_view Payload);
};

// The bag's right-click pop-up of a card stack: "Btn_AllShareCard" uses the
// whole stack on the shown partner (23/173), "Btn_Cancel_1" closes. No
// picture and no size: its buttons' places are screen places.
class TShareCard_BtnForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kButtonW = 88;
  static constexpr int32_t kButtonH = 25;

  TShareCard_BtnForm();

  TFq_FixedButton* UseAllButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  uint8_t Mode = 0;
  uint8_t StackSlot = 0;  // bag slot 1..50 of the stack
  std::string UseText;    // 23/173 after major and minor

  // The stack in bag slot `Slot`, the buttons beside the mouse at (X, Y).
  void OpenAt(uint8_t Slot, int32_t X, int32_t Y);
  void Show() override;
  void UseAllClick();
  void CancelClick();
  // A press on the main window closes the pop-up; with `unlessPressed`, not
  // while the press lies on its use button.
  void HideOnPress(bool unlessPressed);
};

extern TNpcExpCardForm* NpcExpCardForm;
extern TShareCard_BtnForm* ShareCardBtnForm;

void RegisterWindowClasses_expCard(registration::WindowRegistry& Factories);
// The requests 23/162 and 23/173 and the reply 88/30 sub-code 12.
void RegisterExpCardMessages(net::Dispatcher& handlers, net::Composer& builders);
