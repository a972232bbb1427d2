/*
 * Runs the card top-up window and its help page, and opens the official site and the payment page
 * through Form2. Typed card data follows one path: OK, or Enter in the second field, asks a
 * question through MsgBox, and a yes runs Submit, which sends, empties the fields and hides.
 * MayClose is the shared lock: Hide refuses while it is false, so a step that must close the
 * window needs it set first. The fields are emptied together with the clipboard on submit, cancel,
 * success and reset, since a card may have been pasted from there.
 */
#include "hud/account/refill_form.h"

#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/web_page_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/account_links.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clipboard.h"
#include "platform/display_globals.h"
#include "platform/secret.h"
#include "platform/settings.h"

TFq_ReFillForm* ReFillForm = nullptr;
TFq_ReadmeForm* ReadmeForm = nullptr;

namespace {

constexpr int32_t kCardWidth = 313, kCardHeight = 254, kReadmeHeight = 227;

TFq_Editor* NewCardEditor(TFq_GrBasic* Parent, int32_t Index) {
  auto* editor = new TFq_Editor(Parent);
  // The two fields stand 44 pixels apart: index 0 at 71, index 1 at 115. The index is also the Tag
  // that EditorClicked receives.
  editor->SetPosition(151, 71 + 44 * Index);
  editor->SetSize(136, 12);
  editor->SetInputFilter(2);
  editor->AllowPaste = true;
  editor->SetMaxLength(16);
  editor->SetColor(0xFFFFFF);
  editor->PixelHitTest = false;
  editor->Tag = Index;
  // The text's place follows the field's place and size.
  editor->Relayout();
  return editor;
}

void ClearClipboard() {
  try {
    platform::CurrentClipboard().SetText({});
  } catch (...) {
    // A clipboard that cannot be emptied keeps the text; nothing else to do.
  }
}

// The cast comes before the subtraction, so a screen narrower than the window gives a negative
// place: 800 wide gives (800 - 313) / 2 = 243, 300 wide gives -6.
int32_t CentredLeft(int32_t Width) {
  return (int32_t(ScreenWidth) - Width) / 2;
}
int32_t CentredTop(int32_t Height) {
  return (int32_t(ScreenHeight) - Height) / 2;
}

}  // namespace

bool OpenOfficialSite() {
  return Form2().ShowPage("", platform::ClientSettings().Get("web.official_site"));
}

std::string PaymentPageAddress(std::string_view Payload) {
  net::Reader r(Payload);
  const int32_t user = r.i32();
  const int32_t gameType = r.i32();
  const int32_t gameServer = r.i32();
  const uint32_t n = r.u32();
  // The hash length comes from the message itself, so it is compared with the bytes left before
  // that many are read.
  if (r.remaining() < n) return {};
  const std::string hash = r.bytes(n);
  return platform::ClientSettings().Get("web.payment_page") +
         "GameType=" + std::to_string(gameType) + "&GameServer=" + std::to_string(gameServer) +
         "&Uid=" + std::to_string(user) + "&Hash=" + hash;
}

bool OpenPaymentPage(std::string_view Payload) {
  const std::string address = PaymentPageAddress(Payload);
  // An empty address means the message was cut short, and ShowPage is then not called.
  return !address.empty() && Form2().ShowPage("", address);
}

TFq_ReFillForm::TFq_ReFillForm() {
  ClassTag = "TFq_ReFillForm";
  SetPicture("Form_ReFill_1", CentredLeft(kCardWidth), CentredTop(kCardHeight), kCardWidth,
             kCardHeight, true, 0, 0, kCardWidth, kCardHeight);
  OkButton = NewAccountButton(this, "btn_ok_s", 46, 225, 67, 25);
  OkButton->OnLeftUp = [this] { AskSubmit(); };
  HelpButton = NewAccountButton(this, "Btn_Help_1", 126, 225, 67, 25);
  HelpButton->OnLeftUp = [] {
    // The global is looked up at the click, so the help page may be created after this window.
    if (ReadmeForm) ReadmeForm->Show();
  };
  CancelButton = NewAccountButton(this, "btn_cancel_s", 206, 225, 67, 25);
  CancelButton->CloseSound = true;
  CancelButton->OnLeftUp = [this] { Cancel(); };
  CloseButton = NewAccountButton(this, "Btn_Close_s_1", 291, 23, 17, 17);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  BuyOnlineButton = NewAccountButton(this, "Btn_BuyCardOnLine_1", 115, 189, 88, 25);
  BuyOnlineButton->OnLeftUp = [] { OpenOfficialSite(); };
  NumberEditor = NewCardEditor(this, 0);
  PasswordEditor = NewCardEditor(this, 1);
  // The card's password is a secret: the field shows masks, not what is
  // typed.
  PasswordEditor->Password = true;
  for (TFq_Editor* editor : {NumberEditor, PasswordEditor}) {
    editor->OnEnter = [this] { NextEditor(); };
    editor->OnTab = [this] { NextEditor(); };
    editor->OnLeftUpTag = [this](int32_t Tag) { EditorClicked(Tag); };
  }
  Visible = false;
}

TFq_ReFillForm::~TFq_ReFillForm() {
  EmptyEditors();
  // Only the form the global points to clears it; destroying another instance leaves the pointer
  // alone.
  if (ReFillForm == this) ReFillForm = nullptr;
}

void TFq_ReFillForm::EmptyEditors() {
  for (TFq_Editor* editor : {NumberEditor, PasswordEditor}) {
    // Wiping comes before Clear because emptying a string need not overwrite the characters in its
    // buffer.
    platform::WipeSecret(editor->Text);
    editor->Clear();
  }
}

void TFq_ReFillForm::SetClosable(bool On) {
  CancelButton->Visible = On;
  CloseButton->Visible = On;
  EscClosable = On;
}

void TFq_ReFillForm::ShowForm() {
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Doesn't work on Interserver", 3'000);
    return;
  }
  Show();
}

void TFq_ReFillForm::ForceOpen() {
  ShowForm();
  // From here Hide refuses; Submit and Reset lift the lock again.
  MayClose = false;
}

void TFq_ReFillForm::Hide() {
  if (!MayClose) {
    ShowTimedMessage("No points or no monthly fee", 3'000);
    return;
  }
  SetClosable(true);
  // The help page is a window of its own and would stay on screen without this.
  if (ReadmeForm && ReadmeForm->Visible) ReadmeForm->Hide();
  TFq_FixedForm::Hide();
}

void TFq_ReFillForm::AskSubmit() {
  // Without a message box nothing can be asked, so nothing is sent. The question's other two
  // callbacks do nothing, which leaves the entries as typed.
  if (!MsgBox) return;
  MsgBox->AskTimed(
      "Make sure you have enough space for rewards", 10'000, [this] { Submit(); }, [] {}, [] {},
      false, false);
}

void TFq_ReFillForm::Submit() {
  const bool hasNumber = !NumberEditor->Text.empty();
  const bool hasPassword = !PasswordEditor->Text.empty();
  // Two empty fields count as no submission: nothing is sent or said, and a forced window stays
  // locked.
  if (!hasNumber && !hasPassword) return;
  // A half-filled card stays for the missing entry.
  if (!hasNumber) {
    ShowTimedMessage("Enter number", 2'000);
    if (InputDevice) InputDevice->SetFocusObject(NumberEditor);
    return;
  }
  if (!hasPassword) {
    ShowTimedMessage("Enter pass", 2'000);
    if (InputDevice) InputDevice->SetFocusObject(PasswordEditor);
    return;
  }
  // Send gets only the message numbers, so it must run while the fields and RewardChoice still
  // hold their values; they are reset right after.
  if (FConnect) FConnect->Send(35, 3, 0);
  RewardChoice = 0;
  // Must precede Hide, which would otherwise show its refusal and leave a forced window open.
  MayClose = true;
  EmptyEditors();
  ClearClipboard();
  Hide();
}

// Emptying comes before Hide decides, so a window that is locked open stays, but with blank
// fields.
void TFq_ReFillForm::Cancel() {
  EmptyEditors();
  ClearClipboard();
  Hide();
}

// Does not touch MayClose: the caller must have set it, or Hide refuses and only the emptying
// takes effect.
void TFq_ReFillForm::CloseOnSuccess() {
  EmptyEditors();
  ClearClipboard();
  Hide();
}

// Restores the starting state without hiding the window; clearing the lock lets a later Hide
// succeed.
void TFq_ReFillForm::Reset() {
  EmptyEditors();
  ClearClipboard();
  SetClosable(true);
  MayClose = true;
  RewardChoice = 0;
}

// Steps by CurrentEditor: from 0 it moves to the password, from 1 it asks the question and puts
// the focus back on the number, ready for another card.
void TFq_ReFillForm::NextEditor() {
  if (CurrentEditor >= 1) {
    AskSubmit();
    CurrentEditor = 0;
  } else {
    CurrentEditor = 1;
  }
  if (InputDevice) InputDevice->SetFocusObject(CurrentEditor == 0 ? NumberEditor : PasswordEditor);
}

void TFq_ReFillForm::EditorClicked(int32_t Tag) {
  // Tags other than 0 and 1 are ignored, so CurrentEditor stays a valid field index for
  // NextEditor.
  if (Tag < 0 || Tag > 1) return;
  CurrentEditor = uint8_t(Tag);
  if (InputDevice) InputDevice->SetFocusObject(Tag == 0 ? NumberEditor : PasswordEditor);
}

TFq_ReadmeForm::TFq_ReadmeForm() {
  ClassTag = "TFq_ReadmeForm";
  SetPicture("Form_ReFill_Readme", CentredLeft(kCardWidth), CentredTop(kReadmeHeight), kCardWidth,
             kReadmeHeight, true, 0, 0, kCardWidth, kReadmeHeight);
  CloseButton = NewAccountButton(this, "Btn_Close_BS", 116, 198, 88, 25);
  SmallCloseButton = NewAccountButton(this, "Btn_Close_s_1", 291, 23, 17, 17);
  for (TFq_FixedButton* button : {CloseButton, SmallCloseButton}) {
    button->CloseSound = true;
    button->OnLeftUp = [this] { Hide(); };
  }
  BuyOnlineButton = NewAccountButton(this, "Btn_BuyCardOnLine_1", 91, 130, 88, 25);
  BuyOnlineButton->OnLeftUp = [] { OpenOfficialSite(); };
  Visible = false;
}
