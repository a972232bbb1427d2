#include "actors/box_speaker.h"

#include <map>
#include <memory>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "gui/boxes/talk_msg_form.h"

namespace {

std::map<const TFq_TalkMsgFormPlus*, std::unique_ptr<THuman>>& Speakers() {
  static std::map<const TFq_TalkMsgFormPlus*, std::unique_ptr<THuman>> speakers;
  return speakers;
}

// The head portrait's pose: the player looks' and the NPCs' talk actions.
constexpr uint8_t kPlayerTalkAction = 13;
constexpr uint8_t kNpcTalkAction = 11;

}  // namespace

void SetBoxSpeaker(TFq_TalkMsgFormPlus& Box, THuman* Human, int32_t Mode, bool Flag) {
  Box.Face = 0;
  if (&Box == MsgBox) Mode = 0;
  Box.SpeakerFlag = Flag;
  Box.VoiceName.clear();
  if (!Human) {
    Box.SpeakerId = 0;
    return;
  }
  std::unique_ptr<THuman>& copy = Speakers()[&Box];
  if (!copy) copy = std::make_unique<THuman>(-2);
  copy->Assign(*Human);
  // Full figures are drawn by the whole figure drawing of the boxes, which
  // has not landed: the speaker shows as a head portrait.
  Box.FullFigure = false;
  (void)Mode;
  copy->Action = copy->BodyType != 0 ? kPlayerTalkAction : kNpcTalkAction;
  copy->FrameIndex = 0;
  Box.SpeakerId = Human->CharId != 0 ? Human->CharId : 1;
  Box.SpeakerLookType = copy->BodyType;
  Box.SpeakerFrameW = figure::FrameWidth(*copy);
  Box.SpeakerFrameH = figure::FrameHeight(*copy);
  Box.SpeakerName = Human->Name;
}

void DrawBoxSpeaker(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y) {
  const auto it = Speakers().find(&Box);
  if (it == Speakers().end() || !it->second || Box.SpeakerId == 0) return;
  THuman& speaker = *it->second;
  speaker.ScreenX = X;
  speaker.ScreenY = Y;
  // The figure alone, away from the map's rules; it does not react to the
  // mouse.
  figure::DrawFigure(speaker, TDrawParams{0, 1, 255, 0, 255});
}

void ForgetBoxSpeakers() {
  Speakers().clear();
}
