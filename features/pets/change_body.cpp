// Transformation: the shared checks, the 23/160 requests, the server's
// 23/107 answers and the restoring of a figure's own look.
#include "features/pets/change_body.h"

#include <string_view>

#include "actors/human.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "player/player.h"

// Checks on the client whether a transformation may be used, sends the choice as a one-byte kind
// in 23/160 and turns the server's 23/107 answers into state, messages and questions. The toggle
// and the item use both pass Refusal before ChangeBodySend. The answers come back through
// RecvState, which sets the player's RiceBallState, and that value decides whether the next item
// use asks first and what a yes sends. EndTransform stands apart: it works on whichever figure it
// is given and needs no instance.
TChangeBody* ChangeBody = nullptr;

namespace {

constexpr int32_t kChangeBodyMs = 2000;
constexpr int32_t kChangeBodyAskMs = 5000;
constexpr const char* kChangeBodyOwner = "transformation";

// Shared by Refusal and AnswerYes, so a question left open across a map change is still tested
// against the map of the moment.
bool ChangeBodyMapClosed(const TPlayer& p) {
  return p.MapNo == 10085 || p.MapNo == 10079 || p.ModeByte == 7;
}

// The kinds sent here are 1 for an item, 2 for the toggle, 3 for a yes that switches on and 4 for
// switching off. The kind travels as Send's argument, and the 23/160 builder writes it from there,
// not from RequestKind.
void ChangeBodySend(uint8_t kind) {
  if (ChangeBody) ChangeBody->RequestKind = kind;
  if (FConnect) FConnect->Send(23, 160, kind);
}

}  // namespace

// The first matching test decides the text, so a riding player in the bath reads the bath message.
std::string TChangeBody::Refusal(bool ForItem) {
  const TPlayer* p = LocalPlayer;
  if (!p) return "Can't use here";
  if (p->BattleState != 0) return "Can't use here";
  if (p->Bathing != 0) return "Can't use in bath";
  if (p->DrawnInWater != 0) return "Can't use in water";
  if (p->VehicleState == 2) return "Unavailable in transport";
  if (p->RidingPet != 0) return "Can't use, riding";
  if (p->NoTransformValue != 0) return ForItem ? "Can't use here" : "Can't transform";
  if (ChangeBodyMapClosed(*p)) return "Not available";
  return "";
}

void TChangeBody::RequestToggle() {
  if (const std::string no = Refusal(false); !no.empty())
    return ShowTimedMessage(no, kChangeBodyMs);
  ChangeBodySend(2);
}

void TChangeBody::UseItem(uint8_t Slot) {
  if (const std::string no = Refusal(true); !no.empty()) return ShowTimedMessage(no, kChangeBodyMs);
  // A busy or unusable slot ends the use without a message, unlike the refusals above.
  if (ThingManage &&
      (ThingManage->SlotBusyState(Slot, true, 0) != 0 || !ThingManage->CanUseSlot(Slot)))
    return;
  // The slot has to be stored before kind 1 goes out, as the builder reads it from this object.
  ItemSlot = Slot;
  if (EquipForm) EquipForm->RequestSlot = Slot;
  // LocalPlayer can't be null here, because Refusal gives a text without a player. Any state other
  // than 0 asks before sending.
  if (LocalPlayer->RiceBallState == 0) return ChangeBodySend(1);
  if (MsgBox)
    MsgBox->AskTimed(
        "Using will start transform timer", kChangeBodyAskMs, [] { ChangeBodySend(1); }, [] {},
        [] {}, false, false);
}

void TChangeBody::EndTransform(THuman& Figure, bool Notify) {
  // Without this guard a second call would copy the emptied saved fields over the figure's own
  // look.
  if (Figure.TransformNpcId == 0) return;
  if (Notify) ChangeBodySend(4);
  // The saved look is copied back first and reset afterwards; the other order would lose it.
  Figure.PattDigits = Figure.PattDigits2;
  Figure.BodyType = Figure.SavedBodyType;
  Figure.BodyPicture = Figure.SavedBodyPicture;
  Figure.TransformNpcId = 0;
  Figure.PattDigits2.fill(4);
  Figure.SavedBodyType = 0;
  Figure.SavedBodyPicture = 0;
}

void TChangeBody::RecvState(uint8_t State) {
  // The upper bound also keeps State a valid index into the four texts.
  if (!LocalPlayer || State > 3) return;
  static constexpr std::string_view kTexts[] = {"Time's up. Transf reset", "Transformed",
                                                "Untransform", ""};
  // State 3 is stored as 2 but shows no text: the same result as 2, told silently.
  LocalPlayer->RiceBallState = State == 3 ? 2 : State;
  if (!kTexts[State].empty()) ShowTimedMessage(kTexts[State], kChangeBodyMs);
  if (State != 0 && EquipForm && EquipForm->Figure) EquipForm->Figure->CopyLocalPlayerLook();
}

// For example, 135 minutes with RiceBall 1 gives "Transform Time: 2hr15min, turn off?".
std::string TChangeBody::TimeQuestion(uint16_t Minutes, uint8_t RiceBall) {
  if (Minutes == 0) return "";
  // The full hour count: a byte would wrap from 256 hours on.
  return "Transform Time: " + std::to_string(Minutes / 60) + "hr" + std::to_string(Minutes % 60) +
         "min" + (RiceBall == 1 ? ", turn off?" : ", use it?");
}

void TChangeBody::RecvAskToggle(uint16_t Minutes) {
  if (!LocalPlayer || Minutes == 0 || !MsgBox) return;
  MsgBox->AskTimed(
      TimeQuestion(Minutes, LocalPlayer->RiceBallState), kChangeBodyAskMs, [this] { AnswerYes(); },
      [] {}, [] {}, false, false);
}

// Reads the state when the yes arrives, not when the question was built. State 1 sends 4 even on a
// closed map; only switching on from state 2 is refused there.
void TChangeBody::AnswerYes() {
  if (!LocalPlayer) return;
  if (LocalPlayer->RiceBallState == 2 && ChangeBodyMapClosed(*LocalPlayer))
    return ShowTimedMessage("Not available", kChangeBodyMs);
  ChangeBodySend(LocalPlayer->RiceBallState == 1 ? 4 : 3);
}

void TChangeBody::RecvRefused(uint8_t Reason) {
  static constexpr std::string_view kReasons[] = {"", "Already Robot", "Not reusable",
                                                  "Transforming now", "Can't use"};
  // Reason 0 and values above 4 show nothing, which also keeps the index inside the table.
  if (Reason >= 1 && Reason <= 4) ShowTimedMessage(kReasons[Reason], kChangeBodyMs);
}

void RegisterStartup_changeBody(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TChangeBody", [] {
    if (!ChangeBody) ChangeBody = new TChangeBody();
  });
  registration::RegisterDeleteOnFree(tables, "TChangeBody", ChangeBody);
}

void RegisterChangeBodyMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      23, 107,
      [](std::string_view payload) {
        if (!ChangeBody) return;
        net::Reader r(payload);
        switch (r.u8()) {
          case 1:
            ChangeBody->RecvState(r.u8());
            break;
          case 2:
            r.need(2);
            ChangeBody->RecvAskToggle(r.u16());
            break;
          case 3:
            ChangeBody->RecvRefused(r.u8());
            break;
          default:
            break;
        }
      },
      kChangeBodyOwner);
  builders.on(
      23, 160,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        net::Body body(23, 160);
        body.u8(uint8_t(arg));
        // Only kind 1 carries a second byte: slot 5 gives the bytes 1, 5, while the toggle is the
        // single byte 2.
        if (uint8_t(arg) == 1) body.u8(ChangeBody ? ChangeBody->ItemSlot : 0);
        out.add(body.take());
      },
      kChangeBodyOwner);
}
