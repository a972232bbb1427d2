// The house ATM's transfer window.
#include "features/housing/atm_transfer_form.h"

#include <string>

#include "features/events/event_manage.h"
#include "features/social/atm_sub_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

TATMTransferForm* AtmTransferForm = nullptr;

namespace {
namespace atm_transfer {

constexpr int32_t kRefusalMs = 1300;
constexpr int32_t kOfflineMs = 2000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kOffline = "Player offline or doesn't exist";

}  // namespace atm_transfer
}  // namespace

TATMTransferForm::TATMTransferForm() {
  namespace t = atm_transfer;
  ClassTag = "TATMTransferForm";
  SetPicture("Form_ATM_Transfer", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_S_1", 200, 24, 18, 18, [this] { Hide(); })->CloseSound = true;
  NewActionButton(this, "Btn_List", 186, 150, 42, 20, [this] { ListClick(); });
  NewActionButton(this, "btn_ok_1", 58, 227, 56, 20, [this] { TransferClick(); });
  NewActionButton(this, "Btn_Cancel_1", 134, 227, 56, 20, [this] { Hide(); })->CloseSound = true;
  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("Panel26", 65, 150, 115, 20, false, 0, 0, 0, 0);
  NameEditor->SetColor(t::kWhite);
  NameEditor->SetMaxLength(14);
  NameEditor->Focusable = true;
  NameEditor->PixelHitTest = false;
  AmountEditor = new TFq_Editor(this);
  AmountEditor->SetPicture("", 63, 170, 135, 44, false, 0, 0, 0, 0);
  AmountEditor->SetColor(t::kWhite);
  // Nine digits allow 999,999,999, which is above any balance the deposit window lets build up;
  // the balance test in TransferClick does the real limiting.
  AmountEditor->SetMaxLength(9);
  AmountEditor->SetInputFilter(1);
  AmountEditor->Focusable = true;
  // No picture of its own: the whole field takes the click.
  AmountEditor->PixelHitTest = false;
  AmountEditor->SetText("0");
  Visible = false;
}

TATMTransferForm::~TATMTransferForm() {
  if (AtmTransferForm == this) AtmTransferForm = nullptr;
}

// Each opening starts with no receiver and a zero amount, so nothing typed on an earlier visit can
// be sent by mistake.
void TATMTransferForm::Show() {
  TFq_FixedForm::Show();
  NameEditor->SetText("");
  AmountEditor->SetText("0");
}

void TATMTransferForm::Hide() {
  TFq_FixedForm::Hide();
  if (EventManage) {
    EventManage->SetEventDone();
    EventManage->Waiting = 0;
  }
  // The list window opened by ListClick is closed along with this one, whichever button or
  // confirmation led here.
  if (AtmSubForm) AtmSubForm->Hide();
}

void TATMTransferForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  if (!LocalPlayer) return;
  const TPoint o = AbsolutePos();
  Tju_Chinese::DrawText(o.X + 66, o.Y + 85, 0, atm_transfer::kWhite, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(LocalPlayer->AtmBalance));
}

void TATMTransferForm::ListClick() {
  if (AtmSubForm) AtmSubForm->Show();
}

// Checks run from the cheapest to the lookup: the typed amount, the balance, then the receiver.
// Passing them sends nothing yet; it only freezes the request and asks the player to confirm.
void TATMTransferForm::TransferClick() {
  namespace t = atm_transfer;
  const std::string& typed = AmountEditor->Text;
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return ShowTimedMessage("Can't be blank", t::kRefusalMs);
  // Nine digits at most: the sum fits in 64 bits with room.
  int64_t amount = 0;
  for (size_t i = first; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i)
    amount = amount * 10 + (typed[i] - '0');
  if (amount == 0) return ShowTimedMessage("Can't be 0", t::kRefusalMs);
  if (!LocalPlayer) return;
  if (int64_t(LocalPlayer->AtmBalance) < amount)
    return ShowTimedMessage("Insufficient", t::kRefusalMs);
  // A missing player manager and an unknown name both end as a null target and get the same
  // message.
  const TWorldPlayer* target =
      WHumManage ? WHumManage->WorldPlayerByName(NameEditor->Text) : nullptr;
  if (!target) return ShowTimedMessage(t::kOffline, t::kOfflineMs);
  Amount = uint32_t(amount);
  uint8_t text[8];
  // Both numbers go lowest byte first: id 258 becomes 02 01 00 00 and amount 1000 becomes E8 03 00
  // 00.
  platform::StoreLE32(text, target->Id);
  platform::StoreLE32(text + 4, Amount);
  // The length is given explicitly because the bytes usually contain zeros, which would end a
  // plain C string early.
  RequestText.assign(reinterpret_cast<const char*>(text), sizeof text);
  const std::string question =
      "You'll trade" + std::to_string(Amount) + "Transfer" + target->Name + "is in acct?";
  // The request is complete before the question appears, so ConfirmTransfer has only to send it.
  // CancelTransfer does nothing, which leaves the window and its fields as they were. Without a
  // message box nothing is sent.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        question, false, [this] { ConfirmTransfer(); }, [this] { CancelTransfer(); }, false);
}

// Hide comes after Send and also ends the event; it leaves RequestText alone, so the builder for
// 29/5 can still read it.
void TATMTransferForm::ConfirmTransfer() {
  if (FConnect) FConnect->Send(29, 5, 0);
  Hide();
}

void RegisterWindowClasses_atmTransfer(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TATMTransferForm", registration::WindowClass<TATMTransferForm>(
                                              "features/housing", {&AtmTransferForm}));
}
