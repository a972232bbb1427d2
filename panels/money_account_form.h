#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;

namespace net {
class Composer;
}  // namespace net

// The bank money window: moves gold between what the player carries and
// what the bank keeps. The client changes neither amount; the server's
// replies do, and clear the pending flag of the request they answer.
class TMoneyAccountForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 377;
  static constexpr int32_t kHeight = 173;
  static constexpr int32_t kCeiling = 9'999'999;

  TMoneyAccountForm();
  ~TMoneyAccountForm() override;

  int32_t PendingAmount = 0;
  std::string BankText;
  std::string CarriedText;
  bool WithdrawPending = false;
  bool DepositPending = false;
  TFq_Editor* WithdrawEdit = nullptr;
  TFq_Editor* DepositEdit = nullptr;
  TFq_FixedButton* WithdrawButton = nullptr;
  TFq_FixedButton* DepositButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void UpdateMoneyTexts();
  // 1..9,999,999, else 0 (also for text that is no number).
  static int32_t ParseAmount(std::string_view Text);
  void Withdraw();
  void Deposit();
  void CloseWindow();
  void ResetAmounts();

  void Show() override;
  void Hide() override;
  void Paint() override;
};

extern TMoneyAccountForm* MoneyAccountForm;

// Requests 29/1 and 29/2, each [u32 PendingAmount].
void RegisterMoneyAccountRequests(net::Composer& Builders);
