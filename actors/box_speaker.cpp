#include "actors/box_speaker.h"

#include <map>
#include <memory>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "data/npc_table.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/hook_calls.h"

namespace {

// The two display copies of a box: the speaker and its mirrored second
// figure (the local player's, shown on the right).
struct TSpeakers {
  std::unique_ptr<THuman> Speaker;
  std::unique_ptr<THuman> Speaker2;
};

std::map<const TFq_TalkMsgFormPlus*, TSpeakers>& Speakers() {
  static std::map<const TFq_TalkMsgFormPlus*, TSpeakers> speakers;
  return speakers;
}

// The head portrait's pose: the player looks' and the NPCs' talk actions.
constexpr uint8_t kPlayerTalkAction = 13;
constexpr uint8_t kNpcTalkAction = 11;
// The full figure's talking pose, and the standing pose it is measured in.
constexpr uint8_t kFigureAction = 2;
constexpr uint8_t kStandingAction = 12;
constexpr uint8_t kSpecialLook = 250;

// A portrait set's pose is its frame set.
void Pose(THuman& H, uint8_t Action, uint8_t Frame) {
  H.Action = Action;
  H.FrameSet = Action;
  H.FrameIndex = Frame;
}

// An NPC shows a full figure only when its table entry names a picture.
bool NpcHasFullFigure(const THuman& Human) {
  const bool playerKind = Human.Kind == 1 || Human.Kind == 2;
  const uint32_t id = playerKind && Human.TransformNpcId != 0 ? Human.TransformNpcId : Human.CharId;
  if (!NpcTable || NpcTable->IndexOf(id) == 0) return false;
  return NpcTable->RecordOf(id).U16(94) != 0;
}

struct TFacePose {
  uint8_t Action, Frame, RightAction, RightFrame;
  bool RightSet;
};

// The face of an F code as the figure's pose, and the mirrored figure's.
TFacePose FacePose(uint8_t Face) {
  switch (Face) {
    case 1:
      return {2, 3, 3, 3, true};
    case 2:
      return {2, 2, 3, 2, true};
    case 3:
      return {2, 4, 3, 4, true};
    case 17:
      return {2, 1, 0, 0, false};
    default:
      return {uint8_t(Face + 1), 0, uint8_t(Face + 16), 0, true};
  }
}

// The display copies of Human, its pose and what the box learns of it.
void CopySpeaker(TFq_TalkMsgFormPlus& Box, THuman* Human, int32_t Mode) {
  TSpeakers& copies = Speakers()[&Box];
  if (!copies.Speaker) copies.Speaker = std::make_unique<THuman>(-2);
  if (!copies.Speaker2) copies.Speaker2 = std::make_unique<THuman>(-2);
  THuman& speaker = *copies.Speaker;
  if (Human->Kind == 1) {
    for (THuman* copy : {copies.Speaker.get(), copies.Speaker2.get()}) {
      if (Mode == 1) {
        copy->AssignBasicLook(*Human);
      } else {
        copy->Assign(*Human);
      }
    }
  } else if (Human->BodyType == kSpecialLook) {
    speaker.AssignBasicLook(*Human);
  } else {
    speaker.Assign(*Human);
  }
  Box.FullFigure = Mode != 0;
  if (Human->BodyType == 0 && !NpcHasFullFigure(*Human)) Box.FullFigure = false;
  if (Box.FullFigure) {
    Pose(speaker, kStandingAction, 0);
    Box.SpeakerFigureW = figure::FrameWidth(speaker);
    Pose(speaker, kFigureAction, 0);
    if (speaker.BodyType == kSpecialLook) {
      speaker.TargetId = Human->TargetId;
      speaker.ScreenX = Human->ScreenX;
      speaker.ScreenY = Human->ScreenY;
    }
  } else {
    speaker.Action = speaker.BodyType != 0 ? kPlayerTalkAction : kNpcTalkAction;
    speaker.FrameIndex = 0;
  }
  Box.SpeakerId = Human->CharId != 0 ? Human->CharId : 1;
  Box.SpeakerLookType = speaker.BodyType;
  Box.SpeakerKind = Human->Kind;
  Box.SpeakerPlacedByHeight = Box.SpeakerTall = false;
  Box.SpeakerFigureNo = 0;
  if (NpcTable && NpcTable->IndexOf(speaker.CharId) != 0) {
    const tables::RecordView record = NpcTable->RecordOf(speaker.CharId);
    Box.SpeakerPlacedByHeight = record.U8(92) == 1;
    Box.SpeakerTall = record.U8(93) == 1;
    Box.SpeakerFigureNo = record.U16(14);
  }
  Box.SpeakerFrameW = figure::FrameWidth(speaker);
  Box.SpeakerFrameH = figure::FrameHeight(speaker);
  Box.SpeakerName = Human->Name;
}

}  // namespace

void SetBoxSpeaker(TFq_TalkMsgFormPlus& Box, THuman* Human, int32_t Mode, bool Flag) {
  Box.Face = 0;
  if (&Box == MsgBox) Mode = 0;
  Box.SpeakerFlag = Flag;
  Box.VoiceName.clear();
  if (Human) {
    CopySpeaker(Box, Human, Mode);
  } else {
    Box.SpeakerId = 0;
  }
  const uint8_t mode = links::Ask(BoxLinks().ViewMode, uint8_t(0));
  if (mode == 0 || mode == 2) {
    Box.OwnFigure = Human && Human->IsLocalPlayer() && links::Ask(BoxLinks().OwnFigureState, false);
  }
}

void DrawBoxSpeaker(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y) {
  const auto it = Speakers().find(&Box);
  if (it == Speakers().end() || !it->second.Speaker || Box.SpeakerId == 0) return;
  THuman& speaker = *it->second.Speaker;
  speaker.ScreenX = X;
  speaker.ScreenY = Y;
  // The figure alone, away from the map's rules; it does not react to the
  // mouse.
  figure::DrawFigure(speaker, TDrawParams{0, 1, 255, 0, 255});
}

void DrawBoxFullFigure(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y) {
  const auto it = Speakers().find(&Box);
  if (it == Speakers().end() || !it->second.Speaker || Box.SpeakerId == 0) return;
  THuman& speaker = *it->second.Speaker;
  THuman& second = *it->second.Speaker2;
  // The special look stands where SetBoxSpeaker put it.
  if (speaker.BodyType != kSpecialLook) {
    speaker.ScreenX = X;
    speaker.ScreenY = Y;
  }
  if (Box.MoviePose) Pose(speaker, kFigureAction, 0);
  if (!Box.OwnFigure && !Box.PortraitRight) speaker.FrameIndex = Box.Blinking ? 1 : 0;
  second.FrameIndex = 0;
  bool secondPosed = false;
  const bool faced = speaker.TransformNpcId == 0 &&
                     (speaker.BodyType != 0 || &Box == StoryMsgBox) && !Box.OwnFigure &&
                     Box.Face != 0;
  if (faced) {
    const TFacePose pose = FacePose(Box.Face);
    if (Box.PortraitRight) {
      Pose(second, speaker.Action, speaker.FrameIndex);
      second.ScreenX = speaker.ScreenX;
      second.ScreenY = speaker.ScreenY;
      if (pose.RightSet) Pose(second, pose.RightAction, pose.RightFrame);
      secondPosed = pose.RightSet;
    } else {
      Pose(speaker, pose.Action, pose.Frame);
    }
  }
  if (Box.OwnFigure) {
    Pose(speaker, 0, 2);
    DrawHumanPortraitSpecial(speaker);
    return;
  }
  DrawHumanPortrait(speaker, 0, true);
  if (Box.PortraitRight && secondPosed) DrawHumanPortrait(second, 0, true);
}

void ForgetBoxSpeakers() {
  Speakers().clear();
}
