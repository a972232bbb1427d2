/*
 * Routes the server's major 1 replies to the login windows, the actor lists and the slots of
 * TLoginReplyLinks. RegisterLoginReplies ties each minor to its handler; refusals end in
 * RefuseLogin and the three timed locks in ShowLockNotice. Windows are reached through global
 * pointers tested when a message arrives, so a reply whose window does not exist yet passes
 * without effect on it.
 */
#include "login/login_replies.h"

#include "actors/ride_offsets.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/will_close_form.h"
#include "login/create_character.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/world_players.h"

uint32_t GroundStage = 0;

namespace {

constexpr const char* kRepliesOwner = "login replies";
constexpr uint8_t kRepliesMajor = 1;
constexpr uint32_t kSecondsPerDay = 86'400;
constexpr uint32_t kLongLockDays = 250;

// 1/5 to 1/7: back to the login window with empty boxes and the reason.
void RefuseLogin(const char* text) {
  // An empty InWorld slot answers false, so the refusal is shown until the game control fills the
  // slot.
  if (links::Ask(LoginReplyLinks().InWorld, false)) return;
  if (IDPassoredForm) {
    // Show does nothing while SystemForm's ReconnectState is 2; the separate ClearBoxes still
    // empties both texts then.
    IDPassoredForm->Show();
    IDPassoredForm->ClearBoxes();
  }
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, 2'000, false, false);
}

void ShowLockNotice(const std::string& text) {
  if (!WillCloseForm1) return;
  WillCloseForm1->Text = text;
  // All three buttons are set each time, so the notice does not depend on what an earlier use of
  // this window left visible.
  WillCloseForm1->BackButton.Visible = true;
  WillCloseForm1->ExitButton.Visible = true;
  WillCloseForm1->UpdateButton.Visible = false;
  WillCloseForm1->Show();
}

void RevPlayerLeft(std::string_view payload) {
  const uint32_t id = net::Reader(payload).u32();
  if (WHumManage) WHumManage->RemoveWorldPlayer(id);
  links::Call(LoginReplyLinks().PlayerLeft, id);
  if (HumManage) HumManage->RemovePlayer(id);
}

void RevOpenCreation(std::string_view payload) {
  if (LocalPlayer) LocalPlayer->Id = LocalPlayer->AccountNumber;
  links::Call(LoginReplyLinks().MarkLoggedIn);
  if (SelectCharacterForm) SelectCharacterForm->Hide();
  // A body without its first byte stops here, after the two steps above.
  net::Reader reader(payload);
  const uint8_t noPasswordStep = reader.u8();
  // The second byte is read only after a first byte of 0: body 00 01 opens with (0, 1), body 01
  // with (1, 0).
  const uint8_t useAccountForm = noPasswordStep == 0 ? reader.u8() : 0;
  if (CreateCharacterForm) CreateCharacterForm->Open(noPasswordStep, useAccountForm);
  ++GroundStage;
}

template <typename Slot>
auto Forward(Slot TLoginReplyLinks::*slot) {
  // Captures the member pointer, not the function held in it, so a slot filled or replaced after
  // registration is still the one called.
  return [slot](std::string_view payload) { links::Call(LoginReplyLinks().*slot, payload); };
}

}  // namespace

std::string LockNoticeText(std::string_view lead, uint32_t seconds) {
  // Whole days are rounded down and one is added: 0 to 86,399 seconds give 1, 86,400 gives 2. No
  // space goes before the number, so "Char is locked yet" with 90,000 seconds becomes "Char is
  // locked yet2Day ".
  return std::string(lead) + std::to_string(seconds / kSecondsPerDay + 1) + "Day ";
}

std::string AccountLockText(uint32_t seconds) {
  // The division makes this a whole day's range, 21,600,000 to 21,686,399 seconds. From day 251 on
  // the count returns, as 252.
  if (seconds / kSecondsPerDay == kLongLockDays) return "Acct locked";
  return LockNoticeText("Account still locked", seconds);
}

TLoginReplyLinks& LoginReplyLinks() {
  static TLoginReplyLinks links;
  return links;
}

void RegisterLoginReplies(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(kRepliesMajor, 1, RevPlayerLeft, kRepliesOwner);
  handlers.on(kRepliesMajor, 3, RevOpenCreation, kRepliesOwner);
  handlers.on(
      kRepliesMajor, 5, [](std::string_view) { RefuseLogin("Unable to connect, try again"); },
      kRepliesOwner);
  handlers.on(
      kRepliesMajor, 6, [](std::string_view) { RefuseLogin("Wrong password"); }, kRepliesOwner);
  handlers.on(
      kRepliesMajor, 7, [](std::string_view) { RefuseLogin("Server not responding, try again"); },
      kRepliesOwner);
  // A short count of seconds reads as 0: day 1.
  handlers.on(
      kRepliesMajor, 8,
      [](std::string_view payload) {
        ShowLockNotice(LockNoticeText("Char is locked yet", net::Reader(payload).u32()));
      },
      kRepliesOwner);
  handlers.on(kRepliesMajor, 9, Forward(&TLoginReplyLinks::RecvServerInfo), kRepliesOwner);
  handlers.on(
      kRepliesMajor, 10,
      [](std::string_view payload) { ShowLockNotice(AccountLockText(net::Reader(payload).u32())); },
      kRepliesOwner);
  handlers.on(
      kRepliesMajor, 11,
      [](std::string_view payload) {
        if (PhoneLockForm) PhoneLockForm->RevPhoneLock(payload);
      },
      kRepliesOwner);
  handlers.on(
      kRepliesMajor, 12,
      [](std::string_view payload) {
        ShowLockNotice(LockNoticeText("IP blockded yet", net::Reader(payload).u32()));
      },
      kRepliesOwner);
  handlers.on(
      kRepliesMajor, 32,
      [](std::string_view body) {
        if (RidePet) RidePet->RevReload(body);
      },
      kRepliesOwner);
}
