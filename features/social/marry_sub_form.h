#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "features/social/atm_sub_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration

// The marriage partner list: the ATM transfer's pick list of friends and
// guild members, whose choice asks whether to propose (request 45/1). It
// also shows the server's short answers around a proposal and a divorce
// consent.
class TMarrySubForm : public TATMSubForm {
 public:
  TMarrySubForm();
  ~TMarrySubForm() override;

  // The player a proposal (45/1) goes to: the last one chosen, whichever
  // window sends the request. 0 until a choice.
  uint32_t ChosenId = 0;

  void Hide() override;
  void SelectLine(int32_t Line) override;
  virtual void SelectPlayer(int32_t Line);
  void ConfirmProposal();
  void CancelProposal() {}
  void AgreeDivorce();
  void RefuseDivorce();

  void RevAccepted(std::string_view payload);        // 45/2
  void RevRefused(std::string_view payload);         // 45/11
  void RevDivorceConsent(std::string_view payload);  // 45/16
  void RevConsentRefused(std::string_view payload);  // 45/17
  void RevDivorceAgreed(std::string_view payload);   // 45/18
  void RevRefusalReason(std::string_view payload);   // 45/19
};

extern TMarrySubForm* MarrySubForm;

// The text and time of a refusal reason of 45/19; nullptr text for a code
// without one.
struct TRefusalReason {
  const char* Text = nullptr;
  int32_t Ms = 0;
};
TRefusalReason MarryRefusalReason(uint8_t code);

void RegisterWindowClasses_marrySubForm(registration::WindowRegistry& Factories);
