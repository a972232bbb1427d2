#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;

// The picture window shown while the account is held by a telephone lock;
// only the server shows and hides it (reply 1/11).
class TPhoneLockForm : public TFq_FixedForm {
 public:
  TPhoneLockForm();
  // Set by 1/11 with the value 2; a move to another server logs out instead
  // of reconnecting while it is set. Cleared when a game socket opens.
  bool PhoneLockMark = false;
  // 1/11 (the payload from the minor on): 0 hides, 1 shows, 2 marks.
  void RevPhoneLock(std::string_view Body);
  // Keeps itself the active window while shown.
  void PaintTree(TFq_HInputDevice& Device) override;
};

// A refused password: the text for the timed message box and how long it
// stays. Empty text when the password passes.
struct TPasswordRefusal {
  std::string Text;
  int32_t DurationMs = 0;
  bool Passed() const { return Text.empty(); }
};
// The test account's password: letters and digits, typed twice, 4 to 12.
TPasswordRefusal CheckTestAccountPassword(std::string_view Password, std::string_view Again);
// The second password: letters and digits, typed twice, 6 to 10, and not the
// account's password.
TPasswordRefusal CheckSecondPasswordRules(std::string_view Password, std::string_view Again,
                                          std::string_view AccountPassword);

// The password window of a test account, with a second page for the second
// password that the creation window uses.
class THv_CBAccChangePass : public TFq_Form {
 public:
  THv_CBAccChangePass();
  ~THv_CBAccChangePass() override;

  std::string TestAccount;
  // Held in memory only, from sending 63/101 until the server answers it.
  std::string NewPassword;
  bool PasswordPage = true;
  // 1 password, 2 again, 3 second password, 4 again (index 0..3 here).
  std::array<TFq_Editor*, 4> Boxes{};
  int32_t FocusIndex = 0;
  bool CancelSent = false;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;

  // 63/100, 63/101 and 63/102-104 (payloads from the minor on).
  void RevTestAccount(std::string_view Body);
  void RevPasswordSet(std::string_view Body);
  // The refusals: back to the login window with Text shown.
  void RevRefused(const std::string& Text);

  void ShowPasswordPage();
  void ShowSecondPasswordPage();
  void ConfirmPassword();
  bool CheckSecondPassword();
  void Cancel();
  // Enter in a box of the current page.
  void EnterPressed();

  void Paint() override;
  // Clears the four boxes, the unsent password and CancelSent.
  void Hide() override;

 private:
  bool keepNewPassword_ = false;
  void Notify(const TPasswordRefusal& Refusal);
  void FocusBox(int32_t Index);
};

extern TPhoneLockForm* PhoneLockForm;
extern THv_CBAccChangePass* CBAccChangePass;
