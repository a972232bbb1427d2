#include "hud/account/account_messages.h"

#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/web_page_form.h"
#include "gui/lists/editor.h"
#include "hud/account/account_links.h"
#include "hud/account/cafe_id_form.h"
#include "hud/account/change_password_form.h"
#include "hud/account/refill_form.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "platform/secret.h"
#include "platform/settings.h"
#include "player/player.h"

namespace {

constexpr const char* kAccountOwner = "account messages";
constexpr int32_t kNoticeMs = 2'000;

uint8_t& PendingDeletion() {
  static uint8_t slot = 0;
  return slot;
}

const std::string& EditorText(size_t Index) {
  static const std::string empty;
  return ChangePassWordForm ? ChangePassWordForm->Editors[Index]->Text : empty;
}

void BuildChangePasswords(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(35, 1);
  body.pstr(EditorText(1)).pstr(EditorText(2)).pstr(EditorText(4)).pstr(EditorText(5));
  out.add(body, true);
}

void BuildTopUp(uint8_t, uint32_t, net::BodyList& out) {
  if (!ReFillForm) return;
  net::Body body(35, 3);
  body.pstr(ReFillForm->NumberEditor->Text)
      .pstr(ReFillForm->PasswordEditor->Text)
      .u8(ReFillForm->RewardChoice);
  out.add(body, true);
}

void PasswordChanged() {
  if (LocalPlayer)
    LocalPlayer->StoredPassword = platform::ClientSettings().Get("login.filler_password");
  if (!ChangePassWordForm) return;
  links::Call(AccountLinks().UpdateReconnectPassword, ChangePassWordForm->SentPassword);
  platform::WipeSecret(ChangePassWordForm->SentPassword);
}

void RecvPasswordResult(std::string_view payload) {
  const uint8_t result = net::Reader(payload).u8();
  static const char* const kTexts[] = {"Fail to edit",
                                       "Updated ",
                                       "Pass error",
                                       "Del pass err",
                                       "Pass too short",
                                       "Can't modify password",
                                       "Server is busy, try again",
                                       "Game and lock pass must be different",
                                       "Can't use same as security lock"};
  if (result == 9) {
    OpenServerWebPage(payload);
    return;
  }
  if (result >= std::size(kTexts)) return;
  ShowTimedMessage(kTexts[result], kNoticeMs);
  if (result == 1) PasswordChanged();
}

void RecvDeleteResult(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t result = r.u8();
  const uint8_t asked = PendingDeletion();
  PendingDeletion() = 0;
  switch (result) {
    case 1: {
      ShowTimedMessage("Delete success", kNoticeMs);
      if (r.atEnd()) return;
      // Only the character this client asked to delete loses its file; the
      // name comes from the id, never from the message.
      const uint8_t kind = r.u8();
      if (asked != 0 && kind == asked && LocalPlayer) {
        TFq_SystemForm::DeleteSettingsFile(LocalPlayer->AccountNumber, kind);
        links::Call(AccountLinks().CharacterDeleted, LocalPlayer->AccountNumber, kind);
      }
      return;
    }
    case 2:
    case 3:
      ShowTimedMessage("Delete password error", kNoticeMs);
      return;
    case 4:
      ShowTimedMessage("Delete failed", kNoticeMs);
      return;
    case 5:
      ShowTimedMessage("Delete failed, error code: " + std::to_string(r.u8()), kNoticeMs);
      return;
    default:
      return;
  }
}

void RecvTopUpResult(std::string_view payload) {
  const uint8_t result = net::Reader(payload).u8();
  static const char* const kTexts[] = {"Added",      "Fail to add", "Card error",
                                       "Wrong pass", "Card used",   "Points stored"};
  if (result >= 1 && result <= std::size(kTexts)) ShowTimedMessage(kTexts[result - 1], kNoticeMs);
}

}  // namespace

void NoteCharacterDeletionAsked(uint8_t Slot) {
  PendingDeletion() = Slot;
}

void RequestPaymentPage() {
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Doesn't work on Interserver", 3'000);
    return;
  }
  if (FConnect) FConnect->Send(35, 9, 0);
}

bool OpenServerWebPage(std::string_view Payload) {
  net::Reader r(Payload);
  r.skip(1);  // the result
  const uint32_t a = r.u32();
  const uint32_t b = r.u32();
  if (uint64_t(a) + b > r.remaining()) return false;
  const std::string first = r.bytes(a);
  const std::string address = r.bytes(b);
  if (first.empty() || address.empty()) return false;
  return Form2().ShowPage("", address);
}

void RegisterAccountMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(35, 1, BuildChangePasswords, kAccountOwner);
  builders.on(35, 3, BuildTopUp, kAccountOwner);
  builders.on(
      35, 9, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(35, 9).take()); },
      kAccountOwner);
  handlers.on(35, 1, RecvPasswordResult, kAccountOwner);
  handlers.on(35, 2, RecvDeleteResult, kAccountOwner);
  handlers.on(35, 3, RecvTopUpResult, kAccountOwner);
  handlers.on(
      35, 6,
      [](std::string_view) {
        if (ReFillForm) ReFillForm->ForceOpen();
      },
      kAccountOwner);
  handlers.on(
      35, 11,
      [](std::string_view) {
        if (!ReFillForm) return;
        ReFillForm->MayClose = true;
        ReFillForm->CloseOnSuccess();
      },
      kAccountOwner);
  handlers.on(
      35, 255, [](std::string_view payload) { OpenPaymentPage(payload); }, kAccountOwner);
}
