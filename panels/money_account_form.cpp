/*
 * Shows the bank's gold beside the carried gold and asks the server to move an amount between
 * them. Withdraw and Deposit read their editor through ParseAmount, keep the result in
 * PendingAmount, raise a pending flag and send 29/1 or 29/2, whose shared builder reads
 * PendingAmount back. While either flag is up, both methods refuse to start another request. The
 * gold itself is not changed here.
 */
#include "panels/money_account_form.h"

#include <charconv>
#include <cstdio>

#include "features/events/event_manage.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TMoneyAccountForm* MoneyAccountForm = nullptr;

namespace {

constexpr int32_t kRefusalMs = 2000;

// Pads on the left to seven places, so 1234 gets three spaces before it. A longer number is not
// cut, and 16 bytes hold any int32_t.
std::string SevenWide(int32_t Value) {
  char text[16];
  std::snprintf(text, sizeof text, "%7d", Value);
  return text;
}

TFq_Editor* AmountEditor(TFq_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* editor = new TFq_Editor(Parent);
  editor->SetPosition(X, Y);
  editor->SetSize(80, 13);
  editor->SetInputFilter(1);
  // Seven digits match kCeiling, 9,999,999.
  editor->SetMaxLength(7);
  editor->SetAlignment(2);
  editor->SetColor(0xFFFFFF);
  editor->SetText("0");
  return editor;
}

void Refuse(const char* Text) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, kRefusalMs, false, false);
}

}  // namespace

TMoneyAccountForm::TMoneyAccountForm() {
  ClassTag = "TMoneyAccountForm";
  SetPicture("Form_BankMoney_1", (int32_t(ScreenWidth) - kWidth) / 2, 150, kWidth, kHeight, true, 0,
             0, kWidth, kHeight);
  WithdrawEdit = AmountEditor(this, 60, 100);
  DepositEdit = AmountEditor(this, 260, 100);
  WithdrawButton = NewPictureButton(this, "Btn_ArrowR_11", 150, 98, 17, 17);
  WithdrawButton->SetHint("Exit");
  WithdrawButton->OnLeftUp = [this] { Withdraw(); };
  DepositButton = NewPictureButton(this, "Btn_ArrowL_11", 210, 98, 17, 17);
  DepositButton->SetHint("Deposit ");
  DepositButton->OnLeftUp = [this] { Deposit(); };
  CloseButton = NewPictureButton(this, "btn_close_1", (kWidth - 88) / 2, 135, 88, 25);
  for (TFq_FixedButton* close :
       {CloseButton, NewPictureButton(this, "Btn_Close_S_1", kWidth - 25, 8, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseWindow(); };
  }
  UpdateMoneyTexts();
  Visible = false;
}

TMoneyAccountForm::~TMoneyAccountForm() {
  if (MoneyAccountForm == this) MoneyAccountForm = nullptr;
}

// The texts are copies that Paint draws as they are, so this must be called again whenever either
// amount changes. Without a player both read 0.
void TMoneyAccountForm::UpdateMoneyTexts() {
  const TPlayer* player = LocalPlayer;
  BankText = SevenWide(player ? player->BankGold : 0);
  CarriedText = SevenWide(player ? player->Gold : 0);
}

int32_t TMoneyAccountForm::ParseAmount(std::string_view Text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // The number must fill the whole text: "", "12a" and " 5" give 0, as does a value too large for
  // 64 bits.
  if (ec != std::errc() || end != Text.data() + Text.size()) return 0;
  return value >= 1 && value <= kCeiling ? int32_t(value) : 0;
}

void TMoneyAccountForm::Withdraw() {
  const TPlayer* player = LocalPlayer;
  if (!player || WithdrawPending || DepositPending || player->Gold >= kCeiling) return;
  // A text that is no amount becomes 0, passes the balance test and ends silently at the next
  // line. With 500 in the bank, "800" is refused with a message.
  PendingAmount = ParseAmount(WithdrawEdit->Text);
  if (player->BankGold < PendingAmount) return Refuse("Can't withdraw, not enough money");
  if (PendingAmount <= 0) return;
  WithdrawPending = true;
  if (FConnect) FConnect->Send(29, 1, 0);
}

// Mirrors Withdraw with the sides swapped: here a bank already at the ceiling blocks the request,
// and the carried gold must cover the amount.
void TMoneyAccountForm::Deposit() {
  const TPlayer* player = LocalPlayer;
  if (!player || WithdrawPending || DepositPending || player->BankGold >= kCeiling) return;
  PendingAmount = ParseAmount(DepositEdit->Text);
  if (player->Gold < PendingAmount) return Refuse("Can't store, not enough money");
  if (PendingAmount <= 0) return;
  DepositPending = true;
  if (FConnect) FConnect->Send(29, 2, 0);
}

// Also reports the event as done, which Hide alone does not.
void TMoneyAccountForm::CloseWindow() {
  Hide();
  if (EventManage) EventManage->SetEventDone();
}

void TMoneyAccountForm::ResetAmounts() {
  WithdrawEdit->SetText("0");
  DepositEdit->SetText("0");
}

void TMoneyAccountForm::Show() {
  TFq_FixedForm::Show();
  // The lock is tested after the window is shown; a true result hides it again within the same
  // call.
  if (CheckSecurityLock(7, 0)) Hide();
}

// The editors go back to "0", so an amount typed earlier cannot be sent at the next opening by a
// stray click.
void TMoneyAccountForm::Hide() {
  TFq_FixedForm::Hide();
  ResetAmounts();
}

void TMoneyAccountForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 80, at.Y + 70, 2, 0xFFFFFF, 0, 100, 16, BankText);
  Tju_Chinese::DrawText(at.X + 280, at.Y + 70, 2, 0xFFFFFF, 0, 100, 16, CarriedText);
}

void RegisterMoneyAccountRequests(net::Composer& Builders) {
  Builders.on(
      29, {1, 2},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // Both requests have the same body, and the minor number passed in tells them apart.
        // Without the form no body is added.
        if (!MoneyAccountForm) return;
        out.add(net::Body(29, minor).u32(uint32_t(MoneyAccountForm->PendingAmount)).take());
      },
      "bank money window");
}
