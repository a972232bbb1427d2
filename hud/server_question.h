#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/forms/form.h"

class THuman;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The server's question with four answers. The window itself stays out of
// sight: it keeps the question, asks it through the system message box at
// its next drawing and sends the answer back (16/1).
class TVu_Question : public TFq_Form {
 public:
  TVu_Question();

  TFq_panel* Holder = nullptr;  // hidden, as are the question and the choices
  std::string Title;
  std::array<std::string, 4> Choices;
  uint32_t Answer = 0;  // the choice's number from 1, or 255 for giving up
  bool Pending = false;

  // The asking step; nothing is drawn, and the mouse passes through.
  void Paint() override;
  bool HitTest(int32_t X, int32_t Y) override;
  // Reply 16/1 from the minor on. A length byte reaching past the body drops
  // the whole question, so a half-read one is never asked.
  void RecvQuestion(std::string_view payload);
  // The box's callbacks: Index is 0-based.
  void ChoiceMade(int32_t Index);
  void GiveUp();
  // The four choices, one a line, each ended (an empty fourth stays a line).
  std::string ChoiceText() const;
  // The choice (0-based) shown on the box's list line Line.
  int32_t ChoiceOfLine(int32_t Line) const;

 private:
  void Ask();
  void Finish();
};

extern TVu_Question* Vu_Question;

// What the question needs from the battle above this floor.
struct TServerQuestionLinks {
  // The first fighter of slots 1..16 with an id on side 2, after marking
  // the field as in a dialogue; neutral: nullptr (no battle or none there).
  std::function<THuman*()> BattleSpeaker;
  // Lets the battle go on after the answer; neutral: nothing.
  std::function<void()> EndCommandPhase;
};
TServerQuestionLinks& ServerQuestionLinks();

// The local player waits for its answer to a server question.
bool ServerQuestionOpen();

// Replies 16/1 (the question) and 16/2 (right or wrong), request 16/1.
void RegisterServerQuestionMessages(net::Dispatcher& handlers, net::Composer& builders);
