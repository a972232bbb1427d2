#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TWk_EquipImage;
namespace registration {
class WindowRegistry;
}

// The button window of the turn-egg machine and of the slot machines: the
// handle (or play button), the star and coin buttons and the prize icons.
// It lies at the screen origin, so its controls' places are screen places.
class TTrunEggForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kIcons = 17;  // 0..16; a machine uses 1..12
  static constexpr uint16_t kToken1 = 34475;
  static constexpr uint16_t kToken2 = 34476;
  static constexpr uint16_t kStarItem = 34422;

  TTrunEggForm();
  ~TTrunEggForm() override;

  TFq_FixedButton* PlayButton = nullptr;
  TFq_FixedButton* StarButton = nullptr;
  TFq_FixedButton* CoinButton = nullptr;
  std::array<TWk_EquipImage*, kIcons> PrizeIcons{};
  bool StarMode = false;
  bool CoinMode = false;

  // Pictures and places for the machine that placed the exit button.
  void LayoutForGame();
  void PlayClick();
  void CoinClick();
  void CoinOn();
  void StarClick();
  void StarOn();
  // Usable tokens (34475 and 34476 in free, usable bag slots) against the
  // running machine's price; the star item the same way.
  bool HasEnoughTokens() const;
  bool HasStarItem() const;
  // The slot machines' buttons and prize icons (minigames/slots).
  void LayoutForSlots(uint8_t Type);
  // The third slot machine's payment question: its price check and its two
  // answers.
  bool CanPay() const;
  void PayConfirmed();
  void PayCancelled();
  void Paint() override;
  void Hide() override;
};

extern TTrunEggForm* TrunEggForm;

// The machine's token price by mini-game type: 6, 37: 20; 8: 5; 10: 3; 19: 10.
int32_t TokenPrice(uint8_t Type);
// The usable pieces of an item in bag slots 1..50 that no busy state holds.
int32_t UsableCount(uint16_t Item);

void RegisterWindowClasses_trunEgg(registration::WindowRegistry& Factories);
