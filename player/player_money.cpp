// The gold the local player carries and keeps in the bank: changed only on
// the server's word, kept within the ceiling both share.
#include <cstdint>
#include <limits>
#include <string_view>

#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "platform/hook_calls.h"
#include "player/player_items.h"
#include "player/player_links.h"

namespace {

constexpr int64_t kGoldCeiling = 9'999'999;

void RefreshMoneyTexts() {
  links::Call(MoneyAccountLinks().UpdateMoneyTexts);
}

bool FitsGold(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Sums run in 64 bits, so an amount near the 32-bit limit cannot wrap past
// the ceiling test. A negative amount is applied as the server wrote it.
bool AddWithinCeiling(int32_t& held, int32_t amount) {
  const int64_t sum = int64_t(held) + amount;
  if (sum > kGoldCeiling || !FitsGold(sum)) return false;
  held = int32_t(sum);
  RefreshMoneyTexts();
  return true;
}

bool TakeWithinHeld(int32_t& held, int32_t amount) {
  const int64_t rest = int64_t(held) - amount;
  if (held < amount || !FitsGold(rest)) return false;
  held = int32_t(rest);
  RefreshMoneyTexts();
  return true;
}

bool MoneyWindowShown(std::string_view windowClass) {
  const TFq_Component* window = WindowOfClass(windowClass);
  return window && window->Visible;
}

}  // namespace

bool TPlayerItems::AddGold(int32_t amount) {
  return AddWithinCeiling(Gold, amount);
}
bool TPlayerItems::SpendGold(int32_t amount) {
  return TakeWithinHeld(Gold, amount);
}
bool TPlayerItems::AddBankGold(int32_t amount) {
  return AddWithinCeiling(BankGold, amount);
}
bool TPlayerItems::TakeBankGold(int32_t amount) {
  return TakeWithinHeld(BankGold, amount);
}

void TPlayerItems::RecvGold(int32_t value) {
  Gold = value;
  RefreshMoneyTexts();
}

void TPlayerItems::RecvBankGold(int32_t value) {
  BankGold = value;
  RefreshMoneyTexts();
}

bool TPlayerItems::NoMoneyWindowShown() {
  return !MoneyWindowShown("TMoneyAccountForm") && !MoneyWindowShown("TInterForm");
}
