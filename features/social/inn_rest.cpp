// The inn's rest question and answer (replies 31/1, 31/2, 31/10), the inn
// window's opening (31/7) and the inn windows' requests 31/1 to 31/4.
#include "features/social/inn_rest.h"

#include <cstdio>

#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player_items.h"

// Links the steps of the rest question: reply 31/2 stores the price, AcceptRest compares the gold
// with it, and the replies and answers rewrite the memo.
InnRestFields InnRest;
InnRequestFields InnRequest;

namespace {

constexpr const char* kRestOwner = "inn";
constexpr uint8_t kRestMajor = 31;
constexpr int32_t kNoGoldMs = 2000;
constexpr const char* kNoNeed = "Not need to rest";

// The entries of a list up to its first empty one.
std::string ListBytes(const std::array<uint8_t, 10>& list) {
  // The list {3, 7, 0, 5} gives the two bytes 3 and 7; what stands after the first zero is not
  // sent.
  std::string bytes;
  for (const uint8_t entry : list) {
    if (entry == 0) break;
    bytes.push_back(char(entry));
  }
  return bytes;
}

// Runs when a request is sent and reads the lists as they are at that moment, so the windows must
// fill InnRequest before sending.
void BuildInnRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  net::Body body(kRestMajor, minor);
  const std::string a = ListBytes(InnRequest.ListA);
  const std::string b = ListBytes(InnRequest.ListB);
  switch (minor) {
    case 1:
      out.add(body);
      break;
    case 2:
      out.add(body.rest(a));
      break;
    case 3:
      out.add(body.rest(b));
      break;
    case 4:
      // With two lists in one body each needs its count, and list B goes first. ListA {2} and
      // ListB {1, 3} give 2, 1, 3, 1, 2; two empty lists give 0, 0.
      out.add(body.u8(uint8_t(b.size())).rest(b).u8(uint8_t(a.size())).rest(a));
      break;
    default:
      break;
  }
}

void ShowNoNeedToRest() {
  if (MsgBox) MsgBox->ShowMessageCallback(kNoNeed, 0, DeclineRest, true, false);
}

void RevRestResult(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t code = r.u8();
  // Cleared for every code, so an unknown one leaves an empty memo rather than the last answer.
  InnRest.AnswerMemo.clear();
  switch (code) {
    case 0:
      InnRest.AnswerMemo.push_back("Come again!");
      break;
    case 1:
      InnRest.AnswerMemo.push_back("Not enough money!");
      // The memo already holds its text and the flag is set before the hook shows the window.
      InnRest.AnswerShown = 1;
      links::Call(InnLinks().ShowAnswerWindow);
      break;
    case 2:
      InnRest.AnswerMemo.push_back("No need to rest");
      links::Call(InnLinks().SetEventDone);
      ShowNoNeedToRest();
      break;
    default:
      break;
  }
}

void RevRestPrice(std::string_view payload) {
  net::Reader r(payload);
  const int32_t price = r.i32();
  InnRest.RestPrice = price;
  // -1 means that no rest is needed; other negative prices ask nothing. The price is stored before
  // these tests.
  if (price == -1) return ShowNoNeedToRest();
  if (price < 0) return;
  std::string question;
  if (price == 0) {
    question = "Free accommodati";
  } else {
    char digits[16];
    // The width of six pads small prices: 50 gives "Rest first    50Gold, Stay?". The longest
    // 32-bit number fits the 16 bytes.
    std::snprintf(digits, sizeof digits, "%6d", price);
    question = std::string("Rest first") + digits + "Gold";
  }
  question += ", ";
  question += "Stay?";
  if (MsgBox) MsgBox->ShowMessageBox(question, true, AcceptRest, DeclineRest, false);
}

void RevRestEffect(std::string_view) {
  InnRest.EffectFlags = {1, 1};
  links::Call(InnLinks().StartRestEffect);
}

}  // namespace

TInnLinks& InnLinks() {
  // Made at the first call, so hooks can be set at start-up whatever the order of the modules.
  static TInnLinks links;
  return links;
}

void AcceptRest() {
  InnRest.AnswerMemo.clear();
  const TPlayerItems* items = LocalPlayerItems();
  // Gold equal to the price is enough: at a price of 100, 99 declines and 100 sends. No gold is
  // taken here, and a missing item block counts as too little.
  if (!items || items->Gold < InnRest.RestPrice) {
    ShowTimedMessage("Not enough gold", kNoGoldMs);
    DeclineRest();
    return;
  }
  if (FConnect) FConnect->Send(kRestMajor, 1, 0);
}

void DeclineRest() {
  // Replaces the whole memo with one line, so repeated declines do not pile up.
  InnRest.AnswerMemo.assign(1, "Thank you.");
  links::Call(InnLinks().SetEventDone);
}

void RegisterInnRestMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(kRestMajor, 1, RevRestResult, kRestOwner);
  handlers.on(kRestMajor, 2, RevRestPrice, kRestOwner);
  handlers.on(
      kRestMajor, 7, [](std::string_view) { links::Call(InnLinks().ShowInnWindow); }, kRestOwner);
  handlers.on(kRestMajor, 10, RevRestEffect, kRestOwner);
  builders.on(kRestMajor, {1, 2, 3, 4}, BuildInnRequest, kRestOwner);
}
