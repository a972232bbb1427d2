#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The replenish menu of the magic bottles and the hard drive: two or three
// buttons beside the mouse. The window has no picture and lies at (0, 0)
// with no size, so its buttons' places are screen places. One instance,
// ReplenishMenu.
class TIy_BtnForm : public TFq_FixedForm {
 public:
  TIy_BtnForm();

  TFq_FixedButton* ReplenishButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* ShareButton = nullptr;
  uint8_t ButtonMode = 0;  // 1 the magic bottles, 2 the hard drive

  // Lays the buttons out beside the mouse for the mode, then shows.
  void Show() override;
  void Replenish();
  void Cancel();
};

extern TIy_BtnForm* ReplenishMenu;

namespace net {
class Composer;
}
// 75/10: the item mall is asked about an item (its id, 16 bits).
void RegisterItemMenuRequests(net::Composer& builders);
