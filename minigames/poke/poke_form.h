#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_HInputDevice;
namespace registration {
class WindowRegistry;
}

// The card game's window: close and the eight card buttons, and the hit or
// miss mark over all. The window itself takes no press, so a press on the
// table reaches the game.
class TPokeForm : public TFq_Form {
 public:
  TPokeForm();
  ~TPokeForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 9> CardButtons{};  // 1..8
  std::array<uint8_t, 9> CardValue{};             // 0 until the server reveals the card
  uint8_t Stage = 0;                              // the server's stage, 0..4
  bool Flipping = false;
  bool FlipTurned = false;
  int32_t ExitPicture = -1;

  void PaintTree(TFq_HInputDevice& Device) override;

  void CloseClick();
  void CardClick(int32_t Tag);
  void ShowCards(bool Shown);
  void ClearValues();
  // The toolkit keeps the 832 x 640 window at the screen's left edge and
  // above the bottom band, 65 pixels over the top: the card buttons then lie
  // over the cards the game draws.
  static constexpr int32_t kShownTop = -65;
};

extern TPokeForm* PokeForm;

void RegisterWindowClasses_poke(registration::WindowRegistry& Factories);
