/*
 * Connects the marriage windows with major 45 in both directions. Outgoing requests share one
 * builder, which collects its fields from the window globals and the local player at the moment of
 * building, so a window must hold its choice before its request is built. Replies pass through
 * small adapters to the application dialog or the sub form and are dropped while that window does
 * not exist; emotes and refusals are handled here. The link slots supply what the windows and the
 * builder need from other folders.
 */
#include "features/social/marriage_messages.h"

#include <cstdint>
#include <string>

#include "data/item_table.h"
#include "features/social/mail_windows.h"
#include "features/social/marry_application.h"
#include "features/social/marry_sub_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/memo.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr const char* kMarriageOwner = "marriage messages";
constexpr uint8_t kMarriageMajor = 45;
constexpr int32_t kMarriageRefusalMs = 2000;
constexpr uint16_t kMarriageFloorItem = 39111;
// In bytes, for the whole message of refusal 33. The fixed part ": can't place on 2nd floor" takes
// 26, so an item name of up to 8 bytes fits; with a 12-byte name the text has 38 bytes and loses
// its last 4, "loor".
constexpr size_t kMarriageFloorCut = 34;

uint32_t MarriageLocalId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

// Adds one body to out or none: the married-only minors return before the final add, so out stays
// as it was for an unmarried player.
void BuildMarriageRequest(uint8_t minor, uint32_t arg, net::BodyList& out) {
  net::Body body(kMarriageMajor, minor);
  switch (minor) {
    case 1:
      body.u32(MarrySubForm ? MarrySubForm->ChosenId : 0);
      break;
    case 5:
      body.bytes(links::Ask(MarriageLinks().EventText, std::string()));
      break;
    case 6: {
      const std::string name = SendMailForm ? SendMailForm->Caption : std::string();
      const std::string text =
          SendMailForm && SendMailForm->Memo ? SendMailForm->Memo->Text : std::string();
      // The name is cut to 255 bytes, the most a one-byte length can count. The text goes last and
      // without a length, so it runs to the end of the body.
      body.u32(MarriageLocalId()).pstr(name.substr(0, 255)).bytes(text);
      break;
    }
    case 7:
    case 10:
      if (!MarriedOnlyAllowed()) return;
      break;
    case 9:
      if (!MarriedOnlyAllowed()) return;
      body.u8(uint8_t(arg));
      break;
    case 11: {
      const TMarryApplication* d = MarryApplication;
      // The ids come from the two figures that RevPartner filled. The answer byte is 1 from
      // MarryClick and 0 from CloseClick.
      body.u32(d ? d->OwnFigure->CharId : 0).u32(d ? d->PartnerFigure->CharId : 0).u8(uint8_t(arg));
      break;
    }
    default:
      break;  // 3 and 100 carry no fields
  }
  out.add(body.take());
}

// The method is a template argument, so each instance is a plain function the dispatcher can take.
// The global is tested at each message, not at registration.
template <void (TMarryApplication::*Handler)(std::string_view)>
void ToMarryApplication(std::string_view payload) {
  if (MarryApplication) (MarryApplication->*Handler)(payload);
}

template <void (TMarrySubForm::*Handler)(std::string_view)>
void ToMarrySubForm(std::string_view payload) {
  if (MarrySubForm) (MarrySubForm->*Handler)(payload);
}

// Every result closes the dialog, also one whose body was cut short.
void RevMarryResult(std::string_view payload) {
  TMarryApplication* d = MarryApplication;
  if (!d) return;
  try {
    d->RevResult(payload);
  } catch (...) {
    // Hides first and then rethrows, so the caller still learns of the failure.
    d->Hide();
    throw;
  }
  d->Hide();
}

void RevMarriageEmote(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t code = in.u8();
  if (LocalPlayer) LocalPlayer->PlayEmote(code, 255);
}

void RevMarriageRefusal(std::string_view payload) {
  net::Reader in(payload);
  switch (in.minor()) {
    case 26:
      ShowTimedMessage("Can't team here", kMarriageRefusalMs);
      break;
    case 27:
      ShowTimedMessage("Only for owner and spouse", kMarriageRefusalMs);
      break;
    case 28:
      ShowTimedMessage("Can't drop here", kMarriageRefusalMs);
      break;
    case 29: {
      const std::string text = "Furniture full, reissue after maint";
      ShowTimedMessage(text, kMarriageRefusalMs);
      AddMarriageChatLine(text);
      break;
    }
    case 33: {
      const std::string item = ItemTable ? ItemTable->GetName(kMarriageFloorItem) : std::string();
      ShowTimedMessage((item + ": can't place on 2nd floor").substr(0, kMarriageFloorCut),
                       kMarriageRefusalMs);
      break;
    }
    case 34:
      ShowTimedMessage("Marriage turned off", kMarriageRefusalMs);
      break;
    default:
      break;
  }
}

}  // namespace

// Built at the first call, so a slot can be filled during start-up whatever the order of
// initialisation.
TMarriageLinks& MarriageLinks() {
  static TMarriageLinks links;
  return links;
}

bool MarriedOnlyAllowed() {
  return LocalPlayer && LocalPlayer->SpouseId != 0;
}

void AddMarriageChatLine(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(10, text, 0, 255, 0);
}

// The lover card and divorce registration shares this major; its minors and these do not overlap.
// Requests and replies are numbered apart: request 11 is the answer to an application, reply 11 a
// refusal for the sub form.
void RegisterMarriageMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(kMarriageMajor, {1, 3, 5, 6, 7, 9, 10, 11, 100}, BuildMarriageRequest,
              kMarriageOwner);

  handlers.on(kMarriageMajor, 1, ToMarryApplication<&TMarryApplication::RevPartner>,
              kMarriageOwner);
  handlers.on(kMarriageMajor, 20, RevMarryResult, kMarriageOwner);
  handlers.on(kMarriageMajor, 21, ToMarryApplication<&TMarryApplication::RevCeremonyStep>,
              kMarriageOwner);
  handlers.on(kMarriageMajor, 30, ToMarryApplication<&TMarryApplication::RevPose>, kMarriageOwner);
  handlers.on(kMarriageMajor, 2, ToMarrySubForm<&TMarrySubForm::RevAccepted>, kMarriageOwner);
  handlers.on(kMarriageMajor, 11, ToMarrySubForm<&TMarrySubForm::RevRefused>, kMarriageOwner);
  handlers.on(kMarriageMajor, 16, ToMarrySubForm<&TMarrySubForm::RevDivorceConsent>,
              kMarriageOwner);
  handlers.on(kMarriageMajor, 17, ToMarrySubForm<&TMarrySubForm::RevConsentRefused>,
              kMarriageOwner);
  handlers.on(kMarriageMajor, 18, ToMarrySubForm<&TMarrySubForm::RevDivorceAgreed>, kMarriageOwner);
  handlers.on(kMarriageMajor, 19, ToMarrySubForm<&TMarrySubForm::RevRefusalReason>, kMarriageOwner);
  handlers.on(kMarriageMajor, 12, RevMarriageEmote, kMarriageOwner);
  handlers.on(kMarriageMajor, {26, 27, 28, 29, 33, 34}, RevMarriageRefusal, kMarriageOwner);
}
