// The marriage partner list and the consent prompts.
#include "features/social/marry_sub_form.h"

#include <string>

#include "features/social/marriage_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "world/world_players.h"

// Carries a proposal from the pick list to the server and shows the short answers that come back.
// A chosen line is resolved through the world list into ChosenId, a message box asks, and
// ConfirmProposal sends 45/1. The replies run the other way: they take a player id from the body,
// turn it into a name and show a timed message, or ask for consent to a divorce, which is answered
// with 45/9.
TMarrySubForm* MarrySubForm = nullptr;

namespace {

constexpr int32_t kMarryAnswerMs = 2000;
constexpr int32_t kMarryOfflineMs = 1500;

// The world list's name of the body's id (positions 2..5); "" when the id is
// not listed.
std::string MarryNameInBody(std::string_view payload) {
  net::Reader in(payload);
  in.need(4);
  const uint32_t id = in.u32();
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  return e ? e->Name : std::string();
}

}  // namespace

TRefusalReason MarryRefusalReason(uint8_t code) {
  switch (code) {
    case 1:
      return {"Can't remarry within 3 days", 2000};
    case 2:
      return {"Target divoced less than 3 days ago", 2000};
    case 3:
      return {"Can't drop here", 2000};
    case 4:
      return {"Can't change equip now", 2000};
    case 5:
      return {"Can't use furniture while riding", 1000};
    default:
      // The default result has a null text, which RevRefusalReason takes as nothing to show.
      return {};
  }
}

TMarrySubForm::TMarrySubForm() : TATMSubForm("TMarrySubForm") {
  // The constructor registers the form itself, so the newest instance is the one the global names.
  MarrySubForm = this;
}

TMarrySubForm::~TMarrySubForm() {
  if (MarrySubForm == this) MarrySubForm = nullptr;
}

void TMarrySubForm::Hide() {
  TATMSubForm::Hide();
}

void TMarrySubForm::SelectLine(int32_t Line) {
  SelectPlayer(Line);
}

void TMarrySubForm::SelectPlayer(int32_t Line) {
  std::string name;
  if (!NameList->GetLine(Line, name)) return;
  // The line holds only a name, so the id is looked up at the time of the click; a player who has
  // left the world list since the list was filled is caught here.
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
  if (!e) {
    ShowTimedMessage("No such player or it is offline", kMarryOfflineMs);
    return;
  }
  // Stored before the question is answered, so it keeps the new id even after a "no". The
  // callbacks hold only this and not the list entry, which may be gone by the time of the answer.
  ChosenId = e->Id;
  const std::string question = "Get married to " + e->Name + "?";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        question, false, [this] { ConfirmProposal(); }, [this] { CancelProposal(); }, false);
}

void TMarrySubForm::ConfirmProposal() {
  // The target is not an argument here: ChosenId must already be set when this runs.
  if (FConnect) FConnect->Send(45, 1, 0);
}

void TMarrySubForm::AgreeDivorce() {
  if (FConnect) FConnect->Send(45, 9, 1);
}

void TMarrySubForm::RefuseDivorce() {
  if (FConnect) FConnect->Send(45, 9, 0);
  // A refusal also ends the NPC event through the link; agreeing sends only the answer.
  links::Call(MarriageLinks().EndNpcEvent);
}

void TMarrySubForm::RevAccepted(std::string_view payload) {
  ShowTimedMessage(MarryNameInBody(payload) + std::string(marriage_texts::kWilling),
                   kMarryAnswerMs);
}

void TMarrySubForm::RevRefused(std::string_view payload) {
  ShowTimedMessage(MarryNameInBody(payload) + std::string(marriage_texts::kRefuses),
                   kMarryAnswerMs);
}

void TMarrySubForm::RevConsentRefused(std::string_view payload) {
  // 45/17 has the same body as 45/11 and shows the same text.
  RevRefused(payload);
}

void TMarrySubForm::RevDivorceAgreed(std::string_view) {
  ShowTimedMessage("Agree to divorce", kMarryAnswerMs);
}

void TMarrySubForm::RevDivorceConsent(std::string_view payload) {
  const std::string text = "Divorce " + MarryNameInBody(payload) + "?";
  // The answer is sent from the callbacks, so without a message box the server gets neither a yes
  // nor a no.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, [this] { AgreeDivorce(); }, [this] { RefuseDivorce(); }, false);
}

void TMarrySubForm::RevRefusalReason(std::string_view payload) {
  net::Reader in(payload);
  const TRefusalReason r = MarryRefusalReason(in.u8());
  if (r.Text) ShowTimedMessage(r.Text, r.Ms);
}

void RegisterWindowClasses_marrySubForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMarrySubForm",
                      registration::WindowClass<TMarrySubForm>("features/social", {&MarrySubForm}));
}
