#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The event-prize form: the server opens it with a prize kind (21/1), the
// player names an event account and its password, and OK claims the prize
// (21/<kind>). The answer comes as 20/55 sub-code 7 (or 21/3). The texts
// stay in the editors only and are wiped on show and on hide.
class TGy_IdAndPwForm : public TFq_FixedForm {
 public:
  TGy_IdAndPwForm();
  ~TGy_IdAndPwForm() override;

  uint8_t PrizeKind = 0;  // 1..4 can be sent
  uint8_t InputStep = 0;  // 1 account, 2 password, 3 send
  TFq_Editor* AccountEditor = nullptr;
  TFq_Editor* PasswordEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;

  // Shown centred, both editors empty.
  void Show() override;
  void Hide() override;
  void ClearFields();
  void SetFocusStep(int32_t Step);
  // Enter or Tab: checks the step's field (kinds 1 and 2), then the next step.
  void EnterPressed();
  // OK: the prefix and a password, then the claim.
  void Submit();
  void SetPrizeKind(uint8_t Kind);
  // 21/1 (its kind byte) and 20/55 sub-code 7 (the sub-code, then the result).
  void RevOpen(std::string_view Payload);
  void RevPrizeResult(std::string_view Payload);
};

extern TGy_IdAndPwForm* IdAndPwForm;

// 21/1-4 claims (sensitive: another account's password), the 21/1 and 21/3
// replies, and sub-code 7 of 20/55, whose other sub-codes belong to the
// event announcements.
void RegisterPrizeFormMessages(net::Dispatcher& handlers, net::Composer& builders);
