// What the end of an event hands back to the local player.
#include <cstdint>

#include "actors/map_npc.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "sound/sound_player.h"

namespace {
constexpr int32_t kPendingLevelUpMs = 6000;
}  // namespace

void TPlayer::ResumeNpcClick() {
  const uint16_t slot = RememberedNpcClick;
  // Forgotten first: a click that starts nothing is not tried again.
  RememberedNpcClick = 0;
  if (slot == 0 || slot > kMaxMapNpcs || !MapNpcs[slot]) return;
  links::Call(PlayerFrameLinks().ClickNpc, *MapNpcs[slot]);
}

void TPlayer::ShowPendingLevelUp() {
  if (!LevelUpPending) return;
  LevelUpPending = 0;
  PlaySoundByName("sound\\wav0153.wav");
  ShowTimedMessage(LevelUpText, kPendingLevelUpMs);
  LevelUpText.clear();
}
