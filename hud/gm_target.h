#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TPlayers;

// The game master's target tools: a click on another player in cursor mode
// 6, 7 or 8 takes that player as the target of a question, a mute or an
// unmute, sends the command and notes it in the GM console. The composer and
// the GM console read the targets from here.
class TVu_GMForm {
 public:
  virtual ~TVu_GMForm() = default;
  uint32_t QuestionTarget = 0;  // mode 6
  uint32_t MuteTarget = 0;      // mode 7, sent by 16/3
  uint32_t UnmuteTarget = 0;    // mode 8, sent by 16/4
  uint32_t TargetId = 0;        // the player the GM console's own requests address

  // Each acts only in its own cursor mode and only for a game master's
  // account; the clicked player becomes its target.
  void PickQuestionTarget(const TPlayers& Player);
  void PickMuteTarget(const TPlayers& Player);
  void PickUnmuteTarget(const TPlayers& Player);
};

extern TVu_GMForm* Vu_GMForm;

// The GM console lies above the main interface.
struct TGmTargetLinks {
  // Appends a line to the console's result memo (Memo5); empty: nothing.
  std::function<void(const std::string& Line)> NoteInConsole;
};
TGmTargetLinks& GmTargetLinks();
