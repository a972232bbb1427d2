#include "player/money_messages.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_links.h"
#include "player/player_service_messages.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

constexpr const char* kMoneyOwner = "player money";
constexpr int32_t kMoneyNoticeMs = 2'000;
constexpr int32_t kTradeFailedMs = 1'500;
constexpr int64_t kAtmCeiling = 400'000'000;
// The ATM transfers' chat lines come from this sender.
constexpr uint32_t kAtmLineSender = 10;

// Every money word is its amount: a body cut inside it is malformed and
// changes nothing (a missing amount never reads as 0 gold).
int32_t MoneyAmount(net::Reader& r) {
  r.need(4);
  return r.i32();
}

std::string CutMoneyText(const std::string& text, int32_t n) {
  return text.substr(0, size_t(TFq_SelectText::CutLength(text, n)));
}

void ShowMoneyWindow(std::string_view windowClass) {
  if (TFq_Component* window = WindowOfClass(windowClass)) window->Show();
}

// The handlers never hand on a negative balance: they refuse or cap it
// first.
void SetAtmBalance(int64_t value) {
  LocalPlayer->AtmBalance = uint32_t(value);
}

// 26/1: gold gained, told with the gain sound while no money window is open.
void RecvGoldGained(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  if (!LocalPlayer || !LocalPlayer->AddGold(amount)) return;
  if (!TPlayer::NoMoneyWindowShown()) return;
  ShowTimedMessage("Obtain " + std::to_string(amount) + "Gold", kMoneyNoticeMs);
  PlaySoundByName("sound\\wav0152.wav");
}

// 26/2: gold spent.
void RecvGoldSpent(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  if (!LocalPlayer || !LocalPlayer->SpendGold(amount)) return;
  if (TPlayer::NoMoneyWindowShown())
    ShowTimedMessage("Decrease " + std::to_string(amount) + "Gold", kMoneyNoticeMs);
}

// 26/5, 26/6: the second money counter, without a text.
void RecvMoneyGained(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  if (LocalPlayer) LocalPlayer->AddMoney(amount);
}

void RecvMoneySpent(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  if (LocalPlayer) LocalPlayer->SubtractMoney(amount);
}

// 26/7: a trade failed (code 1); other codes tell nothing.
void MoneyTradeResult(std::string_view payload) {
  net::Reader r(payload);
  if (r.u8() == 1) ShowTimedMessage("Trade failed", kTradeFailedMs);
}

// 26/4 and 29/4: the whole amount.
void RecvGoldSet(std::string_view payload) {
  net::Reader r(payload);
  const int32_t value = MoneyAmount(r);
  if (LocalPlayer) LocalPlayer->RecvGold(value);
}

void RecvBankGoldSet(std::string_view payload) {
  net::Reader r(payload);
  const int32_t value = MoneyAmount(r);
  if (LocalPlayer) LocalPlayer->RecvBankGold(value);
}

// 29/1, 29/2: the bank credited or debited, without a text.
void RecvBankCredited(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  if (LocalPlayer) LocalPlayer->AddBankGold(amount);
}

void RecvBankDebited(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  if (LocalPlayer) LocalPlayer->TakeBankGold(amount);
}

bool MoneyWorldName(uint32_t id, std::string& name) {
  return id != 0 && links::Ask(ServiceLinks().WorldPlayerName, false, id, name);
}

// 26/8: a transfer into the ATM, capped at its ceiling; the sender in the
// world list is named in the chat log.
void RecvAtmReceived(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  const uint32_t sender = r.u32();
  if (!LocalPlayer) return;
  const int64_t balance = int64_t(LocalPlayer->AtmBalance) + amount;
  if (balance < 0) throw net::RangeError("ATM balance below 0");
  SetAtmBalance(std::min(balance, kAtmCeiling));
  std::string name;
  if (!MoneyWorldName(sender, name)) return;
  const std::string line = CutMoneyText(CutMoneyText("Received from " + name, 23) + ":", 31);
  links::Call(ServiceLinks().AddChatLine, kAtmLineSender,
              line + " " + std::to_string(amount) + "Gold");
}

// 26/9: a transfer out of the ATM; the balance never goes below 0.
void RecvAtmSent(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = MoneyAmount(r);
  const uint32_t target = r.u32();
  if (!LocalPlayer) return;
  // A negative amount from the server is applied as written, within the
  // ATM's ceiling.
  const int64_t balance = int64_t(LocalPlayer->AtmBalance) - amount;
  SetAtmBalance(std::clamp<int64_t>(balance, 0, kAtmCeiling));
  std::string name;
  if (!MoneyWorldName(target, name)) return;
  links::Call(ServiceLinks().AddChatLine, kAtmLineSender,
              JoinWords({"Transferred", std::to_string(amount) + "Gold", "to", name}));
}

// 26/10: the ATM's balance; a negative one is refused.
void RecvAtmBalance(std::string_view payload) {
  net::Reader r(payload);
  const int32_t value = MoneyAmount(r);
  if (value < 0) throw net::RangeError("ATM balance below 0");
  if (LocalPlayer) SetAtmBalance(value);
}

void RecvGoldFull(std::string_view) {
  ShowTimedMessage("Money reached max..", kMoneyNoticeMs);
}
void RecvAtmFull(std::string_view) {
  ShowTimedMessage("Player ATM deposit max", kMoneyNoticeMs);
}
void RecvBankFull(std::string_view) {
  ShowTimedMessage("Bank is full..", kMoneyNoticeMs);
}

void OpenMoneyAccount(std::string_view) {
  ShowMoneyWindow("TMoneyAccountForm");
}
void OpenItemBank(std::string_view) {
  ShowMoneyWindow("TZi_BankItemForm");
}

// 29/7, 29/8: the money account window may ask again.
void WithdrawalDone(std::string_view) {
  links::Call(MoneyAccountLinks().ClearWithdrawPending);
}
void DepositDone(std::string_view) {
  links::Call(MoneyAccountLinks().ClearDepositPending);
}

}  // namespace

void RegisterMoneyMessages(net::Dispatcher& handlers) {
  handlers.on(26, 1, RecvGoldGained, kMoneyOwner);
  handlers.on(26, 2, RecvGoldSpent, kMoneyOwner);
  handlers.on(26, 3, RecvGoldFull, kMoneyOwner);
  handlers.on(26, 4, RecvGoldSet, kMoneyOwner);
  handlers.on(26, 5, RecvMoneyGained, kMoneyOwner);
  handlers.on(26, 6, RecvMoneySpent, kMoneyOwner);
  handlers.on(26, 7, MoneyTradeResult, kMoneyOwner);
  handlers.on(26, 8, RecvAtmReceived, kMoneyOwner);
  handlers.on(26, 9, RecvAtmSent, kMoneyOwner);
  handlers.on(26, 10, RecvAtmBalance, kMoneyOwner);
  handlers.on(26, 11, RecvAtmFull, kMoneyOwner);
  handlers.on(29, 1, RecvBankCredited, kMoneyOwner);
  handlers.on(29, 2, RecvBankDebited, kMoneyOwner);
  handlers.on(29, 3, RecvBankFull, kMoneyOwner);
  handlers.on(29, 4, RecvBankGoldSet, kMoneyOwner);
  handlers.on(29, 5, OpenMoneyAccount, kMoneyOwner);
  handlers.on(29, 6, OpenItemBank, kMoneyOwner);
  handlers.on(29, 7, WithdrawalDone, kMoneyOwner);
  handlers.on(29, 8, DepositDone, kMoneyOwner);
}
