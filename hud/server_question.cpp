/*
 * Takes a server question from its arrival to the answer sent back. RecvQuestion stores it and
 * marks it pending, the next Paint puts it in the system message box, and the box's callbacks end
 * in ChoiceMade or GiveUp. The local player's QuestionKind is the shared state: it is set on
 * arrival, read when the reply is built and zeroed by Finish, so the reply has to be sent before
 * Finish runs.
 */
#include "hud/server_question.h"

#include <string_view>

#include "actors/battle_view.h"
#include "actors/box_speaker.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "world/world_links.h"

TVu_Question* Vu_Question = nullptr;

namespace {

constexpr const char* kQuestionOwner = "server question";
constexpr uint32_t kGaveUp = 255;
constexpr uint8_t kQuizKind = 1;
// This kind is answered with type 2 in the reply, and giving it up shows no message.
constexpr uint8_t kChoiceKind = 199;

// A length byte and exactly that many bytes; a length past the body raises.
std::string CountedText(net::Reader& r) {
  const uint8_t n = r.u8();
  r.need(n);
  return r.bytes(n);
}

bool InWorld() {
  return links::Ask(world::WorldLinks().InWorld, false);
}

// Both bytes are read before the kind is tested, so a body shorter than two bytes fails for other
// kinds too.
void RecvAnswerResult(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  const uint8_t correct = r.u8();
  if (kind != kQuizKind) return;
  ShowTimedMessage(correct == 1 ? "That's a correct answer!" : "Aw! Its wrong answer", 1200);
  if (Vu_Question) Vu_Question->Hide();
}

}  // namespace

TServerQuestionLinks& ServerQuestionLinks() {
  static TServerQuestionLinks links;
  return links;
}

bool ServerQuestionOpen() {
  // Kind 0 means no question is open; without a local player the answer is false.
  return LocalPlayer && LocalPlayer->QuestionKind != 0;
}

TVu_Question::TVu_Question() {
  ClassTag = "TVu_Question";
  SetPicture("form_module", 290, 150, 220, 280, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Holder = new TFq_panel(this);
  Holder->SetPicture("memo1", 10, 50, 200, 180, true, 0, 0, 50, 50);
  Holder->Visible = false;
}

bool TVu_Question::HitTest(int32_t, int32_t) {
  return false;
}

std::string TVu_Question::ChoiceText() const {
  std::string text;
  for (const std::string& choice : Choices)
    text += choice + "\r\n";
  return text;
}

void TVu_Question::RecvQuestion(std::string_view payload) {
  // Everything is read into locals first. If a length runs past the body, the read raises before a
  // member changes and the earlier question stays whole.
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  std::string title = CountedText(r);
  std::array<std::string, 4> choices;
  for (size_t i = 0; i < 3; ++i)
    choices[i] = CountedText(r);
  // The fourth choice has no length byte: it is whatever is left of the body, possibly nothing.
  choices[3] = r.rest();
  if (LocalPlayer) LocalPlayer->QuestionKind = kind;
  Title = std::move(title);
  Choices = std::move(choices);
  Show();
  Pending = true;
  Holder->Visible = false;
}

void TVu_Question::Paint() {
  if (!Pending) return;
  // Asked once, also in a battle without a fighter on the far side (asked
  // every frame the box would start over and could never be answered).
  THuman* speaker = FightFieldShown() ? links::Ask(ServerQuestionLinks().BattleSpeaker,
                                                   static_cast<THuman*>(nullptr))
                                      : nullptr;
  // Cleared before asking, so the next frame returns at the top.
  Pending = false;
  Ask();
  // After asking: putting the question in the box clears its speaker.
  if (speaker && SystemMsgBox) SetBoxSpeaker(*SystemMsgBox, speaker, 0, true);
}

void TVu_Question::Ask() {
  if (!SystemMsgBox) return;
  // Both callbacks hold this window's pointer, so the window must outlive the question in the box.
  SystemMsgBox->AskChoice(
      Title, ChoiceText(), [this](int32_t Line) { ChoiceMade(ChoiceOfLine(Line)); },
      [this] { GiveUp(); }, false, false);
}

int32_t TVu_Question::ChoiceOfLine(int32_t Line) const {
  // The box leaves empty choices out of its list, so its lines after one
  // would otherwise answer with the wrong number.
  int32_t line = 0;
  for (size_t i = 0; i < Choices.size(); ++i) {
    if (Choices[i].empty()) continue;
    if (line++ == Line) return int32_t(i);
  }
  // A line beyond the filled choices is passed on unchanged.
  return Line;
}

void TVu_Question::ChoiceMade(int32_t Index) {
  PlaySoundByName("sound\\wav0151.wav");
  // Answer must be set before the send, because the 16/1 builder reads it from this window.
  Answer = uint32_t(Index + 1);
  if (InWorld() && FConnect) FConnect->Send(16, 1, 0);
  Finish();
}

void TVu_Question::GiveUp() {
  Answer = kGaveUp;
  if (InWorld() && FConnect) {
    FConnect->Send(16, 1, 0);
    // The kind is still needed here; Finish zeroes it, and after that this test could not tell a
    // choice from a quiz.
    if (!LocalPlayer || LocalPlayer->QuestionKind != kChoiceKind)
      ShowTimedMessage("Player gave up", 1200);
  }
  Finish();
}

// The common end of both answers. With the kind back at 0, ServerQuestionOpen turns false and the
// 16/1 builder adds no body.
void TVu_Question::Finish() {
  if (LocalPlayer) LocalPlayer->QuestionKind = 0;
  Title.clear();
  Choices = {};
  Pending = false;
  Hide();
  if (FightFieldShown()) links::Call(ServerQuestionLinks().EndCommandPhase);
}

void RegisterServerQuestionMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      16, 1,
      [](std::string_view payload) {
        if (Vu_Question) Vu_Question->RecvQuestion(payload);
      },
      kQuestionOwner);
  handlers.on(16, 2, RecvAnswerResult, kQuestionOwner);
  // Kind 1 answers a quiz, kind 2 a choice; other questions get no answer.
  builders.on(
      16, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const uint8_t kind = LocalPlayer ? LocalPlayer->QuestionKind : 0;
        if (kind != kQuizKind && kind != kChoiceKind) return;
        const uint32_t answer = Vu_Question ? Vu_Question->Answer : 0;
        // Picking the second choice of a quiz gives type 1 and answer 2; giving up a choice
        // question gives type 2 and answer 255.
        out.add(net::Body(16, 1).u8(kind == kQuizKind ? 1 : 2).u32(answer).take());
      },
      kQuestionOwner);
}
