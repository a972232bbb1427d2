#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The house ATM's account window: gold moves between the purse and the
// account (29/3 deposit, 29/4 withdraw). The window only checks and sends;
// the purse and the balance change by the server's replies.
class TATMDepositForm : public TFq_FixedForm {
 public:
  static constexpr int64_t kMaxBalance = 400'000'000;
  static constexpr int64_t kMaxGold = 9'999'999;

  TATMDepositForm();
  ~TATMDepositForm() override;

  uint32_t Amount = 0;  // of the last request
  TFq_Editor* WithdrawEditor = nullptr;
  TFq_Editor* DepositEditor = nullptr;

  void Show() override;
  void Hide() override;
  void DepositClick();
  void WithdrawClick();
  void Paint() override;

 private:
  // The editor's amount; false after telling why it is refused.
  static bool ReadAmount(const TFq_Editor& Editor, int64_t& Out);
};

extern TATMDepositForm* AtmDepositForm;

// Requests 29/3 and 29/4: the last amount; 29/5: the transfer window's
// receiver and amount.
void RegisterAtmRequests(net::Composer& Builders);
void RegisterWindowClasses_atm(registration::WindowRegistry& Factories);
