/*
 * Shows the cut-scene dialogue and keeps the world's interface hidden meanwhile, except while a
 * mini game runs or the boxes may not touch it. Hiding also silences a voice still held by MsgBox.
 */
#include "gui/boxes/story_msg_box.h"

#include "gui/boxes/box_links.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"

TAvgMsgForm* StoryMsgBox = nullptr;

namespace {

bool MayTouchInterface() {
  return BoxesMayTouchInterface() && !links::Ask(BoxLinks().MiniGameRunning, false);
}

}  // namespace

TAvgMsgForm::TAvgMsgForm() {
  Shown = false;
}

void TAvgMsgForm::Show() {
  TFq_TalkMsgFormPlus::Show();
  if (MayTouchInterface()) ShowWorldInterface(false, true, false);
  Shown = true;
}

void TAvgMsgForm::Hide() {
  TFq_TalkMsgFormPlus::Hide();
  if (MayTouchInterface()) ShowWorldInterface(true, true, true);
  Shown = false;
  if (MsgBox && !MsgBox->VoiceName.empty()) {
    StopVoices();
    MsgBox->VoiceName.clear();
  }
}

void TAvgMsgForm::Update() {
  TFq_TalkMsgFormPlus::Update();
  if (Visible && Opened) links::Call(BoxLinks().DrawDialogueActors, 0, 0, true);
}

// Face indexes start at 1 and are stored from 0, so 3 gives face 2, while 1, 0 and negative values
// give face 0.
void TAvgMsgForm::SetSpeaker(int32_t PortraitIndex, uint32_t Id, uint8_t Kind) {
  Face = PortraitIndex > 0 ? uint8_t(PortraitIndex - 1) : 0;
  links::Call(BoxLinks().SetActorState, Id, Kind, Face);
}
