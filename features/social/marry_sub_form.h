#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The marriage partner list: the names of the player's friends and guild
// members, filtered by two toggles; choosing one asks whether to propose
// (request 45/1). It also shows the server's short answers around a
// proposal and a divorce consent. The house ATM's pick list is the same
// list with another choice.
class TMarrySubForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 321;

  TMarrySubForm();
  ~TMarrySubForm() override;

  // The player a proposal (45/1) goes to: the last one chosen, whichever
  // window sends the request. 0 until a choice.
  uint32_t ChosenId = 0;

  TFq_SelectText* NameList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* FriendsFilter = nullptr;
  TFq_FixedButton* GuildFilter = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  // The list's names again from the friends and the guild, each once.
  void RefreshNames();
  void Show() override;
  void Hide() override;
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

 protected:
  // The same list under another window class, which keeps its own global.
  explicit TMarrySubForm(const char* Tag);
};

extern TMarrySubForm* MarrySubForm;

// The names the list shows: friends first, then guild members, each name
// once, empty names left out.
std::vector<std::string> MarryPartnerNames(bool friends, bool guild);
// The text and time of a refusal reason of 45/19; nullptr text for a code
// without one.
struct TRefusalReason {
  const char* Text = nullptr;
  int32_t Ms = 0;
};
TRefusalReason MarryRefusalReason(uint8_t code);

void RegisterWindowClasses_marrySubForm(registration::WindowRegistry& Factories);
