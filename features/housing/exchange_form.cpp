// The ATM's point exchange window: the rate offer, the gold the typed
// points bring with or without the fee, the confirmation and the server's
// result and fee notices.
#include "features/housing/exchange_form.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

TExchange* ExchangeForm = nullptr;

namespace {
namespace exchange {

constexpr const char* kOwner = "features/housing point exchange";
constexpr uint32_t kBlack = 0;

// The line is dropped while there is no chat window.
void ChatLine(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(10, text, 0, 255, 0);
}

}  // namespace exchange
}  // namespace

TExchange::TExchange() {
  ClassTag = "TExchange";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_Exchange", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_S_1", 163, 9, 18, 18, [this] { Hide(); });
  NewActionButton(this, "Btn_ok_2", 49, 200, 39, 20, [this] { OkClick(); });
  NewActionButton(this, "Btn_Close_2", 109, 200, 39, 20, [this] { Hide(); });
  PointsEditor = NewTextField(this, 65, 106, 80, 20, exchange::kBlack);
  // Four characters limit the typed points to 9999.
  PointsEditor->SetMaxLength(4);
  PointsEditor->SetInputFilter(1);
  PointsEditor->SetText("0");
  // The fee label lies loose in the installation's default folder.
  if (PicDB) {
    PicDB->LoadBmpFile(ExeDir + "default\\", "Form_headling", 0, true);
    // Stays -1 without a picture store, and Paint then leaves the label out.
    feePicture_ = PicDB->IndexOfName("Form_headling");
  }
  Visible = false;
}

TExchange::~TExchange() {
  if (ExchangeForm == this) ExchangeForm = nullptr;
}

// The two listed maps are free for everyone; elsewhere only the ATM's owner pays nothing. With no
// furniture manager the owner is unknown and the fee applies.
bool TExchange::FeeApplies() {
  if (!LocalPlayer) return false;
  if (LocalPlayer->MapNo == 10005 || LocalPlayer->MapNo == 10080) return false;
  return !UtensilManage || UtensilManage->OwnerId != LocalPlayer->Id;
}

// Characters other than digits are skipped, so "1a2" reads as 12.
int64_t TExchange::TypedPoints() const {
  int64_t points = 0;
  for (const char c : PointsEditor->Text)
    if (c >= '0' && c <= '9') points = points * 10 + (c - '0');
  return points;
}

// At a rate of 50, 100 points give 5000, or 4000 after the fee. A product of 0 takes no fee, so 0
// points show 0 and not -1000. An empty editor leaves the former Result untouched.
bool TExchange::ComputeResult() {
  if (PointsEditor->Text.empty()) return false;
  Result = TypedPoints() * int64_t(Rate);
  if (FeeApplies() && Result != 0) Result -= kFee;
  return true;
}

void TExchange::Hide() {
  TFq_FixedForm::Hide();
  // Closing, confirming and cancelling pass through here, so the next offer starts from 0 points.
  PointsEditor->SetText("0");
}

void TExchange::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint o = AbsolutePos();
  Tju_Chinese::DrawText(o.X + 90, o.Y + 60, 0, exchange::kBlack, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(Rate));
  // Worked out again on each paint, so the gold follows the typing. With an empty editor neither
  // the fee label nor the amount is drawn.
  if (!ComputeResult()) return;
  if (FeeApplies() && PicDB && feePicture_ >= 0)
    PicDB->DrawRect(feePicture_, o.X + 99, o.Y + 133, TRect{0, 0, 77, 13}, true, 0);
  Tju_Chinese::DrawText(o.X + 70, o.Y + 165, 0, exchange::kBlack, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(Result));
}

std::string TExchange::ConfirmText(int64_t Points, int64_t Gold, bool Fee) {
  std::string text = " deducted#R" + std::to_string(Points) + "/#R/#B" + "pt for  " + "#R#B" +
                     std::to_string(Gold) + "/#R/#B" + "'s gold ";
  if (Fee) text += std::string("#R#B") + "(Pay handling fee 1000)" + "/#R/#B";
  return text + ", are you sure?";
}

// Lowers the points if the gold would pass the maximum, checks that the player has them, then
// asks. The request itself goes out from ConfirmExchange.
void TExchange::OkClick() {
  if (!LocalPlayer || !ComputeResult()) return;
  int64_t points = TypedPoints();
  if (int64_t(LocalPlayer->Gold) + Result > kMaxGold) {
    ShowTimedMessage("Gold at max", 1300);
    // A rate of 0 brings nothing, so nothing is lowered.
    if (Rate == 0) return;
    // The division rounds down, so the new total stays within the maximum: with 9,990,000 gold and
    // a rate of 50, 9,999 are left, which gives 199 points and 9,950 gold.
    points = (kMaxGold - int64_t(LocalPlayer->Gold)) / int64_t(Rate);
    // Gold already above the maximum would give negative points. At 0 points Result becomes 0 and
    // the call ends below.
    if (points < 0) points = 0;
    PointsEditor->SetText(std::to_string(points));
    Result = points * int64_t(Rate);
  }
  if (Result == 0) return;
  if (int64_t(LocalPlayer->MallPoints) - points < 0)
    return ShowTimedMessage("Not enough point", 1000);
  // Stored apart from the editor, because the builder for 23/109 reads Amount and Hide resets the
  // editor.
  Amount = uint32_t(points);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        ConfirmText(points, Result, FeeApplies()), false, [this] { ConfirmExchange(); },
        [this] { CancelExchange(); }, false);
}

void TExchange::ConfirmExchange() {
  if (FConnect) FConnect->Send(23, 109, 0);
  Hide();
}

void TExchange::CancelExchange() {
  Hide();
}

// The rate message is what opens the window, so Rate is set before the first paint. It calls the
// base Show directly.
void TExchange::RevRate(std::string_view Payload) {
  net::Reader r(Payload);
  Rate = r.u32();
  TFq_FixedForm::Show();
}

void TExchange::RevResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t gold = r.u32();
  const uint32_t shown = r.u32();
  // The first number is the player's new total and replaces the old one; the second is only
  // printed.
  if (LocalPlayer) LocalPlayer->Gold = int32_t(gold);
  exchange::ChatLine("Exchange success" + std::to_string(shown));
}

void TExchange::RevFee(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  // Read for each kind, although only kind 2 uses it, because the value of kinds 3 and 4 comes
  // after it. Moving this read into case 2 would make those two take the wrong number.
  const uint32_t other = r.u32();
  switch (kind) {
    case 1:
      return exchange::ChatLine("Pay ATM fee 1000g");
    case 2: {
      const std::string name = WHumManage ? WHumManage->NameById(other) : std::string();
      return ShowTimedMessage(name + "'s ATM busy and unavailable", 1000);
    }
    case 3: {
      const uint32_t value = r.u32();
      if (LocalPlayer) LocalPlayer->Gold = int32_t(value);
      return exchange::ChatLine("Receive ATM fee 1000g");
    }
    case 4: {
      const uint32_t value = r.u32();
      if (LocalPlayer) LocalPlayer->AtmBalance = value;
      return exchange::ChatLine("Max reached. Transfer 1000 to ATM");
    }
    case 5:
      return ShowTimedMessage("Not open now", 1000);
    default:
      return;
  }
}

void RegisterExchangeMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace x = exchange;
  Handlers.on(
      23, 200,
      [](std::string_view payload) {
        if (ExchangeForm) ExchangeForm->RevRate(payload);
      },
      x::kOwner);
  // The result and fee handlers are static and need no window, so the player's gold is updated
  // even when none exists. The rate handler does need one.
  Handlers.on(23, 201, TExchange::RevResult, x::kOwner);
  Handlers.on(23, 202, TExchange::RevFee, x::kOwner);
  Builders.on(
      23, 109,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (ExchangeForm) out.add(net::Body(23, 109).u32(ExchangeForm->Amount).take());
      },
      x::kOwner);
}

void RegisterWindowClasses_exchange(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TExchange",
                      registration::WindowClass<TExchange>("features/housing", {&ExchangeForm}));
}
