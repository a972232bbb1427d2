#pragma once

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The dig-hole game's window: close, a new board and the token switch. The
// window itself takes no press, so clicks on the board reach the game.
class TDigHoleForm : public TFq_Form {
 public:
  TDigHoleForm();
  ~TDigHoleForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* NewBoardButton = nullptr;
  TFq_FixedButton* CoinButton = nullptr;
  bool CoinMode = false;

  void Paint() override;
  void Show() override;
  void Hide() override;

  void CloseClick();
  void NewBoardClick();
  void CoinClick();
  void CoinOn();
  // Tokens 34475 and 34476 in the bag reach a dig's price of 2.
  bool HasEnoughTokens() const;
};

extern TDigHoleForm* DigHoleForm;

void RegisterWindowClasses_digHole(registration::WindowRegistry& Factories);
