#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The house ATM's transfer: account gold goes to a player online (29/5)
// after a confirmation. The window only checks and sends.
class TATMTransferForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 232;
  static constexpr int32_t kHeight = 223;

  TATMTransferForm();
  ~TATMTransferForm() override;

  TFq_Editor* NameEditor = nullptr;
  TFq_Editor* AmountEditor = nullptr;
  uint32_t Amount = 0;      // of the pending transfer
  std::string RequestText;  // the receiver's id and the amount, 8 bytes

  void Show() override;
  void Hide() override;
  void Paint() override;
  void ListClick();
  void TransferClick();
  void ConfirmTransfer();
  void CancelTransfer() {}
};

extern TATMTransferForm* AtmTransferForm;

void RegisterWindowClasses_atmTransfer(registration::WindowRegistry& Factories);
