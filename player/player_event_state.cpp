// What the end of an event hands back to the local player.
#include <cstdint>

#include "actors/map_npc.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/display_globals.h"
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
  // The range test comes before the array access, and an NPC that has gone since the click is
  // passed over.
  if (slot == 0 || slot > kMaxMapNpcs || !MapNpcs[slot]) return;
  links::Call(PlayerFrameLinks().ClickNpc, *MapNpcs[slot]);
}

void TPlayer::ShowPendingLevelUp() {
  if (!LevelUpPending) return;
  // Lowered before the message is shown, so one level-up is announced once.
  LevelUpPending = 0;
  PlaySoundByName("sound\\wav0153.wav");
  ShowTimedMessage(LevelUpText, kPendingLevelUpMs);
  LevelUpText.clear();
}

void TPlayer::ClearHeldReward() {
  RewardHeld = 0;
  PlayerLevelUpHeld = 0;
  PetLevelUpHeld = 0;
  PetLevelUpSlot = 0;
  HeldRewardText.clear();
}

void TPlayer::ShowHeldReward() {
  if (!RewardHeld) return;
  StopVoices();
  if (PlayerLevelUpHeld) Say("LevelUP", 0);
  // The slot is tested before it indexes Pets. If that pet is gone, its voice is left out but the
  // sound below still plays.
  if (PetLevelUpHeld && PetLevelUpSlot >= 1 && PetLevelUpSlot <= kMaxPetSlot &&
      Pets[PetLevelUpSlot])
    Pets[PetLevelUpSlot]->Say("LevelUp", 0);
  if (PlayerLevelUpHeld || PetLevelUpHeld) PlaySoundByName(ExeDir + "sound\\wav0153.wav");
  // Copied because ClearHeldReward empties HeldRewardText. The clearing has to follow the voices
  // and the sound, which still read the held flags.
  const std::string text = HeldRewardText;
  ClearHeldReward();
  if (!text.empty()) ShowTimedMessage(text, kPendingLevelUpMs);
}
