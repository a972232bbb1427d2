#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;

// The point-card top-up window: a card number and its password, sent with
// 35/3. The server can force it open (35/6) until a card is submitted or it
// reports success (35/11); meanwhile Cancel, the close button and Esc only
// say why it stays.
class TFq_ReFillForm : public TFq_FixedForm {
 public:
  TFq_ReFillForm();
  ~TFq_ReFillForm() override;

  TFq_Editor* NumberEditor = nullptr;    // editor 0
  TFq_Editor* PasswordEditor = nullptr;  // editor 1
  uint8_t CurrentEditor = 0;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* HelpButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* BuyOnlineButton = nullptr;
  uint8_t RewardChoice = 0;  // the last byte of 35/3
  bool MayClose = true;

  // Refused on the interserver; otherwise shown.
  void ShowForm();
  // Hidden only while it may close.
  void Hide() override;
  // OK, and Enter or Tab in the password: asks about space for rewards.
  void AskSubmit();
  // The question's OK: 35/3 when both entries are filled, then hidden.
  void Submit();
  // Cancel: both entries and the clipboard emptied, then hidden.
  void Cancel();
  // 35/11's step after the window may close again: emptied and hidden.
  void CloseOnSuccess();
  // Back to the server list: emptied, closable again, no reward chosen.
  void Reset();
  // The server forces the window open (35/6).
  void ForceOpen();
  void NextEditor();
  void EditorClicked(int32_t Tag);

 private:
  void EmptyEditors();
  void SetClosable(bool On);
};

// The help page of the top-up window.
class TFq_ReadmeForm : public TFq_FixedForm {
 public:
  TFq_ReadmeForm();
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* BuyOnlineButton = nullptr;
};

extern TFq_ReFillForm* ReFillForm;
extern TFq_ReadmeForm* ReadmeForm;

// The game's official site (the "web.official_site" setting), in the
// user's browser; https only.
bool OpenOfficialSite();
// The payment service's top-up page for 35/255 (the body from the minor on:
// user number, game type, game server, hash length, hash): the
// "web.payment_page" setting followed by the query. Empty when a length
// reaches past the body.
std::string PaymentPageAddress(std::string_view Payload);
// Opens it (https only); false when nothing was opened.
bool OpenPaymentPage(std::string_view Payload);
