#pragma once
#include "features/trade/money_menu.h"

namespace registration {
class WindowRegistry;
}

// The dice game's stake window: the drop-gold window with its own OK. The
// loading routine makes it hidden and nothing in this client shows it (the
// dice game's requests have no sender), so its OK only keeps the amount.
class TStakesMoeny : public TWk_ThrowMoenyMenu {
 public:
  TStakesMoeny();
  ~TStakesMoeny() override;
  // As the drop-gold window, then the stake's own first amount.
  void Show() override;
  void OkClick() {}
};

extern TStakesMoeny* StakesMoeny;

void RegisterWindowClasses_stakesMoeny(registration::WindowRegistry& Factories);
