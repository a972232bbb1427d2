// Cut-scene talk balloons and the per-frame tables.
#include <algorithm>
#include <memory>

#include "actors/box_speaker.h"
#include "actors/human.h"
#include "data/npc_table.h"
#include "data/talk_table.h"
#include "features/events/movie_parts.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

// One figure serves all talks; it is created by MovieTalkFigure and destroyed by
// FreeMovieTalkFigure.
std::unique_ptr<THuman>& TalkFigureSlot() {
  static std::unique_ptr<THuman> figure;
  return figure;
}

// Sets the shared talk figure up as the speaker; false when the speaker
// cannot be found. Party positions are fixed for talks (never shuffled).
bool SetUpSpeaker(int32_t code, THuman& figure) {
  int32_t cast = code;
  if (code == 65535) cast = 99918;  // a copy of the viewer
  // Moves shuffled codes to the fixed positions, so 99901 becomes 99909, the leader. Without this
  // the speaker would be drawn at random.
  if (code >= 99901 && code <= 99904) cast = code + 8;
  // These four codes name the same party positions again: 99914 also becomes 99909.
  if (code >= 99914 && code <= 99917) cast = code - 5;
  TMovieCastDraw draw;
  TMovieCast who;
  if (code <= 0 || !ResolveMovieCast(cast, draw, who)) return false;
  // SetUpCastFigure has to return these two values, but a talk needs only the figure itself.
  int32_t picture = 0;
  uint8_t figureClass = 0;
  if (!SetUpCastFigure(who, figure, picture, figureClass)) return false;
  // The follower counts as missing when its record's byte at 105 is 0,
  // unless it is 12064.
  if (code == 99913 && NpcTable && who.NpcNumber != 12064 &&
      NpcTable->Record(NpcTable->IndexOf(who.NpcNumber)).U8(105) == 0)
    return false;
  return true;
}

std::string TalkTextOf(int32_t number) {
  // The range is checked before the 16-bit cast, which would otherwise turn 65537 into talk 1.
  if (!TalkTable || number < 0 || number > 0xFFFF) return {};
  const uint16_t record = TalkTable->IndexOf(uint16_t(number));
  return record != 0 ? TalkTable->Text(record) : std::string();
}

}  // namespace

THuman* MovieTalkFigure() {
  std::unique_ptr<THuman>& slot = TalkFigureSlot();
  if (!slot) slot = std::make_unique<THuman>(1);
  return slot.get();
}

void FreeMovieTalkFigure() {
  // The box gives up its speaker before the figure is destroyed, since Start handed it a pointer
  // to that figure.
  if (StoryMsgBox) SetBoxSpeaker(*StoryMsgBox, nullptr, 1, true);
  TalkFigureSlot().reset();
}

bool MovieBoxShown() {
  for (const TFq_TalkMsgFormPlus* box : {static_cast<const TFq_TalkMsgFormPlus*>(StoryMsgBox),
                                         static_cast<const TFq_TalkMsgFormPlus*>(MsgBox),
                                         static_cast<const TFq_TalkMsgFormPlus*>(InfoMsgBox),
                                         static_cast<const TFq_TalkMsgFormPlus*>(MsgBox3),
                                         static_cast<const TFq_TalkMsgFormPlus*>(ChoiceMsgBox),
                                         static_cast<const TFq_TalkMsgFormPlus*>(ChoiceMsgBox2),
                                         static_cast<const TFq_TalkMsgFormPlus*>(ChoiceMsgBox3)})
    if (box && box->Visible) return true;
  return false;
}

// Speaker first, then text: the box opens only once the shared figure has been set up. Each call
// sets that figure up anew, so a new talk replaces the speaker of the one before.
void Tkq_Talk::Start() {
  THuman& figure = *MovieTalkFigure();
  if (!SetUpSpeaker(Speaker, figure)) {
    // Done keeps a missing speaker from holding the movie up, and the clock restarts here as well,
    // so both outcomes leave a fresh time.
    Done = 1;
    Clock = GetTickCount();
    return;
  }
  if (StoryMsgBox) {
    SetBoxSpeaker(*StoryMsgBox, &figure, 1, true);
    // A click on the box closes it; the movie goes on once no box is shown.
    StoryMsgBox->ShowMessageCallback(
        TalkTextOf(TalkNumber), 0, [] { StoryMsgBox->Hide(); }, false, false);
  }
  // Read after the box is opened, so the time spent setting up the speaker does not count.
  Clock = GetTickCount();
  Done = 0;
}

int32_t Tkq_Crunode::Duration(int32_t frame) const {
  // Negative frames are caught before the cast to size_t, which would make them huge.
  if (frame < 0 || size_t(frame) >= Durations.size()) return 0;
  return Durations[size_t(frame)];
}

const TMovieFrame& Tkq_Efficacy::At(int32_t frame) const {
  // Static because the function returns a reference, which must outlive the call.
  static const TMovieFrame kNone{};
  if (frame < 0 || size_t(frame) >= Frames.size()) return kNone;
  return Frames[size_t(frame)];
}

bool Tkq_Efficacy::TimeUp(int32_t ms, int32_t clock) {
  // Entry 0 exists but is not a valid clock; a number outside 1 to 4 is never due and restarts
  // nothing.
  if (clock < 1 || clock > 4) return false;
  return MovieDue(Clocks[size_t(clock)], ms);
}

void Tkq_Efficacy::RestartClocks() {
  Clocks.fill(GetTickCount());
}

bool Tkq_Efficacy::Tint(int32_t frame, uint32_t& argb) const {
  // Outside the table argb is left untouched, so the caller must test the result before using it.
  if (frame < 0 || size_t(frame) >= Frames.size()) return false;
  const TMovieFrame& f = Frames[size_t(frame)];
  // Alpha 128, red 255, green 0 and blue 16 give 0x80FF0010. Widening before the shift keeps a
  // high alpha out of a signed int's sign bit.
  argb = uint32_t(f.Alpha) << 24 | uint32_t(f.Red) << 16 | uint32_t(f.Green) << 8 | f.Blue;
  return true;
}
