#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// A reel board's window: Start, Close and the ten prize buttons that carry
// the prizes' hints over the icons the machine draws. The window itself
// takes no click.
class TPrizeBoardForm : public TFq_Form {
 public:
  explicit TPrizeBoardForm(uint8_t ABoard = 1);
  ~TPrizeBoardForm() override;

  uint8_t Board = 1;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* StartButton = nullptr;
  std::array<TFq_FixedButton*, 11> PrizeButtons{};  // 1..10

  // The prize buttons from the item table (done on showing: the table
  // loads after the windows).
  void LayoutPrizes();
  void Show() override;
  void StartClick();
  void CloseClick();
};

class TPrizeBoardSecForm : public TPrizeBoardForm {
 public:
  TPrizeBoardSecForm();
  ~TPrizeBoardSecForm() override;
  // ": put in equip to increase stats" + twice the item's parameter byte +
  // "Stat Point".
  static std::string StatHint(uint16_t ItemId);
};

class TPrizeBoardThirdForm : public TPrizeBoardForm {
 public:
  TPrizeBoardThirdForm();
  ~TPrizeBoardThirdForm() override;
};

extern TPrizeBoardForm* PrizeBoardForm;
extern TPrizeBoardSecForm* PrizeBoardSecForm;
extern TPrizeBoardThirdForm* PrizeBoardThirdForm;

void RegisterWindowClasses_prizeBoard(registration::WindowRegistry& Factories);
