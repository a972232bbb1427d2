#include "actors/actor_context.h"
#include "actors/human.h"
#include "data/map_rules.h"
#include "net/connect.h"

namespace {

// Game-master accounts (kinds 105..107) never play emotes.
bool EmoteBarredAccount(int32_t id) {
  const uint8_t kind = AccountKind(id);
  return kind >= 105 && kind <= 107;
}

}  // namespace

void THuman::PlayEmote(uint8_t code, uint8_t frameIndex) {
  if (RidingPet == 1) return;
  if (Kind == 1 && FurnitureInUse != 0) return;
  if (EmoteBarredAccount(int32_t(CharId))) return;
  // Before the game connection is up the local player's own account decides.
  if (!GameConnectionUp() && EmoteBarredAccount(int32_t(LocalRecord().AccountNumber))) return;
  KeepFrameLoop = 0;
  if (frameIndex != 255) {
    FrameIndex = frameIndex;
    FrameLoop = frameIndex;
    KeepFrameLoop = 1;
  }
  EmotePlaying = 1;
  EmoteStarting(code);
  SetAction(code);
  EmoteStarted();
}

void THuman::EmoteStarted() {
  Idle = 1;
  PathCount = 0;
  PathIndex = 0;
  DestX = PosX;
  DestY = PosY;
  WalkFacing = FrameSet;
}

void THuman::CancelEmote() {
  if (EmotePlaying == 0) return;
  EmotePlaying = 0;
  SetAction(0);
  // Display copies of the local player (target -1) report nothing.
  if (Kind == 1 && TargetId == 0 && FConnect) FConnect->Send(32, 3, 0);
}
