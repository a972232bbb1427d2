/*
 * Lets the player deposit gold into the house ATM account or withdraw it. A click on either arrow
 * runs the same path: ReadAmount parses that side's editor, the handler tests the result against
 * the player's purse and balance, stores it in Amount and calls Send. The builders registered here
 * later read Amount through the global window pointer, so it has to be set before sending. Paint
 * takes both figures straight from LocalPlayer, so a changed balance shows at the next paint.
 */
#include "features/housing/atm_deposit_form.h"

#include <string>

#include "features/events/event_manage.h"
#include "features/housing/atm_transfer_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TATMDepositForm* AtmDepositForm = nullptr;

namespace {
namespace atm {

constexpr const char* kOwner = "features/housing ATM";
constexpr int32_t kWidth = 385;
constexpr int32_t kHeight = 173;
constexpr int32_t kRefusalMs = 1300;
constexpr uint32_t kWhite = 0xFFFFFF;

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, TFq_GrBasic::Hook action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

TFq_Editor* AmountEditor(TFq_GrBasic* parent, int32_t x, int32_t y) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("", x, y, 80, 20, false, 0, 0, 0, 0);
  e->SetColor(kWhite);
  // Seven digits cap an entry at 9,999,999, the same figure as kMaxGold.
  e->SetMaxLength(7);
  e->SetInputFilter(1);
  e->Focusable = true;
  // No picture of its own: the whole field takes the click.
  e->PixelHitTest = false;
  return e;
}

}  // namespace atm
}  // namespace

TATMDepositForm::TATMDepositForm() {
  namespace a = atm;
  ClassTag = "TATMDepositForm";
  SetPicture("Form_ATM_Deposit", (int32_t(ScreenWidth) - a::kWidth) / 2,
             (int32_t(ScreenHeight) - a::kHeight) / 2, a::kWidth, a::kHeight, false, 0, 0, 0, 0);
  a::Button(this, "Btn_Close_S_1", 330, 24, 18, 18, [this] { Hide(); });
  a::Button(this, "btn_close_1", 161, 138, 56, 20, [this] { Hide(); });
  WithdrawEditor = a::AmountEditor(this, 93, 100);
  a::Button(this, "Btn_ArrowR_5", 180, 95, 17, 17, [this] { WithdrawClick(); })->SetHint("Exit");
  DepositEditor = a::AmountEditor(this, 270, 100);
  a::Button(this, "Btn_ArrowL_5", 180, 62, 17, 17, [this] { DepositClick(); })->SetHint("Deposit");
  WithdrawEditor->SetText("0");
  DepositEditor->SetText("0");
  Visible = false;
}

TATMDepositForm::~TATMDepositForm() {
  // Only the registered window clears the global; destroying another instance leaves the pointer
  // alone.
  if (AtmDepositForm == this) AtmDepositForm = nullptr;
}

void TATMDepositForm::Show() {
  TFq_FixedForm::Show();
  WithdrawEditor->SetText("0");
  DepositEditor->SetText("0");
}

void TATMDepositForm::Hide() {
  TFq_FixedForm::Hide();
  // Closing also ends the event on the client. Both close buttons come through here, so a new way
  // of closing must call Hide as well.
  if (EventManage) {
    EventManage->SetEventDone();
    EventManage->Waiting = 0;
  }
}

// Leading spaces are skipped and reading stops at the first character that is not a digit, so "
// 120" gives 120. Out stays untouched when the field is blank.
bool TATMDepositForm::ReadAmount(const TFq_Editor& Editor, int64_t& Out) {
  const std::string& s = Editor.Text;
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    ShowTimedMessage("Can't be blank", atm::kRefusalMs);
    return false;
  }
  // The editor takes digits only, at most seven: the sum fits easily.
  Out = 0;
  for (size_t i = first; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    Out = Out * 10 + (s[i] - '0');
  if (Out == 0) {
    ShowTimedMessage("Can't be 0", atm::kRefusalMs);
    return false;
  }
  return true;
}

void TATMDepositForm::DepositClick() {
  int64_t amount = 0;
  if (!ReadAmount(*DepositEditor, amount) || !LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  // Widened to 64 bits so the difference can fall below zero: 500 gold less 600 is -100 and
  // refused, while depositing exactly 500 leaves 0 and passes.
  if (int64_t(p.Gold) - amount < 0) return ShowTimedMessage("Insufficient", atm::kRefusalMs);
  if (int64_t(p.AtmBalance) + amount > kMaxBalance)
    return ShowTimedMessage("ATM max deposit 400M", atm::kRefusalMs);
  Amount = uint32_t(amount);
  if (FConnect) FConnect->Send(29, 3, 0);
}

void TATMDepositForm::WithdrawClick() {
  int64_t amount = 0;
  if (!ReadAmount(*WithdrawEditor, amount) || !LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  if (int64_t(p.AtmBalance) < amount) return ShowTimedMessage("Insufficient", atm::kRefusalMs);
  // The purse may be filled exactly: 9,999,000 plus 999 passes, plus 1,000 is refused.
  if (int64_t(p.Gold) + amount > kMaxGold) return ShowTimedMessage("Gold at max", atm::kRefusalMs);
  Amount = uint32_t(amount);
  if (FConnect) FConnect->Send(29, 4, 0);
}

void TATMDepositForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  if (!LocalPlayer) return;
  const TPoint o = AbsolutePos();
  Tju_Chinese::DrawText(o.X + 95, o.Y + 68, 0, atm::kWhite, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(LocalPlayer->AtmBalance));
  Tju_Chinese::DrawText(o.X + 270, o.Y + 68, 0, atm::kWhite, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(LocalPlayer->Gold));
}

void RegisterAtmRequests(net::Composer& Builders) {
  for (const uint8_t minor : {3, 4})
    Builders.on(
        29, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          // The window is looked up when the body is built; without one, no body is added.
          if (AtmDepositForm) out.add(net::Body(29, minor).u32(AtmDepositForm->Amount).take());
        },
        atm::kOwner);
  // This body belongs to the transfer window, whose TransferClick has already laid out the bytes,
  // so they are appended as they are.
  Builders.on(
      29, 5,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (AtmTransferForm) out.add(net::Body(29, 5).bytes(AtmTransferForm->RequestText).take());
      },
      atm::kOwner);
}

void RegisterWindowClasses_atm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TATMDepositForm", registration::WindowClass<TATMDepositForm>(
                                             "features/housing", {&AtmDepositForm}));
}
