/*
 * Offers three kinds of trade beside the player popup and starts the chosen one. A click first
 * passes the security lock, then sets MouseMode and calls the matching trade manager, and finally
 * closes both popups. Painting checks PlayerRBForm, so this popup disappears together with it.
 */
#include "panels/trade_rb_form.h"

#include <string>

#include "features/trade/trade_manage.h"
#include "graphics/mouse_info.h"
#include "gui/widgets/fixed_button.h"
#include "panels/player_rb_form.h"
#include "player/usability_checks.h"

TTradeRBForm* TradeRBForm = nullptr;

namespace {
constexpr int32_t kTradeLockAction = 2;  // the security lock's trade action
// Indexed by button number 1 to 3; entry 0 is a placeholder that the loop skips.
const char* const kTradeButtonPictures[4] = {"", "Btn_TradeThing_1", "Btn_TradePet_1",
                                             "Btn_TradeUtensil_1"};
}  // namespace

TTradeRBForm::TTradeRBForm() {
  ClassTag = "TTradeRBForm";
  Movable = false;
  for (int32_t i = 1; i <= 3; ++i) {
    auto* button = new TFq_FixedButton(this);
    // Stacks the buttons 25 apart, at 0, 25 and 50.
    button->SetPicture(kTradeButtonPictures[i], 0, 25 * (i - 1), TPlayerRBForm::kButtonWidth,
                       TPlayerRBForm::kButtonHeight, false, 0, 0, 0, 0);
    button->Tag = i;
    button->OnLeftUpTag = [this](int32_t No) { ButtonClick(No); };
    Buttons[size_t(i)] = button;
  }
}

TTradeRBForm::~TTradeRBForm() {
  if (TradeRBForm == this) TradeRBForm = nullptr;
}

// MouseMode must be set before RequestTrade, because that call clears it again.
void TTradeRBForm::ButtonClick(int32_t No) {
  // The lock tells "Unlock to trade items" itself; both popups stay open.
  if (CheckSecurityLock(kTradeLockAction, 0)) return;
  // The trade routines clear MouseMode themselves.
  switch (No) {
    case 1:
      MouseMode = 9;
      if (TradeManage) TradeManage->RequestTrade();
      break;
    case 2:
      MouseMode = 10;
      if (TradeFNpcManage) TradeFNpcManage->RequestTrade();
      break;
    case 3:
      MouseMode = 19;
      if (TradeUtensilManage) TradeUtensilManage->RequestTrade();
      break;
    default:
      break;
  }
  Hide();
  if (PlayerRBForm && PlayerRBForm->Visible) PlayerRBForm->Close();
}

// Compares addresses only; null is refused first, since the unused entry 0 style of empty pointer
// must not count as a button.
bool TTradeRBForm::IsOwnButton(const TFq_GrBasic* Object) const {
  if (!Object) return false;
  for (int32_t i = 1; i <= 3; ++i)
    if (Buttons[size_t(i)] == Object) return true;
  return false;
}

// Hides without painting when the player popup is gone, so no frame shows it alone.
void TTradeRBForm::PaintTree(TFq_HInputDevice& Device) {
  if (!PlayerRBForm || !PlayerRBForm->Visible) {
    if (Visible) Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}
