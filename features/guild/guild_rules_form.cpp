// The guild rules editor.
#include "features/guild/guild_rules_form.h"

#include <string_view>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_window.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"

// Registered with the window registry by address and reset by the form's destructor, so users test
// it for null.
TFq_ChangeDeclareForm* ChangeDeclareForm = nullptr;

namespace {

constexpr const char* kGuildRulesOwner = "guild rules";
constexpr uint32_t kGuildRulesWhite = 0xFFFFFF;
constexpr uint32_t kGuildRulesTextColour = 0x00FFFF;
constexpr int32_t kGuildRulesFullMs = 1200;

}  // namespace

// The base class handles the key first, so the length tested is the one after the key: the key
// that brings the text to 200 already raises the message. The size is in bytes, so a two-byte Big5
// character counts twice.
void TWk_ModifyMemo::KeyChar(uint16_t Ch) {
  TFq_Memo::KeyChar(Ch);
  if (int32_t(Text.size()) >= kLimit) ShowTimedMessage("Timed out", kGuildRulesFullMs);
}

TFq_ChangeDeclareForm::TFq_ChangeDeclareForm() {
  ClassTag = "TFq_ChangeDeclareForm";
  SetPicture("Form_EditRule_1", 510, 50, kWidth, kHeight, true, 0, 0, 334, 421);
  Visible = false;
  TextPanel = new TFq_panel(this);
  TextPanel->SetPicture("", 23, 73, 296, 309, false, 0, 0, 0, 0);
  TextPanel->HoverLook = false;
  Memo = new TWk_ModifyMemo(TextPanel);
  // The memo is the panel's child and ends on its right and bottom edges: 4 + 292 = 296 and 4 +
  // 305 = 309.
  Memo->SetBounds(4, 4, 292, 305);
  Memo->SetColor(kGuildRulesTextColour);
  // The same limit KeyChar tests; with a lower one here the full-text message would not come up.
  Memo->MaxLength = TWk_ModifyMemo::kLimit;
  Memo->Focusable = true;
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("", 301, 80, 15, 265, false, 0, 0, 0, 0);
  ScrollBar->SetTrackHeight(265);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  ScrollBar->Visible = false;
  // The bar must exist before it is attached. It and both arrow buttons start hidden.
  Memo->AttachScrollBar(ScrollBar);
  UpButton =
      NewActionButton(this, "Btn_ArrowUp_1", 300, 59, 17, 17, [this] { ScrollBar->PageUp(); });
  DownButton =
      NewActionButton(this, "Btn_ArrowDn_1", 300, 350, 17, 17, [this] { ScrollBar->PageDown(); });
  UpButton->Visible = DownButton->Visible = false;
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 312, 23, 17, 17, [this] { Hide(); });
  OkButton = NewActionButton(this, "btn_ok_s", 95, 392, 67, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_s", 177, 392, 67, 25, [this] { Hide(); });
  OkButton->Color = CancelButton->Color = kGuildRulesWhite;
}

TFq_ChangeDeclareForm::~TFq_ChangeDeclareForm() {
  // Only the instance the global names may clear it; destroying another one leaves the pointer
  // alone.
  if (ChangeDeclareForm == this) ChangeDeclareForm = nullptr;
}

void TFq_ChangeDeclareForm::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  // TextStyle follows the colour: 2 for white, 0 for the rest.
  TextStyle = Colour == kGuildRulesWhite ? 2 : 0;
}

void TFq_ChangeDeclareForm::Show() {
  // Clearing first drops a draft left from an earlier opening, so Cancel needs no clean-up. If the
  // guild has no rules, the editor opens empty.
  Memo->Clear(false);
  if (OrganManage && !OrganManage->RulesText.empty()) Memo->Reflow(OrganManage->RulesText, 0);
  Memo->TopLine = 0;
  TFq_Form::Show();
  // Focus goes to the memo after the form is shown, so that typing reaches it at once.
  if (InputDevice) InputDevice->SetFocusObject(Memo);
}

// Empty text is ignored and the form stays open. The text is not passed to Send: the 39/9 builder
// takes it from the memo, so it must still be there after Hide. The model's RulesText is left
// alone until the server answers with 39/11.
void TFq_ChangeDeclareForm::OkClick() {
  if (Memo->Text.empty()) return;
  Hide();
  if (FConnect) FConnect->Send(39, 9, 0);
}

void TFq_ChangeDeclareForm::ToggleBeside(const TFq_GrBasic& Opener) {
  // The position is set before Show, so the form opens at the opener's current place even if that
  // has moved since last time.
  Left = Opener.Left;
  Top = Opener.Top + 76;
  if (Visible)
    Hide();
  else
    Show();
}

void TFq_ChangeDeclareForm::RecvRules(std::string_view Data) {
  // The text runs from the byte after the minor to the end.
  const std::string rules(Data.empty() ? std::string_view() : Data.substr(1));
  // The model's copy is what Show loads at the next opening; the guild page and the guild window
  // get their own. Each target may be absent without holding up the others.
  if (OrganManage) OrganManage->RulesText = rules;
  if (GuildPages) GuildPages->SetGuildNotice(rules);
  if (ArmyForm) ArmyForm->SetRulesText(rules);
}

void RegisterWindowClasses_guildRules(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ChangeDeclareForm", registration::WindowClass<TFq_ChangeDeclareForm>(
                                                   "features/guild", {&ChangeDeclareForm}));
}

void RegisterGuildRulesMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(39, 11, TFq_ChangeDeclareForm::RecvRules, kGuildRulesOwner);
  Builders.on(
      39, 9,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The text is read when the body is built; if the form does not exist, the request carries
        // an empty text.
        out.add(net::Body(39, 9)
                    .bytes(ChangeDeclareForm ? ChangeDeclareForm->Memo->Text : std::string())
                    .take());
      },
      kGuildRulesOwner);
}
